/*
 * Shows the state of a battle and carries out the player's wish to retreat, leave or look for
 * another opponent. Start fills in the stakes, then FrameStep polls the battle's state: a change
 * switches music and buttons, and the frames between refresh the clock, loot and destruction. When
 * the battle is over a timer runs, after which the result appears once. Retreating is queued as an
 * input, while leaving and searching act directly. battleState is the HUD's own copy of the last
 * state seen, so the handlers work from that and not from the battle's current one.
 */
#include "battle_ui/deploy/BattleHUD.h"

#include <algorithm>

#include "app/GameManager.h"
#include "app/Navigation.h"
#include "app/SceneDestination.h"
#include "army/perks/UserSkillPoints.h"
#include "battle/BattleCostAlgorithm.h"
#include "battle/BattleDebug.h"
#include "battle/BattleHelper.h"
#include "battle/BattleInputs.h"
#include "battle/screens/NextBattleButton.h"
#include "battle_ui/StarsEarnedViewComp.h"
#include "battle_ui/deploy/VarrowModeDialog.h"
#include "campaign/NodeTemplateHelper.h"
#include "campaign/nodes/BattleNode.h"
#include "config/GameConfig.h"
#include "config/GameConfigHelper.h"
#include "economy/progress/UserXPLevel.h"
#include "foundation/DateUtils.h"
#include "foundation/Logger.h"
#include "foundation/Rounding.h"
#include "foundation/Time.h"
#include "platform/widgets/OverlayGui.h"
#include "profile/PlayerAniversaryUtils.h"
#include "profile/UserProfile.h"
#include "services/screens/SoundEngine.h"
#include "telemetry/Analytics.h"
#include "triggers/TriggersManager.h"
#include "ui/Ui.h"
#include "ui/dialogs/DiamondConfirmDialog.h"
#include "views/world/WorldView.h"
#include "world/GameWorld.h"

