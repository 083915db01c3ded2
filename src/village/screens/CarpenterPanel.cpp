/*
 * Lists the builders as rows and sells either the rest of a running job or one more builder. The
 * panel fills the rows from the player's work list and slot counts, then watches those counts each
 * frame to refill them. Each row updates its own time and price and handles its own button. When a
 * refill finds a free builder and a success callback was given, the panel runs it and closes
 * without the cancel callback.
 */
#include "village/screens/CarpenterPanel.h"

#include "app/GameManager.h"
#include "behaviours/building/StructureTileEntityComponent.h"
#include "config/BuildingTemplate.h"
#include "economy/requirements/RequirementChecker.h"
#include "economy/screens/RequirementNotMetDialog.h"
#include "foundation/DateUtils.h"
#include "profile/UserProfile.h"
#include "ui/Ui.h"
#include "ui/dialogs/DiamondConfirmDialog.h"
#include "ui/symbols/ItemPortraitSymbol.h"
#include "village/BuildingCommands.h"
#include "village/screens/VillageScreens.h"
#include "world/TileEntity.h"

namespace bramble {
namespace {

// Null without a hut or without a next level; both mean there is no builder to sell.
const BuildingTemplate* NextHut() {
    const TileEntity* hut = GameManager::currentProfile().GetCarpenterHut();
    return hut ? hut->FindNextLevelTemplate() : nullptr;
}

// A missing hut counts as not settled, so callers need no null check of their own.
bool IsSettled(const TileEntity* hut) {
    const StructureTileEntityComponent* structure = hut ? hut->StructureComponent() : nullptr;
    return structure && !structure->isBeingConstructed && !structure->IsUpgrading();
}

Cost SkipPrice(const StructureTileEntityComponent& site) {
    return {site.GetCostToSkipUpgrade(), ResourceTypes::Premium};
}

}  // namespace

BRAMBLE_COMPONENT(CarpenterItemSymbol);

void CarpenterItemSymbol::Describe(ComponentType<CarpenterItemSymbol>& type) {
    type.Field("currencyButton", &CarpenterItemSymbol::currencyButton);
    type.Field("label", &CarpenterItemSymbol::label);
    type.Field("timeLabel", &CarpenterItemSymbol::timeLabel);
    type.Field("portrait", &CarpenterItemSymbol::portrait);
    type.Handler("ButtonClicked", &CarpenterItemSymbol::ButtonClicked);
}

// Rows are reused, so the lock and the button state left by an earlier fill are undone first. A
// given entity takes precedence over carpenterAvailable.
void CarpenterItemSymbol::SetContent(TileEntity* entityBeingUpgraded, bool carpenterAvailable) {
    locked = false;
    entity = entityBeingUpgraded;
    currencyButton->node().SetActive(true);
    currencyButton->SetEnabled(true);

    if (entity) {
        PopulateForEntity();
    } else if (carpenterAvailable) {
        // An idle builder has nothing to sell, so the button is hidden and the hut itself serves
        // as the portrait.
        const TileEntity* hut = GameManager::currentProfile().GetCarpenterHut();
        UIUtils::SetKey(label, "CPCarpenterAvailable");
        currencyButton->node().SetActive(false);
        ShowPortrait(hut ? hut->Template() : nullptr);
    } else {
        PopulateOffer();
    }
    RefreshTimes();
}

void CarpenterItemSymbol::SetLocked() {
    locked = true;
    currencyButton->node().SetActive(true);
    currencyButton->SetText("CPLocked", true);
    currencyButton->SetDisabled();
    UIUtils::SetText(label, "");
    UIUtils::SetText(timeLabel, "");
}

void CarpenterItemSymbol::PopulateForEntity() {
    const StructureTileEntityComponent& site = *entity->StructureComponent();
    // Clearing an obstacle is tested first and has no skip button; construction and upgrades can
    // both be skipped for a price.
    const bool clearing = site.IsRemovingObstacle();
    const char* key = clearing ? "CPRemovingObstacle" : site.isBeingConstructed ? "CPBuilding" : "CPUpgrading";
    UIUtils::SetKey(label, key, {{"building", entity->Template()->GetLocalName()}});
    currencyButton->node().SetActive(!clearing);
    if (!clearing) ShowPrice(SkipPrice(site), "CPSkip");
    ShowPortrait(entity->Template());
}

void CarpenterItemSymbol::PopulateOffer() {
    const BuildingTemplate* next = NextHut();
    if (!next) return;
    UIUtils::SetKey(label, "CPUpgradeCarpenter", {{"level", std::to_string(next->level())}});
    ShowPrice(next->purchaseCost(), "CPUpgrade");
    ShowPortrait(next);
}

void CarpenterItemSymbol::ShowPortrait(const EntityTemplate* shown) {
    portrait->node().SetActive(shown != nullptr);
    if (shown) portrait->SetTemplate(shown);
}

void CarpenterItemSymbol::ShowPrice(const Cost& price, const std::string& key) {
    currencyButton->SetCostUnchecked(price);
    currencyButton->SetText(key, true);
}

// Runs on every frame as well as after a fill. A row without work gets an empty time.
void CarpenterItemSymbol::RefreshTimes() {
    if (!entity) return UIUtils::SetText(timeLabel, "");
    const StructureTileEntityComponent& site = *entity->StructureComponent();
    const TimeSpan left =
        site.IsRemovingObstacle() ? site.GetTimeRemainingToDestroy() : site.GetTimeRemainingToUpgrade();
    UIUtils::SetText(timeLabel, DateUtils::CreateFriendlyTimeSpanString(left));
    // The price falls with the time, and what is shown must be what is charged.
    if (site.IsUpgrading() && SkipPrice(site).amount != currencyButton->Amount) ShowPrice(SkipPrice(site), "CPSkip");
}

// A job's button pays to finish it. An idle row hides its button, so OfferBuilder is reached from
// the row that sells a builder.
void CarpenterItemSymbol::ButtonClicked() {
    if (entity) {
        PayToSkipWithChecks(GameManager::currentProfile(), *entity->StructureComponent());
    } else if (!locked) {
        OfferBuilder();
    }
}

// The row stays while the hut is being upgraded, and must not sell the same level again.
void CarpenterItemSymbol::OfferBuilder() {
    const Ref<TileEntity> hut = GameManager::currentProfile().GetCarpenterHut();
    const BuildingTemplate* next = NextHut();
    if (!next || !IsSettled(hut.Get())) return;

    // The hut is checked again because the player may confirm much later, when it could be gone or
    // already upgrading.
    const auto upgrade = [hut] {
        if (hut && hut->IsAlive() && IsSettled(hut.Get()))
            UpgradeBuildingCommand(GameManager::currentProfile(), *hut, UpgradeType::Level).execute();
    };
    RequirementFlow::TryOperation(
        PlayerCheck(hut.Get(),
                    [next](UserProfile& player) { return RequirementChecker::CanUpgradeToBuilding(player, *next); }),
        closeCallback, {},
        [next, upgrade] { DiamondConfirmDialog::ShowDiamondDialog(next->purchaseCost().amount, upgrade); }, {});
}

BRAMBLE_COMPONENT(CarpenterPanel);

void CarpenterPanel::Describe(ComponentType<CarpenterPanel>& type) {
    type.Field("dialog", &CarpenterPanel::dialog);
    type.Field("okButton", &CarpenterPanel::okButton);
    type.Field("items", &CarpenterPanel::items);
    type.Handler("CloseClicked", &CarpenterPanel::CloseClicked);
}

CarpenterPanel* CarpenterPanel::AddToRootUI(Action breakCallback, Action successCallback, Action cancelCallback) {
    auto* panel = RootUI::Open<CarpenterPanel>("UI/CarpenterDialog");
    if (!panel) return nullptr;
    panel->Populate();
    panel->breakCallback = std::move(breakCallback);
    panel->successCallback = std::move(successCallback);
    panel->cancelCallback = std::move(cancelCallback);
    return panel;
}

// Fills rows in the order work, idle, offer, locked. With five rows, two builders, one job and a
// further hut level, row 0 shows the job, row 1 the idle builder, row 2 the offer, and rows 3 and
// 4 are locked.
void CarpenterPanel::Populate() {
    // These counts are what FrameStep compares against, so they are renewed with the rows.
    prevTotal = GameManager::currentProfile().GetNumCarpenterSlots();
    prevBusy = GameManager::currentProfile().GetNumCarpenterSlotsUsed();
    const EntityList work = GameManager::currentProfile().FindAllEntitiesUnderConstruction();

    bool offerDue = NextHut() != nullptr;
    for (int i = 0; i < std::ssize(items); ++i) {
        CarpenterItemSymbol& row = *items[i];
        row.node().SetActive(true);
        row.closeCallback = Guarded(this, [this] { CloseClicked(); });
        if (i < std::ssize(work)) {
            // The flag has no effect here, since the row has an entity.
            row.SetContent(work[i], false);
        } else if (i < prevTotal || std::exchange(offerDue, false)) {
            row.SetContent(nullptr, i < prevTotal);
        } else {
            row.SetLocked();
        }
    }
    dialog->SetTitleText(Lang::GetString("CPHeader"));
    okButton->SetText("CPButton", true);
}

void CarpenterPanel::FrameStep() {
    if (!GameManager::profile() || IsMarkedForDestruction()) return;
    if (GameManager::currentProfile().GetNumCarpenterSlotsUsed() == prevBusy &&
        GameManager::currentProfile().GetNumCarpenterSlots() == prevTotal)
        return;
    // The counts are in flux until the hut is finished.
    if (!IsSettled(GameManager::currentProfile().GetCarpenterHut())) return;
    Populate();
    // Populate has just renewed both counts, so this tests the present state. Without a success
    // callback the panel stays open with its new rows.
    if (prevBusy >= prevTotal || !successCallback) return;
    successCallback();
    close(true);
}

// The cancel callback is skipped after a success. The base class is named explicitly because this
// panel's own Close calls back into this method and would never end.
void CarpenterPanel::close(bool success) {
    if (IsMarkedForDestruction()) return;
    if (!success && cancelCallback) cancelCallback();
    ClosablePanel::Close();
}

}  // namespace bramble
