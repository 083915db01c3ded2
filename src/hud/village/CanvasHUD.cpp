/*
 * Runs the village HUD: its bars, labels, buttons, edit mode and the dialogs that wait for the
 * player on return. Start fills everything once, subscribes to the profile, the editor and the
 * feed, and starts two routines. Loop calls RunPass at short intervals for whatever changes
 * without an event, while ContentDiffRefresher asks for new config at a slower pace. Events mostly
 * refresh a single display or set a flag, such as canLevelUp, that a later pass acts on. A battle
 * that was cut short comes back through OnOutcomeReceived, which either saves it or has it
 * replayed first.
 */
#include "hud/village/CanvasHUD.h"

#include "app/GameManager.h"
#include "app/Navigation.h"
#include "app/screens/SceneTranistion.h"
#include "battle/BattleInputReplay.h"
#include "battle/BattleOutcome.h"
#include "battle/BattleRecoverer.h"
#include "clans/Clan.h"
#include "config/GameConfig.h"
#include "contests/ContestHelper.h"
#include "contests/enrolment/ActivePersonalContest.h"
#include "contests/leagues/ActiveLeague.h"
#include "contests/tournaments/ClanTournamentHelper.h"
#include "economy/progress/LevelUpCommand.h"
#include "economy/progress/UserXPLevel.h"
#include "economy/screens/rewards/StarterPackUIManager.h"
#include "foundation/DateUtils.h"
#include "foundation/Logger.h"
#include "foundation/ServerTime.h"
#include "foundation/Time.h"
#include "hud/village/LevelUpPanel.h"
#include "platform/input/Input.h"
#include "platform/system/PlatformAchievements.h"
#include "platform/widgets/ClipPanel.h"
#include "profile/PlayerAniversaryUtils.h"
#include "profile/RoosterTimes.h"
#include "profile/UserProfile.h"
#include "services/bundles/AssetBundleManager.h"
#include "services/device/DeepLinking.h"
#include "services/screens/SoundEngine.h"
#include "social/feed/FeedCollection.h"
#include "social/screens/news/NewsUIManager.h"
#include "social/screens/sidebar/SideBarBase.h"
#include "telemetry/Analytics.h"
#include "triggers/TriggersManager.h"
#include "triggers/screens/ButtonPathSymbol.h"
#include "ui/Ui.h"
#include "views/world/WorldView.h"
#include "village/production/TroopProductionComponent.h"
#include "village/screens/editing/EditModeHud.h"
#include "village/screens/editing/WorldEditor.h"
#include "world/GameWorld.h"
#include "world/TileMap.h"

