#include "profile/TroopTopUp.h"

#include <nlohmann/json.hpp>

#include "config/TroopTemplate.h"
#include "foundation/Constants.h"
#include "foundation/Containers.h"
#include "foundation/JsonWrapper.h"
#include "foundation/Logger.h"
#include "foundation/NonBattleRandomGenerator.h"
#include "platform/system/Preferences.h"

namespace bramble {
namespace {

// One or two troops were a probe, not an army that the player would want again.
constexpr int kSmallestArmyWorthRepeating = 3;

}  // namespace

TroopTopUp::Army TroopTopUp::LastArmy() {
    const std::string stored = Preferences::GetString(Constants::PREF_LAST_TROOPS);
    if (stored.empty()) return {};
    try {
        return JsonWrapper::Deserialize<Army>(stored, false).value_or(Army());
    } catch (const std::exception&) {
        Logger::ErrorCh(LogChannels::Config, ErrorCode::JSON_ERROR, "Failed to deserialise last troops");
        return {};
    }
}

TroopTopUp::TroopTopUp(const std::vector<const TroopTemplate*>& candidates, int troopSpace, int spellSpace)
    : troopSpace(troopSpace), spellSpace(spellSpace) {
    for (const TroopTemplate* troop : candidates) {
        // A free troop would have an infinite weight, so it stays out of the draw.
        if (const int price = troop->purchaseCost().amount; price > 0) {
            totalWeight += 1.0f / static_cast<float>(price);
            drawsUseSpace = drawsUseSpace || troop->spaceUsed() > 0 || troop->spellSpacedUsed() > 0;
        }
        lines.push_back({troop, totalWeight, 0});
    }
}

std::vector<TroopSelection> TroopTopUp::Choose(Army lastArmy) {
    if (Repeat(lastArmy) < kSmallestArmyWorthRepeating) FillAtRandom();
    return lines;
}

bool TroopTopUp::TryTake(TroopSelection& line) {
    const TroopTemplate& troop = *line.troopTemplate;
    if (troop.spaceUsed() > troopSpace || troop.spellSpacedUsed() > spellSpace) return false;
    troopSpace -= troop.spaceUsed();
    spellSpace -= troop.spellSpacedUsed();
    ++line.quantity;
    return true;
}

// The first troop that does not fit ends it, so that the army keeps its make-up.
int TroopTopUp::Repeat(Army& lastArmy) {
    int count = 0;
    for (TroopSelection& line : lines) {
        for (int& wanted = lastArmy[line.troopTemplate->id]; wanted > 0; --wanted, ++count) {
            if (!HasRoom() || !TryTake(line)) return count;
        }
    }
    return count;
}

void TroopTopUp::FillAtRandom() {
    while (drawsUseSpace && HasRoom()) {
        const float draw = NonBattleRandomGenerator::GetInstance().Range(0.0f, totalWeight);
        TroopSelection* drawn = FindIf(lines, [draw](const TroopSelection& line) { return line.probability > draw; });
        if (drawn && !TryTake(*drawn)) return;
    }
}

}  // namespace bramble
