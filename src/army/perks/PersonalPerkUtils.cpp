/*
 * Answers questions about perks by combining two repositories: the local player's, which holds the
 * levels bought, and the content's, which holds the levels that exist. Level and id lookups start
 * from the owned record, and upgrades check the content for a next level before the purchase is
 * tried. The WithTemplateForUser overloads work for whichever profile they are given.
 */
#include "army/perks/PersonalPerkUtils.h"

#include "app/GameManager.h"
#include "army/perks/PerkTreeDefinition.h"
#include "army/perks/UserSkillPoints.h"
#include "config/GameConfig.h"
#include "economy/requirements/RequirementsHelper.h"
#include "foundation/Logger.h"
#include "profile/UserProfile.h"
#include "world/GameWorld.h"

#include <algorithm>

namespace bramble {
namespace {

// Takes the first record of the type, or null when the player holds none, so callers must check
// the result.
const PersonalPerkDiffTemplate* FindOwnedPerk(std::string_view perkType) {
    const PerkList& owned = GameManager::profile()->PerkRepository().GetPerksOfType(perkType);
    return owned.empty() ? nullptr : owned.front();
}

}  // namespace

bool PersonalPerkUtils::IsFeatureEnabled() {
    return GameManager::gameConfig()->FeatureEnabled(FeatureFlags::ApplyPerkEffects);
}

UserProfile* PersonalPerkUtils::GetUserProfileForOwnerType(OwnerType owner) {
    // HasInstance only picks the wording of the log line; either way the caller gets null and must
    // handle it.
    if (const GameWorld* world = GameManager::activeWorld()) return world->ProfileOf(owner);
    Logger::DebugCh(LogChannels::PersonalPerks,
                    std::string("Cannot find owner profile as ") +
                        (GameManager::HasInstance() ? "no active world." : "GameManager doesn't exist."));
    return nullptr;
}

PersonalPerkEntityTemplateWrapper PersonalPerkUtils::WithTemplateForUser(const EntityTemplate& entity,
                                                                         UserProfile& profile) {
    // The overload follows the static type of the argument: a troop passed as an EntityTemplate
    // reference gets this plain wrapper, without the troop group in its applicator info.
    return {entity, profile};
}

PersonalPerkTroopTemplateWrapper PersonalPerkUtils::WithTemplateForUser(const TroopTemplate& troop,
                                                                        UserProfile& profile) {
    return {troop, profile};
}

PersonalPerkBuildingTemplateWrapper PersonalPerkUtils::WithTemplateForUser(const BuildingTemplate& building,
                                                                           UserProfile& profile) {
    return {building, profile};
}

PersonalPerkProjectileTemplateWrapper PersonalPerkUtils::WithTemplateForUser(const ProjectileTemplate& projectile,
                                                                             UserProfile& profile) {
    return {projectile, profile};
}

int PersonalPerkUtils::GetCurrentLevelOfPerkByType(std::string_view perkType) {
    const PersonalPerkDiffTemplate* owned = FindOwnedPerk(perkType);
    // The 0 for an unowned perk is what makes level + 1 the right first level to buy.
    return owned ? owned->level : 0;
}

std::string PersonalPerkUtils::FindIdOfPerkByPerkType(std::string_view perkType) {
    const PersonalPerkDiffTemplate* owned = FindOwnedPerk(perkType);
    return owned ? owned->id.Text() : std::string();
}

int PersonalPerkUtils::FindMaxLevelOfPerkTypeType(std::string_view perkType) {
    // Scans all levels, so the content need not list them in order. A type unknown to the content
    // gives 0.
    int highest = 0;
    for (const auto* diff : GameManager::gameConfig()->personalPerks->GetPerksOfType(perkType)) {
        highest = std::max(highest, diff->level);
    }
    return highest;
}

const PersonalPerkDiffTemplate* PersonalPerkUtils::GetPerkDiffAtLevel(std::string_view perkType, int level) {
    return GameManager::gameConfig()->personalPerks->FindPerkByTypeAndLevel(perkType, level);
}

bool PersonalPerkUtils::UpgradePerkByType(const PerkDefinition& perk) {
    // The order matters: at level 3 of 3 the lookup of level 4 gives null, and the requirement
    // check and purchase are never started.
    return GetPerkDiffAtLevel(perk.Name, GetCurrentLevelOfPerkByType(perk.Name) + 1) &&
           RequirementsHelper::DoUpgradePersonalPerk(perk);
}

Cost PersonalPerkUtils::GetCostToResetAllPerks(UserProfile& profile) {
    const GlobalSettings& settings = GameManager::gameConfig()->globalSettings();
    const int spent = profile.SkillPoints().SkillPointsSpent;
    // With a base of 100, 10 per point and 7 points spent, the price is 170. With nothing spent it
    // is still the base.
    return {settings.baseCostToRespecSkillPoints + settings.costToRespecPerSkillPoint * spent, ResourceTypes::Premium};
}

}  // namespace bramble
