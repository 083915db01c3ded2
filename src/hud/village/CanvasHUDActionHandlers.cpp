/*
 * Reacts to presses on the HUD's buttons for the selected building, and on a few that concern the
 * whole village or the clan. Handlers read the current selection, give up quietly when it doesn't
 * fit, and then either open a panel or pass a check and an action to
 * RequirementNotMetDialog::TryOperation. Skips of conversions, hero upgrades, hero healing and
 * camp cooldowns share PayToSkip, which puts a diamond confirmation between the price check and
 * the action. Because that action runs later, it tests its state again where waiting could have
 * changed it. RebuildLater supplies the callback that refreshes the selection details afterwards.
 */
#include "army/heroes/HeroBuildingComponent.h"
#include "army/heroes/OwnedHero.h"
#include "army/screens/TroopCampPanel.h"
#include "army/screens/heroes/SwitchHeroDlg.h"
#include "army/troops/TroopCampComponent.h"
#include "behaviours/building/StructureTileEntityComponent.h"
#include "config/BuildingTemplate.h"
#include "config/FeatureFlags.h"
#include "economy/costs/ConversionBuildingComponent.h"
#include "economy/requirements/RequirementChecker.h"
#include "economy/screens/RequirementNotMetDialog.h"
#include "foundation/DateUtils.h"
#include "hud/upgrade/BuildingVariantPanel.h"
#include "hud/upgrade/UpgradeBuildingPanel.h"
#include "hud/upgrade/UpgradeBusyPanel.h"
#include "hud/upgrade/UpgradeHeroPanel.h"
#include "hud/village/CanvasHUD.h"
#include "profile/UserProfile.h"
#include "services/screens/SoundEngine.h"
#include "ui/Ui.h"
#include "ui/dialogs/DiamondConfirmDialog.h"
#include "village/BuildingCommands.h"
#include "village/placement/EntityPlacementHelper.h"
#include "village/production/TroopUpgradeComponent.h"
#include "village/screens/BuildingBoostPanel.h"
#include "village/screens/GatherableComponent.h"
#include "village/screens/ServicePanels.h"
#include "village/screens/VillageScreens.h"
#include "village/screens/editing/WorldEditor.h"
#include "wars/screens/chest/DonateWarChestPanel.h"
#include "world/GameWorld.h"
#include "world/TileEntity.h"
#include "world/TileMap.h"

// A dialog may stay open for long, so what it goes on to do is guarded by the building that it was opened for.

