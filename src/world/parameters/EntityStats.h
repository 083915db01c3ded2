#pragma once

#include <array>
#include <string>

namespace bramble {

enum class EntityStat { damageDone, buildingsDestroyed, troopsKilled, deployed, dead };

/// What the troops of one kind achieved in a battle.
class EntityStats {
public:
    static constexpr const char* DONATED_TROOPS = "DonatedTroops";
    static constexpr const char* BONUS_TROOPS = "BonusTroops";

    class Table {
    public:
        float& operator[](EntityStat stat) { return values[static_cast<std::size_t>(stat)]; }
        float operator[](EntityStat stat) const { return values[static_cast<std::size_t>(stat)]; }

    private:
        std::array<float, 5> values{};
    };

    void Clear() { stats = {}; }
    std::string ToString() const;

    Table stats;
};

/// How many entities of a type each level of the command centre allows.
struct EntityCap {
    static constexpr int maxCap = 15;

    std::string type;
    int L1Cap = 0, L2Cap = 0, L3Cap = 0, L4Cap = 0, L5Cap = 0, L6Cap = 0, L7Cap = 0, L8Cap = 0;
    int L9Cap = 0, L10Cap = 0, L11Cap = 0, L12Cap = 0, L13Cap = 0, L14Cap = 0, L15Cap = 0;

    /// 0 outside 1 to `maxCap`.
    int GetCapForLevel(int level) const;
};

}  // namespace bramble
