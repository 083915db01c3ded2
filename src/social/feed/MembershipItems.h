#pragma once

#include "economy/notifications/BaseMessageNotificationItem.h"
#include "social/feed/BaseFeedItem.h"

// The feed items that change who is in the clan, and in which role.
namespace bramble {

/// A player has joined, left or been turned away: what the two kinds of notification that say so have in common.
class MembershipChange {
public:
    MembershipTO membership;
    /// Empty when there is nothing to tell the player.
    std::string toasterMessage;

protected:
    explicit MembershipChange(const NotificationTO& notification) : membership(*notification.membershipChange) {}
    void Apply(UserProfile* profile);
    void ShowToast() const;
};

class FeedMembershipChange : public BaseFeedItem, public MembershipChange {
public:
    explicit FeedMembershipChange(const NotificationTO& notification) : MembershipChange(notification) {}
    bool Process(bool isHistoric) override;
    bool ShouldQueueForCanvasDialog(bool) const override { return !toasterMessage.empty(); }
    void ShowCanvasDialog() override { ShowToast(); }
};

/// The same, kept by the server until it is acknowledged.
class FeedMembershipChangeV2 : public BaseMessageNotificationItem, public MembershipChange {
public:
    explicit FeedMembershipChangeV2(const NotificationTO& notification) : MembershipChange(notification) {}
    bool Process(bool isHistoric) override;
    bool ShouldQueueForCanvasDialog(bool) const override { return !toasterMessage.empty(); }
    void ShowCanvasDialog() override { ShowToast(); }
};

/// The decision on an application. It updates the application's item and is not kept.
class ClanJoinRequestResultItem : public BaseFeedItem {
public:
    explicit ClanJoinRequestResultItem(const NotificationTO& notification);
    bool Process(bool isHistoric) override;

    std::string RequestId;
    bool Approved = false;
    MembershipStatus status = MembershipStatus::Requested;
    std::string actorName;
    std::string actorClide;
};

/// Somebody asks to join the player's clan.
class FeedClanJoinRequestItem : public BaseFeedItem {
public:
    explicit FeedClanJoinRequestItem(const NotificationTO& notification);
    bool Process(bool isHistoric) override;
    SideBarEntry GetSideBarEntry() override;
    bool CountsTowardsRooster() const override { return status == MembershipStatus::Requested; }

    void ReceiveResult(const ClanJoinRequestResultItem& result);
    // Given who decided. The caller sends the command.
    void Approve(const std::string& clide, const std::string& name) { Decide(MembershipStatus::Approved, clide, name); }
    void Reject(const std::string& clide, const std::string& name) { Decide(MembershipStatus::Declined, clide, name); }

    std::string RequestId;
    std::string SenderName;
    std::string SenderClide;
    /// Decided or withdrawn.
    bool ResultExists = false;
    MembershipStatus status = MembershipStatus::Requested;
    std::string actorName;
    std::string actorClide;
    Event<> OnJoinRequestResult;

private:
    void Decide(MembershipStatus decision, const std::string& clide, const std::string& name);
};

class ClanRoleChangedItem : public BaseFeedItem {
public:
    explicit ClanRoleChangedItem(const NotificationTO& notification) : roleTO(*notification.clanRolesChanged) {}
    bool Process(bool isHistoric) override;

    ClanRoleChangeTO roleTO;
};

}  // namespace bramble