namespace bramble {
namespace {

// Lets the offers for all camps or all traps find out quietly whether a total is affordable,
// without raising the dialog that TryOperation is there for.
bool CanPay(UserProfile& player, Cost cost) { return RequirementChecker::CanPayCost(player, cost).success; }

}  // namespace

// Null when the selection has no hero building component, so callers must test the result before
// using it.
OwnedHero* CanvasHUD::SelectedHero() const {
    const auto* plinth = SelectedComponent<HeroBuildingComponent>();
    return plinth ? userProfile->GetOwnedHero(plinth->GetSelectedHeroType()) : nullptr;
}

// False when nothing is selected, so callers needn't test the selection first.
bool CanvasHUD::IsSelectionOfType(std::string_view type) const {
    return selectedTileEntity() && selectedTileEntity()->Template()->type == type;
}

// The callback is handed to panels and dialogs that may finish after this HUD is gone, hence the
// guard on the HUD itself. PayToSkip nests it inside a second guard on the subject, so the two
// lifetimes are covered separately.
std::function<void()> CanvasHUD::RebuildLater() {
    return Guarded(this, [this] { UpdateSelectionDetails(); });
}

// Runs in three stages: the price check, the diamond dialog, then skip followed by rebuild. The
// subject must be the object that skip works on, since its guard is what protects the raw pointers
// captured by the callers' lambdas. The cost is worked out once, before the dialog opens, and
// isn't refreshed while the player decides.
void CanvasHUD::PayToSkip(Cost cost, const Tracked& subject, std::function<void()> skip) {
    const std::function<void()> onConfirmed = Guarded(&subject, [skip = std::move(skip), rebuild = RebuildLater()] {
        // The skip has to come first, or the rebuilt details would still show the state from
        // before it.
        skip();
        rebuild();
    });
    RequirementNotMetDialog::TryOperation(RequirementChecker::PriceCheck(*userProfile, cost), [cost, onConfirmed] {
        // Just the amount reaches the dialog, not the resource, so callers must pass a cost that
        // is meant to be paid in diamonds.
        DiamondConfirmDialog::ShowDiamondDialog(cost.amount, onConfirmed);
    });
}

// ---- Building and upgrading ----

void CanvasHUD::DoSkip() {
    Structure* structure = getStructureComponentOfSelection();
    if (!TryPressButton() || !structure) return;
    const std::function<void()> onSkipped = Guarded(this, [this] { InvalidateSelectionDetails(); });
    // An upgrade in progress takes precedence over research: while the structure is upgrading, the
    // research branch below isn't reached.
    if (structure->IsUpgrading()) return PayToSkipWithChecks(*userProfile, *structure, onSkipped);
    // A building without a production component is fine here, because dynamic_cast of a null
    // pointer gives null and the next test then fails.
    auto* research = dynamic_cast<TroopUpgradeComponent*>(selectedTileEntity()->GetProductionComponent());
    if (research && research->IsProducing()) UpgradeBusyPanel::CreateForTroopUpgrade(*research, onSkipped);
}

void CanvasHUD::DoUpgrade() {
    if (!TryPressButton() || !selectedTileEntity()) return;
    // With several buildings selected, the panel gets the list of those that can be upgraded
    // together, and nothing opens if that list is empty. A single building needs a next level
    // template instead.
    if (selectedTileEntities.size() > 1) {
        if (const EntityList buildings = GetMultiUpgradableList(); !buildings.empty())
            UpgradeBuildingPanel::Create(buildings);
    } else if (selectedTileEntity()->FindNextLevelTemplate()) {
        UpgradeBuildingPanel::Create(*selectedTileEntity());
    }
}

void CanvasHUD::BuildAnother() {
    if (TryPressButton()) TryRepeatBuildingCurrentSelection();
}

void CanvasHUD::TryRepeatBuildingCurrentSelection() {
    TileEntity* beside = selectedTileEntity();
    const BuildingTemplate* building = beside ? beside->AsBuildingTemplate() : nullptr;
    if (!building) return;
    // Obstacles and troop generators are repeated from the very template that is selected.
    // Anything else starts again at its first level, so repeating a level 5 building of another
    // category offers one at level 1.
    if (building->category() != BuildingTemplate::Category_OBSTACLE &&
        building->category() != BuildingTemplate::Category_TROOP_GEN)
        building = FirstLevelOfSelection();
    if (!building) return;
    RequirementNotMetDialog::TryOperation(
        PlayerCheck(beside,
                    [building](UserProfile& player) { return RequirementChecker::CanBuyBuilding(player, *building); }),
        [building, beside, player = userProfile] {
            EntityPlacementHelper::StartBuyingBuilding(*building, beside, *player);
        });
}

void CanvasHUD::DoModeSwitch() {
    TileEntity* entity = selectedTileEntity();
    // The target is null both without a selection and when the building has no other mode, so one
    // test covers the two cases.
    const BuildingTemplate* target = entity ? entity->FindModeSwitchTemplate() : nullptr;
    if (!TryPressButton() || !target) return;
    const auto check = [target](UserProfile& player) {
        return RequirementChecker::CanUpgradeToBuilding(player, *target, /*modeSwitch=*/true);
    };
    RequirementNotMetDialog::TryOperation(PlayerCheck(entity, check), [entity, player = userProfile] {
        // The sound belongs to the action and not to the press, so a switch that fails its
        // requirements stays silent.
        SoundEngine::PostEvent("cannon_change");
        UpgradeBuildingCommand(*player, *entity, UpgradeType::SwitchMode).execute();
    });
}

void CanvasHUD::DoSwitchVariant() {
    if (TryPressButton() && getStructureComponentOfSelection()) BuildingVariantPanel::Show(selectedTileEntity());
}

void CanvasHUD::DoRemoveObstacle() {
    TileEntity* entity = selectedTileEntity();
    // The template test matters beyond this line: the check below dereferences
    // AsBuildingTemplate() without testing it again.
    if (!TryPressButton() || !entity || entity->GetEntityType() != EntityType_Obstacle || !entity->AsBuildingTemplate())
        return;
    const auto check = [entity](UserProfile& player) {
        return RequirementChecker::CanRemoveObstacle(player, *entity->AsBuildingTemplate());
    };
    RequirementNotMetDialog::TryOperation(PlayerCheck(entity, check),
                                          [entity] { StartRemovingObstacleCommand(*entity).execute(); });
}

void CanvasHUD::DoSellBuilding() {
    const Structure* structure = getStructureComponentOfSelection();
    if (!TryPressButton() || !structure || !structure->Template()->CanBeSold()) return;
    BasicDialog::Show(
        Lang::GetString("SellBuildingConfirm", {{"item", selectedTileEntity()->Parameters->GetLocalName()}}),
        Lang::GetString("SellBuildingYes"), Lang::GetString("SellBuildingNo"), Guarded(this, [this](bool sell) {
            if (sell) DoSellBuildingConfirmed();
        }));
}

void CanvasHUD::DoSellBuildingConfirmed() {
    const Structure* structure = getStructureComponentOfSelection();
    if (!structure || !structure->Template()->CanBeSold()) return;
    // The reference is taken before the editor's selection is cleared, since selectedTileEntity()
    // may no longer return the building after that, and the command still needs it.
    TileEntity& entity = *selectedTileEntity();
    if (Editor()) Editor()->SetSelection(nullptr);
    SellBuildingCommand(*userProfile, entity).execute();
}

void CanvasHUD::DoSelectMore() {
    if (Editor() && selectedTileEntity()) Editor()->SelectMore(*selectedTileEntity());
}

void CanvasHUD::DoRotate() {
    if (Editor()) Editor()->RotateSelection();
}

void CanvasHUD::DoShowInfo() {
    if (!TryPressButton() || !selectedTileEntity()) return;
    // Held in a reference before the move is cancelled, so that the panel shows the building that
    // was pressed even if cancelling alters the selection.
    TileEntity& entity = *selectedTileEntity();
    if (Editor()) Editor()->CancelMoveInProgress(true);
    ShowInfoPanel(entity);
}

// ---- Conversions and boosts ----

void CanvasHUD::StartConversionClicked() {
    auto* press = SelectedComponent<ConversionBuildingComponent>();
    // The cost may be absent, and testing it here is what allows it to be dereferenced in the
    // price check below. A selection of several buildings is refused, as the action works on one
    // component.
    if (!TryPressButton() || selectedTileEntities.size() != 1 || !press || !press->GetCostToStartConverting()) return;
    RequirementNotMetDialog::TryOperation(
        RequirementChecker::PriceCheck(*userProfile, *press->GetCostToStartConverting()),
        Guarded(selectedTileEntity(), [press, rebuild = RebuildLater()] {
            press->StartConversion();
            rebuild();
        }));
}

void CanvasHUD::DoConversionSkip() {
    auto* press = SelectedComponent<ConversionBuildingComponent>();
    if (!TryPressButton() || selectedTileEntities.size() != 1 || !press) return;
    PayToSkip(press->GetCostToSkip(), *selectedTileEntity(), [press] {
        // The conversion may finish by itself while the dialog is open. In that case there is
        // nothing left to skip and the result is just claimed; otherwise it is skipped first, so
        // that there is something to claim.
        if (!press->CanGather()) press->SkipConversion();
        press->ClaimConversion();
    });
}

void CanvasHUD::ConversionUnavailable() {
    if (TryPressButton() && getStructureComponentOfSelection())
        BasicDialog::Show(Lang::GetString("UnableToConvertDialog"));
}

void CanvasHUD::DoBuildingBoost() {
    const Structure* structure = getStructureComponentOfSelection();
    // RebuildLater is handed over so that the details can be refreshed once the panel has done its
    // work.
    if (structure && structure->Template()->CanBoost()) BuildingBoostPanel::Show(*selectedTileEntity(), RebuildLater());
}

// Answers a press on a boost that can't be started by telling the player how long the running one
// still lasts.
void CanvasHUD::DoBuildingBoostNotEnabled() {
    const Structure* structure = getStructureComponentOfSelection();
    if (!TryPressButton() || !structure) return;
    BasicDialog::Show(
        Lang::GetString("BuildingAlreadyBoostedCanvasDialog",
                        {{"time", DateUtils::CreateFriendlyTimeSpanString(structure->GetActiveBoostRemaining())},
                         {"building", structure->Template()->GetLocalName()}}));
}

// ---- Heroes ----

void CanvasHUD::DoHeroUpgrade() {
    OwnedHero* hero = IsSelectionOfType("heroPlinth") ? SelectedHero() : nullptr;
    // TryPressButton is evaluated before the hero is looked at, so a press counts even when no
    // upgrade can be offered.
    if (TryPressButton() && hero && !hero->IsCurrentlyUpgrading() && hero->CanUpgrade())
        UpgradeHeroPanel::Create(*hero);
}

void CanvasHUD::DoHeroUpgradeSkip() {
    OwnedHero* hero = SelectedHero();
    if (!hero || !hero->IsCurrentlyUpgrading()) return;
    PayToSkip(hero->GetCostToSkipUpgrade(), *hero, [hero] {
        // Tested again on confirmation: the upgrade may have run out while the dialog was open,
        // and then the player isn't charged for it.
        if (hero->IsCurrentlyUpgrading()) hero->PayToSkipUpgrade();
    });
}

void CanvasHUD::SkipHeroHeal() {
    OwnedHero* hero = SelectedHero();
    if (!hero) return;
    PayToSkip(hero->GetCostToSkipHeal(), *hero, [hero] {
        // The same late test as for upgrades: a hero who recovered during the dialog costs
        // nothing.
        if (!hero->IsFullyCharged()) hero->PayToSkipHeal();
    });
}

void CanvasHUD::SetHeroDefence(bool enabled) {
    auto* plinth = SelectedComponent<HeroBuildingComponent>();
    if (TryPressButton() && plinth && IsSelectionOfType("heroPlinth")) plinth->SetDefenceEnabled(enabled);
}

void CanvasHUD::OnSelectHeroClicked() {
    auto* plinth = SelectedComponent<HeroBuildingComponent>();
    // A true result from AddToRootUI means that the dialog is dealing with the choice. Only when
    // it returns false does the code go on to try the default hero and refresh the details itself.
    if (!TryPressButton() || selectedTileEntities.size() != 1 || !plinth || SwitchHeroDlg::AddToRootUI(plinth)) return;
    plinth->TrySelectingDefaultHero();
    UpdateSelectionDetails();
}

// ---- Camps and traps, one or all ----

void CanvasHUD::SkipCampCooldown() {
    auto* camp = SelectedComponent<TroopCampComponent>();
    if (!TryPressButton() || !camp || camp->IsCampAvailable()) return;
    // The offer for all camps comes first and ends the handler if its panel was shown. Otherwise
    // the skip of the selected camp goes ahead, so the player never faces both.
    if (IsOn(FeatureFlags::OfferSkipAllCampCooldowns) && OfferToSkipAllCamps()) return;
    PayToSkip(camp->GetCostForTimeSkipCooldown(), *selectedTileEntity(), [camp] {
        if (!camp->IsCampAvailable()) camp->SkipCooldown();
    });
}

// Returns true only if the panel was shown. It needs at least two camps with a price and a player
// who can pay for them all; with prices of 3, 0 and 5, two camps are listed for a total of 8.
bool CanvasHUD::OfferToSkipAllCamps() {
    EntityList resting;
    Cost total(0, ResourceTypes::Premium);
    for (TileEntity* entity : userProfile->world->tilemap->FindAllBonusTroopCamps()) {
        const auto* camp = entity->FindComponentType<TroopCampComponent>();
        const Cost price = camp ? camp->GetCostForTimeSkipCooldown() : Cost(0, ResourceTypes::Premium);
        // Amounts are added up in a single premium total, so a price in another resource would
        // falsify it. Camps with nothing to pay are left out of the list as well.
        if (price.resource != ResourceTypes::Premium || price.amount <= 0) continue;
        resting.push_back(entity);
        total.amount += price.amount;
    }
    if (resting.size() <= 1 || !CanPay(*userProfile, total)) return false;
    RechargeCampsPanel::Show(resting, *selectedTileEntity(), RebuildLater());
    return true;
}

void CanvasHUD::DoTrapRefill() {
    TileEntity* trap = selectedTileEntity();
    if (!TryPressButton() || !trap || !trap->NeedsTrapRefill()) return;
    if (IsOn(FeatureFlags::RefillAllTraps) && OfferToRefillAllTraps()) return;
    RequirementNotMetDialog::TryOperation(
        PlayerCheck(trap, [trap](UserProfile& player) { return RequirementChecker::CanRefillTrap(player, *trap); }),
        [trap, player = userProfile, rebuild = RebuildLater()] {
            RefillTrapCommand(*player, *trap).execute();
            rebuild();
        });
}

// Adds up the refills per resource, as traps may cost either of two. Prices of 500 solid, 300
// solid and 200 liquid give totals of 800 and 200, and both must be affordable. With fewer than
// two traps, or too little of either resource, it returns false and DoTrapRefill handles the
// selected trap alone.
bool CanvasHUD::OfferToRefillAllTraps() {
    EntityList empty;
    Cost solid(0, ResourceTypes::Solid);
    Cost liquid(0, ResourceTypes::Liquid);
    for (TileEntity* trap : userProfile->world->tilemap->FindAllTrapsThatNeedRefilling()) {
        const std::optional<Cost> price = trap->GetCostToRefillTrap();
        // Traps without a price, or priced in a third resource, would fit neither total and are
        // left out of the offer.
        if (!price || (price->resource != solid.resource && price->resource != liquid.resource)) continue;
        empty.push_back(trap);
        (price->resource == solid.resource ? solid : liquid).amount += price->amount;
    }
    if (empty.size() <= 1 || !CanPay(*userProfile, solid) || !CanPay(*userProfile, liquid)) return false;
    RefillTrapsPanel::Show(empty, *selectedTileEntity(), RebuildLater());
    return true;
}

// ---- What a building is for ----

void CanvasHUD::ShowUIForProductionComponent() {
    if (TryPressButton() && selectedTileEntity())
        ShowPanelForProduction(selectedTileEntity()->GetProductionComponent());
}

void CanvasHUD::ShowMyArmy() { TroopCampPanel::AddToRootUI(); }

void CanvasHUD::MakeTroopRequest() {
    if (TryPressButton()) userProfile->TryRequestTroops();
}

void CanvasHUD::OnDonateWarChestClicked() {
    if (!TryPressButton() || !userProfile->GetClan()) return;
    DonateWarChestPanel::Show(userProfile->clan);
}

void CanvasHUD::OnFireworksClicked() {
    if (!TryPressButton()) return;
    // The state is flipped before the details are rebuilt, so that they can reflect the new one.
    ToggleFireworks();
    UpdateSelectionDetails();
}

void CanvasHUD::OnGatherAllClicked() {
    // The loop runs over a list of its own, so a press that changes the tile map's mines can't
    // disturb the iteration. The details are refreshed once at the end instead of after each mine.
    for (const TileEntity* mine : EntityList(getWorld()->tilemap->GetAllMines())) {
        if (GatherableComponent* bubble = GatherableOf(mine)) bubble->OnUIPress(false);
    }
    UpdateSelectionDetails();
}

}  // namespace bramble
