/*
 * Offers two layers of static checks over a UserProfile. The upper ones return a RequirementResult
 * and suit callers that want a yes or no with its explanation. They are put together from steps
 * that return a bare ReasonPtr, and BuildResult joins the two layers. A step called on its own
 * bypasses BuildResult and so ignores the debug switch, which makes it a building block and not a
 * replacement for a full check. The class holds no state of its own: what it decides depends on
 * the arguments, the profile and that one switch.
 */
#pragma once

#include "economy/Cost.h"
#include "economy/costs/PurchaseAnalyticContext.h"
#include "economy/requirements/RequirementResult.h"

#include <string>

namespace bramble {

// Declarations are enough for these because they appear below only as references, pointers or an
// alias. Cost, by contrast, is passed by value and has its header included.
class BuildingTemplate;
class Clan;
class EntityTemplate;
class EntityVariationTemplateWrapper;
class OwnedHero;
class StructureTileEntityComponent;
class TerritoryNode;
class TileEntity;
class TroopTemplate;
class UserProfile;
struct CanvasSizeTemplate;
struct HeroTemplate;
struct HomelandTemplate;
struct ShieldTemplate;
struct TerritoryWarTemplate;
struct ViralTemplate;

// Says whether the player may do something and, if not, why. Each check stops at its first failure, so the order of the
// steps decides what the player is told. Panels call a check directly to draw a button, and through
// RequirementFlow::TryOperation to act.
class RequirementChecker {
public:
    using Variation = EntityVariationTemplateWrapper;

    // Each function is static, so an instance would have no use.
    RequirementChecker() = delete;

    // With includeExtras the dialog also offers five and ten times the cost.
    static RequirementResult CanPayCost(UserProfile& profile, Cost cost, bool includeExtras = false,
                                        PurchaseAnalyticContext context = PurchaseAnalyticContext::None,
                                        const std::string& item = {});

    // CanPayCost bound for RequirementFlow. It passes only while the profile exists, so the action may rely on that.
    static RequirementCheck PriceCheck(UserProfile& profile, Cost cost,
                                       PurchaseAnalyticContext context = PurchaseAnalyticContext::None,
                                       std::string item = {});

    static RequirementResult CanBuyBuilding(UserProfile& profile, const BuildingTemplate& building);
    // With modeSwitch the price is the mode switch cost instead of the purchase cost, and count
    // multiplies whichever applies. Passing false for invalidate keeps the cached carpenter as it
    // is.
    static RequirementResult CanUpgradeToBuilding(UserProfile& profile, const BuildingTemplate& building,
                                                  bool modeSwitch = false, int count = 1, bool invalidate = true);
    static RequirementResult CanUpgradeToBuildingVariation(UserProfile& profile, TileEntity& entity,
                                                           const Variation& variation);
    static RequirementResult CanPayToSkipUpgrade(UserProfile& profile, StructureTileEntityComponent& structure);
    static RequirementResult CanRemoveObstacle(UserProfile& profile, const BuildingTemplate& obstacle);
    // Refuses a second boost while one is active, even if the player could pay for it.
    static RequirementResult CanBoostBuilding(UserProfile& profile, TileEntity& entity);
    static RequirementResult CanRefillTrap(UserProfile& profile, TileEntity& entity);
    // The variation may be null, which passes. Only its token is tested, neither level nor price.
    static RequirementResult CanSwitchToVariation(UserProfile& profile, const Variation* variation);

    static RequirementResult CanQueueTroopProduction(UserProfile& profile, const TroopTemplate& troop);
    // The token and smith part of CanQueueTroopProduction, for callers that want to know whether a
    // troop is open to the player without regard to research, honour or price.
    static RequirementResult HasUnlockedTroop(UserProfile& profile, const TroopTemplate& troop);
    static RequirementResult CanUpgradeToTroop(UserProfile& profile, const TroopTemplate& troop);
    static RequirementResult CanUpgradeToTroopVariation(UserProfile& profile, const Variation& variation);
    // Refuses while this hero's own upgrade is running; otherwise only the price counts.
    static RequirementResult CanUpgradeHero(UserProfile& profile, const OwnedHero& ownedHero,
                                            const HeroTemplate& heroTemplate);
    static RequirementResult CanSpendSkillPoints(UserProfile& profile, int skillPoints);

    // The caller supplies the price, while the template supplies the duration and the cooldown.
    // The two have to belong to the same offer, because nothing here compares them.
    static RequirementResult CanBuyShield(UserProfile& profile, const ShieldTemplate& shieldTemplate, Cost cost);
    static RequirementResult CanClaimViral(UserProfile& profile, const ViralTemplate& viralTemplate);
    static RequirementResult CanUpgradeToCanvasSize(UserProfile& profile, const CanvasSizeTemplate& canvasSize);
    static RequirementResult CanSwitchToHomeland(UserProfile& profile, const HomelandTemplate& homeland);

    static RequirementResult CanRequestTroops(UserProfile& profile);
    static RequirementResult CanJoinAlliance(UserProfile& profile, const Clan* clan);
    static RequirementResult CanStartClanWar(const Clan& clan);
    static RequirementResult CanFindBattleForTerritoryNode(UserProfile& profile, const TerritoryNode* node);