namespace bramble {
namespace {

constexpr double kPassSeconds = 0.1;

// Outlives the HUDs, so that a launch link acts once and not after every battle.
struct LaunchLink {
    bool deepLinkTriggered = false;
};

void SetShining(const Ref<SimpleButtonSymbol>& button, bool shining) {
    if (!button) return;
    shining ? button->AddShine() : button->StopShine();
}

// The defender as the recorded village names them; a village without its owner's profile is shown as nameless.
std::string RecoveredOpponentName(const BattleOutcome& outcome) {
    // The replay, its defence state and the profile may each be missing; a gap at any step ends in
    // a null profile and the nameless case below.
    const PlayerStateTO* defender = outcome.inputReplay ? outcome.inputReplay->initialDefenseState.Get() : nullptr;
    const ProfileTO* profile = defender ? defender->profile.Get() : nullptr;
    if (!profile) {
        Logger::ErrorCh(LogChannels::Replay, ErrorCode::BATTLE_RECOVERY_ERROR, "The recovered battle against ",
                        outcome.defenderClide, " has no defender's profile");
        return UserProfile::GetDisplayUserName("");
    }
    return profile->username.Text();
}

// A replay shows both villages' owners; without them it cannot be watched, so nothing may wait for it.
bool CanBeWatched(const BattleOutcome& outcome) {
    const BattleInputReplay* replay = outcome.inputReplay.get();
    return replay && replay->initialAttackState.OrDefault().profile && replay->initialDefenseState.OrDefault().profile;
}

std::string DescribeRecoveredBattle(const BattleOutcome& outcome) {
    // A gain of 12 trophies reads as a win with "12", a loss of 8 as a loss with "8", since the
    // text carries the sign. A battle that moved no trophies counts as a loss with "0".
    return Lang::GetString(outcome.attackTrophiesEarned >= 1 ? "BattleRecoveryDescWin" : "BattleRecoveryDescLoss",
                           {{"opponent", RecoveredOpponentName(outcome)},
                            {"stars", std::to_string(outcome.stars)},
                            {"liquid", std::to_string(outcome.GetTotalResourceStolen(ResourceTypes::Liquid))},
                            {"solid", std::to_string(outcome.GetTotalResourceStolen(ResourceTypes::Solid))},
                            {"honour", std::to_string(std::abs(outcome.attackTrophiesEarned))}});
}

}  // namespace

BRAMBLE_COMPONENT(CanvasHUD);

void CanvasHUD::Describe(ComponentType<CanvasHUD>& type) {
    type.Field("ActionTweenTime", &CanvasHUD::ActionTweenTime);
    type.Field("ActionTweenInitialScale", &CanvasHUD::ActionTweenInitialScale);
    type.Field("ActionTweenFromCenter", &CanvasHUD::ActionTweenFromCenter);
    type.Field("ActionTweenFromBottom", &CanvasHUD::ActionTweenFromBottom);
    type.Field("CoinBar", &CanvasHUD::CoinBar);
    type.Field("EssenceBar", &CanvasHUD::EssenceBar);
    type.Field("DiamondBar", &CanvasHUD::DiamondBar);
    type.Field("OnyxBar", &CanvasHUD::OnyxBar);
    type.Field("GoldBar", &CanvasHUD::GoldBar);
    type.Field("CarpenterBar", &CanvasHUD::CarpenterBar);
    type.Field("ClanXPBar", &CanvasHUD::ClanXPBar);
    type.Field("HonorBar", &CanvasHUD::HonorBar);
    type.Field("ShieldBars", &CanvasHUD::ShieldBars);
    type.Field("LevelSymbol", &CanvasHUD::LevelSymbol);
    type.Field("PlayerNameLabel", &CanvasHUD::PlayerNameLabel);
    type.Field("selectionInfoLabel", &CanvasHUD::selectionInfoLabel);
    type.Field("networkIndicator", &CanvasHUD::networkIndicator);
    type.Field("ContestName", &CanvasHUD::ContestName);
    type.Field("BattleLogButton", &CanvasHUD::BattleLogButton);
    type.Field("InboxButton", &CanvasHUD::InboxButton);
    type.Field("MenuButton", &CanvasHUD::MenuButton);
    type.Field("EditButton", &CanvasHUD::EditButton);
    type.Field("LeagueButton", &CanvasHUD::LeagueButton);
    type.Field("ContestButton", &CanvasHUD::ContestButton);
    type.Field("troopButton", &CanvasHUD::troopButton);
    type.Field("battleButton", &CanvasHUD::battleButton);
    type.Field("achievementButton", &CanvasHUD::achievementButton);
    type.Field("FeedbackButton", &CanvasHUD::FeedbackButton);
    type.Field("TournamentInfo", &CanvasHUD::TournamentInfo);
    type.Field("EditButtonBg", &CanvasHUD::EditButtonBg);
    type.Field("NonEditBg", &CanvasHUD::NonEditBg);
    type.Field("EditModeContainer", &CanvasHUD::EditModeContainer);
    type.Field("NormalContainer", &CanvasHUD::NormalContainer);
    type.Field("DynamicPanel", &CanvasHUD::DynamicPanel);
    type.Field("MenuBottomSlide", &CanvasHUD::MenuBottomSlide);
    type.Field("ContestTime", &CanvasHUD::ContestTime);
    type.Field("ButtonsHiddenOnProd", &CanvasHUD::ButtonsHiddenOnProd);
    type.Field("ActionButtonsHolder", &CanvasHUD::ActionButtonsHolder);
    type.Field("ActionButtonPositions", &CanvasHUD::ActionButtonPositions);
    type.Field("specialOfferButton", &CanvasHUD::specialOfferButton);
    type.Field("EditHud", &CanvasHUD::EditHud);
    type.Field("newsManager", &CanvasHUD::newsManager);
    type.Handler("EnterEditMode", &CanvasHUD::EnterEditMode);
    DescribeFeatureButtons(type);
}

// Null while there is no world view, while the view has no HUD node, or when that node carries
// another kind of HUD, so callers have to test the result.
CanvasHUD* CanvasHUD::Current() {
    const WorldView* view = WorldView::current();
    return view && view->Hud ? view->Hud->Get<CanvasHUD>() : nullptr;
}

bool CanvasHUD::IsOn(FeatureFlags flag) { return GameManager::gameConfig()->FeatureEnabled(flag); }

bool CanvasHUD::IsEditFeatureEnabled() { return IsOn(FeatureFlags::EditMode); }

WorldEditor* CanvasHUD::Editor() { return WorldEditor::Current(); }

// ---- Coming and going ----

void CanvasHUD::Start() {
    GameManager& game = GameManager::instance();
    userProfile = GameManager::profile();
    feedCollection = GameManager::FeedCollection();
    // Brings the containers, the world and the editor to normal mode whatever state they were left
    // in. It runs before Subscribe, so this HUD does not yet listen when the selection is cleared.
    SetEditMode(false);
    UpdateEditButton();
    DoPlatformSpecificButtons();
    // Without a sidebar, sideBar stays empty and the rest of the HUD is set up all the same.
    if (SideBarBase* drawer = SideBarBase::Create(*DynamicPanel)) {
        sideBar = &drawer->node();
        drawer->OnOpened.Add(this, [this] { SideBarOpened(); });
    }
    UpdateSelectionLabel(nullptr);
    // Seeded by hand, because the event only reports later changes. A level already earned when
    // the HUD is built would otherwise wait for the next one.
    canLevelUp = userProfile->Level().CanLevelUp();
    Subscribe();
    UpdateTrophies();
    SoundEngine::SwitchLocation(SoundEngine::Locations::Canvas);
    SoundEngine::StartMusic("Canvas");
    game.navigation->SetContext(StateContext::canvas);
    UpdateUserLevel();
    game.RegisterToShowWorldMap(&ShowWorldMap);
    SetUpBars();
    UIUtils::SetActiveIfExists(FeedbackButton, GameManager::gameConfig()->globalSettings().feedbackEnabled != 0);
    // Follows SetUpBars, so that the editor's hiding has the last word over bars that were just
    // set up.
    if (game.editorMode) HideForVillageEditor();
    UIUtils::SetActiveIfExists(networkIndicator, false);
    UpdateRoosters();
    OnUserNameChanged();
    for (const auto& button : ButtonsHiddenOnProd) UIUtils::SetActiveIfExists(button, game.IsDebugUser());

    // Needs userProfile to be set already, because the callback ends by refreshing the trophies
    // from it.
    BattleRecoverer::GetInstance().RecoverBattle(
        Guarded(this, [this](const std::shared_ptr<BattleOutcome>& outcome) { OnOutcomeReceived(outcome); }));
    NudgeServer();
    UpdateTroopButtonShines();
    UpdateContestButton();
    UpdateShieldLabel();
    StartLastingRoutine(ContentDiffRefresher());
    ContestHelper::OnStatusUpdate().Add(this, [this] { CalculateContestOrWarTime(); });
    ClanTournamentHelper::OnStatusUpdate().Add(this, [this] { CalculateContestOrWarTime(); });
    ConsiderStartingEarthquakeInactivity();
    ConsiderStartingFootballGame();
    ConsiderSpawningGhost();
    UpdateLeagueButton();
    ConsiderDeepLink();
    ConsiderLanguageBundle();
    // Started last, so that the first pass finds the bars, the sidebar and the subscriptions in
    // place. The routine belongs to the game's helper and gets a Ref to the HUD, through which it
    // notices that the HUD is gone.
    GameManager::GetRoutineHelper().StartRoutine(Loop(this));
}

// Expects Start to have set userProfile and feedCollection, which are used here without a test.
// The editor is optional; without one, the HUD simply hears of no selections.
void CanvasHUD::Subscribe() {
    userProfile->Level().OnXPLevelChanged.Add(this, [this] { LevelOnOnXpLevelChanged(); });
    userProfile->OnUserNameChanged.Add(this, [this] { OnUserNameChanged(); });
    userProfile->OnTroopsChanged.Add(this, [this] { OnTroopsChanged(); });
    userProfile->OnLeagueChanged.Add(this, [this] { UpdateLeagueButton(); });
    if (WorldEditor* editor = Editor()) {
        editor->OnSelectionChange.Add(
            this, [this](const Selections& selections) { HandleWorldViewcurrentonSelectionChange(selections); });
        editor->OnDoubleClicked.Add(this, [this](SelectableComponent&) { HandleWorldViewOnDoubleClicked(); });
    }
    feedCollection->OnNewFeedItem.Add(this,
                                      [this](const FeedItemPtr& item) { OnWarStartedOrFinishedNotification(*item); });
}

void CanvasHUD::WhenDestroyed() {
    // A HUD that never started has registered nothing. Going on would clear the world map callback
    // that another HUD may have set.
    if (!HasStarted()) return;
    GameManager::instance().RegisterToShowWorldMap({});
    StopAmbience();
}

void CanvasHUD::SetUpBars() {
    for (const auto& bar : {CoinBar, EssenceBar, DiamondBar}) SetupCurrencyBar(bar.Get());
    // With the feature off, the bar is hidden and not connected to the profile at all.
    if (GoldBar && IsOn(FeatureFlags::GoldCurrency)) {
        SetupCurrencyBar(GoldBar.Get());
        if (GoldBar->iconSprite) GoldBar->iconSprite->SizeToPicture();
    } else {
        UIUtils::SetActiveIfExists(GoldBar, false);
    }
    SetUpOnyxBar();
}

void CanvasHUD::SetupCurrencyBar(CurrencyBarSymbol* bar) {
    if (!bar) return;
    bar->AutoUpdateForProfile(userProfile.Get(), /*handleBuyButton=*/true);
    bar->SetAnalyticEventName("plus_resource_clicked");
}

void CanvasHUD::SetUpOnyxBar() {
    if (!OnyxBar) return;
    SetupCurrencyBar(OnyxBar.Get());
    // Two flags act separately here: one decides whether the bar is visible, the other whether it
    // has a plus button.
    OnyxBar->node().SetActive(IsOn(FeatureFlags::VisibleOnyx));
    // The button comes together with a move to the x position of the diamond bar, so without that
    // bar neither happens.
    if (!IsOn(FeatureFlags::OnyxPlusButton) || !DiamondBar) return;
    OnyxBar->SetShowButton(true);
    OnyxBar->node().SetLocalX(DiamondBar->node().LocalPosition().x);
}

void CanvasHUD::HideForVillageEditor() {
    for (const NodeOf part :
         std::initializer_list<NodeOf>{CarpenterBar, LevelSymbol, ClanXPBar, HonorBar, CoinBar, EssenceBar, DiamondBar,
                                       sideBar, InboxButton, FeedbackButton})
        UIUtils::SetActiveIfExists(part, false);
    for (const auto& bar : ShieldBars) UIUtils::SetActiveIfExists(bar, false);
    // The one part that is switched on here, while the others are hidden.
    UIUtils::SetActiveIfExists(BattleLogButton, true);
}

// Without game services the achievements entry would lead nowhere, so it is left out.
void CanvasHUD::DoPlatformSpecificButtons() {
    if (!achievementButton) return;
    achievementButton->SetIconName("IconAwardsGoogle");
    achievementButton->node().SetActive(PlatformAchievements::Get().IsAvailable());
}

// The server ends wars, contests and leagues only when somebody asks.
void CanvasHUD::NudgeServer() {
    // Each of the three may be absent, and a player without a clan can still have a contest or a
    // league to finish, so they are tested one by one.
    if (Clan* clan = userProfile->GetClan()) clan->NudgeServerToFinishWarOrContestIfRequired();
    if (const auto contest = userProfile->activePersonalContest) contest->NudgeServerToFinishContestIfRequired();
    if (const auto league = userProfile->activeLeague) league->NudgeServerToFinishLeagueIfRequired();
}

void CanvasHUD::ConsiderDeepLink() {
    if (!IsOn(FeatureFlags::DeepLinking)) return;
    // An absent link does not use up the single launch: the test for it comes before the exchange
    // of the flag, so a HUD built later can still act on a link that turns up then.
    const std::optional<std::string> macro = DeepLinkingAndroid::GetInstance().GetDeepLink();
    Logger::LogCh("DeepLinking", "Trying Deep Link Macro: " + macro.value_or("No Deep Link Found"));
    // Once a run, not once a HUD: every return to the village builds a new HUD, and the link would otherwise act
    // again after every battle.
    if (!macro || std::exchange(AppWide<LaunchLink>::Get().deepLinkTriggered, true)) return;
    Analytics::TrackEvent("DeepLinkLaunch");
    GameManager::Triggers()->RunMacroFromDeepLink(*macro);
}

void CanvasHUD::ConsiderLanguageBundle() {
    // The callback ignores which way the dialog was closed, so the selected language is loaded in
    // either case.
    if (!AssetBundleManager::Instance().GetAndClearIfBackgroundAssetBundleLoaded()) return;
    BasicDialog::Show(Lang::GetString("Text_AssetBundleLangageSwitchMessage"),
                      Lang::GetString("Text_AssetBundleLangageSwitchButton"),
                      [](bool) { Lang::SetAndLoadLanguageByKey(Lang::GetSelectedLocaleKey()); });
}

// ---- Staying up to date ----

Routine CanvasHUD::Loop(Ref<CanvasHUD> hud) {
    // The Ref is tested again after each wait, since the HUD may be destroyed in between; the
    // routine then ends by itself. Nothing in the loop may touch the HUD before that test.
    while (hud) {
        hud->RunPass();
        co_await WaitSeconds(kPassSeconds);
    }
}

Routine CanvasHUD::ContentDiffRefresher() {
    for (;;) {
        // The setting is in minutes and is raised to at least one: 5 gives 300 seconds, while 0
        // gives 60 instead of a loop without pause. It is read anew in each round, so a refreshed
        // config can change the next wait. The wait comes first, so nothing is fetched right at
        // the start.
        co_await WaitSeconds(60.0 *
                             std::max<double>(1, GameManager::gameConfig()->globalSettings().contentDiffCheckMins));
        GameManager::instance().RefreshGameConfigDiff(true);
    }
}

// A press lasts one frame, and would mostly fall between two passes.
void CanvasHUD::FrameStep() {
    // The position is kept until a pass can look at it; presses made while the menu is closed are
    // not recorded.
    if (sideMenuShown && Input::PointerDown()) pressWithMenuOpen = Input::PointerPosition();
}

void CanvasHUD::RunPass() {
    // Left for the first pass instead of Start; the exchange clears the flag in the same step, so
    // this happens once per HUD.
    if (std::exchange(firstUpdate, false)) {
        HideSideMenu(true);
        CalculateContestOrWarTime();
    }
    if (!userProfile) return;
    // Selection changes only mark the details as outdated, so several changes between two passes
    // cost a single rebuild.
    if (selectionDetailInvalidated) UpdateSelectionDetails();
    ProcessSideMenuOutsideHit();
    UpdateCarpenterBar();

    // These displays depend on time or on data without an event here, so they are polled, but less
    // often than the pass itself. Levelling up shares the countdown, which puts a short gap
    // between two levels earned at once.
    if ((labelUpdateRemaining -= Time::Delta()) <= 0) {
        labelUpdateRemaining = LabelUpdateDelay;
        UpdateShieldLabel();
        UpdateClanLabel();
        ConsiderLevellingUp();
        UpdateHistoryButton();
    }
    // Skipped while the label is off, so the structure is looked up only when its text can be
    // seen.
    if (selectionInfoLabel && selectionInfoLabel->IsEnabled()) UpdateSelectionLabel(getStructureComponentOfSelection());

    const WorldView* view = WorldView::current();
    // Queued dialogs wait until no panel is open, the view can be scrolled and no scene change is
    // running, so that they do not cover something the player is busy with.
    if (!RootUI::HasPanels() && view && view->Scrollable && !SceneTranistion::IsInProgess())
        feedCollection->PopQueuedCanvasDialog();

    if ((contestUpdateRemaining -= Time::Delta()) <= 0) {
        UpdateContestButton();
        contestUpdateRemaining = ContestUpdateDelay;
    }
}

void CanvasHUD::LevelOnOnXpLevelChanged() {
    // Only notes that a level is due; a later pass carries it out. The note also picks the sound,
    // so it has to be renewed before the sound is played.
    canLevelUp = userProfile->Level().CanLevelUp();
    SoundEngine::PostEvent(canLevelUp ? "level_up" : "xp_up");
    UpdateUserLevel();
}

void CanvasHUD::ConsiderLevellingUp() {
    // The flag says that a level was due at the last event, and the profile is asked again because
    // that may no longer hold. A call raises one level at most; if there is enough for more, the
    // next round continues.
    if (!canLevelUp || !userProfile->Level().CanLevelUp()) return;
    // First, because the command raises the event that sets it again when there is enough for another level.
    canLevelUp = false;
    LevelUpCommand(*userProfile).execute();
    const int level = userProfile->Level().Level;
    if (IsOn(FeatureFlags::NewBadgePopup)) LevelUpPanel::ShowForLevel(level);
    // The argument grows with the new level: level 6 passes 50 and level 10 passes 70. Without a
    // loaded world there are no villagers to send.
    if (userProfile->world) userProfile->world->tilemap->SendVillagersToCongaLine(static_cast<float>(level * 5 + 20));
}

// ---- Displays ----

void CanvasHUD::UpdateEditButton() {
    UIUtils::SetActiveIfExists(EditButton, IsEditFeatureEnabled());
    UIUtils::SetActiveIfExists(EditButtonBg, IsEditFeatureEnabled());
    UIUtils::SetActiveIfExists(NonEditBg, !IsEditFeatureEnabled());
}

void CanvasHUD::UpdateTrophies() {
    if (HonorBar) HonorBar->SetValue(userProfile->honour, -1, false);
}

void CanvasHUD::UpdateUserLevel() {
    if (LevelSymbol) LevelSymbol->SetXpLevel(userProfile->Level().Level);
}

void CanvasHUD::OnUserNameChanged() {
    UIUtils::SetText(PlayerNameLabel, PlayerAniversaryUtils::GetUserNameWithAniversaryColours(*userProfile));
}

void CanvasHUD::UpdateCarpenterBar() {
    if (!CarpenterBar || !userProfile->world) return;
    const int total = userProfile->GetNumCarpenterSlots();
    // Shows free slots out of all: 2 used of 5 reads "3/5". If more are in use than exist, the
    // free number is held at 0 instead of going negative.
    CarpenterBar->SetTextDirectly(
        fmt::format("{}/{}", std::max(total - userProfile->GetNumCarpenterSlotsUsed(), 0), total));
}

void CanvasHUD::UpdateShieldLabel() {
    const TimeSpan remaining = userProfile->GetShieldRemaining();
    // Exactly zero still counts as shielded; a negative remainder means no shield.
    const bool shielded = remaining >= TimeSpan::Zero();
    const std::string text = shielded
                                 ? Lang::GetString("CanvasHUDShieldTime",
                                                   {{"shieldTime", DateUtils::CreateFriendlyTimeSpanString(remaining)}})
                                 : Lang::GetString("CanvasHUDNoShield");
    for (const auto& bar : ShieldBars) {
        if (!bar) continue;
        // Bars are hidden without a shield or when the profile asks for no shield info, yet they
        // get the text either way, so it is current when they appear.
        bar->node().SetActive(shielded && userProfile->ShouldShowShieldInfo());
        bar->SetTextDirectly(text);
    }
}

void CanvasHUD::UpdateClanLabel() {
    if (!ClanXPBar) return;
    const Clan* clan = userProfile->GetClan();
    ClanXPBar->SetTextDirectly(clan ? userProfile->GetClanName() : Lang::GetString("CanvasHUDNoAlliance"));
    // The level needs both a clan and its level data; if one is missing, the icon's label is
    // emptied so that no number of an earlier clan stays behind.
    ClanXPBar->SetIconLabel(clan && clan->ClanLevel() ? std::to_string(clan->ClanLevel()->level) : "");
}

void CanvasHUD::UpdateTroopButtonShines() {
    int queued = 0;
    // Sums what is still in training over the halls, to compare it with the free space below.
    for (const TroopProductionComponent* hall : userProfile->FindAllDojos(false)) queued += hall->TotalQueuedUnitSize();
    const int room = userProfile->GetTroopSpaceAvailable();
    SetShining(battleButton, room == 0);
    // Shines while the queue does not fill the free space: with room for 20, a queue of 10 shines
    // and one of 20 does not. With no room left it stops, and the battle button shines instead.
    SetShining(troopButton, queued < room);
}

void CanvasHUD::UpdateHistoryButton() {
    // The lookup is repeated until it finds the component and is then kept, as this runs on every
    // label update.
    if (!_battleLogButtonPath && BattleLogButton)
        _battleLogButtonPath = BattleLogButton->node().Get<ButtonPathSymbol>();
    if (_battleLogButtonPath) _battleLogButtonPath->RefreshMacro();
}

void CanvasHUD::UpdateRoosters() {
    try {
        // Counts defences later than the last look at the battle log, plus rewards not yet
        // claimed: two new defences and one reward show "3". An attack at exactly the stored time
        // counts as seen, and a total of zero clears the badge.
        const std::int64_t lastLooked = RoosterTimes::GetRoosterTime(RoosterType::BattleLog).ToUnixMs();
        const auto isNew = [lastLooked](const auto& defence) { return defence->attackTime > lastLooked; };
        const auto unseen =
            std::ranges::count_if(userProfile->defendedBattles, isNew) + userProfile->GetValidUnclaimedRewards();
        if (BattleLogButton) BattleLogButton->SetRooster(unseen >= 1 ? std::to_string(unseen) : "");
    } catch (const std::exception&) {
        // A failure costs only the badge; it is logged, and Start carries on with the rest of the
        // HUD.
        Logger::Error(ErrorCode::UI_ERROR, "Error Updating Roosters");
    }
}

void CanvasHUD::OnRequestCountRefresh(int count) { UIUtils::SetText(networkIndicator, std::to_string(count)); }

void CanvasHUD::SetEditMode(bool edit) {
    // Clears the selection while editMode still holds the old value, so nothing selected in one
    // mode is carried into the other.
    DoSelectionChange({}, /*force=*/true);
    editMode = edit;
    UIUtils::SetActiveIfExists(EditModeContainer, edit);
    UIUtils::SetActiveIfExists(NormalContainer, !edit);
    GameWorld* world = getWorld();
    if (world) world->SetEditMode(edit);
    if (Editor()) Editor()->IsEditMode = edit;
    // The edit HUD needs a world, so entering without one takes the other branch. That branch also
    // runs from Start, before this HUD has initialised anything, so Deinitialise has to cope with
    // being called first.
    if (EditHud && edit && world) {
        EditHud->Initialise(*world, Guarded(this, [this] { ExitEditMode(); }));
    } else if (EditHud) {
        EditHud->Deinitialise();
    }
    GameManager::instance().navigation->SetContext(edit ? StateContext::editmode : StateContext::canvas);
}

// ---- A battle that was cut short ----

// The result is saved before anything is shown, so that nothing the dialog needs can cost the battle.
void CanvasHUD::OnOutcomeReceived(const std::shared_ptr<BattleOutcome>& outcome) {
    // Turns milliseconds into minutes: a difference of 90000 gives 1.5. With a limit of 3 minutes
    // that battle must be replayed, while one from 4 minutes ago is saved at once.
    const float minutesAgo = static_cast<float>(ServerTime::Now().ToUnixMs() - outcome->attackTime) / 1000 / 60;
    // Watching takes as long as fighting, so quitting a battle never saves any time. A battle that cannot be
    // watched is saved at once, since the replay that would save it never starts.
    const bool forcedReplay =
        minutesAgo < static_cast<float>(GameManager::gameConfig()->globalSettings().forceReplayMinutes) &&
        !GameManager::instance().IsDebugUser() && CanBeWatched(*outcome);
    if (!forcedReplay) BattleRecoverer::SaveCompletedBattleResultToServer(outcome);

    const std::string message = DescribeRecoveredBattle(*outcome);
    if (forcedReplay) {
        // There is a single button and its answer is ignored, so the replay starts however the
        // dialog is closed. It is marked as a recovery because the result has not been saved yet.
        BasicDialog::Show(message, Lang::GetString("BattleRecoveryOk"), [outcome](bool) {
            GameManager::instance().StartReplay(outcome, /*shareable=*/false, /*snapshot=*/true, /*isRecovery=*/true,
                                                nullptr);
        });
    } else {
        // The result is already saved here, so declining loses nothing and watching is a free
        // choice.
        BasicDialog::Show(message, Lang::GetString("BattleRecoveryOk"), Lang::GetString("BattleRecoveryCancel"),
                          [outcome](bool watch) { OnRecoverDialogClosed(watch, outcome); });
    }
    UpdateTrophies();
}

void CanvasHUD::OnRecoverDialogClosed(bool success, std::shared_ptr<BattleOutcome> outcome) {
    if (!success) return;
    // Not marked as a recovery, unlike the forced replay, since the result went to the server
    // before the dialog was shown.
    GameManager::instance().StartReplay(std::move(outcome), /*shareable=*/false, /*snapshot=*/true,
                                        /*isRecovery=*/false, nullptr);
}

}  // namespace bramble