namespace bramble {
namespace {

// In seconds, for campaign nodes tagged to skip the usual wait.
constexpr float shortPostBattleWait = 0.1f;
constexpr Rect battleLogBox{20, 20, 360, 300};
constexpr float battleLogOpacity = 0.9f;

// Registered for developers only, and even then it draws nothing until the debug log is switched
// on.
void DrawBattleLog() {
    if (BattleDebug::DebugBattleLog())
        OverlayGui::Box(battleLogBox, BattleDebug::DebugBattleLogString(), battleLogOpacity);
}

}  // namespace

BRAMBLE_COMPONENT(BattleHUD);

// Handlers are registered by string, so a method that nothing in the code calls, such as
// PromptClosed, can still be in use.
void BattleHUD::Describe(ComponentType<BattleHUD>& type) {
    type.Field("lblOpponentName", &BattleHUD::lblOpponentName);
    type.Field("lblDefenderName", &BattleHUD::lblDefenderName);
    type.Field("lblDefenderClanName", &BattleHUD::lblDefenderClanName);
    type.Field("lblDefenderLevel", &BattleHUD::lblDefenderLevel);
    type.Field("WarRivalGO", &BattleHUD::WarRivalGO);
    type.Field("HonorSectionGO", &BattleHUD::HonorSectionGO);
    type.Field("honorChangesGo", &BattleHUD::honorChangesGo);
    type.Field("honorTextLabel", &BattleHUD::honorTextLabel);
    type.Field("lblHonorWin", &BattleHUD::lblHonorWin);
    type.Field("lblHonorLose", &BattleHUD::lblHonorLose);
    type.Field("WarPointsSectionGO", &BattleHUD::WarPointsSectionGO);
    type.Field("WarPointsBonusSprite", &BattleHUD::WarPointsBonusSprite);
    type.Field("WarPointsSprite", &BattleHUD::WarPointsSprite);
    type.Field("lblWarPointsWin", &BattleHUD::lblWarPointsWin);
    type.Field("lblWarPointsLose", &BattleHUD::lblWarPointsLose);
    type.Field("lblWarPointsBonus", &BattleHUD::lblWarPointsBonus);
    type.Field("SkillXpSectionGO", &BattleHUD::SkillXpSectionGO);
    type.Field("SkillXpBar", &BattleHUD::SkillXpBar);
    type.Field("SlotLayoutMarkers", &BattleHUD::SlotLayoutMarkers);
    type.Field("LiquidBar", &BattleHUD::LiquidBar);
    type.Field("SolidBar", &BattleHUD::SolidBar);
    type.Field("LiquidStolenSymb", &BattleHUD::LiquidStolenSymb);
    type.Field("SolidStolenSymb", &BattleHUD::SolidStolenSymb);
    type.Field("lblCollectable", &BattleHUD::lblCollectable);
    type.Field("lblTimeMessage", &BattleHUD::lblTimeMessage);
    type.Field("lblClock", &BattleHUD::lblClock);
    type.Field("lblComplete", &BattleHUD::lblComplete);
    type.Field("btnDone", &BattleHUD::btnDone);
    type.Field("starsComp", &BattleHUD::starsComp);
    type.Field("NextButton", &BattleHUD::NextButton);
    type.Field("ButtonsHiddenOnProd", &BattleHUD::ButtonsHiddenOnProd);
    type.Field("DebugTextHiddenOnProd", &BattleHUD::DebugTextHiddenOnProd);
    type.Handler("endBattle", &BattleHUD::endBattle);
    type.Handler("OnNextButtonClick", &BattleHUD::OnNextButtonClick);
    type.Handler("PromptClosed", &BattleHUD::PromptClosed);
    type.Handler("SpeedUp", &BattleHUD::SpeedUp);
    type.Handler("SpeedDown", &BattleHUD::SpeedDown);
}

// ---- Setting up ----

void BattleHUD::WhenCreated() { battleManager = GetBattleManager(); }

void BattleHUD::Start() {
    // Without a battle the HUD stays as its layout made it, and FrameStep does nothing either.
    if (!battleManager) return;
    // Copied first, because the music and the resources below depend on it. It also keeps
    // FrameStep from treating the initial state as a change.
    battleState = battleManager->currentState;
    updateMusicFromState();
    UpdateResources(false);
    UpdateDestructionPercent(0);
    // UpdateDestructionPercent sets the stars from the battle as well, so this reset has to follow
    // it.
    if (starsComp) starsComp->SetStars(0);
    ShowDefender();
    UpdateHonorChangeText();
    SetDoneText("BattleHudBackText");
    UIUtils::SetKey(lblTimeMessage, "BattleStarts");
    UpdateNextButton();
    UpdateCollectableLabel();
    if (const NodeTemplate* campaignNode = battleManager->GetNodeTemplate()) {
        SetUpCampaignBattle(*campaignNode);
    } else {
        UpdateWarPointsText();
        AnnounceBattle();
    }
    UIUtils::SetActiveIfExists(WarRivalGO, battleManager->IsWarRivals());
    SetUpDeveloperControls();
    battleManager->onVarrowModeStarted.Add(this, [this] { OnVarrowStarted(); });
    UpdateSkillXp();
    // Last, because the layout depends on which sections the calls above have shown or hidden.
    UpdateTopLeftPanelPositions();
}

void BattleHUD::ShowDefender() {
    const UserProfile* defender = battleManager->world->ownersProfile.get();
    // Without a defender profile the name, clan and level keep what the layout gave them.
    if (!defender) return;
    const std::string name = PlayerAniversaryUtils::GetUserNameWithAniversaryColours(*defender);
    UIUtils::SetText(lblOpponentName, name);
    UIUtils::SetText(lblDefenderName, name);
    UIUtils::SetText(lblDefenderClanName, defender->GetClanName());
    if (lblDefenderLevel) lblDefenderLevel->SetXpLevel(defender->Level().Level);
}

// The campaign has no stakes and no time limit.
void BattleHUD::SetUpCampaignBattle(const NodeTemplate& campaignNode) {
    const NodeOf unused[] = {honorChangesGo, WarPointsSectionGO, honorTextLabel, lblDefenderLevel,
                             HonorSectionGO, SkillXpBar,         lblTimeMessage, lblClock};
    for (const NodeOf& part : unused) UIUtils::SetActiveIfExists(part, false);
    // With an intro prompt the announcement is handed over as a callback, so that the context is
    // not set while the prompt is still to come. Without one it is made at once.
    if (campaignNode.introPrompts.empty()) return AnnounceBattle();
    BattleNode::PickRandomPrompt(campaignNode.introPrompts, Guarded(this, [this] { AnnounceBattle(); }));
}

void BattleHUD::AnnounceBattle() {
    Navigation& navigation = *GameManager::instance().navigation;
    // Having no troops takes precedence over the kind of battle: a campaign battle with nothing to
    // deploy reports notroops, not pvebattle.
    if (battleManager->GetNumDeployableTroops(true) < 1) {
        navigation.SetContext(StateContext::notroops);
    } else if (const NodeTemplate* campaignNode = battleManager->GetNodeTemplate()) {
        navigation.SetContext(StateContext::pvebattle, campaignNode->id.Text());
    } else {
        navigation.SetContext(StateContext::pvpbattle);
    }
}

void BattleHUD::SetUpDeveloperControls() {
    const bool isDeveloper = GameManager::instance().IsDebugUser();
    for (const Ref<Node>& button : ButtonsHiddenOnProd) UIUtils::SetActiveIfExists(button, isDeveloper);
    UIUtils::SetActiveIfExists(DebugTextHiddenOnProd, isDeveloper);
    UIUtils::SetText(DebugTextHiddenOnProd, battleManager->world->battleDebugInfo);
    // Registered with this HUD as the owner, and only for developers, so other players never reach
    // the drawing callback.
    if (isDeveloper) OverlayGui::OnGui().Add(this, DrawBattleLog);
}

void BattleHUD::UpdateHonorChangeText() {
    // Halves round to the even number, and the loss is negated first: a gain of 12.5 shows 12 and
    // a loss of 7.5 shows -8.
    UIUtils::SetText(lblHonorWin, std::to_string(RoundHalfEvenToInt(battleManager->GetHonourGain())));
    UIUtils::SetText(lblHonorLose, std::to_string(RoundHalfEvenToInt(-battleManager->GetHonourLoss())));
}

void BattleHUD::UpdateWarPointsText() {
    const BattleOutcome& stakes = *battleManager->outcome;
    const std::string icon = battleManager->GetWarIconSprite().value_or("");
    const bool atStake = stakes.potentialWarPointsGain != 0 || stakes.potentialWarPointsLoss != 0;
    // All three must hold: the battle wants war points shown, something can be won or lost, and
    // there is an icon to show. A missing icon was turned into an empty string above, so both
    // cases hide the section.
    const bool shown = battleManager->ShouldShowWarPoints() && atStake && !icon.empty();
    UIUtils::SetActiveIfExists(WarPointsSectionGO, shown);
    if (!shown) return;

    const int bonus = stakes.potentialWarPointsBonus;
    UIUtils::SetText(lblWarPointsWin, std::to_string(stakes.potentialWarPointsGain));
    // A bonus of 5 reads "+5" and one of -5 reads "-5", as the minus comes with the number. At 0
    // both text and sprite are gone.
    UIUtils::SetLabel(lblWarPointsBonus, bonus == 0 ? "" : (bonus > 0 ? "+" : "") + std::to_string(bonus));
    UIUtils::SetActiveIfExists(WarPointsBonusSprite, bonus != 0);
    // The loss is shown without a sign. It is widened to 64 bits first, since the lowest 32-bit
    // value has no positive counterpart.
    UIUtils::SetText(lblWarPointsLose, std::to_string(std::abs(std::int64_t{stakes.potentialWarPointsLoss})));
    if (WarPointsSprite) WarPointsSprite->SetSprite(icon);
}

void BattleHUD::UpdateSkillXp() {
    const UserSkillPoints& skills = battleManager->attackerProfile->SkillPoints();
    const bool shown =
        GameManager::gameConfig()->FeatureEnabled(FeatureFlags::EarningSkillXP) && skills.DoesPlayerOwnKamiTree();
    UIUtils::SetActiveIfExists(SkillXpSectionGO, shown);
    if (!shown || !SkillXpBar) return;
    // A player who can earn no more points still sees the section, with a gain of 0.
    const int gain = skills.CanEarnMoreSkillPoints() ? battleManager->outcome->attackerMaximumSkillXpGain : 0;
    SkillXpBar->SetOverrideText(std::to_string(gain));
}

void BattleHUD::UpdateNextButton() {
    UIUtils::SetActiveIfExists(NextButton, !battleManager->IsPVE());
    // The layout may lack the button, and campaign battles have no next opponent, so nothing is
    // worked out for either.
    if (!NextButton || battleManager->IsPVE()) return;
    UpdateNextBattleButton(*NextButton, *GameManager::profile(), battleManager->world->forcedCollectionId);
}

void BattleHUD::UpdateCollectableLabel() {
    // Cleared first, so that each early return below leaves the label empty.
    UIUtils::SetText(lblCollectable, "");
    const auto& atStake = battleManager->outcome->stolenCollectable;
    if (!atStake || !atStake->collectable) return;
    // Something not yet stolen is announced only in a battle tied to a collection. A missing and
    // an empty collection id are treated alike.
    if (!atStake->stolen && battleManager->world->forcedCollectionId.value_or("").empty()) return;
    UIUtils::SetText(lblCollectable, Lang::GetString("BattleHudStealableCollectible") + " " +
                                         GameConfigHelper::GetLocalName(atStake->collectable));
}

// Closes the gaps that hidden sections leave. The first visible one stays where it is, and each
// later one moves to the marker of its rank: with the skill section hidden, war points come second
// after honor and take marker 1, not 2. Too few markers, or an empty one, leave a section in
// place.
void BattleHUD::UpdateTopLeftPanelPositions() {
    std::size_t slot = 0;
    for (const Ref<Node>& section : {HonorSectionGO, SkillXpSectionGO, WarPointsSectionGO}) {
        if (!UIUtils::GetActiveIfExists(section)) continue;
        if (slot > 0 && slot < SlotLayoutMarkers.size() && SlotLayoutMarkers[slot]) {
            section->SetPosition(SlotLayoutMarkers[slot]->Position());
        }
        ++slot;
    }
}

// ---- Following the battle ----

void BattleHUD::FrameStep() {
    if (!battleManager) return;
    // The exchange stores the new state before the handlers run, as they read it. Only the state
    // at this frame is seen: a battle that goes from not started to over between two frames runs
    // OnBattleFinished and never OnBattleStarted.
    if (std::exchange(battleState, battleManager->currentState) != battleManager->currentState) {
        updateMusicFromState();
        if (battleState == BattleState_PostBattle) OnBattleFinished();
        if (battleState == BattleState_Battle) OnBattleStarted();
    }

    if (battleState == BattleState_PostBattle) {
        // The wait is tested before and after adding the frame, so the result is shown on the one
        // frame that crosses it. With a wait of 0.1 and frames of 0.06 the time reads 0.06, then
        // 0.12 and the result appears; later frames return at once.
        if (postBattleTime > PostBattleWait()) return;
        postBattleTime += Time::Delta();
        if (postBattleTime > PostBattleWait()) DisplayPostBattleHUD();
        return;
    }
    // Fractions are cut off, so 59.9 seconds left shows as 59.
    const TimeSpan left = TimeSpan::FromSeconds(TruncateToInt(battleManager->battleTimer));
    UIUtils::SetText(lblClock, DateUtils::CreateFriendlyTimeSpanString(left, false));
    if (battleState == BattleState_Battle) {
        const float cheat = battleManager->cheatPercentageComplete;
        // A cheat value of 1 or more replaces the real percentage; below that it is ignored.
        UpdateDestructionPercent(cheat >= 1 ? cheat : battleManager->GetPercentageComplete100());
    }
    UpdateResources(true);
}

void BattleHUD::UpdateResources(bool animated) {
    // Once the battle is over the labels keep their last figures.
    if (battleState == BattleState_PostBattle) return;
    const bool fighting = battleState == BattleState_Battle;
    const auto stolen = [&](ResourceTypes kind) {
        // Before the fight nothing counts as stolen, so the full loot is shown.
        return fighting ? battleManager->GetTotalResourceStolenByType(kind) : 0;
    };
    const int total = stolen(ResourceTypes::Liquid) + stolen(ResourceTypes::Solid);
    // During the fight the labels are rebuilt only when the total has changed, as this runs on
    // every frame.
    if (fighting && std::exchange(lastTotalAmountStolen, total) == total) return;

    const UserProfile* player = GameManager::profile();
    const auto show = [&](ResourceTypes kind, const Ref<CurrencyLabelSymbol>& loot,
                          const Ref<CurrencyBarSymbol>& store) {
        // Shows what is still there to take: of 1000 stealable with 300 stolen, 700 remain.
        if (loot) loot->SetCost(Cost(battleManager->outcome->GetTotalResourceStealable(kind) - stolen(kind), kind));
        if (!player || !store) return;
        const double capacity = player->world->tilemap->GetTotalResourceStorageCap(kind);
        // The loot is added to the player's store as a preview, limited to its capacity: 4800 held
        // and 300 stolen fill a store of 5000 to 5000, not 5100.
        const double held = static_cast<double>(player->GetResource(kind)) + stolen(kind);
        store->SetValue(std::max(0.0, std::min(held, capacity)), capacity, animated);
    };
    show(ResourceTypes::Liquid, LiquidStolenSymb, LiquidBar);
    show(ResourceTypes::Solid, SolidStolenSymb, SolidBar);
    // Checked after both calls, because the loot labels do not need the profile and are updated
    // even without it.
    if (!player) {
        Logger::ErrorCh(LogChannels::Battle, ErrorCode::UI_ERROR,
                        "Profile was null while trying to update battle hud resources");
    }
}

void BattleHUD::UpdateDestructionPercent(float percentage) {
    if (lblComplete) {
        // The figure is cut, not rounded, so 99.9 reads 99 and the bar says 100 only when that is
        // reached.
        UIUtils::SetKey(lblComplete->GetInChildren<LabelWidget>(), "PercentageComplete",
                        {{"percentage", std::to_string(TruncateToInt(percentage))}});
    }
    // The stars come from the battle and not from the percentage passed in. The position of the
    // last destroyed building goes with them.
    if (starsComp) starsComp->SetStars(battleManager->GetStarsEarned(), battleManager->lastBuildingDestroyPosition);
}

void BattleHUD::updateMusicFromState() {
    // Varrow music wins over every state, so a change of state during that mode does not bring the
    // normal tracks back.
    if (battleManager->varrowModeStarted) return SoundEngine::StartMusic("VarrowMode");
    SoundEngine::SwitchLocation(SoundLocation::Battle);
    // The location is still switched when the battle is over, but no track is started. The tracks
    // below are loaded in the earlier states, ahead of their use.
    if (battleState == BattleState_PostBattle) return;
    SoundEngine::LoadMusic("Battle");
    SoundEngine::LoadMusic("PostBattle");
    SoundEngine::StartMusic(battleState == BattleState_PreBattle ? "PreBattle" : "Battle");
}

void BattleHUD::SetDoneText(const std::string& key) {
    if (btnDone) UIUtils::SetKey(btnDone->GetInChildren<LabelWidget>(), key);
}

void BattleHUD::OnBattleStarted() {
    // The opponent can be skipped only before the fight. From here on the done button means
    // retreat, in line with endBattle, which asks first in this state.
    UIUtils::SetActiveIfExists(NextButton, false);
    SetDoneText("BattleHudRetreatText");
    UIUtils::SetKey(lblTimeMessage, "BattleHudTimeRemaining");
}

void BattleHUD::OnBattleFinished() {
    // A question about retreating makes no sense once the battle is over, so an open dialog is
    // closed as a refusal.
    CancelRetreatQuestion();
    UIUtils::SetActiveIfExists(btnDone, false);
    // The blow that ends a battle lands after the last refresh: without this the bar would keep the figure and the
    // stars of the frame before it.
    UpdateDestructionPercent(battleManager->GetPercentageComplete100());
}

float BattleHUD::PostBattleWait() const {
    const NodeTemplate* campaignNode = battleManager->GetNodeTemplate();
    // The tag shortens the wait for campaign nodes only; other battles use the configured delay.
    if (campaignNode && NodeTemplateHelper::HasTag(*campaignNode, "noendwait")) return shortPostBattleWait;
    return GameManager::gameConfig()->globalSettings().postBattleDisplayDelay;
}

void BattleHUD::DisplayPostBattleHUD() {
    if (WorldView* view = WorldView::current()) view->DisableScrolling();
    if (const NodeTemplate* campaignNode = battleManager->GetNodeTemplate()) {
        const bool won = battleManager->outcome->castleDestroyed;
        // A campaign node can have its own screen for each outcome, chosen by whether the castle
        // fell. If the one for this outcome is empty, the ordinary result is shown, even when the
        // other is set.
        const std::string& prompt = won ? campaignNode->customResultScreen : campaignNode->customLoseScreen;
        if (!prompt.empty()) return GameManager::Triggers()->ShowPrompt(prompt);
    }
    RootUI::AddViewObjectToRoot("UI/BattleResult");
}

void BattleHUD::OnVarrowStarted() {
    // The battle stays paused until the dialog's callback resumes it, so a change to the dialog
    // must keep that call on each way out.
    battleManager->Pause(true);
    VarrowModeDialog::Show(Guarded(this, [this] { OnVarrowTransitionEnded(); }));
    // Picks the Varrow track through varrowModeStarted, which therefore has to be set before the
    // battle raises this event.
    updateMusicFromState();
}

void BattleHUD::OnVarrowTransitionEnded() {
    battleManager->Pause(false);
    if (WorldView* view = WorldView::current()) view->ZoomOut();
}

// ---- Buttons ----

void BattleHUD::endBattle() {
    if (!battleManager) return;
    if (battleManager->currentState == BattleState_Battle) {
        // Nothing is given up yet: the answer arrives in OnRetreatDialogClosed. The dialog is kept
        // so that it can be withdrawn if the battle ends while it is open.
        retreatDialog = BasicDialog::Show(Lang::GetString("RetreatAreYouSure"), Lang::GetString("RetreatAreYouSureYes"),
                                          Lang::GetString("RetreatAreYouSureNo"),
                                          Guarded(this, [this](bool clickedOK) { OnRetreatDialogClosed(clickedOK); }));
        return;
    }
    CancelRetreatQuestion();
    // A battle that has not begun is called off before going home; one that is over just goes
    // home.
    if (battleManager->currentState == BattleState_PreBattle) battleManager->QuitBeforeStart();
    battleManager->ReturnHomeAfterBattle();
}

void BattleHUD::CancelRetreatQuestion() {
    // The pointer is cleared before the dialog is told to cancel. If that calls back into
    // OnRetreatDialogClosed, it finds null and returns.
    if (const auto question = std::exchange(retreatDialog, nullptr)) question->OnCancelClicked();
}

void BattleHUD::OnRetreatDialogClosed(bool clickedOK) {
    if (!std::exchange(retreatDialog, nullptr) || !clickedOK) return;
    // Takes effect at once and stops further drops in the troop bar, while the retreat itself
    // waits in the queue with the other inputs.
    battleManager->UserExited = true;
    battleManager->QueueInput(std::make_shared<RetreatBattleInput>());
    // The player chose to leave, so the wait is skipped. The time is set equal to the wait, not
    // beyond it, because FrameStep shows the result only when it sees the limit being crossed.
    postBattleTime = PostBattleWait();
}

void BattleHUD::OnNextButtonClick() {
    // Paused before anything is asked, so the battle does not run on behind the confirmation or
    // the search.
    battleManager->Pause(true);
    const std::optional<std::string>& collectionId = battleManager->world->forcedCollectionId;
    // Only a battle tied to a collection asks for payment here. Otherwise the search begins
    // without a question.
    if (collectionId.value_or("").empty()) return DoFindNext();
    DiamondConfirmDialog::ShowDiamondDialog(
        BattleCostAlgorithm::GetBattleCost(*GameManager::profile(), collectionId).amount,
        Guarded(this, [this] { DoFindNext(); }), std::nullopt, Guarded(this, [this] { OnFindBattleCancelCallback(); }));
}

void BattleHUD::DoFindNext() {
    const GameWorld& world = *battleManager->world;
    // The collection and territory of this battle are passed on, so the search stays within them.
    // The failure callback is given without a guard because it uses nothing of the HUD, and so can
    // still bring the player home.
    BattleHelper::StartFindBattle(*GameManager::profile(), world.forcedCollectionId,
                                  world.forcedTerritoryNodeId.value_or(""), OnFindBattleFailCallback,
                                  Guarded(this, [this] { OnFindBattleCancelCallback(); }),
                                  Guarded(this, [this] { AboutToFindBattleCallback(); }));
    // Recorded when the search is requested, not when an opponent is found, so failed and
    // cancelled searches can be included.
    Analytics::TrackEvent("PVP.Next");
}

void BattleHUD::OnFindBattleFailCallback() { GameManager::instance().GotoHomeWorld(TransitionType::Bamboo); }

void BattleHUD::PromptClosed() { GameManager::instance().GotoHomeWorld(TransitionType::Bamboo); }

void BattleHUD::SpeedUp() { battleManager->IncSpeed(1); }

void BattleHUD::SpeedDown() { battleManager->IncSpeed(-1); }

}  // namespace bramble
