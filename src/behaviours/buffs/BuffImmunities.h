#pragma once

#include <string>
#include <vector>

namespace bramble {

/// The buffs that a troop template or a variation shrugs off.
class BuffImmunities {
public:
    explicit BuffImmunities(const std::string& commaSeperatedListOfBuffs);

    bool IsImmuneToBuff(const std::string& buffId) const;

private:
    std::vector<std::string> buffImmunities;
};

}  // namespace bramble
