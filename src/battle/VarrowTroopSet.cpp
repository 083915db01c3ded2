/*
 * Reads the reinforcement text of varrow mode and draws one alternative from it. The text is taken
 * apart from the outside in: ';' separates alternatives, '=' the weight, '+' the automatic from
 * the user troops, ',' the entries and ':' the count. Names are resolved to templates while
 * parsing, with the attacker's profile, so the resulting sets hold for that attacker. Malformed
 * parts are logged rather than thrown, and the other alternatives are still used.
 */
#include "battle/VarrowTroopSet.h"

#include "battle/BattleRandomGenerator.h"
#include "config/GameConfig.h"
#include "economy/requirements/BuildingReasons.h"
#include "economy/requirements/ProgressReasons.h"
#include "economy/requirements/RequirementChecker.h"
#include "foundation/Containers.h"
#include "foundation/Logger.h"
#include "foundation/Rounding.h"
#include "foundation/StringUtils.h"
#include "profile/UserProfile.h"

namespace bramble {
namespace {

void LogContentError(const std::string& text) { Logger::ErrorCh(LogChannels::World, ErrorCode::CMS_ERROR, text); }

void LogMalformed(const std::string& text) {
    LogContentError("Error parsing troop list " + text + " for varrow mode ");
}

// A replay carries none of the attacker's buildings, so it cannot see a smith that is too low. Content must name a
// troop that needs a smith by its id, not its type, or such raids will not replay.
bool IsLocked(const TroopTemplate& troop, UserProfile& profile) {
    // Only these two reasons lock a troop; one refused for another reason still counts as usable.
    const RequirementResult result = RequirementChecker::HasUnlockedTroop(profile, troop);
    return result.ReasonAs<NoUnlockTokenReason>() || result.ReasonAs<TooLowBlacksmithLevelReason>();
}

/// The attacker's level of a troop type; null when the attacker cannot field it.
const TroopTemplate* ResolveType(const std::string& type, const GameConfig& content, UserProfile& profile) {
    // Level 1 is looked up first just to learn whether the type exists, before the profile is
    // asked about it.
    const TroopTemplate* troop = content.FindTroopByTypeAndLevel(type, 1);
    if (!troop) return nullptr;
    const std::string notFound = "Couldn't find troop template for " + type + " for varrow mode";
    try {
        const int level = profile.GetTroopTypeUpgradeLevel(type);
        if (level < 1) return nullptr;
        troop = content.FindTroopByTypeAndLevel(type, level);
        if (!troop) LogContentError(notFound + " ");
        if (troop && IsLocked(*troop, profile)) return nullptr;
    } catch (const std::exception& error) {
        LogContentError(notFound + ": " + error.what());
    }
    return troop;
}

}  // namespace

VarrowTroopSet::VarrowTroopSet(const std::string& troopString, const GameConfig& content, UserProfile& profile) {
    const auto sides = StringUtils::Split(troopString, '=');
    const auto parsedWeight = sides.size() == 2 ? NumberFormat::TryParseInt(sides[1]) : std::nullopt;
    // Without a readable weight the set weighs 0 and adds nothing to the draw.
    weight = parsedWeight.value_or(0);
    const auto lists = StringUtils::Split(sides[0], '+');
    if (!parsedWeight || lists.size() > 2) {
        LogMalformed(troopString);
        return;
    }
    ParseTroops(lists[0], deployTroops, content, profile);
    if (lists.size() == 2) ParseTroops(lists[1], playerTroops, content, profile);
}

void VarrowTroopSet::ParseTroops(const std::string& troopString, Troops& troopDict, const GameConfig& content,
                                 UserProfile& profile) {
    for (const std::string& entry : StringUtils::Split(troopString, ',')) {
        const auto parts = StringUtils::Split(entry, ':');
        const auto count = parts.size() == 2 ? NumberFormat::TryParseInt(parts[1]) : std::nullopt;
        if (!count) {
            LogMalformed(troopString);
            continue;
        }
        // An id wins over a type of the same name, and skips the level and lock checks that
        // ResolveType makes.
        const TroopTemplate* troop = content.getTroopTemplate(parts[0], false);
        if (!troop) troop = ResolveType(parts[0], content, profile);
        if (!troop) continue;

        // A troop listed again keeps its first place but takes the later count: t1:5,t1:3 gives 3,
        // not 8. Templates are compared, so an id and a type that resolve to the same one also
        // count as a repeat.
        if (auto* earlier = FindIf(troopDict, [&](const auto& listed) { return listed.first == troop; })) {
            earlier->second = *count;
        } else {
            troopDict.emplace_back(troop, *count);
        }
    }
}

std::vector<VarrowTroopSet> VarrowTroopSet::ParseVarrowString(const std::string& troopString, const GameConfig& content,
                                                              UserProfile& profile) {
    std::string bare = StringUtils::RemoveBlanks(troopString);
    // Brackets carry no meaning here; they go before the text is split.
    std::erase_if(bare, [](char c) { return c == '(' || c == ')'; });
    std::vector<VarrowTroopSet> sets;
    for (const std::string& alternative : StringUtils::Split(bare, ';'))
        sets.emplace_back(alternative, content, profile);
    return sets;
}

std::optional<VarrowTroopSet> VarrowTroopSet::GetWeightedVarrowTroopSet(const std::string& troopString,
                                                                        const GameConfig& content,
                                                                        UserProfile& profile) {
    std::vector<VarrowTroopSet> sets = ParseVarrowString(troopString, content, profile);
    int sum = 0;
    for (const VarrowTroopSet& set : sets) sum = WrappingAdd(sum, set.weight);
    const int draw = BattleRandomGenerator::GetInstance().Range(0, sum);

    int total = 0;
    for (VarrowTroopSet& set : sets) {
        total = WrappingAdd(total, set.weight);
        // With weights 10 and 5, draws 0 to 9 pick the first set and 10 to 14 the second. With all
        // weights 0 the total stays 0, so a draw of 0 is not below it and nothing is picked.
        if (draw < total) return std::move(set);
    }
    return std::nullopt;
}

}  // namespace bramble
