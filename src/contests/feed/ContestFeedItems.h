/*
 * Declares one feed item class per kind of notification. Each names, as a template argument, the
 * NotificationTO field that holds its payload, and overrides Process for the effect on game state;
 * most also decide whether a dialog is queued and what it shows. Items that need an answer to the
 * server use BaseMessageNotificationItem or ResultNotice as their base: the first kind starts its
 * claim in Process, the second waits until the player has seen the result.
 */
#pragma once

#include "economy/notifications/BaseMessageNotificationItem.h"
#include "social/feed/PayloadFeedItem.h"

// The server's news of contests, tournaments and leagues.
namespace bramble {

// A new item class needs a registration in here as well, or no factory is tied to its notification
// type.
void RegisterContestFeedItems(FeedCollection& feeds);

class FeedAllianceContestStartedItem : public PayloadFeedItem<ContestTO, &NotificationTO::contestStarted> {
public:
    using PayloadFeedItem::PayloadFeedItem;
    bool Process(bool isHistoric) override;
    SideBarEntry GetSideBarEntry() override;
    // Needs a clan as well as a fresh notification, because without one Process sets up no
    // enrolment to show.
    bool ShouldQueueForCanvasDialog(bool isHistoric) const override { return !isHistoric && PlayersClan(); }
    void ShowCanvasDialog() override;
};

/// New points in the clan's war or contest.
class FeedClanContestChange
    : public PayloadFeedItem<ClanContestChangeNotificationTO, &NotificationTO::clanContestChange> {
public:
    using PayloadFeedItem::PayloadFeedItem;
    // No dialog is declared for this item; its whole effect is the change of points.
    bool Process(bool isHistoric) override;
};

class FeedClanContestFinished : public PayloadFeedItem<ContestTO, &NotificationTO::contestFinished> {
public:
    using PayloadFeedItem::PayloadFeedItem;
    bool Process(bool isHistoric) override;
    bool ShouldQueueForCanvasDialog(bool isHistoric) const override { return !isHistoric; }
    void ShowCanvasDialog() override;
};

/// Which clan won.
class FeedClanContestResult : public PayloadFeedItem<ContestResultTO, &NotificationTO::contestResult> {
public:
    using PayloadFeedItem::PayloadFeedItem;
    bool Process(bool isHistoric) override;
    bool ShouldQueueForCanvasDialog(bool isHistoric) const override { return !isHistoric; }
    void ShowCanvasDialog() override;
};

// Reads the same payload field as the V2 class below; the notification type decides which of the
// two is built.
class FeedPersonalTournamentEnded
    : public PayloadFeedItem<PersonalTournamentEndNotificationTO, &NotificationTO::personalTournamentEnd> {
public:
    using PayloadFeedItem::PayloadFeedItem;
    bool Process(bool isHistoric) override;
    bool ShouldQueueForCanvasDialog(bool isHistoric) const override { return !isHistoric; }
    void ShowCanvasDialog() override;
};

/// The form that the server repeats until it is acknowledged.
class FeedPersonalTournamentEndedV2
    : public PayloadFeedItem<PersonalTournamentEndNotificationTO, &NotificationTO::personalTournamentEnd,
                             BaseMessageNotificationItem> {
public:
    using PayloadFeedItem::PayloadFeedItem;
    bool Process(bool isHistoric) override;
    // Queued even when historic, since an unacknowledged end may not have been shown yet.
    bool ShouldQueueForCanvasDialog(bool) const override { return true; }
    void ShowCanvasDialog() override;
};

// Claimed as soon as it is processed, so unlike a league's end it doesn't wait for the player.
class FeedLeagueStarted
    : public PayloadFeedItem<LeagueStartNotificationTO, &NotificationTO::leagueStart, BaseMessageNotificationItem> {
public:
    using PayloadFeedItem::PayloadFeedItem;
    bool Process(bool isHistoric) override;
    bool ShouldQueueForCanvasDialog(bool isHistoric) const override { return !isHistoric; }
};

/// A result that is acknowledged only once the player has seen it, so that it comes again if the game is closed first.
class ResultNotice : public InGameNotification {
public:
    bool ShouldQueueForCanvasDialog(bool) const override { return true; }
    // Left empty: handling the queued notification changes no local state.
    void processLocally(ProcessQueuedNotificationAuditChange&) override {}
    /// When the result panel closes. Only the first call sends anything.
    void MarkSeen();

private:
    // Goes from false to true once and is kept per item, so a copy that the server sends again
    // starts unseen.
    bool seen = false;
};

class FeedLeagueEnded : public PayloadFeedItem<LeagueEndNotificationTO, &NotificationTO::leagueEnd, ResultNotice> {
public:
    using PayloadFeedItem::PayloadFeedItem;
    bool Process(bool isHistoric) override;
    void ShowCanvasDialog() override;

    // These getters read a default record when the payload is missing, so the result panel can
    // call them without a check.
    std::string GetLeagueId() const { return payload.OrDefault().leagueId; }
    std::string GetRoomId() const { return payload.OrDefault().leagueRoomId; }
    std::string GetRewardId() const { return payload.OrDefault().rewardId; }
    int GetPosition() const { return payload.OrDefault().position; }
    int GetScore() const { return payload.OrDefault().score; }
};

class FeedClanTournamentEnded
    : public PayloadFeedItem<ClanTournamentEndNotificationTO, &NotificationTO::clanTournamentEnd, ResultNotice> {
public:
    using PayloadFeedItem::PayloadFeedItem;
    bool Process(bool isHistoric) override;
    void ShowCanvasDialog() override;

    // Null without a payload, so callers must test the result. The same holds for the reward
    // lookup below.
    const ClanTournamentTemplate* GetClanTournamentTemplate() const;
    const ClanTournamentRewardTemplate* GetClanTournamentRewardTemplate() const;
    int GetClanTournamentPosition() const { return payload.OrDefault().position; }
    std::string GetClanName() const;
};

}  // namespace bramble
