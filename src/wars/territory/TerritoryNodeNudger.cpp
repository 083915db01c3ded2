/*
 * Queues nodes that have no owner although a clan has reached the required points, and asks the
 * server to settle them. NodeChanged fills the queue and starts a single routine, which waits,
 * nudges the queued nodes and repeats until the queue is empty. An entry goes when its node no
 * longer needs a nudge or has had MAX_NUDGE of them.
 */
#include "wars/territory/TerritoryNodeNudger.h"

#include "app/GameManager.h"
#include "config/GameConfig.h"
#include "foundation/Containers.h"
#include "profile/UserProfile.h"
#include "social/feed/FeedCollection.h"
#include "wars/WarCommands.h"
#include "wars/territory/TerritoryState.h"

namespace bramble {
namespace {

bool IsInValidStateForRoutine() {
    const UserProfile* profile = GameManager::profile();
    return profile && profile->IsInActiveTerritoryWar() &&
           (GameManager::instance().AuditChangeManager() || GameManager::instance().mockedComms);
}

double SecondsBetweenNudges() {
    // One second less than the audit frame, but at least 3: a frame of 10 gives 9, a frame of 2
    // gives 3.
    return std::max<double>(3, GameManager::gameConfig()->globalSettings().commsAuditFrameSeconds - 1);
}

void AnswerAsTheServerWould(const TerritoryNode& node) {
    if (!node.FindWinningClan()) return;
    NotificationsTO feed;
    NotificationTO& notification = feed.notifications.emplace_back();
    notification.notificationType = NotificationType::TerritoryNodeClanChange;
    auto& change = notification.territoryNodeClanChange.Ensure();
    change.clanId = node.FindWinningClan()->ClanId;
    change.nodeId = node.Template.id;
    change.owned = true;
    GameManager::FeedCollection()->AddLiveFeed(feed, false);
}

void Nudge(const TerritoryNode& node) {
    Logger::DebugCh(LogChannels::Contests, "Nudging territory node " + node.Template.id + " for ownership.");
    // Without a current war no command is sent, yet the attempt still counts towards MAX_NUDGE.
    if (const ClanWar* war = TerritoryWarHelper::PlayersWar())
        FinaliseTerritoryNodeOwnershipCommand(node.Template.id, war->id).execute();
    if (GameManager::instance().mockedComms) AnswerAsTheServerWould(node);
}

}  // namespace

void TerritoryNodeNudger::NodeChanged(TerritoryNode& node) {
    // A node that is already queued keeps its entry and its count.
    if (!node.ShouldBeNudgedForOwnership() || IsNodeInNudgeList(node)) return;
    Logger::DebugCh(LogChannels::Contests, "Queing territory node " + node.Template.id + " for ownership nudging.");
    NodesToNudge.push_back({&node});
    InitRoutineIfRequired();
}

bool TerritoryNodeNudger::IsNodeInNudgeList(const TerritoryNode& node) const {
    return FindIf(NodesToNudge, [&node](const NudgableNode& entry) { return entry.Node == &node; }) != nullptr;
}

void TerritoryNodeNudger::InitRoutineIfRequired() {
    // The routine shares ownership of the state, which holds both this nudger and the nodes, so
    // the queued pointers stay valid while it waits.
    if (!task.IsRunning())
        task = GameManager::GetRoutineHelper().StartRoutine(NudgerTask(territoryState.shared_from_this()));
}

Routine TerritoryNodeNudger::NudgerTask([[maybe_unused]] std::shared_ptr<TerritoryState> keepAlive) {
    Logger::DebugCh(LogChannels::Contests, "The territory ownership nudger has started");
    while (!NodesToNudge.empty()) {
        // The wait comes first, so a node that gets its owner meanwhile is dropped without a
        // request.
        co_await WaitSeconds(SecondsBetweenNudges());
        // Checked again after each wait, since the profile or the war may have changed by then.
        if (!IsInValidStateForRoutine()) co_return;
        NudgeAll();
    }
    Logger::DebugCh(LogChannels::Contests, "The territory ownership nudger has ended");
}

// By position and from the back, because an offline answer may queue further nodes meanwhile.
void TerritoryNodeNudger::NudgeAll() {
    for (auto i = std::ssize(NodesToNudge) - 1; i >= 0; --i) {
        const bool wanted = NodesToNudge[i].Node->ShouldBeNudgedForOwnership();
        if (wanted) Nudge(*NodesToNudge[i].Node);
        // The entry is reached by index each time, because Nudge may grow the list and move it.
        // Entries added meanwhile lie behind i and wait for the next round.
        if (!wanted || ++NodesToNudge[i].NudgedCount >= MAX_NUDGE) NodesToNudge.erase(NodesToNudge.begin() + i);
    }
}

}  // namespace bramble
