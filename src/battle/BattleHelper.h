#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "economy/Cost.h"
#include "foundation/Routine.h"
#include "foundation/Tracked.h"
#include "proto/state/PlayerState.pb.h"
#include "telemetry/AnalyticsParams.h"

namespace bramble {

class GameConfig;
class UserProfile;
struct BaseResp;

/// What a button that searches for the next opponent shows.
struct NextBattleButtonState {
    std::string text;
    Cost cost;
    bool enabled = false;

    /// "Next (50 Jade)", for a button that has no room for a price of its own.
    std::string TextWithCost() const;
};

/// The road from a battle button to the battle: the checks, the search for a rival, and the payment.
/// One instance runs each search. One that the player cancels stays idle until the scene is left.
class BattleHelper : public Tracked, public std::enable_shared_from_this<BattleHelper> {
public:
    using Action = std::function<void()>;

    /// `OnFailCallback` hears that no rival was found, `CancelCallback` that the player declined a check, and
    /// `RequirementsPassedCallback` that the search is about to go out.
    static void StartFindBattle(bramble::UserProfile& userProfile,
                                std::optional<std::string> requiredCollectableId = std::nullopt,
                                std::string territoryNodeId = {}, Action OnFailCallback = {},
                                Action CancelCallback = {}, Action RequirementsPassedCallback = {});

    /// A new player's first raid is a scripted campaign node. True once that node is done or can be started.
    static bool CanDoPvpIncludingFake(const bramble::UserProfile& userProfile, const GameConfig& gameConfig);

    /// With a small army the player is asked first.
    static void DoActionIfHasAdequateTroops(const bramble::UserProfile& profile, Action action,
                                            Action cancelCallback = {});

    static void StartBattleNode(const std::string& nodeId, bramble::UserProfile& profile, bool skipTroopCheck,
                                bool returnToCanvas);
    static void DoStartBattleNode(const std::string& nodeId, bramble::UserProfile& profile, bool returnToCanvas);

    static NextBattleButtonState DescribeNextBattleButton(const bramble::UserProfile& userProfile,
                                                          const std::optional<std::string>& requiredCollectableId,
                                                          const std::optional<std::string>& text = std::nullopt);

    static AnalyticsParams GetAnalyticParams();

private:
    static void StartFakePvpBattleForOnboarding();

    void Begin();
    bool DivertToFirstBattle();
    void CheckPriceAndShield();
    void OnBattleConfirmed();
    void DoOpenBattle();
    void CancelOpenBattle();
    void onFindPlayersToAttackSuccess(const BaseResp& answer);
    void continueToAttackPlayers(std::vector<PlayerRivalTO> otherPlayers);
    static void onFindPlayersToAttackError(const BaseResp& answer);
    void ReportNoRival();
    void OnFailedDialogClose();
    Routine WaitForTransitionAndLoad();
    void StartBattleAgainstRival();
    void Ended();

    std::shared_ptr<bramble::UserProfile> UserProfile;
    /// The collectable group searched for.
    std::optional<std::string> CollectableId;
    std::string territoryNodeId;
    Action OnFailed;
    Action OnReqsPassed;
    Action OnReqsCancelled;

    std::optional<PlayerRivalTO> otherPlayer;
    bool failed = false;
    RoutineHandle waiting;
    RoutineRunner routines;
};

}  // namespace bramble
