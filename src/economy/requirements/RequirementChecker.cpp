/*
 * Decides purchases, upgrades and similar requests by running small steps against the profile. A
 * typical check keeps one reason variable and runs a further step only while that variable is
 * still null, so later steps may count on the earlier ones having passed. BuildResult then turns
 * the reason into a RequirementResult, and this is where the debug switch takes effect. Prices go
 * through CanAffordCost whichever check asks, so a change there reaches buildings, troops, heroes
 * and the shop alike. No step takes payment; the caller does that after a pass.
 */
#include "economy/requirements/RequirementChecker.h"

#include "army/heroes/OwnedHero.h"
#include "army/perks/UserSkillPoints.h"
#include "behaviours/building/StructureTileEntityComponent.h"
#include "config/GameConfigHelper.h"
#include "economy/ResourceTypesUtil.h"
#include "economy/requirements/BuildingReasons.h"
#include "economy/requirements/CostReasons.h"
#include "economy/requirements/ProgressReasons.h"
#include "economy/requirements/RequirementsHelper.h"
#include "economy/rewards/ViralsGameService.h"
#include "foundation/AppWide.h"
#include "foundation/Rounding.h"
#include "profile/UserProfile.h"
#include "village/CanvasSizeUtils.h"
#include "world/GameWorld.h"

