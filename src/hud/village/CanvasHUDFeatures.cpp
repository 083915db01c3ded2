/*
 * Answers taps on the village HUD by opening the panel, dialog or scene that belongs to each
 * button, and runs the side menu. A typical handler first asks TryPressButton, then drops a
 * building that is still a placeholder or closes the menu, and only then opens its screen. That
 * order matters, because TryPressButton refuses as soon as the root UI holds a panel. The Show
 * methods skip the check, so other code can call them without a tap. The menu's state is
 * sideMenuShown, which UpdateSideMenuPosition turns into scale, alpha and activity.
 */
#include "app/GameManager.h"
#include "app/screens/SceneTranistion.h"
#include "army/perks/PerkCommands.h"
#include "army/perks/PersonalPerkUtils.h"
#include "army/screens/TroopCampPanel.h"
#include "army/screens/perks/PerkTreeDialogPanel.h"
#include "army/screens/training/SmithPanel.h"
#include "army/screens/training/TroopPanel.h"
#include "clans/ClanCommands.h"
#include "clans/screens/ProfilePanel.h"
#include "config/GameConfig.h"
#include "contests/ContestKinds.h"
#include "contests/enrolment/ActivePersonalContest.h"
#include "contests/screens/boards/HallOfFamePanel.h"
#include "contests/screens/boards/LeaderboardPanel.h"
#include "contests/screens/boards/LeagueLeaderboard.h"
#include "contests/screens/boards/RoomLeaderboard.h"
#include "contests/screens/popups/ContestPopups.h"
#include "economy/costs/BuyResource.h"
#include "economy/progress/Achievements.h"
#include "economy/rewards/VideoGachaManager.h"
#include "economy/screens/CollectionsPanel.h"
#include "economy/screens/rewards/HistoryHUD.h"
#include "economy/screens/rewards/StarterPackUIManager.h"
#include "economy/screens/shop/ShopPanel.h"
#include "hud/info/TroopInfoPanel.h"
#include "hud/settings/SettingsDialog.h"
#include "hud/village/CanvasHUD.h"
#include "platform/tween/Tween.h"
#include "platform/widgets/ClipPanel.h"
#include "platform/widgets/UIInteraction.h"
#include "profile/RoosterTimes.h"
#include "profile/UserProfile.h"
#include "social/screens/news/NewsUIManager.h"
#include "telemetry/Analytics.h"
#include "telemetry/screens/FeedbackScreen.h"
#include "ui/Ui.h"
#include "village/production/TroopProductionComponent.h"
#include "village/production/TroopUpgradeComponent.h"
#include "village/screens/CarpenterPanel.h"
#include "village/screens/HomelandPanel.h"
#include "village/screens/editing/WorldEditor.h"

