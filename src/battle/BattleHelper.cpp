/*
 * Leads the player from a battle button to a battle. StartFindBattle creates one object for a
 * search and lists it in Searches, which keeps it alive; then come the checks on config, progress,
 * feature, price, shield and army, where a dialog may hold up the chain. DoOpenBattle starts a
 * request for rivals beside a routine that covers the screen, and the two meet through otherPlayer
 * and failed. Ended must come before anything that may leave the scene. The static helpers for
 * campaign nodes share the army check.
 */
#include "battle/BattleHelper.h"

#include "app/AppPresenter.h"
#include "app/GameManager.h"
#include "battle/BattleCommands.h"
#include "battle/BattleCostAlgorithm.h"
#include "battle/BattlePresenter.h"
#include "battle/StartBattleData.h"
#include "campaign/NodeTemplateHelper.h"
#include "campaign/nodes/CampaignNode.h"
#include "config/GameConfig.h"
#include "config/Lang.h"
#include "economy/requirements/FeatureEnabledRequirment.h"
#include "economy/requirements/RequirementChecker.h"
#include "economy/requirements/RequirementFlow.h"
#include "foundation/Guarded.h"
#include "foundation/Logger.h"
#include "foundation/NonBattleRandomGenerator.h"
#include "foundation/Presenter.h"
#include "platform/system/FrameScheduler.h"
#include "platform/system/Scenes.h"
#include "profile/UserProfile.h"
#include "proto/messages/BaseResp.pb.h"
#include "telemetry/Analytics.h"

namespace bramble {
namespace {

/// The searches of the present scene.
struct Searches : Tracked {
    Searches() {
        // Leaving the scene drops the list's ownership, which also disposes of searches that were
        // cancelled and sit idle.
        Scenes::OnSceneLeft().Add(this, [this] { running.clear(); });
    }

