/*
 * Holds a fixed table of test armies and puts one of them into a player's profile. A preset is
 * stored as two texts, one of levels and one of counts, which Entries splits into pairs whenever
 * Apply runs. Apply sets the levels first, then clears the army and fills it from the counts. Both
 * passes ask the profile's config what exists, so a preset can name troops that the content lacks.
 */
#include "telemetry/editor/ArmyPresets.h"

#include <fmt/format.h>

#include "config/GameConfig.h"
#include "foundation/Console.h"
#include "foundation/NumberFormat.h"
#include "foundation/StringUtils.h"
#include "profile/UserProfile.h"

namespace bramble {
namespace {

constexpr char kLevelsAtSeven[] = "swordsman 3, ninja 3, ram 2, commander 2, archer 2, oni 1, healer 1, freezespell 1";

// The two lists need not name the same troops: "Troops L4" sets a level for archer but no count. A
// count of 0, as in "L9b", is still passed on to the profile.
constexpr ArmyPreset kPresets[] = {
    {"Troops L1", "swordsman 1, ninja 1", "swordsman 20, ninja 10"},
    {"Troops L2", "swordsman 1, ninja 1, ram 1, commander 1", "swordsman 20, ninja 10, ram 3, commander 2"},
    {"Troops L3", "swordsman 1, ninja 1, ram 1", "swordsman 27, ninja 25, ram 2"},
    {"Troops L4", "swordsman 1, archer 1, ninja 1, ram 1, commander 1", "swordsman 40, ninja 12, ram 2, commander 2"},
    {"L5a", "swordsman 2, ninja 2, ram 2, commander 1, archer 1",
     "swordsman 34, ninja 20, archer 30, ram 4, commander 4"},
    {"L5b", "swordsman 3, ninja 3, ram 2, commander 2, archer 1, freezespell 1",
     "swordsman 34, ninja 20, archer 30, ram 4, commander 4, freezespell 2"},
    {"L6a", "swordsman 3, ninja 3, ram 2, commander 2, archer 2, freezespell 1",
     "swordsman 41, ninja 20, archer 38, ram 4, commander 4, freezespell 2"},
    {"L6b", "swordsman 3, ninja 3, ram 2, commander 2, archer 2, oni 1, freezespell 1",
     "swordsman 40, ninja 20, archer 34, ram 4, commander 4, oni 5, freezespell 2"},
    {"L7a", kLevelsAtSeven, "swordsman 40, ninja 20, archer 34, ram 4, commander 4, oni 3, healer 1, freezespell 2"},
    {"L7b", kLevelsAtSeven, "swordsman 50, ninja 20, archer 34, ram 4, commander 5, oni 3, healer 1, freezespell 2"},
    {"L8a", "swordsman 3, ninja 3, ram 3, commander 3, archer 3, oni 2, healer 2, freezespell 2",
     "swordsman 40, ninja 20, archer 50, ram 4, commander 4, oni 3, healer 1, freezespell 3"},
    {"L8b", "swordsman 3, ninja 3, ram 3, commander 3, archer 3, oni 2, healer 2, master 1, freezespell 3",
     "swordsman 40, ninja 20, archer 50, ram 4, commander 4, oni 3, healer 1, master 1, freezespell 3"},
    {"L9b", "swordsman 5, ninja 5, ram 5, commander 5, archer 5, oni 5, healer 5, master 3, dragon 4, freezespell 5",
     "swordsman 0, ninja 0, archer 130, ram 6, commander 4, oni 0, healer 0, master 0, dragon 2, freezespell 4"},
};

// Turns "ram 2, oni 1" into ("ram", 2) and ("oni", 1). An entry without a second word, or with a
// number that does not parse, throws.
std::vector<std::pair<std::string, int>> Entries(const char* list) {
    std::vector<std::pair<std::string, int>> entries;
    for (const std::string& entry : StringUtils::SplitByComma(list)) {
        const auto words = StringUtils::Split(entry, ' ');
        entries.emplace_back(words.at(0), NumberFormat::TryParseInt(words.at(1)).value());
    }
    return entries;
}

}  // namespace

std::span<const ArmyPreset> ArmyPreset::All() { return kPresets; }

void ArmyPreset::Apply(UserProfile& profile) const {
    // The content may stop short of a preset's level, or lack a troop altogether.
    const auto exists = [&profile](const std::string& type, int level) {
        return profile.config().FindTroopByTypeAndLevel(type, level) != nullptr;
    };
    // The level falls to the highest one that exists at or below the preset's. If 5 is wanted and
    // the content has 1 to 3, it goes 5, 4, 3. Reaching 0 means that the troop has no usable
    // level, and it is skipped.
    for (auto [type, level] : Entries(levels)) {
        while (level > 0 && !exists(type, level)) --level;
        if (level == 0) continue;
        profile.UpgradeTroopType(type, level);
        Console::Log(fmt::format("{} level {}", type, level));
    }
    // Comes before the counts are set, since clearing afterwards would undo them.
    profile.DebugClearTroops();
    for (const auto& [type, count] : Entries(counts)) {
        if (!exists(type, 1)) continue;
        profile.SetTroopCount(type, count);
        Console::Log(fmt::format("{}  {}x", type, count));
    }
}

}  // namespace bramble
