/*
 * Offers to refill traps or to skip camp cooldowns, for one building or for a whole list.
 * OneOrAllPanel holds the buildings, guards the taps and hands the standing ones to Serve(), where
 * a derived panel checks that the player can pay, runs the operation and closes the panel. Show()
 * supplies the buildings through SetBuildings(), and Start() reads them to put prices on the
 * buttons. The buildings are held through Ref, so a panel left open can notice that one has gone.
 */
#include "village/screens/ServicePanels.h"

#include "app/GameManager.h"
#include "army/troops/TroopCampComponent.h"
#include "config/EntityTemplate.h"
#include "economy/requirements/RequirementChecker.h"
#include "economy/screens/RequirementNotMetDialog.h"
#include "telemetry/Analytics.h"
#include "ui/Ui.h"
#include "village/BuildingCommands.h"
#include "world/TileEntity.h"

namespace bramble {
namespace {

TroopCampComponent* CampOf(const Ref<TileEntity>& building) {
    return building ? building->FindComponentType<TroopCampComponent>() : nullptr;
}

}  // namespace

BRAMBLE_COMPONENT(OneOrAllPanel);

void OneOrAllPanel::Describe(ComponentType<OneOrAllPanel>& type) {
    type.Field("ConfirmOneButton", &OneOrAllPanel::ConfirmOneButton);
    type.Field("ConfirmAllButton", &OneOrAllPanel::ConfirmAllButton);
    type.Handler("ConfirmOneClicked", &OneOrAllPanel::ConfirmOneClicked);
    // ConfirmAllClicked is virtual, so this pointer reaches the override in RechargeCampsPanel
    // when the panel is one of those.
    type.Handler("ConfirmAllClicked", &OneOrAllPanel::ConfirmAllClicked);
    type.Handler("CancelClicked", &OneOrAllPanel::CancelClicked);
}

void OneOrAllPanel::SetBuildings(const EntityList& all, TileEntity& one, Action done) {
    // The panel keeps its own list, so the caller's may change or go away afterwards.
    listed.assign(all.begin(), all.end());
    selected = one;
    onDone = std::move(done);
}

// A building sold, or replaced by a finished upgrade, while the panel stood open would be paid for and not served.
void OneOrAllPanel::ServeIfStanding(const Ref<TileEntity>& building) {
    if (GameManager::profile() && building && building->IsAlive()) Serve(*building);
}

// A second tap in the frame that closed the panel would send its command again: once served, the building costs
// nothing, but the village would refill or skip a second time and the server would hear of it twice.
void OneOrAllPanel::ConfirmOneClicked() {
    if (!IsMarkedForDestruction()) ServeIfStanding(selected);
}

void OneOrAllPanel::ConfirmAllClicked() {
    if (IsMarkedForDestruction()) return;
    // The guard above is not repeated inside the loop. Serving the first building may already
    // close the panel, and the rest must still have their turn.
    for (const auto& building : listed) ServeIfStanding(building);
    Close();
}

void OneOrAllPanel::Close() {
    // This runs on cancelling too. With three traps served at once, the three operations and the
    // end of ConfirmAllClicked() call Close() four times, so the action must bear being repeated.
    if (onDone) onDone();
    ClosablePanel::Close();
}

// ---- Traps ----

BRAMBLE_COMPONENT(RefillTrapsPanel);

void RefillTrapsPanel::Describe(ComponentType<RefillTrapsPanel>& type) {
    type.Field("EssenceCost", &RefillTrapsPanel::EssenceCost);
    type.Field("JadeCost", &RefillTrapsPanel::JadeCost);
}

RefillTrapsPanel* RefillTrapsPanel::Show(const EntityList& traps, TileEntity& trap, Action onDone) {
    auto* panel = RootUI::Open<RefillTrapsPanel>("UI/RefillTrapsDialog");
    if (panel) panel->SetBuildings(traps, trap, std::move(onDone));
    return panel;
}

void RefillTrapsPanel::Start() {
    if (selected) {
        ConfirmOneButton->SetCost(selected->GetCostToRefillTrap());
        ConfirmOneButton->SetText(Lang::GetString("RefillOneTrap", {{"trap", selected->Template()->GetLocalName()}}));
    }

    // Traps may be priced in either of two resources, which cannot be added together. Costs of 200
    // liquid, 300 solid and 100 liquid give 300 on one label and 300 on the other. A cost in a
    // third resource is logged and left out.
    Cost liquid(0, ResourceTypes::Liquid), solid(0, ResourceTypes::Solid);
    for (const auto& trap : listed) {
        const Cost cost = (trap ? trap->GetCostToRefillTrap() : std::nullopt).value_or(Cost());
        if (cost.resource == liquid.resource) {
            liquid.amount += cost.amount;
        } else if (cost.resource == solid.resource) {
            solid.amount += cost.amount;
        } else {
            Logger::ErrorCh(LogChannels::World, ErrorCode::REFILL_TRAP_COST,
                            "Conflicting currencies when trying to refill all traps");
        }
    }
    EssenceCost->SetCost(liquid);
    JadeCost->SetCost(solid);
    ConfirmAllButton->SetText("RefillAllTraps", true);
}

// The dialog for a trap that the player cannot pay for outlives this panel.
void RefillTrapsPanel::Serve(TileEntity& trap) {
    const auto check = [&trap](UserProfile& player) { return RequirementChecker::CanRefillTrap(player, trap); };
    // The operation holds the panel through a Ref, so if the panel has gone by the time it runs,
    // the trap is still refilled and just the closing is skipped.
    RequirementFlow::TryOperation(PlayerCheck(&trap, check), [&trap, panel = Ref(this)] {
        RefillTrapCommand(*GameManager::profile(), trap).execute();
        if (panel) panel->Close();
    });
}

// ---- Camps ----

BRAMBLE_COMPONENT(RechargeCampsPanel);

RechargeCampsPanel* RechargeCampsPanel::Show(const EntityList& camps, TileEntity& camp, Action onDone) {
    auto* panel = RootUI::Open<RechargeCampsPanel>("UI/SkipCampCooldownDialog");
    if (panel) panel->SetBuildings(camps, camp, std::move(onDone));
    return panel;
}

void RechargeCampsPanel::Start() {
    // A selected building without a camp leaves the first button as it was.
    if (const TroopCampComponent* camp = CampOf(selected)) {
        ConfirmOneButton->SetCost(camp->GetCostForTimeSkipCooldown());
        ConfirmOneButton->SetText(
            Lang::GetString("SkipOneCampCooldown", {{"camp", selected->Template()->GetLocalName()}}));
    }

    // All camps are expected to charge premium, so one total is enough: cooldowns at 5 and 7 show
    // 12. A camp with another currency is logged and not counted.
    Cost total(0, ResourceTypes::Premium);
    for (const auto& building : listed) {
        const TroopCampComponent* camp = CampOf(building);
        if (!camp) continue;
        if (const Cost cost = camp->GetCostForTimeSkipCooldown(); cost.resource == total.resource) {
            total.amount += cost.amount;
        } else {
            Logger::ErrorCh(LogChannels::World, ErrorCode::SKIP_CAMP_COOLDOWN_COST,
                            "Conflicting currencies when trying to skip all camp cooldowns traps");
        }
    }
    ConfirmAllButton->SetCost(total);
    ConfirmAllButton->SetText("SkipAllCampCooldowns", true);
}

void RechargeCampsPanel::Serve(TileEntity& building) {
    // A Ref and not a bare pointer, because the operation below may run later and has to see
    // whether the camp still exists.
    const Ref<TroopCampComponent> camp = CampOf(building);
    if (!camp) return;
    RequirementFlow::TryOperation(
        RequirementChecker::PriceCheck(*GameManager::profile(), camp->GetCostForTimeSkipCooldown()),
        [camp, panel = Ref(this)] {
            if (camp) camp->SkipCooldown();
            if (panel) panel->Close();
        });
}

void RechargeCampsPanel::ConfirmAllClicked() {
    if (GameManager::profile()) Analytics::TrackEvent("Cross_Promotion");
    OneOrAllPanel::ConfirmAllClicked();
}

}  // namespace bramble