namespace bramble {
namespace {

// The scale and the fade share this length, so that the end of one does not switch the menu off
// while the other is still running.
constexpr float kMenuSeconds = 0.25f;
constexpr Vector3 kMenuClosedScale{0.25f, 0.25f, 1};
// Faint rather than zero: the last step to invisible is made by deactivating the node.
constexpr float kMenuClosedAlpha = 0.1f;

// The answer arrives later through a callback, so onYes is moved into it and must not rely on
// locals of the caller. A refusal runs nothing.
void Confirm(const std::string& question, std::function<void()> onYes) {
    BasicDialog::Show(question, Lang::GetString("DialogOKButton"), Lang::GetString("DialogCancelButton"),
                      [onYes = std::move(onYes)](bool yes) {
                          if (yes) onYes();
                      });
}

// shared_from_this needs a contest that a shared pointer already owns. The unchecked cast is right
// because the argument is an ActivePersonalContest to begin with.
void ShowRoom(ActivePersonalContest& contest) {
    RoomLeaderboardPanel::Show(std::static_pointer_cast<ActivePersonalContest>(contest.shared_from_this()));
}

}  // namespace

// Binds each string to a method. The strings do not follow the C++ names by themselves, so a
// renamed method keeps its old string until that is changed too. ShowCarpenterUI is bound beside
// OnBuyCarpenterClick and does the same without the press check.
void CanvasHUD::DescribeFeatureButtons(ComponentType<CanvasHUD>& type) {
    type.Handler("OnNewBuilding", &CanvasHUD::OnNewBuilding);
    type.Handler("OnBattleLogClicked", &CanvasHUD::OnBattleLogClicked);
    type.Handler("OnTroopHubClicked", &CanvasHUD::OnTroopHubClicked);
    type.Handler("OnFindBattleClicked", &CanvasHUD::OnFindBattleClicked);
    type.Handler("OnBattleSelfClicked", &CanvasHUD::OnBattleSelfClicked);
    type.Handler("OnVisitSelfClicked", &CanvasHUD::OnVisitSelfClicked);
    type.Handler("OnLeaderboardClicked", &CanvasHUD::OnLeaderboardClicked);
    type.Handler("LeagueClicked", &CanvasHUD::LeagueClicked);
    type.Handler("OnHallOfFameClicked", &CanvasHUD::OnHallOfFameClicked);
    type.Handler("OnAchievementsClicked", &CanvasHUD::OnAchievementsClicked);
    type.Handler("FeedbackClicked", &CanvasHUD::FeedbackClicked);
    type.Handler("AddEssenceClicked", &CanvasHUD::AddEssenceClicked);
    type.Handler("AddCoinsClicked", &CanvasHUD::AddCoinsClicked);
    type.Handler("NewsFeedClicked", &CanvasHUD::NewsFeedClicked);
    type.Handler("NewsEventClicked", &CanvasHUD::NewsEventClicked);
    type.Handler("AdvertButtonClicked", &CanvasHUD::AdvertButtonClicked);
    type.Handler("ContestClicked", &CanvasHUD::ContestClicked);
    type.Handler("OnContestCountdownClicked", &CanvasHUD::OnContestCountdownClicked);
    type.Handler("SpecialOfferClicked", &CanvasHUD::SpecialOfferClicked);
    type.Handler("ProfileClick", &CanvasHUD::ProfileClick);
    type.Handler("OnSettingsClicked", &CanvasHUD::OnSettingsClicked);
    type.Handler("OnRallyButtonClicked", &CanvasHUD::OnRallyButtonClicked);
    type.Handler("OnBuyCarpenterClick", &CanvasHUD::OnBuyCarpenterClick);
    type.Handler("ShowCarpenterUI", &CanvasHUD::ShowCarpenterUI);
    type.Handler("OnCollectionsClicked", &CanvasHUD::OnCollectionsClicked);
    type.Handler("OnHomelandClicked", &CanvasHUD::OnHomelandClicked);
    type.Handler("OnSideMenuButtonClicked", &CanvasHUD::OnSideMenuButtonClicked);
    type.Handler("RefreshContestTimers", &CanvasHUD::RefreshContestTimers);
}

// Clears the selection only if its first entity is a placeholder; any other entity stays selected
// while a panel opens. Without an editor or a selection nothing happens.
void CanvasHUD::CancelBuildInProgress() {
    if (Editor() && selectedTileEntity() && selectedTileEntity()->IsPlaceholder()) Editor()->SetSelection(nullptr);
}

void CanvasHUD::LeaveSelectionAndMenu() {
    CancelBuildInProgress();
    HideSideMenu(false);
}

// ---- The village and its army ----

void CanvasHUD::OnNewBuilding() {
    if (!TryPressButton()) return;
    CancelBuildInProgress();
    ShopPanel::CreateAndQueueToUI(ShopLocation::CreateForCategorySelect());
}

void CanvasHUD::OnTroopHubClicked() {
    if (!TryPressButton()) return;
    CancelBuildInProgress();
    TroopCampPanel::AddToRootUI();
}

// The component's dynamic type picks the panel: training opens the troop panel, upgrading opens
// either the info of one troop or the smith. A null component, or one of another type, opens
// nothing, since dynamic_cast then yields null.
void CanvasHUD::ShowPanelForProduction(ProductionComponent* component, const std::string& subtype) {
    if (auto* hall = dynamic_cast<TroopProductionComponent*>(component)) {
        TroopPanel::CreateAndAddToUI(*hall);
    } else if (dynamic_cast<TroopUpgradeComponent*>(component)) {
        const UserProfile& player = *GameManager::profile();
        // An empty subtype, a troop that the player does not own and a missing template all end as
        // null here, and so lead to the smith's panel.
        const TroopTemplate* troop =
            !subtype.empty() && player.GetOwnedTroopByType(subtype) ? player.GetCurrentTroopTemplate(subtype) : nullptr;
        if (troop) {
            TroopInfoPanel::Create(*troop, component->GetParent());
        } else {
            SmithPanel::Create(*component->GetParent());
        }
    }
}

void CanvasHUD::OnBuyCarpenterClick() {
    if (TryPressButton()) ShowCarpenterUI();
}

void CanvasHUD::ShowCarpenterUI() { CarpenterPanel::AddToRootUI(); }

void CanvasHUD::OnCollectionsClicked() {
    if (!TryPressButton()) return;
    LeaveSelectionAndMenu();
    CollectionsPanel::AddToRootUI();
}

void CanvasHUD::OnHomelandClicked() {
    if (!TryPressButton()) return;
    LeaveSelectionAndMenu();
    HomelandPanel::Create(0);
}

void CanvasHUD::OnKamiTreeClicked() {
    if (!TryPressButton()) return;
    LeaveSelectionAndMenu();
    PerkTreeDialogPanel::Create(RebuildLater());
}

// The price is not checked here: the server decides.
void CanvasHUD::OnKamiTreeResetClicked() {
    if (!TryPressButton()) return;
    // Worked out once, before the question is put, so that the amount the player agrees to is the
    // amount sent, even if the perks change while the dialog is open.
    const Cost cost = PersonalPerkUtils::GetCostToResetAllPerks(*userProfile);
    LeaveSelectionAndMenu();
    Confirm(Lang::GetString("KamiTreeResetCost", {{"amount", std::to_string(cost.amount)}}),
            Guarded(this, [this, cost] {
                // This also strips the old buttons of their click handlers, so none of them can be
                // pressed again while the reply is awaited. The reply then runs the rebuild.
                HideActionButtons();
                std::make_shared<ClearPersonalPerksCommand>(cost, *userProfile)
                    ->Send([rebuild = RebuildLater()](const BaseResp&) { rebuild(); });
            }));
}

void CanvasHUD::AddEssenceClicked() {
    if (TryPressButton()) ShowBuyResourceUI(ResourceTypes::Liquid);
}

void CanvasHUD::AddCoinsClicked() {
    if (TryPressButton()) ShowBuyResourceUI(ResourceTypes::Solid);
}

void CanvasHUD::ShowBuyResourceUI(ResourceTypes resource) {
    // A store at its cap or above it gets no dialog: with 5000 of 5000 the call returns here. When
    // a button led here, TryPressButton has already counted the tap.
    if (userProfile->GetResource(resource) >= userProfile->GetResourceCap(resource)) return;
    BuyResourceHelper::ShowBuyResourceUI(*userProfile, resource, PurchaseAnalyticContext::BuyResource, "100_percent");
}

// ---- Battles ----

void CanvasHUD::OnFindBattleClicked() {
    // The press check stands first, so a refused tap never starts a config refresh. A refresh that
    // returns true ends the tap as well, before the selection or the scene is touched.
    if (!TryPressButton() || GameManager::instance().RefreshGameConfigDiff(true)) return;
    CancelBuildInProgress();
    ShowWorldMap(nullptr);
}

void CanvasHUD::ShowWorldMap(const NodeTemplate* node) {
    // Set before the transition starts, so that it is in place when the scene changes. A null
    // node, as OnFindBattleClicked passes, overwrites whatever an earlier call left.
    GameManager::instance().worldMapNode = node;
    SceneTranistion::StartTransition(SceneDestination::TileWorldToMap);
}

void CanvasHUD::OnBattleLogClicked() {
    if (!TryPressButton()) return;
    CancelBuildInProgress();
    HistoryHUD::AddToRootUI();
    // The log's rooster time becomes now, and the button's rooster is emptied in the same tap, so
    // that the button does not go on showing the old one.
    RoosterTimes::SetRoosterTimeToNow(RoosterType::BattleLog);
    if (BattleLogButton) BattleLogButton->SetRooster({});
}

void CanvasHUD::OnBattleSelfClicked() {
    if (TryPressButton()) GameManager::instance().StartBattleSelf();
}

void CanvasHUD::OnVisitSelfClicked() {
    if (TryPressButton()) GameManager::instance().StartVisitSelf();
}

// ---- Rankings and contests ----

void CanvasHUD::OnLeaderboardClicked() {
    if (!TryPressButton()) return;
    HideSideMenu(false);
    ShowRankingDialog("players");
}

void CanvasHUD::ShowRankingDialog(const std::string& tabId) {
    LeaderboardPanel::Show({}, LeaderboardPanel::TextToLeaderboardSelection(tabId));
}

void CanvasHUD::OnHallOfFameClicked() {
    if (!TryPressButton()) return;
    HideSideMenu(false);
    HallOfFamePanel::Show({}, HallOfFameSelection::All);
}

void CanvasHUD::LeagueClicked() {
    // Tracked before anything is decided, so the event also counts taps that end without a dialog.
    Analytics::TrackEvent("indiv_league.clicked");
    ShowLeagueDialog();
}

// The disabled notice outranks everything, even membership. A member whose league template is
// missing sees nothing, because the enrolment notice is only for players outside a league. If no
// case fits, the call ends silently.
void CanvasHUD::ShowLeagueDialog() {
    const UserProfile& player = *GameManager::profile();
    if (IsOn(FeatureFlags::LeagueDisabledPopup)) {
        BasicDialog::Show(Lang::GetString("LeaguesCurrentlyDisabled"));
    } else if (player.IsInLeague()) {
        if (const LeagueTemplate* league = player.GetLeagueTemplate()) LeagueLeaderboard::Show(*league);
    } else if (IsOn(FeatureFlags::LeagueEnrolling)) {
        BasicDialog::Show(Lang::GetString("LeagueEnrollOnBattle"));
    }
}

void CanvasHUD::ContestClicked() {
    if (TryPressButton()) ShowContestDialog();
}

// Tries the cases in order of urgency: a contest already entered, a personal one on offer, a
// territory war, and last the room of the player's latest personal contest. If none applies, the
// tap has no visible effect.
void CanvasHUD::ShowContestDialog() {
    const UserProfile& player = *GameManager::profile();
    if (ActiveContest* enrolment = ActiveContest::GetActiveEnrollment(&player)) {
        // The return below is outside this test: an active enrolment that is not personal opens
        // nothing here, but still keeps the later cases from being tried.
        if (auto* personal = dynamic_cast<ActivePersonalContest*>(enrolment)) ShowRoom(*personal);
        return;
    }
    ContestHelper* open = ContestHelper::GetEnrolledOrEnrollable(&player);
    // An open contest that is not personal falls through, so a territory war can still be reached.
    if (open && open->IsPersonalContest()) {
        ContestIntroPopup::Show(open);
    } else if (player.IsInActiveTerritoryWar()) {
        SceneTranistion::StartTransition(SceneDestination::TileWorldToTerritoryMap);
    } else if (const auto last = player.activePersonalContest) {
        // The helper can be absent, so it is tested before its phase is asked for.
        if (last->PersonalContestHelper() && last->PersonalContestHelper()->IsBetweenPreAndPost()) ShowRoom(*last);
    }
}

void CanvasHUD::OnAchievementsClicked() {
    if (!TryPressButton()) return;
    HideSideMenu(false);
    Achievements::ShowAchievementsUI();
}

// ---- The player, the clan, news and offers ----

void CanvasHUD::ProfileClick() { ProfilePanel::Show(userProfile.Get()); }

// Skips TryPressButton, so it is neither throttled nor held back by an open panel. LeagueClicked,
// ProfileClick and AdvertButtonClicked do without it too.
void CanvasHUD::OnSettingsClicked() {
    HideSideMenu(false);
    SettingsDialog::Show(true);
}

void CanvasHUD::FeedbackClicked() {
    if (!TryPressButton()) return;
    FeedbackScreen::Show();
}

void CanvasHUD::OnRallyButtonClicked() {
    if (!TryPressButton()) return;
    // Nothing is sent until the player says yes. The toast follows execute() without looking at a
    // result, so it reports the sending and not an answer.
    Confirm(Lang::GetString("rallyClanConfirm"), Guarded(this, [this] {
                InvalidateSelectionDetails();
                RallyClanCommand().execute();
                AlertToast::AddToRootUI(Lang::GetString("RallyNotificationSent"));
            }));
}

void CanvasHUD::OpenNews(bool eventStory) {
    // The manager is tested first because TryPressButton records the time of an allowed press: a
    // tap with nothing behind it would otherwise block the next button for a while.
    // SpecialOfferClicked keeps the same order.
    if (newsManager && TryPressButton()) newsManager->NewsFeedClicked(eventStory);
}

void CanvasHUD::RefreshContestTimers() {
    if (newsManager) newsManager->UpdateOnEnroll();
}

void CanvasHUD::AdvertButtonClicked() { GameManager::instance().videoGacha()->DisplayDialog(); }

void CanvasHUD::SpecialOfferClicked() {
    if (specialOfferButton && TryPressButton()) specialOfferButton->SpecialOfferClicked();
}

// ---- The side menu ----

void CanvasHUD::OnSideMenuButtonClicked() {
    if (!TryPressButton()) return;
    // Flipped first, since UpdateSideMenuPosition reads the wanted state from this field.
    sideMenuShown = !sideMenuShown;
    UpdateSideMenuPosition(false);
}

void CanvasHUD::ShowSideMenu(bool instant) {
    sideMenuShown = true;
    UpdateSideMenuPosition(instant);
}

// A menu that is closed already is closed at once: animated, it would come back, shrunk and faint, for the quarter of a
// second that it takes to close, and its buttons would take the taps meant for the village under them.
void CanvasHUD::HideSideMenu(bool instant) {
    // The exchange stores the new state and yields the old one. For a menu already closed,
    // HideSideMenu(false) thus becomes UpdateSideMenuPosition(true), which still refreshes the
    // edit and rally buttons.
    const bool wasShown = std::exchange(sideMenuShown, false);
    UpdateSideMenuPosition(instant || !wasShown);
}

// Brings the menu to the state in sideMenuShown, at once or over kMenuSeconds. The edit and rally
// buttons are updated before the test for the slide, so they stay right even in a layout without
// one.
void CanvasHUD::UpdateSideMenuPosition(bool instant) {
    UpdateEditButton();
    // Rally only from inside a clan: from outside one it would reach nobody, yet tell the player that the clan had been
    // called. The menu then closes up the gap that it leaves.
    UIUtils::SetActiveIfExists(RallyButton, userProfile && userProfile->GetClan());
    if (!MenuBottomSlide) return;
    Node& menu = MenuBottomSlide->node();
    if (auto* entries = menu.GetInChildren<GridLayout>()) entries->RepositionSoon();
    const Vector3 scale = sideMenuShown ? Vector3{1, 1, 1} : kMenuClosedScale;
    const float alpha = sideMenuShown ? 1 : kMenuClosedAlpha;
    // Both tweens have to go before new ones start. A closing tween left alive would pull against
    // the opening one, and its OnComplete would switch off a menu that had just been reopened.
    Tweens::Kill(&menu);
    Tweens::Kill(MenuBottomSlide.Get());
    // An opening menu must be active to be seen, and a menu that closes with animation stays
    // active until OnComplete. Only an instant close switches it off here.
    menu.SetActive(sideMenuShown || !instant);
    if (instant) {
        menu.SetLocalScale(scale);
        return MenuBottomSlide->SetAlpha(alpha);
    }
    const EaseType ease = sideMenuShown ? EaseType::EaseOutQuad : EaseType::EaseInQuad;
    Tweens::To(*MenuBottomSlide, kMenuSeconds).Alpha(alpha).Ease(ease);
    // The state is captured by value, so the callback acts on the state that this tween was
    // started for, not on a later one.
    Tweens::To(menu, kMenuSeconds).Scale(scale).Ease(ease).OnComplete([&menu, shown = sideMenuShown] {
        menu.SetActive(shown);
    });
}

void CanvasHUD::ProcessSideMenuOutsideHit() {
    // Taking the press out of the field makes sure that one press is judged once. If the menu has
    // closed in the meantime, the press is dropped.
    const std::optional<Vector2> press = std::exchange(pressWithMenuOpen, std::nullopt);
    if (!press || !sideMenuShown) return;
    const Node* hit = UIInteraction::NodeAt(*press);
    const auto isOn = [hit](NodeOf part) { return hit && part.node && hit->IsInside(*part.node); };
    // The menu button is left out because it toggles the menu itself: closing here as well would
    // make its own click open the menu again. A press that hits no node counts as outside.
    if (!isOn(MenuBottomSlide) && !isOn(MenuButton)) HideSideMenu(false);
}

}  // namespace bramble
