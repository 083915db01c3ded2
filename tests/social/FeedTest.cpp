/*
 * Sends notifications to the game of a clan member and checks what the feed keeps and what changes
 * in the profile. The helpers build notifications with the payload a case needs, `Live` and
 * `History` deliver them, and `Kept` and `Transcript` read the store afterwards. Limits and the
 * player's own troops are set before `Start`. Chat lines are sorted by when their notification was
 * created and not by how they were delivered, so the order of the helper calls in a test matters.
 */
#include "social/chat/ChatCommands.h"
#include "social/chat/ChatItems.h"
#include "social/donations/DonationCommands.h"
#include "social/donations/FeedTroopRequestItem.h"
#include "social/feed/ClanStatusItems.h"
#include "social/feed/GetFeedsCommand.h"
#include "tests/support/ClanFixture.h"

namespace bramble {
namespace {

class Feed : public ClanFixture {
public:
    Feed() { BeMember(ClanRoleTO::None); }

    NotificationTO Chat(const std::string& sender, const std::string& text) {
        NotificationTO line = Notification(NotificationType::ClanChat);
        line.chat.Ensure().senderClide = sender;
        // Chat text travels as Base64. A test that needs unreadable text overwrites the field
        // afterwards.
        line.chat->message = StringUtils::ToBase64(text);
        return line;
    }
    NotificationTO GlobalChat() {
        NotificationTO line = Notification(NotificationType::GlobalChat);
        line.globalChat.Ensure().senderClide = "stranger";
        return line;
    }
    NotificationTO Request(const std::string& requester, int cap) {
        NotificationTO request = Notification(NotificationType::TroopRequest);
        request.troopRequest.Ensure().requesterClide = requester;
        request.troopRequest->cap = cap;
        return request;
    }
    NotificationTO Donations(const std::string& requester, const std::vector<std::string>& troops) {
        NotificationTO update = Notification(NotificationType::TroopDonation);
        // The payload is created inside the loop, so an empty list leaves the notification without
        // one.
        for (const std::string& troop : troops) {
            TroopDonationTO& donation = update.troopDonation.Ensure().troopDonations.emplace_back();
            donation.requesterClide = requester;
            donation.donatorClide = "elder";
            donation.troopRefID = troop;
        }
        return update;
    }

