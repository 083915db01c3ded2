/*
 * Builds the refusals that depend on buildings: a castle that is too low, a smith that is missing,
 * weak or busy, a boost already running. The constructors pass a text prefix and display traits to
 * the base and keep the village objects involved. GetReplacements later turns these into named
 * values for the text, GetPortraitTemplate picks a building to picture, and DoAction leads the
 * player to a remedy such as a highlight, the shop or the upgrade panel. Buildings are held
 * through Ref and tested before they are dereferenced, because a reason can be asked for its text
 * or clicked well after it was created.
 */
#include "economy/requirements/BuildingReasons.h"

#include "config/GameConfig.h"
#include "config/Lang.h"
#include "economy/EconomyPresenter.h"
#include "economy/requirements/RequirementsHelper.h"
#include "foundation/Constants.h"
#include "foundation/Presenter.h"
#include "profile/UserProfile.h"
#include "world/TileEntity.h"

namespace bramble {
namespace {

// Castle level pictured when the configuration has no castle of the level asked for.
constexpr int kFallbackPortraitLevel = 5;

// The type is part of the language key, so each smith type needs an entry of its own under
// "blacksmithType_".
std::string SmithName(const std::string& smithType) { return Lang::GetString("blacksmithType_" + smithType); }

}  // namespace

AbsoluteMaxReason::AbsoluteMaxReason(const BuildingTemplate& building)
    : RequirementFailedReason({.prefix = "AbsoluteMax", .popup = false}), building(building) {}

Replacements AbsoluteMaxReason::GetReplacements() const { return {{"building", building.GetLocalName()}}; }

// The command centre is looked up once, here; the portrait and the highlight both use this stored
// Ref, not a fresh search of the profile.
MaxLimitOfBuildingTypeReachedReason::MaxLimitOfBuildingTypeReachedReason(UserProfile& profile,
                                                                         const BuildingTemplate& building,
                                                                         int currentCount, int reqLevel)
    : RequirementFailedReason({.prefix = "MaxLimit", .viewAsset = ReasonTraits::kWithImage, .breaks = true}),
      reqLevel(reqLevel),
      building(building),
      currentCount(currentCount),
      commandCentre(profile.GetCommandCenter()) {}

Replacements MaxLimitOfBuildingTypeReachedReason::GetReplacements() const {
    return {{"count", std::to_string(currentCount)},
            {"requiredLevel", std::to_string(reqLevel)},
            {"building", building.GetLocalName()}};
}

// Pictures the castle the player needs, not the one standing. With a level 4 castle and reqLevel 6
// it returns the level 6 template, found by the type of the present castle; if there is no such
// level it falls back to the present level 4. Without a command centre there is no portrait.
const EntityTemplate* MaxLimitOfBuildingTypeReachedReason::GetPortraitTemplate() const {
    if (!commandCentre) return nullptr;
    const EntityTemplate* current = commandCentre->Template();
    const EntityTemplate* required =
        current->Content().FindBuildingTemplateByTypeAndLevelAndMode(current->type, reqLevel, 0);
    return required ? required : current;
}

void MaxLimitOfBuildingTypeReachedReason::DoAction(int) { RequirementsHelper::HighlightEntity(commandCentre.Get()); }

TooLowCommandCentreLevelReason::TooLowCommandCentreLevelReason(int level, UserProfile& profile)
    : RequirementFailedReason(
          {.prefix = "CastleUpgradeRequired", .viewAsset = ReasonTraits::kWithImage, .breaks = true}),
      level(level),
      profile(profile) {}

Replacements TooLowCommandCentreLevelReason::GetReplacements() const {
    return {{"requiredLevel", std::to_string(level)}};
}

// Searches by the fixed castle type, so unlike the limit reason above it needs no castle in the
// village. It can still return null if the fallback level is not configured either.
const EntityTemplate* TooLowCommandCentreLevelReason::GetPortraitTemplate() const {
    const GameConfig& config = profile->config();
    const EntityTemplate* required =
        config.FindBuildingTemplateByTypeAndLevelAndMode(Constants::CastleBuildingTypeName, level, 0);
    return required ? required
                    : config.FindBuildingTemplateByTypeAndLevelAndMode(Constants::CastleBuildingTypeName,
                                                                       kFallbackPortraitLevel, 0);
}

void TooLowCommandCentreLevelReason::DoAction(int) { RequirementsHelper::HighlightEntity(profile->GetCommandCenter()); }

// Replaces the standard dialog with the carpenter panel. The callbacks go along with it, so that
// the panel can report back to whoever made the check.
bool NoFreeCarpenterReason::ShowCustomDialog(const RequirementCallbacks& callbacks) {
    Presenter<EconomyPresenter>().ShowCarpenters(callbacks);
    return true;
}

BuildingAlreadyBoostedReason::BuildingAlreadyBoostedReason(TileEntity& entity)
    : RequirementFailedReason({.prefix = "AlreadyBoosted", .cancelButton = false, .overwritesButtonText = false}),
      entity(entity) {}

Replacements BuildingAlreadyBoostedReason::GetReplacements() const {
    // With the building gone there is no name to give, so the list of values is empty.
    if (!entity) return {};
    return {{"building", entity->Template()->GetLocalName()}};
}

NotEnoughLevelForVariationReason::NotEnoughLevelForVariationReason(const EntityTemplate* baseTemplate,
                                                                   const EntityVariationTemplateWrapper& variation)
    : RequirementFailedReason({.prefix = "NotVarLevel", .breaks = true}),
      baseTemplate(baseTemplate),
      variation(variation) {}

// The delegated constructor takes the building's template for the text. A delegating constructor
// can't initialise members itself, so the entity is assigned in the body; leaving that out would
// make DoAction do nothing.
NotEnoughLevelForVariationReason::NotEnoughLevelForVariationReason(TileEntity& building,
                                                                   const EntityVariationTemplateWrapper& variation)
    : NotEnoughLevelForVariationReason(building.Template(), variation) {
    entity = building;
}

Replacements NotEnoughLevelForVariationReason::GetReplacements() const {
    // The base template may be null, in which case the name is left blank.
    return {{"baseName", baseTemplate ? baseTemplate->GetLocalName() : ""},
            {"levelRequired", std::to_string(variation.requiredOwnerLevel())}};
}

void NotEnoughLevelForVariationReason::DoAction(int) {
    // The Ref can still be set for a building already marked destroyed, so both are tested. For a
    // troop's variation there is no entity and the click opens nothing.
    if (entity && !entity->destroyed) Presenter<EconomyPresenter>().ShowUpgradePanel(*entity);
}

// Shared by the smith refusals below, which differ in prefix and action but fill in the same level
// and smith name.
SmithLevelReason::SmithLevelReason(const char* prefix, std::string smithType, int level)
    : RequirementFailedReason({.prefix = prefix, .breaks = true}), smithType(std::move(smithType)), level(level) {}

Replacements SmithLevelReason::GetReplacements() const {
    return {{"level", std::to_string(level)}, {"blacksmithType", SmithName(smithType)}};
}

NoBlacksmithReason::NoBlacksmithReason(std::string smithType, int level)
    : SmithLevelReason("NoBlacksmith", std::move(smithType), level) {}

void NoBlacksmithReason::DoAction(int) { RequirementsHelper::ShowBuildingShop(); }

// Finds the smith now, so that DoAction can highlight it later without the profile, which is not
// kept.
TooLowBlacksmithLevelReason::TooLowBlacksmithLevelReason(const std::string& smithType, int level, UserProfile& profile)
    : SmithLevelReason("BlacksmithRequired", smithType, level),
      smith(RequirementsHelper::GetBlacksmithType(profile, smithType)) {}

void TooLowBlacksmithLevelReason::DoAction(int) { RequirementsHelper::HighlightEntity(smith.Get()); }

// In the initialiser list smith means the parameter, so the template and the price are read from
// the live building. Both are fixed at this moment: the text stays the same even if the upgrade
// moves on. Where the helper has no price to give, the cost is 0 premium.
RequiredBuildingIsUpgradingReason::RequiredBuildingIsUpgradingReason(TileEntity& smith, int requiredLevel,
                                                                     UserProfile& profile)
    : RequirementFailedReason({.prefix = "RequiredBuildingIsUpgrading"}),
      smith(smith),
      smithTemplate(*smith.Template()),
      requiredLevel(requiredLevel),
      profile(profile),
      cost(RequirementsHelper::GetCostToUpgradeEntity(smith).value_or(Cost(0, ResourceTypes::Premium))) {}

Replacements RequiredBuildingIsUpgradingReason::GetReplacements() const {
    return {{"requiredLevel", std::to_string(requiredLevel)},
            {"building", smithTemplate.GetLocalName()},
            {"upgradeLevel", std::to_string(smithTemplate.level() + 1)},
            {"cost", cost.GetLocalString()}};
}

ButtonOutcome RequiredBuildingIsUpgradingReason::OnButtonClicked(int) {
    // Succeeds only if the smith still exists and the skip goes through. The stored cost is not
    // passed on; it serves the text alone.
    return {.shouldSucceed = smith && RequirementsHelper::SkipUpgradeOfEntity(*smith, *profile)};
}

TroopNotResearchedReason::TroopNotResearchedReason(const TroopTemplate& troop, UserProfile& profile)
    : TroopNotResearchedReason(troop, RequirementsHelper::GetBlacksmithType(profile, troop.smithType())) {}

// The traits must be ready before the base is built, so the smith is found first by the public
// constructor and passed in here. With a smith the player can be led to it; without one the dialog
// has a single button and its own text.
TroopNotResearchedReason::TroopNotResearchedReason(const TroopTemplate& troop, TileEntity* smith)
    : RequirementFailedReason(smith ? ReasonTraits{.prefix = "NotResearched", .breaks = true}
                                    : ReasonTraits{.prefix = "NotResearchedNoSmith",
                                                   .viewAsset = ReasonTraits::kOneButton,
                                                   .cancelButton = false}),
      troop(troop),
      smith(smith) {}

Replacements TroopNotResearchedReason::GetReplacements() const {
    return {{"troop", troop.GetLocalName()}, {"smith", SmithName(troop.smithType())}};
}

void TroopNotResearchedReason::DoAction(int) {
    // Nothing to point at in the case without a smith.
    if (smith) RequirementsHelper::HighlightEntity(smith.Get());
}

}  // namespace bramble