namespace bramble {
namespace {

using Context = PurchaseAnalyticContext;

// An exclusive bound: IsWithinBuildingLimit tries levels 0 to 29, and reaching 30 means that none
// of them helped.
constexpr int kCastleLevelsToSearch = 30;

// Lives in a single AppWide instance, so a change made through ToggleDebugDisable holds for each
// later check, whoever makes it.
struct CheckerSwitches {
    bool debugSkipCheck = false;
};

}  // namespace

RequirementResult RequirementChecker::BuildResult(ReasonPtr reason) {
    // The empty result stands for a pass. With the switch on, a real reason is dropped here, but
    // the steps that produced it have already run, side effects included.
    if (!reason || debugSkipCheck()) return {};
    return {false, std::move(reason)};
}

void RequirementChecker::ToggleDebugDisable(bool toggle) { AppWide<CheckerSwitches>::Get().debugSkipCheck = toggle; }

bool RequirementChecker::debugSkipCheck() { return AppWide<CheckerSwitches>::Get().debugSkipCheck; }

// Prices

RequirementResult RequirementChecker::CanPayCost(UserProfile& profile, Cost cost, bool includeExtras, Context context,
                                                 const std::string& item) {
    return BuildResult(CanAffordCost(cost, profile, includeExtras, context, item));
}

RequirementCheck RequirementChecker::PriceCheck(UserProfile& profile, Cost cost, Context context, std::string item) {
    // The cost and item are fixed when the check is made, but the balance is read anew at each
    // call. A player who earns the missing amount in between therefore passes the second time.
    return [payer = Ref<UserProfile>(profile), cost, context,
            item = std::move(item)]() -> std::optional<RequirementResult> {
        // Having no answer is kept apart from a refusal: without a profile there is nobody to
        // charge and no reason to show.
        if (!payer) return std::nullopt;
        return CanPayCost(*payer, cost, false, context, item);
    };
}

// Tests storage first, then the balance, and only then picks the reason that fits the resource.
// The context and item go only into CantAffordCostReason; the other reasons are built without
// them.
ReasonPtr RequirementChecker::CanAffordCost(Cost cost, UserProfile& profile, bool includeExtras, Context context,
                                            const std::string& item) {
    // Only these two are checked against a cap. With a cap of 1000, a cost of 1500 and 200 held,
    // the player hears about storage, because saving up could never reach the price.
    const bool stored = cost.resource == ResourceTypes::Solid || cost.resource == ResourceTypes::Liquid;
    if (ReasonPtr tooBig = stored ? HasStorageForCost(cost, profile) : nullptr) return tooBig;
    const int held = profile.GetResource(cost.resource);
    if (held >= cost.amount) return nullptr;

    switch (cost.resource) {
        case ResourceTypes::Gold: return std::make_shared<CantAffordGoldCostReason>(cost, profile);
        case ResourceTypes::Premium: return std::make_shared<CantAffordPremiumCostReason>(cost, profile);
        // The feature flag changes only which dialog appears; the player is refused either way.
        case ResourceTypes::Gas:
            if (profile.config().FeatureEnabled(FeatureFlags::CantAffordGasShop)) {
                return std::make_shared<CantAffordPurchaseableGasCostReason>(cost, profile);
            }
            return std::make_shared<CantAffordGasCostReason>(cost, profile);
        default:
            // Harvesting is suggested only when it would cover the whole gap. For a cost of 500
            // with 300 held the gap is 200: 150 gatherable leads to the ordinary shortage, 200 to
            // the harvest reason. With includeExtras the harvest reason is skipped even when
            // enough is waiting.
            if (includeExtras || profile.GetResourceCurrentlyGatherable(cost.resource) < cost.amount - held) {
                return std::make_shared<CantAffordCostReason>(cost, profile, includeExtras, context, item);
            }
            return std::make_shared<CantAffordCostButCanHarvestReason>(cost, profile);
    }
}

ReasonPtr RequirementChecker::HasStorageForCost(Cost cost, UserProfile& profile) {
    if (profile.GetResourceCap(cost.resource) >= cost.amount) return nullptr;
    return std::make_shared<NotEnoughResourceStorageReason>(cost, profile);
}

ReasonPtr RequirementChecker::CanAffordCostForTroop(Cost cost, UserProfile& profile, const TroopTemplate& troop) {
    ReasonPtr reason = CanAffordCost(cost, profile, false, Context::TrainTroop, troop.id);
    // A storage problem keeps its own reason, since it concerns the cap and not the balance. Any
    // other shortage, the harvest hint included, is swapped for the troop's own reason.
    if (!reason || dynamic_cast<NotEnoughResourceStorageReason*>(reason.get())) return reason;
    return std::make_shared<CantAffordCostForTroopReason>(cost, profile, troop, Context::TrainTroop, troop.id);
}

// Buildings

RequirementResult RequirementChecker::CanBuyBuilding(UserProfile& profile, const BuildingTemplate& building) {
    // Price comes after the token, limit, clan and carpenter steps, so the player isn't told to
    // collect resources for something still blocked by one of those. Honour is tested last and is
    // heard of only once the price is covered.
    ReasonPtr reason = IsBlockedByUnlockToken(&building, profile);
    if (!reason) reason = IsWithinBuildingLimit(building, profile);
    if (!reason) reason = HasEnoughClanLevel(building, profile);
    if (!reason) reason = HasCarpenterSlotAvailableForTemplate(building, profile, true);
    if (!reason) reason = CanAffordCost(building.purchaseCost(), profile, false, Context::BuyBuilding, building.id);
    if (!reason) reason = HasEnoughHonourToBuy(building, profile);
    return BuildResult(reason);
}

RequirementResult RequirementChecker::CanUpgradeToBuilding(UserProfile& profile, const BuildingTemplate& building,
                                                           bool modeSwitch, int count, bool invalidate) {
    // An ordinary upgrade goes through the carpenter step; a mode switch does so only when the
    // setting is 1.
    const bool needsCarpenter = !modeSwitch || profile.config().globalSettings().modeSwitchNeedsCarpenter == 1;
    Cost cost = modeSwitch ? building.modeSwitchCost() : building.purchaseCost();
    // Multiplied as double, so that a large price times count doesn't overflow in integer
    // arithmetic first. A price of 250 with a count of 4 gives 1000. The count affects nothing but
    // the price: four upgrades still need just one free carpenter slot here.
    cost.amount = TruncateToInt(static_cast<double>(cost.amount) * count);

    ReasonPtr reason = IsBlockedBySkillPoints(building, profile);
    if (!reason) reason = IsBlockedByUnlockToken(&building, profile);
    if (!reason) reason = HasHighEnoughCommandCentreLevel(building, profile);
    if (!reason && needsCarpenter) reason = HasCarpenterSlotAvailableForTemplate(building, profile, invalidate);
    if (!reason) reason = CanAffordCost(cost, profile, false, Context::UpgradeBuilding, building.id);
    return BuildResult(reason);
}

RequirementResult RequirementChecker::CanUpgradeToBuildingVariation(UserProfile& profile, TileEntity& entity,
                                                                    const Variation& variation) {
    ReasonPtr reason = HasEnoughBuildingLevelForVariation(entity, variation);
    // Calls the plain slot test, so the exemptions in HasCarpenterSlotAvailableForTemplate don't
    // apply and the cached carpenter is left as it is.
    if (!reason) reason = HasCarpenterSlotAvailable(profile);
    if (!reason) reason = CanUnlockVariation(profile, variation);
    return BuildResult(reason);
}

// Returns a bare reason instead of a result, so the building and troop checks can each put their
// own owner level test in front and wrap the outcome once.
ReasonPtr RequirementChecker::CanUnlockVariation(UserProfile& profile, const Variation& variation) {
    if (ReasonPtr tooLow = HasHighEnoughCommandCentreLevel(variation.requiredCastleLevel(), profile)) return tooLow;
    const Cost cost = GameConfigHelper::GetCostForVariation(variation);
    return CanAffordCost(cost, profile, false, Context::UpgradeBuilding, variation.id());
}

RequirementResult RequirementChecker::CanPayToSkipUpgrade(UserProfile& profile,
                                                          StructureTileEntityComponent& structure) {
    const Cost cost(structure.GetCostToSkipUpgrade(), ResourceTypes::Premium);
    return CanPayCost(profile, cost, false, Context::SkipUpgradeBuilding, structure.Template()->id);
}

// For an obstacle, purchaseCost() is the price of clearing it away, and the work takes a carpenter
// under the same rules as a building.
RequirementResult RequirementChecker::CanRemoveObstacle(UserProfile& profile, const BuildingTemplate& obstacle) {
    ReasonPtr reason = HasCarpenterSlotAvailableForTemplate(obstacle, profile, true);
    if (!reason) reason = CanAffordCost(obstacle.purchaseCost(), profile, false, Context::RemoveObstacle, obstacle.id);
    return BuildResult(reason);
}

RequirementResult RequirementChecker::CanBoostBuilding(UserProfile& profile, TileEntity& entity) {
    ReasonPtr reason = IsBuildingAlreadyBoosted(entity, profile);
    // The price is looked at only if no boost is running. An entity that has no building template
    // has no boost price either, so the boost test alone decides.
    if (const BuildingTemplate* building = entity.AsBuildingTemplate(); building && !reason) {
        reason = CanAffordCost(building->BoostCost(), profile, false, Context::BoostBuilding, building->id);
    }
    return BuildResult(reason);
}

RequirementResult RequirementChecker::CanRefillTrap(UserProfile& profile, TileEntity& entity) {
    // An entity that gives no refill cost falls back to a default Cost, so the empty optional is
    // never read.
    const Cost cost = entity.GetCostToRefillTrap().value_or(Cost());
    return CanPayCost(profile, cost, false, Context::RefillTrap, entity.Template()->id);
}

RequirementResult RequirementChecker::CanSwitchToVariation(UserProfile& profile, const Variation* variation) {
    // A null variation needs no token and passes.
    return BuildResult(variation ? IsBlockedByUnlockToken(variation->tokenRequired(), profile) : nullptr);
}

// Compares the number owned with the cap at the current castle level and, if that is full, looks
// for the level that would make room, so the player can be given a goal.
ReasonPtr RequirementChecker::IsWithinBuildingLimit(const BuildingTemplate& building, UserProfile& profile) {
    const int count = profile.FindEntitiesCountOfType(building.type);
    const auto allowsAnother = [&](int castleLevel) {
        return count < profile.config().GetCapOfTemplateTypeByComamndCenterLevel(building.type, castleLevel);
    };
    if (allowsAnother(profile.GetCommandCenterLevel())) return nullptr;

    // Finds the lowest level with room. With 3 owned and a cap that first rises to 4 at level 6,
    // the loop stops at 6 and the reason names that level. The bound is tested before the cap, so
    // level 30 is never looked up.
    int level = 0;
    while (level < kCastleLevelsToSearch && !allowsAnother(level)) ++level;
    // Two outcomes leave no castle level worth naming: level 0 already has room although the
    // current level refuses, or none of the searched levels has any. Both are reported as an
    // absolute maximum.
    if (level == 0 || level == kCastleLevelsToSearch) return std::make_shared<AbsoluteMaxReason>(building);
    return std::make_shared<MaxLimitOfBuildingTypeReachedReason>(profile, building, count, level);
}

ReasonPtr RequirementChecker::HasCarpenterSlotAvailableForTemplate(const BuildingTemplate& building,
                                                                   UserProfile& profile, bool invalidate) {
    // Comes before the exemptions below, so the cache is dropped even for a building that needs no
    // carpenter, and in any case before slots are counted. A profile without a world has no tile
    // map to reach.
    if (invalidate && profile.world) profile.world->tilemap->InvalidateCachedCarpenter();
    // Buildings bought with the premium resource, and those marked as not needing a carpenter,
    // pass however busy the carpenters are.
    if (building.purchaseCost().resource == ResourceTypes::Premium || building.doesntNeedCarpenter() == 1)
        return nullptr;
    return HasCarpenterSlotAvailable(profile);
}

ReasonPtr RequirementChecker::HasCarpenterSlotAvailable(UserProfile& profile) {
    // At least one slot must be free: 1 used of 2 passes, 2 of 2 doesn't.
    if (profile.GetNumCarpenterSlotsUsed() < profile.GetNumCarpenterSlots()) return nullptr;
    return std::make_shared<NoFreeCarpenterReason>();
}

ReasonPtr RequirementChecker::HasHighEnoughCommandCentreLevel(const BuildingTemplate& building, UserProfile& profile) {
    return HasHighEnoughCommandCentreLevel(building.buyLevelReq(), profile);
}

ReasonPtr RequirementChecker::HasHighEnoughCommandCentreLevel(int levelReq, UserProfile& profile) {
    // The required level itself is enough: a requirement of 5 passes at 5 and fails at 4.
    if (profile.GetCommandCenterLevel() >= levelReq) return nullptr;
    return std::make_shared<TooLowCommandCentreLevelReason>(levelReq, profile);
}

ReasonPtr RequirementChecker::HasEnoughHonourToBuy(const EntityTemplate& entityTemplate, UserProfile& profile) {
    if (profile.honour >= entityTemplate.honourRequiredToBuy()) return nullptr;
    return std::make_shared<NotEnoughHonourReason>(entityTemplate, entityTemplate.honourRequiredToBuy(), profile);
}

ReasonPtr RequirementChecker::IsBuildingAlreadyBoosted(TileEntity& entity, UserProfile&) {
    return entity.HasActiveCanvasBoost() ? std::make_shared<BuildingAlreadyBoostedReason>(entity) : nullptr;
}

ReasonPtr RequirementChecker::IsBlockedBySkillPoints(const BuildingTemplate& building, UserProfile& profile) {
    // The tag is tested first, so a building without it passes whatever the state of the skill
    // points.
    if (!building.HasTag(EntityTemplateTags::kamiTree) || profile.SkillPoints().CanUpgradeBuilding()) return nullptr;
    return std::make_shared<SkillPointsTooLowReason>();
}

ReasonPtr RequirementChecker::HasEnoughBuildingLevelForVariation(TileEntity& entity, const Variation& variation) {
    if (entity.Template()->level() >= variation.requiredOwnerLevel()) return nullptr;
    return std::make_shared<NotEnoughLevelForVariationReason>(entity, variation);
}

// Troops, heroes and perks

RequirementResult RequirementChecker::CanQueueTroopProduction(UserProfile& profile, const TroopTemplate& troop) {
    // Only the reason is taken from the nested check, so its steps join this chain and the result
    // is built once at the end. With the debug switch on, the nested reason arrives as null and
    // the chain simply goes on.
    ReasonPtr reason = HasUnlockedTroop(profile, troop).reason;
    if (!reason) reason = IsTemplateNotResearched(troop, profile);
    if (!reason) reason = HasEnoughHonour(troop, profile);
    if (!reason) reason = CanAffordCostForTroop(troop.purchaseCost(), profile, troop);
    return BuildResult(reason);
}

RequirementResult RequirementChecker::HasUnlockedTroop(UserProfile& profile, const TroopTemplate& troop) {
    ReasonPtr reason = IsBlockedByUnlockToken(&troop, profile);
    if (!reason) reason = HaseEnoughBlacksmithLevel(troop, profile, true);
    return BuildResult(reason);
}

RequirementResult RequirementChecker::CanUpgradeToTroop(UserProfile& profile, const TroopTemplate& troop) {
    ReasonPtr reason = IsBlockedByUnlockToken(&troop, profile);
    if (!reason) reason = HaseEnoughBlacksmithLevel(troop, profile, false);
    if (!reason) reason = CanAffordCost(troop.upgradeCost(), profile, false, Context::UpgradeTroop, troop.id);
    return BuildResult(reason);
}

RequirementResult RequirementChecker::CanUpgradeToTroopVariation(UserProfile& profile, const Variation& variation) {
    // No smith, token or carpenter is asked for here, just the troop's level followed by the
    // castle level and price.
    ReasonPtr reason = HasEnoughTroopLevelForVariation(profile, variation);
    if (!reason) reason = CanUnlockVariation(profile, variation);
    return BuildResult(reason);
}

RequirementResult RequirementChecker::CanUpgradeHero(UserProfile& profile, const OwnedHero& ownedHero,
                                                     const HeroTemplate& heroTemplate) {
    // Returns before the price is looked at, but still through BuildResult, so the debug switch
    // covers this refusal too.
    if (ownedHero.IsCurrentlyUpgrading()) return BuildResult(std::make_shared<HeroAlreadyUpgradingReason>());
    // The template names its resource as text, which has to be converted before CanAffordCost can
    // switch on it.
    const Cost cost(heroTemplate.upgradePrice, ResourceTypesUtil::ResourceFromString(heroTemplate.upgradeResource));
    return CanPayCost(profile, cost, false, Context::UpgradeHero, heroTemplate.id);
}

RequirementResult RequirementChecker::CanSpendSkillPoints(UserProfile& profile, int skillPoints) {
    return BuildResult(CanAffordSkillPoints(skillPoints, profile));
}

ReasonPtr RequirementChecker::CanAffordSkillPoints(int skillPoints, UserProfile& profile) {
    if (profile.SkillPoints().SkillPointsAvailable >= skillPoints) return nullptr;
    return std::make_shared<NotEnoughSkillPointsReason>();
}

TileEntity* RequirementChecker::GetBlacksmithForTemplateAndProfile(const TroopTemplate& troop, UserProfile& profile) {
    return profile.FindSmithOfType(troop.smithType());
}

// Passes when no smith is needed or the smith is high enough. Otherwise it works out which of
// three reasons describes the smith the player has.
ReasonPtr RequirementChecker::HaseEnoughBlacksmithLevel(const TroopTemplate& troop, UserProfile& profile,
                                                        bool building) {
    const int required = building ? troop.smithLevelToBuild() : troop.smithLevelToUpgrade();
    // Either an empty smith type or a required level of 0 means that the troop needs no smith, so
    // none is looked up.
    if (troop.smithType().empty() || required == 0) return nullptr;
    TileEntity* smith = GetBlacksmithForTemplateAndProfile(troop, profile);
    if (smith && smith->Template()->level() >= required) return nullptr;

    ReasonPtr reason;
    // With level 5 required, a smith at level 4 gives the too low reason, one being upgraded gives
    // the upgrading reason, and no smith gives the third. The second callback dereferences smith,
    // so it must run only when there is one. The callbacks write to a local, so one of them has to
    // run before the helper returns; a reason left null would count as a pass.
    RequirementsHelper::DoLogicDependantOnEntityState(
        smith, [&] { reason = std::make_shared<TooLowBlacksmithLevelReason>(troop.smithType(), required, profile); },
        [&] { reason = std::make_shared<RequiredBuildingIsUpgradingReason>(*smith, required, profile); },
        [&] { reason = std::make_shared<NoBlacksmithReason>(troop.smithType(), required); });
    return reason;
}

// Level 0 is the form that a troop has before its first research.
ReasonPtr RequirementChecker::IsTemplateNotResearched(const TroopTemplate& troop, UserProfile& profile) {
    return troop.level() == 0 ? std::make_shared<TroopNotResearchedReason>(troop, profile) : nullptr;
}

ReasonPtr RequirementChecker::HasEnoughHonour(const TroopTemplate& troop, UserProfile& profile) {
    if (profile.honour >= troop.honourRequired()) return nullptr;
    return std::make_shared<NotEnoughHonourReason>(troop, troop.honourRequired(), profile);
}

ReasonPtr RequirementChecker::HasEnoughTroopLevelForVariation(UserProfile& profile, const Variation& variation) {
    // A variation that lists no owner types sets no troop level, so there is nothing to compare.
    if (variation.ownerTypes().empty()) return nullptr;
    // Only the first owner type counts; the levels of others in the list are not looked at.
    const std::string& troopType = variation.ownerTypes().front();
    if (profile.GetTroopTypeUpgradeLevel(troopType) >= variation.requiredOwnerLevel()) return nullptr;
    return std::make_shared<NotEnoughLevelForVariationReason>(profile.GetCurrentTroopTemplate(troopType), variation);
}

// The shop

RequirementResult RequirementChecker::CanBuyShield(UserProfile& profile, const ShieldTemplate& shieldTemplate,
                                                   Cost cost) {
    // The price comes first, so a player who can't pay isn't told about a cooldown or a running
    // shield until the money is there.
    ReasonPtr reason = CanAffordCost(cost, profile, false, Context::BuyShield, shieldTemplate.id);
    if (!reason) reason = HasShieldCooldown(shieldTemplate, profile);
    if (!reason) reason = AlreadyHasLongerShield(shieldTemplate, profile);
    return BuildResult(reason);
}

RequirementResult RequirementChecker::CanClaimViral(UserProfile& profile, const ViralTemplate& viralTemplate) {
    return BuildResult(AlreadyClaimedViralOffser(viralTemplate, profile));
}

RequirementResult RequirementChecker::CanUpgradeToCanvasSize(UserProfile& profile,
                                                             const CanvasSizeTemplate& canvasSize) {
    return CanPayCost(profile, CanvasSizeUtils::GetCost(canvasSize), false, Context::ExpandHomeland, canvasSize.id);
}

RequirementResult RequirementChecker::CanSwitchToHomeland(UserProfile& profile, const HomelandTemplate& homeland) {
    // The homeland already in use passes at once, even if the player no longer meets its castle
    // level or tokens.
    if (profile.Homeland == homeland.id) return {};
    ReasonPtr reason = HasHighEnoughCommandCentreLevel(homeland.castleLevelRequired, profile);
    // Tokens are tested in list order and the first missing one is kept: if the second and third
    // are both missing, the second is reported. An empty list leaves the castle level as the only
    // condition.
    for (const std::string& token : homeland.tokensRequired) {
        if (!reason) reason = IsBlockedByUnlockToken(token, profile);
    }
    return BuildResult(reason);
}

ReasonPtr RequirementChecker::HasShieldCooldown(const ShieldTemplate& shieldTemplate, UserProfile& profile) {
    // Zero counts as over, and so does a negative time, which means the moment has already passed.
    if (profile.GetTimeUntilCanBuyShield(shieldTemplate) <= TimeSpan::Zero()) return nullptr;
    return std::make_shared<ShieldCooldownReason>();
}

ReasonPtr RequirementChecker::AlreadyHasLongerShield(const ShieldTemplate& shieldTemplate, UserProfile& profile) {
    // A tie is refused as well: for a 60 minute shield, 59 minutes remaining passes and 60
    // doesn't, since the purchase would gain no time.
    if (profile.GetShieldRemaining().TotalMinutes() < shieldTemplate.shieldMinutes) return nullptr;
    return std::make_shared<HasLongerShieldReason>(profile);
}

ReasonPtr RequirementChecker::AlreadyClaimedViralOffser(const ViralTemplate& viralTemplate, UserProfile& profile) {
    if (!ViralsGameService::IsUsedUp(viralTemplate, profile)) return nullptr;
    return std::make_shared<AlreadyClaimeViralOffserReason>();
}

ReasonPtr RequirementChecker::IsBlockedByUnlockToken(const EntityTemplate* entityTemplate, UserProfile& profile) {
    // A null template counts as not blocked, so callers needn't test for it first.
    return entityTemplate ? IsBlockedByUnlockToken(entityTemplate->unlockTokenRequired(), profile) : nullptr;
}

ReasonPtr RequirementChecker::IsBlockedByUnlockToken(const std::string& unlockTokenRequired, UserProfile& profile) {
    // The id goes to HasRewardToken as it is, with no separate test for an empty one, so that
    // method also decides for things that name no token.
    if (profile.HasRewardToken(unlockTokenRequired)) return nullptr;
    return std::make_shared<NoUnlockTokenReason>(unlockTokenRequired);
}

}  // namespace bramble