    // The single steps. Each gives its reason, or null when it passes.
    static ReasonPtr CanAffordCost(Cost cost, UserProfile& profile, bool includeExtras, PurchaseAnalyticContext context,
                                   const std::string& item);
    // Compares the price with the resource's cap and leaves the current balance out, so a pass
    // doesn't mean that the player can pay.
    static ReasonPtr HasStorageForCost(Cost cost, UserProfile& profile);
    // Same rules as CanAffordCost, but a shortage is explained in terms of the troop.
    static ReasonPtr CanAffordCostForTroop(Cost cost, UserProfile& profile, const TroopTemplate& troop);
    static ReasonPtr CanAffordSkillPoints(int skillPoints, UserProfile& profile);
    static ReasonPtr HasShieldCooldown(const ShieldTemplate& shieldTemplate, UserProfile& profile);
    static ReasonPtr AlreadyHasLongerShield(const ShieldTemplate& shieldTemplate, UserProfile& profile);
    static ReasonPtr AlreadyClaimedViralOffser(const ViralTemplate& viralTemplate, UserProfile& profile);
    // Use this one when a template is at hand, since it knows which buildings need no carpenter.
    // HasCarpenterSlotAvailable makes no exceptions.
    static ReasonPtr HasCarpenterSlotAvailableForTemplate(const BuildingTemplate& building, UserProfile& profile,
                                                          bool invalidate);
    static ReasonPtr HasCarpenterSlotAvailable(UserProfile& profile);
    static ReasonPtr IsBlockedByUnlockToken(const EntityTemplate* entityTemplate, UserProfile& profile);
    static ReasonPtr IsBlockedByUnlockToken(const std::string& unlockTokenRequired, UserProfile& profile);
    static ReasonPtr IsWithinBuildingLimit(const BuildingTemplate& building, UserProfile& profile);
    // Reads the honour needed for buying, whereas HasEnoughHonour below reads the honour needed
    // for training a troop. An entity may set the two differently, so they aren't interchangeable.
    static ReasonPtr HasEnoughHonourToBuy(const EntityTemplate& entityTemplate, UserProfile& profile);
    static ReasonPtr IsBuildingAlreadyBoosted(TileEntity& entity, UserProfile& profile);
    static ReasonPtr IsBlockedBySkillPoints(const BuildingTemplate& building, UserProfile& profile);
    static ReasonPtr HasHighEnoughCommandCentreLevel(const BuildingTemplate& building, UserProfile& profile);
    static ReasonPtr HasHighEnoughCommandCentreLevel(int levelReq, UserProfile& profile);
    static ReasonPtr HasEnoughBuildingLevelForVariation(TileEntity& entity, const Variation& variation);
    // Works from the troop type's upgrade level in the profile, while the building version reads
    // the level of one placed entity.
    static ReasonPtr HasEnoughTroopLevelForVariation(UserProfile& profile, const Variation& variation);
    // "building" is true for training and unlocking, false for research.
    static ReasonPtr HaseEnoughBlacksmithLevel(const TroopTemplate& troop, UserProfile& profile, bool building);
    static ReasonPtr IsTemplateNotResearched(const TroopTemplate& troop, UserProfile& profile);
    static ReasonPtr HasEnoughHonour(const TroopTemplate& troop, UserProfile& profile);

    static ReasonPtr IsMemberOfAlliance(UserProfile& profile);
    static ReasonPtr OwnsAlliancePortalWithSpace(UserProfile& profile);
    static ReasonPtr HasDonatedTroopSpace(UserProfile& profile);
    static ReasonPtr HasRequestedTroopsRecently(UserProfile& profile);
    static ReasonPtr HasRequiredBuildingForAlliance(UserProfile& profile, const std::string& requiredBuilding);
    static ReasonPtr IsClanAcceptingJoinRequests(const Clan& clan);
    static ReasonPtr HasClanEnoughHonour(const Clan& clan, int honourRequirement);
    static ReasonPtr HasEnoughClanLevel(const BuildingTemplate& building, UserProfile& profile);
    static ReasonPtr HasEnoughEnergyForTerritoryWar(UserProfile& profile, const TerritoryWarTemplate& warTemplate);

    // A bare yes or no for callers that have no use for a reason to show.
    static bool EnoughEnergyForTerritoryWar(UserProfile& profile);
    // Gives null when the player has no smith of the troop's type, so test the result before using
    // it.
    static TileEntity* GetBlacksmithForTemplateAndProfile(const TroopTemplate& troop, UserProfile& profile);

    // Full checks should end here, since a result put together by hand would miss the debug
    // switch. A null reason gives a pass.
    static RequirementResult BuildResult(ReasonPtr reason);
    // A developer switch that lets every check pass.
    static void ToggleDebugDisable(bool toggle);
    static bool debugSkipCheck();

private:
    // The castle level and the price, which every kind of variation has.
    static ReasonPtr CanUnlockVariation(UserProfile& profile, const Variation& variation);
};

}  // namespace bramble