    // Returns the items that are an `Item`, in feed order. The shared pointers keep an item usable
    // even if the feed lets go of it.
    template <class Item>
    static std::vector<std::shared_ptr<Item>> Kept() {
        std::vector<std::shared_ptr<Item>> found;
        for (const FeedItemPtr& item : feeds().FeedItems) {
            if (auto match = std::dynamic_pointer_cast<Item>(item)) found.push_back(match);
        }
        return found;
    }
    /// The messages of the day in the store once the clan's settings carry this one.
    std::string SetMessage(const std::string& text) {
        NotificationTO update = Notification(NotificationType::ClanSettingsUpdated);
        update.clanSettingsUpdated.Ensure().clanSettings.Ensure().clanMotD = StringUtils::ToBase64(text);
        Live({update});
        std::string shown;
        // Joined without a separator, so an old message left behind would show, as in "Rest.Up!".
        for (const auto& item : Kept<FeedClanSettingsUpdated>()) shown += item->Message;
        return shown;
    }
    static std::string Transcript() {
        std::string text;
        // A semicolon closes each line, so an empty one still shows: "one;;two;" is three lines.
        for (const auto& line : Kept<FeedChatMessageItem>()) text += line->Message + ";";
        return text;
    }
};

TEST_F(Feed, ABatchIsKeptInOrderAndOnceWhateverIsBrokenInIt) {
    Start();
    const NotificationTO first = Chat("elder", "one");
    NotificationTO garbled = Chat("pup", "");
    garbled.chat->message = "%%%";
    const NotificationTO last = Chat("pup", "two");
    // Created as "one", garbled, "two" but delivered with "two" in front: the transcript follows
    // creation. The garbled text becomes an empty line, the chat without a payload gives none, and
    // repeats are dropped, whether in the same batch or a later one.
    Live({last, Notification(NotificationType::ClanChat), garbled, first, last,
          Notification(NotificationType::XpReward)});
    Live({first});
    EXPECT_EQ(Transcript(), "one;;two;");
    EXPECT_TRUE(log->Has("Failed to create notification for type XpReward"));
}

TEST_F(Feed, NoKindOfNotificationNeedsItsPayload) {
    Start();
    // Sends one notification of each kind with no payload filled in. The clan check at the end
    // shows that an empty membership change does not remove the player.
    for (const auto& entry : EnumTable(NotificationType{})) Live({Notification(entry.value)});
    while (feeds().HasQueuedCanvasDialog()) feeds().PopQueuedCanvasDialog();
    // Only the three retired kinds have no class.
    EXPECT_EQ(std::ranges::count_if(log->Texts(), [](auto& text) { return text.starts_with("Failed to create"); }), 3);
    EXPECT_EQ(profile().GetClanId(), "moles");
}

TEST_F(Feed, ThePlayersOwnLineShowsOnce) {
    Start();
    // The player's line comes in twice, through the command and as a notification, and is shown
    // once. The muted line is not shown.
    SendChatCommand("hello").execute();
    NotificationTO silenced = Chat("pup", "rude");
    silenced.chat->muted = true;
    Live({Chat("player", "hello"), silenced});
    EXPECT_EQ(Transcript(), "hello;");
    EXPECT_FALSE(feeds().FeedItems.at(0)->CountsTowardsRooster());
}

TEST_F(Feed, APageReplacesItsStretchButSparesGlobalChatAndRewards) {
    Start();
    NotificationTO reward = Notification(NotificationType::BuildingReward);
    reward.buildingRewardNotificationTO.Ensure().buildingRefId = "BLD_flowers_1";
    Live({Chat("pup", "stale"), GlobalChat(), reward});
    const auto fetch = [&] {
        std::make_shared<GetFeedsCommand>()->Send();
        RunFrames(3);
        return Transcript();
    };
    EXPECT_EQ(fetch(), "stale;") << "an answer without a page changes nothing";

    server.On(ReqRepType::GetNotifications, [&](auto&, BaseResp& answer) {
        answer.respGetNotifications.Ensure().historicNotifications = Batch({Chat("pup", "fresh"), GlobalChat()});
    });
    EXPECT_EQ(fetch(), "fresh;");
    server.Refuse(ReqRepType::GetNotifications);
    // A refusal differs from an answer without a page: it empties the clan chat, where the first
    // fetch left "stale;" in place.
    EXPECT_EQ(fetch(), "");
    // One global line came live and another within the page, and a single one is held at the end.
    // The reward outlasts all three fetches.
    EXPECT_EQ(Kept<FeedGlobalChatMessageItem>().size(), 1u);
    EXPECT_EQ(profile().unclaimedRewards.size(), 1u);
}

TEST_F(Feed, AKickCountsOnlyForThePresentClan) {
    Start();
    const auto kickFrom = [&](const char* clanId) {
        NotificationTO kick = Notification(NotificationType::QueuedMembershipChange);
        kick.membershipChange.Ensure().clide = "player";
        kick.membershipChange->clanId = clanId;
        kick.membershipChange->status = MembershipStatus::Kicked;
        History({kick});
    };
    // The player belongs to "moles", so a kick from "voles" leaves the membership as it is.
    kickFrom("voles");
    EXPECT_TRUE(profile().GetClan());
    kickFrom("moles");
    EXPECT_FALSE(profile().GetClan());
    EXPECT_EQ(audits.size(), 2u);
}

TEST_F(Feed, ThereIsAtMostOneMessageOfTheDay) {
    Start();
    // Nothing is shown here, while in the next test, where the clan's settings are cleared first,
    // the same text does appear.
    EXPECT_EQ(SetMessage("Dig on."), "");
    // The emoji is dropped from the shown text. Each later message takes the place of the one
    // before, and an empty one removes it.
    EXPECT_EQ(SetMessage("Rest.\U0001F634"), "Rest.");
    EXPECT_EQ(SetMessage("Up!"), "Up!");
    EXPECT_EQ(SetMessage(""), "");
}

TEST_F(Feed, AClanWithoutSettingsTakesTheFirstMessageItIsSent) {
    Start();
    profile().GetClan()->ClanSettings.reset();
    EXPECT_EQ(SetMessage("Dig on."), "Dig on.");
    // The notification brings the settings into being, and they hold the decoded text, not the
    // Base64 that was sent.
    EXPECT_EQ(profile().GetClan()->ClanSettings->clanMotD, "Dig on.");
}

TEST_F(Feed, OnlyTheNewestDialogsWait) {
    content.Settings().maxNotifications = 3;
    Start();
    // Five level-ups, from 3 to 7, meet a limit of three dialogs. The clan still ends at level 7,
    // so a dropped dialog does not cost its level. The check counts the dialogs without looking at
    // which levels they show.
    for (int level = 3; level < 8; ++level) {
        NotificationTO levelUp = Notification(NotificationType::ClanLevelUp);
        levelUp.clanLevelUp.Ensure().level = level;
        Live({levelUp});
    }
    while (feeds().HasQueuedCanvasDialog()) feeds().PopQueuedCanvasDialog();
    EXPECT_EQ(screen.dialogs.size(), 3u);
    EXPECT_EQ(clan().Level, 7);
}

TEST_F(Feed, DonatingStopsAtTheLimitOfTheDonorAndWithANewerRequest) {
    content.Settings().maxTroopDonation = 2;
    TroopTO& owned = state.troops.emplace_back();
    owned.type = "swordsman";
    owned.level = 1;
    owned.count = 5;
    Start();
    Live({Request("pup", 10)});
    const auto request = Kept<FeedTroopRequestItem>().at(0);
    // Two of the five swordsmen are given, which reaches `maxTroopDonation`, so the player is
    // refused afterwards although troops are left.
    for (int i = 0; i < 2; ++i)
        DonateTroopCommand(request, *config().getTroopTemplate("TRP_swordsman_1"), nullptr).execute();
    EXPECT_EQ(clan().FindMember("player")->troopsDonated, 102);
    EXPECT_FALSE(request->CanAddUnitSize(1, "player"));
    // The requester cannot give to their own request.
    EXPECT_FALSE(request->CanAddUnitSize(1, "pup"));

    // The cap is inclusive: a unit that fills the 10 exactly fits, and one space more does not.
    const int room = 10 - request->TotalDonationsSize();
    EXPECT_TRUE(request->CanAddUnitSize(room, "elder"));
    EXPECT_FALSE(request->CanAddUnitSize(room + 1, "elder"));
    // A newer request by the same player closes the older one, which `request` still points to.
    Live({Request("pup", 10)});
    EXPECT_FALSE(request->CanAddUnitSize(1, "elder"));
}

TEST_F(Feed, DonationsToThePlayerReplaceThoseHeld) {
    // Four spaces for an archer make the totals readable: 4 means one archer, 8 would mean two.
    content.Troop("TRP_archer_1").spaceUsed = 4;
    AddBuilding(state, "BLD_guildhall_1", {5, 5});
    Start();
    Live({Request("player", 10), Donations("player", {"TRP_swordsman_1"})});
    const auto request = Kept<FeedTroopRequestItem>().at(0);
    // Rules out that the first donation already comes to 4, which would hide a missing
    // replacement.
    EXPECT_NE(request->TotalDonationsSize(), 4);

    // The live archer replaces the swordsman instead of adding to it. The two archers from
    // `History` change nothing, or the total would be 8.
    Live({Donations("player", {"TRP_archer_1"})});
    History({Donations("player", {"TRP_archer_1", "TRP_archer_1"})});
    EXPECT_EQ(request->TotalDonationsSize(), 4);
    ASSERT_EQ(profile().GetDonatedTroops().size(), 1u);
    EXPECT_EQ(profile().GetDonatedTroops()[0].troopID, "TRP_archer_1");
}

}  // namespace

}  // namespace bramble
