/*
 * Runs the training screen of one hall, for troops or for spells. SetProductionComponent is the
 * centre: it stores the hall, rebuilds the grid and decides which texts and currency apply.
 * FrameStep then keeps the labels and the skip button current. The arrows slide the panel out,
 * change the hall while it is off the screen and slide it back in. During the slide, closing and
 * paying are refused.
 */
#include "army/screens/training/TroopPanel.h"

#include "app/GameManager.h"
#include "app/Navigation.h"
#include "army/screens/ArmyDisplay.h"
#include "army/screens/training/TroopQueueBar.h"
#include "army/screens/training/TroopTrainSymbol.h"
#include "config/GameConfig.h"
#include "economy/requirements/RequirementChecker.h"
#include "foundation/DateUtils.h"
#include "foundation/Time.h"
#include "platform/system/Sound.h"
#include "platform/tween/Tween.h"
#include "platform/widgets/ScreenAnchor.h"
#include "profile/UserProfile.h"
#include "telemetry/Analytics.h"
#include "triggers/TriggersManager.h"
#include "ui/Ui.h"
#include "village/production/TroopProductionComponent.h"
#include "world/TileEntity.h"

namespace bramble {
namespace {

constexpr float kOffScreenX = 1000;

// Both sets below are filled by position and all members have the same type, so a changed order
// here would swap texts without an error.
struct PanelTexts {
    const char* title;
    const char* capacity;
    const char* queue;
    const char* completesIn;
    const char* full;
    const char* ready;
};

constexpr PanelTexts kTroopTexts{"Txt_TrainTroops",
                                 "TrainTroopsAfterTraining:",
                                 "DojoQueue:",
                                 "TroopPanelTroopsCompletedIn",
                                 "TroopPanelPracticeYardsFull",
                                 "TroopPanelTroopsReady"};
constexpr PanelTexts kSpellTexts{"Txt_CreateSpell",       "CreateSpellStorage:", "SpellQueue:",
                                 "SpellPanelCompletesIn", "SpellPanelSpaceFull", "SpellPanelSpellsReady"};

}  // namespace

BRAMBLE_COMPONENT(TroopPanel);

void TroopPanel::Describe(ComponentType<TroopPanel>& type) {
    type.Field("dialogPane", &TroopPanel::dialogPane);
    type.Field("timeCaption", &TroopPanel::timeCaption);
    type.Field("timeLabel", &TroopPanel::timeLabel);
    type.Field("capacityCaption", &TroopPanel::capacityCaption);
    type.Field("capacityLabel", &TroopPanel::capacityLabel);
    type.Field("queueCaption", &TroopPanel::queueCaption);
    type.Field("premiumButton", &TroopPanel::premiumButton);
    type.Field("currencyBar", &TroopPanel::currencyBar);
    type.Field("premiumBar", &TroopPanel::premiumBar);
    type.Field("queueBar", &TroopPanel::queueBar);
    type.Field("navigationButtons", &TroopPanel::navigationButtons);
    type.Field("grid", &TroopPanel::grid);
    type.Field("symbolAsset", &TroopPanel::symbolAsset);
    type.Handler("OnPreShow", &TroopPanel::OnPreShow);
    type.Handler("OnFullyShown", &TroopPanel::OnFullyShown);
    type.Handler("PayToSkip", &TroopPanel::PayToSkip);
    type.Handler("NextClicked", &TroopPanel::NextClicked);
    type.Handler("PrevClicked", &TroopPanel::PrevClicked);
}

TroopPanel* TroopPanel::CreateAndAddToUI(TroopProductionComponent& hall) {
    auto* panel = RootUI::Open<TroopPanel>("UI/TroopPanel");
    if (panel) panel->SetProductionComponent(hall);
    return panel;
}

void TroopPanel::Start() {
    UserProfile* profile = GameManager::profile();
    currencyBar->AutoUpdateForProfile(profile, false);
    premiumBar->AutoUpdateForProfile(profile, false);
    // With fewer than two halls there is nowhere to go, so the arrows are hidden.
    navigationButtons->SetActive(profile->FindAllDojosNotUnderConstruction(true).size() >= 2);
    UIUtils::SetHighlightPath(premiumButton, "hurryTroops");
}

void TroopPanel::OnPreShow() {
    // Bind takes the type by reference and passes it to the very symbol that owns the text; the
    // copy keeps it intact if the symbol reassigns its own.
    for (const auto& item : items) Bind(*item, std::string(item->TroopType));
}

void TroopPanel::OnFullyShown() {
    GameManager::instance().navigation->SetContext(StateContext::train);
    Analytics::TrackEvent("TrainTroopOpen",
                          {{"advanced_mode", GameManager::profile()->IsAdvancedUser() ? "true" : "false"}});
}

// Serves both the first opening and each change of hall. The component has to be stored before the
// loop, because FindTroopsOfHall and Bind read it, and items is cleared along with the grid so
// that it keeps no removed symbols.
void TroopPanel::SetProductionComponent(TroopProductionComponent& hall) {
    queueBar->SetProductionComponent(hall);
    component = hall;
    UIUtils::RemoveAllChildren(grid);
    items.clear();
    isSpellsPanel = false;
    for (const TroopTemplate* troop : FindTroopsOfHall()) {
        auto* symbol = UIUtils::AddChild<TroopTrainSymbol>(grid, symbolAsset);
        symbol->node().name = troop->type;
        Bind(*symbol, troop->type);
        items.emplace_back(symbol);
        // The last troop decides, which fits a hall whose troops are all of one kind. A hall
        // without troops counts as a troop hall.
        isSpellsPanel = TroopTemplate::IsSpellOrFakeSpell(troop);
    }
    grid->Reposition();

    currencyBar->SetResource(isSpellsPanel ? ResourceTypes::Solid : ResourceTypes::Liquid);
    // On the first opening this may run before Start, which attaches the bar to the profile
    // itself; after a change of hall the bar has to be refreshed here.
    if (HasStarted()) currencyBar->UpdateForAutoProfile(false);
    ShowCaptions();
    UpdatePremiumButton();
    UpdateLabels();
}

// Each type is represented by its level 0 template, or by level 1 where there is no level 0. A
// type with neither is left out, as are hidden troops and those of other halls.
std::vector<const TroopTemplate*> TroopPanel::FindTroopsOfHall() const {
    const GameConfig& content = *GameManager::gameConfig();
    const std::string& hallType = component->GetParent()->Template()->type;
    std::vector<const TroopTemplate*> troops;
    for (const std::string& type : content.FindAllTroopTypes()) {
        const TroopTemplate* troop = content.FindTroopByTypeAndLevel(type, 0);
        if (!troop) troop = content.FindTroopByTypeAndLevel(type, 1);
        if (troop && !troop->hideInShop() && troop->dojoType() == hallType) troops.push_back(troop);
    }
    SortForDisplay(troops);
    return troops;
}

void TroopPanel::Bind(TroopTrainSymbol& symbol, const std::string& type) {
    symbol.SetTroopType(type, component.Get(),
                        Guarded(this, [this](TroopTrainSymbol& clicked) { OnItemClicked(clicked); }),
                        Guarded(this, [this] { Close(); }));
}

void TroopPanel::ShowCaptions() {
    const PanelTexts& texts = isSpellsPanel ? kSpellTexts : kTroopTexts;
    dialogPane->SetTitleText(Lang::GetString(texts.title));
    UIUtils::SetKey(capacityCaption, texts.capacity);
    UIUtils::SetKey(queueCaption, texts.queue);
}

// The labels are redone only when the countdown has run out, the skip button on every frame. Both
// use the component without a test, hence the early return.
void TroopPanel::FrameStep() {
    if (!component) return;
    if (updateDelayLeft <= 0) {
        updateDelayLeft = UPDATE_DELAY;
        UpdateLabels();
    } else {
        updateDelayLeft -= Time::Delta();
    }
    UpdatePremiumButton();
}

// Picks one of three states. With no room and an item that can't finish, the hall is blocked and
// says so, even if 90 seconds are left on the queue. With room for 5 and 90 seconds left it is
// busy and shows the countdown. Otherwise both texts are empty. The skip button is visible only
// while busy.
void TroopPanel::UpdateLabels() {
    UpdateCapacityLabel();

    const UserProfile& profile = *GameManager::profile();
    const PanelTexts& texts = isSpellsPanel ? kSpellTexts : kTroopTexts;
    const int room = isSpellsPanel ? profile.GetSpellSpaceAvailable() : profile.GetTroopSpaceAvailable();
    const bool blocked = room <= 0 && !component->CanFinishCurrentItem();
    const int seconds =
        component->GetCurrentProductionSecondsRemaining() + component->GetSecondsRemainingForQueuedItems();
    const bool busy = !blocked && seconds > 0;

    timeCaption->text = blocked ? Lang::GetString(texts.full) : busy ? Lang::GetString(texts.completesIn) : "";
    timeLabel->text = blocked ? Lang::GetString(texts.ready)
                      : busy  ? DateUtils::CreateFriendlyTimeSpanString(seconds)
                              : "";
    premiumButton->node().SetActive(busy);
}

// Shows the army as it will be after training, so the first number can exceed the second. A troop
// count of 40 with 10 and 5 spaces queued in two halls gives 55. For spells only the queue of this
// hall is added.
void TroopPanel::UpdateCapacityLabel() {
    const UserProfile& profile = *GameManager::profile();
    int used = isSpellsPanel ? profile.GetSpellSpaceUsed() + component->GetQueueQuantity() : profile.GetTroopCount();
    if (!isSpellsPanel) {
        for (const auto* hall : profile.FindAllDojosNotUnderConstruction(true)) used += hall->GetTotalSpaceQueued();
    }
    const int capacity = isSpellsPanel ? profile.GetSpellCap() : profile.GetTroopCap();
    UIUtils::SetKey(capacityLabel, "TroopPanelCapacity",
                    {{"currentAmount", std::to_string(used)}, {"maxAmount", std::to_string(capacity)}});
}

void TroopPanel::UpdatePremiumButton() {
    premiumButton->SetCost(Cost(component->GetCostToSkip(), ResourceTypes::Premium));
    // Visibility is decided in UpdateLabels; here the button is only greyed out while the current
    // item can't finish.
    premiumButton->SetEnabled(component->CanFinishCurrentItem());
}

// A symbol that stands for a queued item buys nothing, but the triggers are processed in either
// case.
void TroopPanel::OnItemClicked(TroopTrainSymbol& symbol) {
    if (!symbol.isInQueue) TryBuyTroop(symbol.template_->id);
    GameManager::Triggers()->ProcessTriggers();
}

void TroopPanel::TryBuyTroop(const std::string& troopId) {
    const TroopTemplate* troop = GameManager::gameConfig()->getTroopTemplate(troopId);
    // A full queue takes nothing, and the sound of training starting would tell the player otherwise.
    if (!troop || !component || !component->CanQueue(troop->type)) return;
    if (!RequirementChecker::CanQueueTroopProduction(*GameManager::profile(), *troop).success) return;
    component->QueueProductionFromId(troop->type);
    Sound::Get().PostEvent(TroopTemplate::IsSpellOrFakeSpell(troop) ? "spelltraining_start" : "training_start");
}

// Refused during a slide, when the hall is about to change under the price being offered.
void TroopPanel::PayToSkip() {
    if (swapping || !component) return;
    OfferTrainingSkip(*this, component->GetCostToSkip(), PurchaseAnalyticContext::SkipTrainTroops, [this] {
        // The offer may be answered later, so the component is tested again at that point.
        if (component) component->PayToSkip(0);
        Close();
    });
}

void TroopPanel::NextClicked() {
    SlideTo(GameManager::profile()->GetNextTroopProductionComponent(component.Get(), true), true);
}

void TroopPanel::PrevClicked() {
    SlideTo(GameManager::profile()->GetPrevTroopProductionComponent(component.Get(), true), false);
}

// A missing hall or the one already shown ends it here, before any movement. The new hall waits in
// nextComp until the panel has left the screen, so the player doesn't see the grid being rebuilt.
void TroopPanel::SlideTo(TroopProductionComponent* hall, bool forward) {
    if (!hall || hall == component.Get()) return;
    nextComp = hall;
    movingForward = forward;
    SetSwapping(true);
    Tweens::To(node(), 0.2f)
        .LocalPosition({forward ? -kOffScreenX : kOffScreenX, 0, node().LocalPosition().z})
        .Ease(EaseType::EaseInCirc)
        .OnComplete([this] { SlideIn(); });
}

void TroopPanel::SlideIn() {
    // If the hall is gone by the time the first slide ends, the panel comes back with the old one.
    if (nextComp) {
        SetProductionComponent(*nextComp);
        SelectInVillage(*nextComp);
    }
    // The panel enters from the side opposite to its exit: going forward it leaves to -1000 and
    // comes back from 1000, so the halls seem to pass in one direction.
    node().SetLocalX(movingForward ? kOffScreenX : -kOffScreenX);
    Tweens::To(node(), 0.4f)
        .LocalPosition({0, 0, node().LocalPosition().z})
        .Ease(EaseType::EaseOutCirc)
        .OnComplete([this] { SetSwapping(false); });
}

void TroopPanel::SetSwapping(bool sliding) {
    swapping = sliding;
    // The anchor is off during the slide so that it doesn't compete with the tween for the
    // position of the node.
    if (auto* anchor = node().Get<ScreenAnchor>()) anchor->SetEnabled(!sliding);
}

// A close during the slide is dropped, not postponed; the two tweens take 0.2 + 0.4 = 0.6 seconds,
// after which it works again.
void TroopPanel::Close() {
    if (!swapping) ClosablePanel::Close();
}

}  // namespace bramble
