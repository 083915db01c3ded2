// Which class each kind of notification becomes.
#include "social/feed/FeedCollection.h"

#include "army/perks/PerkNotifications.h"
#include "contests/feed/ContestFeedItems.h"
#include "economy/notifications/BuildingRewardItems.h"
#include "economy/notifications/ContestRewardItem.h"
#include "economy/notifications/GrantNotifications.h"
#include "foundation/Logger.h"
#include "social/chat/ChatItems.h"
#include "social/donations/FeedTroopRequestItem.h"
#include "social/feed/ClanStatusItems.h"
#include "social/feed/MembershipItems.h"
#include "social/feed/PayloadFeedItem.h"
#include "wars/feed/WarFeedItems.h"

namespace bramble {
namespace {

// Gives the unknown type an entry of its own, so that it is skipped with a debug line. Without the
// entry `CreateItemFromNotification` would log a warning for it instead.
FeedItemPtr SkipUnknown(const NotificationTO&) {
    Logger::DebugCh(LogChannels::Notifications, "Unknown notification type (probably a newer unknown API)");
    return nullptr;
}

using enum NotificationType;

// A type needs a row here, or a registration by the war or contest code, or its notifications are
// dropped with a warning. Most rows name the item's class; those with `CreateFromNotification` use
// the class's own factory, as `FeedMessageItem` does to fill a default-made item from the payload.
// Some values are written with their scope because the bare name also belongs to something else:
// `MembershipChange`, for one, is a class as well. The order of the rows has no effect as long as
// no type appears twice.
constexpr std::pair<NotificationType, FeedItemPtr (*)(const NotificationTO&)> kFactories[] = {
    {UnknownNotificationType, SkipUnknown},

    {ResourceReward, MakeFeedItem<ResourceRewardNotification>},
    {AvEContestReward, ContestRewardItem::CreateFromNotification},
    {PersonalTournamentReward, PersonalTournamentRewardItem::CreateFromNotification},
    {BonusBundleReward, MakeFeedItem<BonusBundleRewardItem>},
    {BuildingReward, MakeFeedItem<BuildingRewardNotification>},
    {BuildingUpgradeReward, MakeFeedItem<BuildingUpgradeRewardNotification>},
    {VideoReward, MakeFeedItem<VideoRewardNotification>},
    {AdminTopup, MakeFeedItem<AdminTopupNotification>},
    {AdminTrophyAdjust, MakeFeedItem<AdminTrophyAdjustNotification>},

    {AdminSkillPointsAdjust, MakeFeedItem<AdminSkillPointNotification>},
    {AdminRespec, MakeFeedItem<AdminRespecNotification>},
    {ForcedRespecDueToPerksVersionMismatch, MakeFeedItem<ForcedRespecDueToPerksVersionMismatchNotification>},

    {NotificationType::Message, FeedMessageItem::CreateFromNotification},
    {NotificationType::GlobalChat, MakeFeedItem<FeedGlobalChatMessageItem>},
    {ClanChat, MakeFeedItem<FeedChatMessageItem>},
    {SharedBattle, MakeFeedItem<FeedShareReplayItem>},
    {TroopRequest, MakeFeedItem<FeedTroopRequestItem>},
    {NotificationType::TroopDonation, MakeFeedItem<FeedTroopDonationUpdateItem>},

    {NotificationType::MembershipChange, MakeFeedItem<FeedMembershipChange>},
    {QueuedMembershipChange, MakeFeedItem<FeedMembershipChangeV2>},
    {NotificationType::MembershipRequest, MakeFeedItem<FeedClanJoinRequestItem>},
    {ProcessedMembershipRequests, MakeFeedItem<ClanJoinRequestResultItem>},
    {ClanRolesChanged, MakeFeedItem<ClanRoleChangedItem>},

    {ClanSettingsUpdated, MakeFeedItem<FeedClanSettingsUpdated>},
    {ClanLevelUp, MakeFeedItem<FeedClanLevelUpItem>},
    {ClanXpChange, MakeFeedItem<FeedClanXpChange>},
    {ClanTrophyChange, MakeFeedItem<FeedClanTrophyChange>},
    {ClanTotalCastleLevelChange, MakeFeedItem<FeedClanCastleLevelChange>},
    {Recruitment, MakeFeedItem<FeedClanRecruitmentChange>},
    {PlayerOnlineStatus, MakeFeedItem<FeedPlayerOnlineStatus>},
};

}  // namespace

// Runs in the collection's constructor, so the types are in place before a batch can arrive.
void FeedCollection::RegisterAllTypes() {
    for (const auto& [type, factory] : kFactories) RegisterNotificationType(type, factory);
    // Wars and contests register their own types. They come after the table, so a type that they
    // share with it would end up with their factory.
    RegisterWarFeedItems(*this);
    RegisterContestFeedItems(*this);
}

}  // namespace bramble
