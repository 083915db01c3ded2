#pragma once

#include <cstdint>
#include <map>

namespace bramble {

enum class ClanPerkType : std::int32_t;

class Perks {
public:
    virtual ~Perks() = default;
    virtual float GetPerkValue(ClanPerkType type, float defaultValue) const = 0;
};

// What the player's clan grants at its level. Values do not add up: the highest level of each kind wins.
class UserPerks : public Perks {
public:
    void UpdatePerksForClan();
    void SetupForClanLevel(int level);
    void ApplyClanPerk(ClanPerkType type, float value) { perks[type] = value; }
    float GetPerkValue(ClanPerkType type, float defaultValue) const override;

    int clanLevel = 0;  // 0 without a clan

private:
    std::map<ClanPerkType, float> perks;
};

}  // namespace bramble
