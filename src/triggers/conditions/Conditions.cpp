/*
 * Checks a trigger row against the player's situation: the screen, the campaign battle, the
 * onboarding flags and the building levels. The first two take that situation from GameManager and
 * ignore the profile they are given, while the other two read it from that profile. The static
 * helpers hold the actual comparisons and can be used without a row.
 */
#include "triggers/conditions/Conditions.h"

#include "app/GameManager.h"
#include "app/Navigation.h"
#include "campaign/nodes/BattleNode.h"
#include "config/EntityTemplate.h"
#include "config/GameConfigHelper.h"
#include "foundation/Containers.h"
#include "foundation/StringUtils.h"
#include "profile/UserProfile.h"
#include "proto/content/Triggers.pb.h"
#include "world/GameWorld.h"

namespace bramble {
namespace {

// Gives 0 without a village or without a building of that type, so "barracks<1" passes for a
// player who has none. It is a float because unfinished work counts in half levels.
float HighestLevelOf(const UserProfile& profile, const std::string& type) {
    float highest = 0;
    if (!profile.world) return highest;
    for (const TileEntity* entity : profile.world->tilemap->getAllEntitiesByOwnerType(Owner_Defence)) {
        if (entity->Template()->type == type) highest = std::max(highest, entity->GetEffectiveLevel());
    }
    return highest;
}

}  // namespace

bool ContextCondition::IsConditionMet(TriggerTemplate& trigger, UserProfile&) const {
    return Contains(GameConfigHelper::GetContexts(trigger), GameManager::instance().navigation->Context) &&
           ContextValueMatches(trigger.contextValue);
}

bool ContextCondition::ContextValueMatches(const std::string& contextValue) {
    if (contextValue.empty()) return true;
    const auto& current = GameManager::instance().navigation->ContextValue;
    // "!shop" passes for any value but "shop", an empty one included.
    return contextValue.starts_with('!') ? current != contextValue.substr(1) : current == contextValue;
}

bool BattleNodeCondition::IsConditionMet(TriggerTemplate& trigger, UserProfile&) const {
    if (trigger.battleNode.empty()) return true;
    // A row that names nodes fails outside a campaign battle.
    const GameWorld* world = GameManager::activeWorld();
    return world && world->battleNode &&
           Contains(StringUtils::SplitByComma(trigger.battleNode), world->battleNode->nodeTemplate->id.Text());
}

bool FlagCondition::IsConditionMet(TriggerTemplate& trigger, UserProfile& profile) const {
    // All required flags and none of the forbidden ones. An empty list rules nothing out on either
    // side.
    return MeetsRequiredFlags(GameConfigHelper::GetRequiredFlags(trigger), profile) &&
           !MeetsAnyRequiredFlags(GameConfigHelper::GetNotFlags(trigger), profile);
}

bool FlagCondition::MeetsRequiredFlags(const std::vector<std::string>& flags, const UserProfile& profile) {
    return std::ranges::all_of(flags, [&](const std::string& flag) { return profile.HasOnboardingFlag(flag); });
}

bool FlagCondition::MeetsAnyRequiredFlags(const std::vector<std::string>& flags, const UserProfile& profile) {
    return std::ranges::any_of(flags, [&](const std::string& flag) { return profile.HasOnboardingFlag(flag); });
}

bool BuildingLevelCondition::IsConditionMet(TriggerTemplate& trigger, UserProfile& profile) const {
    return std::ranges::all_of(StringUtils::SplitByComma(trigger.buildingLevel),
                               [&](const std::string& test) { return ProfileMatchesBuildingLevel(profile, test); });
}

bool BuildingLevelCondition::ProfileMatchesBuildingLevel(const UserProfile& profile, const std::string& test) {
    // The colon is the fallback, so a test with no comparison sign does not split in two and is
    // rejected below.
    const char comparison = Contains(test, '>') ? '>' : Contains(test, '<') ? '<' : ':';
    const auto parts = StringUtils::Split(test, comparison);
    const auto wanted = parts.size() < 2 ? std::nullopt : NumberFormat::TryParseFloat(parts[1]);
    if (!wanted) return false;
    const float level = HighestLevelOf(profile, parts[0]);
    // A castle of level 3 under upgrade counts as 3.5: it passes "castle:3.5" and "castle>3" but
    // not "castle>4". Halves are exact in a float, so == is reliable for them.
    return comparison == '>' ? level > *wanted : comparison == '<' ? level < *wanted : level == *wanted;
}

}  // namespace bramble