    // These are the references that keep a search alive between callbacks, because the callbacks
    // capture a bare this.
    std::vector<std::shared_ptr<BattleHelper>> running;
};

// Callers may leave an action out, and calling an empty std::function would throw.
void Run(const BattleHelper::Action& action) {
    if (action) action();
}

const std::string& FirstBattleNodeId() { return GameManager::gameConfig()->globalSettings().fakePvpNode; }

}  // namespace

std::string NextBattleButtonState::TextWithCost() const {
    return text + " (" + std::to_string(cost.amount) + " " + cost.GetLocalResourceName() + ")";
}

// ---- Entry points ----

void BattleHelper::StartFindBattle(bramble::UserProfile& userProfile, std::optional<std::string> requiredCollectableId,
                                   std::string territoryNodeId, Action OnFailCallback, Action CancelCallback,
                                   Action RequirementsPassedCallback) {
    // Copied before the string is moved below. BattleStartCommand later takes it from the profile
    // to charge the war energy. An ordinary search stores an empty id, which clears a selection
    // left over from an earlier search.
    userProfile.TerritoryNodeSelection = territoryNodeId;
    const auto search = std::make_shared<BattleHelper>();
    // The profile must already be owned by a shared_ptr for this to work.
    search->UserProfile = userProfile.shared_from_this();
    search->CollectableId = std::move(requiredCollectableId);
    search->territoryNodeId = std::move(territoryNodeId);
    search->OnFailed = std::move(OnFailCallback);
    search->OnReqsCancelled = std::move(CancelCallback);
    search->OnReqsPassed = std::move(RequirementsPassedCallback);
    // Listed before Begin, because Begin may call Ended at once. Added afterwards, a finished
    // search would stay in the list until the scene is left.
    AppWide<Searches>::Get().running.push_back(search);
    search->Begin();
}

bool BattleHelper::CanDoPvpIncludingFake(const bramble::UserProfile& userProfile, const GameConfig& gameConfig) {
    const std::string& nodeId = gameConfig.globalSettings().fakePvpNode;
    const NodeProgression& progression = userProfile.NodeProgression();
    return progression.HasCompletedNode(nodeId) ||
           NodeTemplateHelper::CanStartNode(gameConfig.GetNodeTemplate(nodeId), progression);
}

// The action may run inside this call or later from a dialog, so whatever it captures has to last
// or be guarded. Troops and available heroes count together: with 10 recommended, 8 troops and 2
// heroes go straight on.
void BattleHelper::DoActionIfHasAdequateTroops(const bramble::UserProfile& profile, Action action,
                                               Action cancelCallback) {
    const GameConfig& content = *GameManager::gameConfig();
    const auto army = profile.GetTroopCount() + std::ssize(profile.GetSelectedHeroesAvailableForBattleWithFallback());
    if (army >= content.globalSettings().recommendedTroopsForBattle) {
        Run(action);
    } else if (content.FeatureEnabled(FeatureFlags::TopUpTroops)) {
        Presenter<BattlePresenter>().ShowTopUpTroops(std::move(action), std::move(cancelCallback));
    } else {
        Presenter<AppPresenter>().ShowDialog({
            .message = Lang::GetString("NotEnoughTroopsForBattle"),
            .okText = Lang::GetString("NotEnoughTroopsForBattleOk"),
            .cancelText = Lang::GetString("NotEnoughTroopsForBattleCancel"),
            .onClosed = [action, cancelCallback](bool fightAnyway) { Run(fightAnyway ? action : cancelCallback); },
        });
    }
}

void BattleHelper::StartBattleNode(const std::string& nodeId, bramble::UserProfile& profile, bool skipTroopCheck,
                                   bool returnToCanvas) {
    // The id is copied because a dialog may answer long after the caller's string is gone, and the
    // guard covers the profile, which is held by reference.
    const auto start =
        Guarded(&profile, [nodeId, &profile, returnToCanvas] { DoStartBattleNode(nodeId, profile, returnToCanvas); });
    // A node that bars the player's own army is fought with its own troops alone: no top-up of them can help.
    const NodeTemplate* node = GameManager::gameConfig()->GetNodeTemplate(nodeId);
    // An unknown node is not stopped here. It takes the troop check like any other, and
    // DoStartBattleNode logs the error.
    if (skipTroopCheck || (node && node->disallowOwnTroops == 1)) {
        start();
    } else {
        DoActionIfHasAdequateTroops(profile, start);
    }
}

void BattleHelper::DoStartBattleNode(const std::string& nodeId, bramble::UserProfile& profile, bool returnToCanvas) {
    if (const NodeTemplate* node = GameManager::gameConfig()->GetNodeTemplate(nodeId)) {
        NodeTemplateHelper::CreateNode(*node)->StartNode(profile, returnToCanvas);
    } else {
        Logger::Error(ErrorCode::CMS_ERROR, "Node not found: " + nodeId);
    }
}

// Static and without captures, so it can still run from the troop dialog after the search that led
// here has ended.
void BattleHelper::StartFakePvpBattleForOnboarding() {
    const std::string& nodeId = FirstBattleNodeId();
    if (const NodeTemplate* node = nodeId.empty() ? nullptr : GameManager::gameConfig()->GetNodeTemplate(nodeId)) {
        NodeTemplateHelper::CreateNode(*node)->StartNode(*GameManager::profile(), /*returnToCanvas=*/false);
    } else {
        Logger::Error(ErrorCode::CMS_ERROR,
                      "Need to start fake pvp battle but node id in global settings can't be found: " + nodeId);
    }
}

NextBattleButtonState BattleHelper::DescribeNextBattleButton(const bramble::UserProfile& userProfile,
                                                             const std::optional<std::string>& requiredCollectableId,
                                                             const std::optional<std::string>& text) {
    // The price comes from the same function that PayForBattleCommand charges by, so button and
    // payment agree as long as the profile does not change in between.
    return {text ? *text : Lang::GetString("BattleHelperNextButtonDefaultTest"),
            BattleCostAlgorithm::GetBattleCost(userProfile, requiredCollectableId),
            CanDoPvpIncludingFake(userProfile, *GameManager::gameConfig())};
}

AnalyticsParams BattleHelper::GetAnalyticParams() {
    AnalyticsParams params;
    if (const auto* player = GameManager::profile()) params["player_honor"] = std::to_string(player->honour);
    return params;
}

// ---- The checks ----

void BattleHelper::Begin() {
    const bool restarting = GameManager::instance().RefreshGameConfigDiff(/*handleRestart=*/true);
    // True from any of the three means stop, and the order matters: the config is refreshed first
    // because the later checks read it. None of the caller's callbacks runs on this way out.
    if (restarting || DivertToFirstBattle() || FeatureEnabledRequirment::CheckAndShowDialog(Features::PVP)) {
        Ended();
    } else {
        CheckPriceAndShield();
    }
}

// Returns true when the search must not go on. A player who can neither start nor has completed
// the scripted node gets a dialog, one who can start it is sent into it, and one who has completed
// it goes on to a real search.
bool BattleHelper::DivertToFirstBattle() {
    const auto& player = *GameManager::profile();
    const GameConfig& content = *GameManager::gameConfig();
    if (!CanDoPvpIncludingFake(player, content)) {
        if (const NodeTemplate* node = content.GetNodeTemplate(FirstBattleNodeId())) {
            Presenter<AppPresenter>().ShowDialog({
                .message = Lang::GetString("NotUnlockedLong", {{"node", NodeTemplateHelper::GetLocalName(*node)}}),
                .okText = Lang::GetString("CONTINUE"),
            });
        }
        // Still a stop when the node has no template; there is just no dialog to show.
        return true;
    }
    if (player.NodeProgression().HasCompletedNode(FirstBattleNodeId())) return false;
    DoActionIfHasAdequateTroops(player, StartFakePvpBattleForOnboarding);
    return true;
}

// Nothing is spent here. The flow settles whether the player can pay, then comes the shield
// question, then the army, and the price is charged only once a rival has been picked.
void BattleHelper::CheckPriceAndShield() {
    const Cost cost = BattleCostAlgorithm::GetBattleCost(*UserProfile, CollectableId);
    if (!CollectableId.value_or("").empty())
        Analytics::TrackEvent("collection_search", {{"collection_diamonds_tosearch", cost.amount}});
    // A remainder of exactly zero still counts as shielded; only a negative one does not. The
    // value is taken now and captured, so time spent in a dialog does not change it.
    const bool shielded = GameManager::profile()->GetShieldRemaining() >= TimeSpan::Zero();

    // Holds the profile and the cost by value, so it needs no guard and stays valid even if the
    // search is gone.
    const auto canPay = [payer = UserProfile, cost] {
        return std::optional(
            RequirementChecker::CanPayCost(*payer, cost, /*includeExtras=*/true, PurchaseAnalyticContext::FindBattle));
    };
    // The inner callback has a guard of its own, since the answer to the shield dialog arrives
    // later than this check.
    const auto confirmShield = Guarded(this, [this, shielded] {
        if (shielded && UserProfile->ShouldShowShieldInfo()) {
            Presenter<BattlePresenter>().ConfirmLosingShield(Guarded(this, [this] { OnBattleConfirmed(); }));
        } else {
            OnBattleConfirmed();
        }
    });
    RequirementFlow::TryOperation(canPay, {}, {}, confirmShield, Guarded(this, [this] { CancelOpenBattle(); }));
}

void BattleHelper::OnBattleConfirmed() {
    DoActionIfHasAdequateTroops(*GameManager::profile(), Guarded(this, [this] { DoOpenBattle(); }),
                                Guarded(this, [this] { CancelOpenBattle(); }));
}

void BattleHelper::CancelOpenBattle() { Run(OnReqsCancelled); }

// ---- The search ----

void BattleHelper::DoOpenBattle() {
    Run(OnReqsPassed);
    Analytics::TrackEvent("PVP.Opened", GetAnalyticParams());
    AnalyticsTimer::Start("Perf.PlayerToAttack");
    // Started before the request is sent, so that waiting already refers to the routine when an
    // answer asks whether it is running.
    waiting = routines.StartRoutine(WaitForTransitionAndLoad());
    // Guarded, so that an answer which comes after the scene was left charges nothing for a battle that cannot start.
    std::make_shared<PlayersToAttack>(territoryNodeId)
        ->Send(Guarded(this, [this](const BaseResp& answer) { onFindPlayersToAttackSuccess(answer); }),
               onFindPlayersToAttackError);
}

void BattleHelper::onFindPlayersToAttackSuccess(const BaseResp& answer) {
    // An answer without this branch yields an empty list and ends as a search that found nobody.
    continueToAttackPlayers(answer.respPlayersToAttack.OrDefault().otherPlayers);
}

void BattleHelper::continueToAttackPlayers(std::vector<PlayerRivalTO> otherPlayers) {
    // A rival that came without a village cannot be fought: paying for it would charge for a battle that never starts.
    std::erase_if(otherPlayers, [](const PlayerRivalTO& rival) { return !rival.playerState; });
    if (otherPlayers.empty()) {
        ReportNoRival();
        return;
    }
    // The index must stay inside the list, so Range has to leave out its upper bound: three rivals
    // need 0, 1 or 2.
    const auto picked =
        otherPlayers.begin() + NonBattleRandomGenerator::GetInstance().Range(0, static_cast<int>(otherPlayers.size()));
    // Moved out first and erased after, so the list keeps just the rivals to let go: picking B
    // from A, B and C releases A and C. The routine polls once a frame, so it sees the pick only
    // after the payment below has been made.
    otherPlayer = std::move(*picked);
    otherPlayers.erase(picked);

    std::vector<std::string> released;
    // Each playerState can be dereferenced because rivals without one were removed above.
    for (const PlayerRivalTO& rival : otherPlayers) released.push_back(rival.playerState->profile.OrDefault().clide);
    PayForBattleCommand payment;
    payment.PayForBattle(*GameManager::profile(), CollectableId, std::move(released));
    payment.execute();
}

// Static and passed without a guard, so a failed request restarts the game even if its search no
// longer exists.
void BattleHelper::onFindPlayersToAttackError(const BaseResp&) {
    GameManager::instance().RestartDueToError("Find players to attack error", /*major=*/false,
                                              ErrorCode::MATCH_MAKING_ERROR);
}

void BattleHelper::ReportNoRival() {
    Analytics::TrackEvent("PVP.NoPlayers", GetAnalyticParams());
    Logger::DebugCh(LogChannels::Battle, "Could not find any players to attack");
    // Ends the routine's second wait, which then lifts the cover without starting a battle.
    failed = true;
    Presenter<AppPresenter>().ShowDialog({
        .message = Lang::GetString("NoPlayersToAttack"),
        .okText = Lang::GetString("NoPlayersToAttackContinueButton"),
        .onClosed = Guarded(this, [this](bool) { OnFailedDialogClose(); }),
    });
}

void BattleHelper::OnFailedDialogClose() {
    // The dialog can be closed before the routine has come round to lifting the cover.
    if (waiting.IsRunning()) Presenter<AppPresenter>().TransitionOut();
    // Ended first, for the same reason as when a battle starts: the caller's answer may leave the scene.
    Ended();
    // Reading a member after Ended is fine, as Ended keeps the object until the end of the frame.
    Run(OnFailed);
}

// Waits first for the cover animation and then for a result, so an early answer cannot change the
// scene while the cover is still moving.
Routine BattleHelper::WaitForTransitionAndLoad() {
    Presenter<AppPresenter>().ShowCover();
    while (Presenter<AppPresenter>().IsCoverPlaying()) co_await NextFrame();
    while (!otherPlayer && !failed) co_await NextFrame();
    if (otherPlayer) {
        // Ended first: starting the battle leaves the scene, which lets go of the search while this still runs.
        Ended();
        StartBattleAgainstRival();
    } else {
        Presenter<AppPresenter>().TransitionOut();
    }
}

void BattleHelper::StartBattleAgainstRival() {
    // Needs a picked rival with a playerState, which continueToAttackPlayers ensures. The player's
    // own state is captured here, after the payment, so the battle starts from what is left.
    StartBattleData data(*otherPlayer->playerState, GameManager::profile()->CreateTO());
    data.collectionId = CollectableId;
    data.territoryNodeId = territoryNodeId;
    data.SetDataFromRivalData(*otherPlayer);
    data.isSnapshot = true;
    data.isGhost = otherPlayer->ghost;
    GameManager::instance().startBattle(data);
}

// Callers are still inside the search, so it is freed only when the frame ends.
void BattleHelper::Ended() {
    // Taken before the erase, which may drop the last other reference. The empty callback exists
    // just to hold this pointer until the frame ends. A second call finds nothing to erase and
    // does no harm.
    const auto self = shared_from_this();
    waiting.Stop();
    std::erase(AppWide<Searches>::Get().running, self);
    FrameScheduler::AtEndOfFrame([self] {});
}

}  // namespace bramble
