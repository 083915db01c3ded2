/*
 * Turns what the player says, asks for and gives into notifications, and keeps those of the clan
 * in a stored history that the client gets at sync or on request. Clan lines and troop requests
 * are both remembered and sent, while global chat is only sent. A request for troops also stores a
 * timetable of gifts; before notifications go out, those that have come due move into the request
 * in the history, and the client is told. Opening a feed wipes both the history and the timetable,
 * so that nothing passes from one clan to the next.
 */
#include <span>

#include "foundation/Containers.h"
#include "foundation/StringUtils.h"
#include "sandbox/Answers.h"
#include "sandbox/answers/Clans.h"

// Chat is echoed and answered, a request for troops is filled over some seconds, and there is one story in the news.
namespace bramble::sandbox {
namespace {

constexpr char kHistory[] = "clans/feed";
constexpr std::size_t kItemsInHistory = 50;
constexpr int kMatesRequestSize = 10;
constexpr char kGiftTroop[] = "TRP_swordsman_1";
constexpr char kGiftsToCome[] = "clans/gifts";
constexpr std::int64_t kFirstGiftMillis = 2'000;
constexpr std::int64_t kGiftsSpreadMillis = 8'000;
// A new version makes the client fetch the story again in place of the one that it keeps.
constexpr int kNewsVersion = 4;

constexpr const char* kReplies[] = {"Well said!", "Hear, hear.", "Has anybody seen my thimble?",
                                    "Ask for troops before your next raid. We have plenty."};

// Gives a copy, empty when nothing is stored, so whoever changes it has to store it back.
NotificationsTO History(Realm& realm) { return realm.Load<NotificationsTO>(kHistory).value_or(NotificationsTO()); }

void Remember(Realm& realm, const NotificationTO& notification) {
    NotificationsTO history = History(realm);
    history.notifications.push_back(notification);
    // One item comes in at a time, so dropping one is enough to hold the limit: the 51st pushes
    // out the oldest. A troop request can be pushed out as well, and gifts still to come then find
    // nothing to join.
    if (history.notifications.size() > kItemsInHistory) history.notifications.erase(history.notifications.begin());
    realm.Store(kHistory, history);
}

// The player is a member too and is taken out, or they would answer their own chat and fill their
// own requests. Without a clan the list is empty, which callers must check before they take a
// remainder by its size.
std::vector<ClanMemberTO> ClanMates(Realm& realm) {
    std::vector<ClanMemberTO> mates = PlayersClan(realm).value_or(ClanTO()).members;
    std::erase_if(mates, [&](const ClanMemberTO& member) { return member.clide == realm.player.profile->clide; });
    return mates;
}

// Goes round the replies in order: with four of them, a count of 5 leaves 1 and picks the second.
// The text is encoded because chat messages travel as Base64.
std::string NextReply(Realm& realm) {
    return StringUtils::ToBase64(kReplies[realm.Count("replies") % std::size(kReplies)]);
}

// Takes the message already encoded. The player's words are passed on just as the client sent
// them, and only lines written here go through ToBase64 first.
NotificationTO ClanLine(Realm& realm, const std::string& clide, const std::string& name, const std::string& encoded) {
    NotificationTO line = NewNotification(realm, NotificationType::ClanChat);
    ChatTO& chat = line.chat.Ensure();
    chat.timestamp = line.timestamp;
    chat.senderClide = clide;
    chat.senderName = name;
    chat.message = encoded;
    return line;
}

NotificationTO GlobalLine(Realm& realm, const ProfileTO& sender, const std::string& encoded) {
    NotificationTO line = NewNotification(realm, NotificationType::GlobalChat);
    GlobalChatTO& chat = line.globalChat.Ensure();
    chat.id = line.sequencedTimestamp;
    chat.timestamp = line.timestamp;
    chat.senderClide = sender.clide;
    chat.senderName = sender.username;
    chat.senderLevel = sender.level;
    chat.message = encoded;
    // The sender's clan is found through the members' lists rather than read from the profile. A
    // sender in no clan leaves the clan's fields unset.
    for (const ClanTO& clan : AllClans(realm)) {
        if (!FindIf(clan.members, [&](const ClanMemberTO& member) { return member.clide == sender.clide; })) continue;
        chat.clanId = clan.id;
        chat.clanName = clan.name;
        chat.flagSetting = clan.clanSettings.OrDefault().flagSetting;
    }
    return line;
}

// The cap is housing space and not a number of troops; FillTroopRequest divides it by the space
// that one troop takes.
NotificationTO TroopRequest(Realm& realm, const std::string& clide, const std::string& name, int size) {
    NotificationTO news = NewNotification(realm, NotificationType::TroopRequest);
    TroopRequestTO& request = news.troopRequest.Ensure();
    request.timestamp = news.timestamp;
    request.requesterClide = clide;
    request.requesterName = name;
    request.cap = size;
    return news;
}

void EchoClanChat(Realm& realm, const BaseAuditChange& change) {
    const ProfileTO& player = *realm.player.profile;
    // The player's line is posted before the reply is made, so that the reply is stamped later and
    // stands below it in the feed.
    PostToClanFeed(realm, ClanLine(realm, player.clide, player.username, change.sendChat->message));
    const std::vector<ClanMemberTO> mates = ClanMates(realm);
    if (mates.empty()) return;
    // Global chat draws on the same counter for its speakers, so lines there move the turn on here
    // as well.
    const ClanMemberTO& mate = mates[realm.Count("speakers") % mates.size()];
    PostToClanFeed(realm, ClanLine(realm, mate.clide, mate.name, NextReply(realm)));
}

// Goes out through Notify alone: global lines do not belong in the clan's history, where they
// would take up room and come back at each sync. Without rivals the player's line is echoed and
// nobody answers.
void EchoGlobalChat(Realm& realm, const BaseAuditChange& change) {
    realm.Notify(GlobalLine(realm, *realm.player.profile, change.sendGlobalChat->message));
    if (realm.rivals.empty()) return;
    const ProfileTO& rival = *realm.rivals[realm.Count("speakers") % realm.rivals.size()].profile;
    realm.Notify(GlobalLine(realm, rival, NextReply(realm)));
}

// Takes the largest capacity and does not add them up: buildings of 10 and 15 give 15. A placed
// building that the content does not know is passed over, and with none that houses gifts the
// result is 0, so that no gifts follow.
int DonatedTroopCapacity(const Realm& realm) {
    int capacity = 0;
    for (const BuildingTO& placed : realm.player.world->buildings) {
        const auto* building =
            FindIf(realm.content.buildings, [&](const auto& each) { return each.entityTo->id == placed.refID; });
        if (building) capacity = std::max(capacity, building->donatedTroopCapacity);
    }
    return capacity;
}

// The player's request goes up in the clan's chat, and the clan mates take turns to give the plainest troop, a gift at
// a time, until it is full: the first a moment after the request, the last some seconds later.
void FillTroopRequest(Realm& realm, const BaseAuditChange&) {
    const ProfileTO& player = *realm.player.profile;
    const NotificationTO request = TroopRequest(realm, player.clide, player.username, DonatedTroopCapacity(realm));
    PostToClanFeed(realm, request);

    TroopRequestTO gifts;
    const std::vector<ClanMemberTO> mates = ClanMates(realm);
    const auto* troop = FindIf(realm.content.troops, [](const auto& each) { return each.entityTo->id == kGiftTroop; });
    // Only whole troops are given: a cap of 25 and a troop that takes 2 make 12 gifts and leave 1
    // space empty. The lower bound of 1 keeps a troop without a size from dividing by zero.
    // Without the troop or any mates the count is 0.
    const int count = troop && !mates.empty() ? request.troopRequest->cap / std::max(1, troop->spaceUsed) : 0;
    for (int gift = 0; gift < count; ++gift) {
        TroopDonationTO& donation = gifts.donations.emplace_back();
        donation.requesterClide = player.clide;
        // Spreads the gifts evenly from 2 to 10 seconds after the request: five of them come at 2,
        // 4, 6, 8 and 10 seconds. Multiplying before dividing keeps the whole-number steps even. A
        // single gift would divide by 0, hence the lower bound, and comes at 2 seconds.
        donation.timestamp = request.timestamp + kFirstGiftMillis + kGiftsSpreadMillis * gift / std::max(1, count - 1);
        donation.donatorClide = mates[gift % mates.size()].clide;
        donation.donatorName = mates[gift % mates.size()].name;
        donation.troopRefID = kGiftTroop;
    }
    // A newer request takes the place of one still filling, as the client's feed does.
    realm.Store(kGiftsToCome, gifts);
}

// Each mate counts the troops that they have given, as the clan's members list shows them.
void CountGifts(ClanTO& clan, std::span<const TroopDonationTO> given) {
    for (const TroopDonationTO& donation : given) {
        const auto isGiver = [&](const ClanMemberTO& member) { return member.clide == donation.donatorClide; };
        // Changes the caller's copy of the clan, which the caller has to store. A giver who is no
        // longer a member is passed over.
        if (ClanMemberTO* giver = FindIf(clan.members, isGiver)) ++giver->troopsDonated;
    }
}

// The gifts whose time has come join the request in the history, and the player hears of all given so far.
void GiveDueGifts(Realm& realm) {
    std::optional<TroopRequestTO> gifts = realm.Load<TroopRequestTO>(kGiftsToCome);
    if (!gifts || gifts->donations.empty()) return;
    std::optional<ClanTO> clan = PlayersClan(realm);
    // A player who has left their clan gets no more from it, so the waiting gifts are dropped.
    if (!clan) return realm.Erase(kGiftsToCome);
    const std::int64_t now = realm.Now();
    // Moves the due gifts to the front and keeps their order. What it returns is the rest, those
    // not yet due, so due.begin() is where the due ones end. With gifts at 2, 4 and 6 seconds and
    // a call at 5, it points at the third.
    const auto due = std::ranges::stable_partition(
        gifts->donations, [now](const TroopDonationTO& donation) { return donation.timestamp <= now; });
    if (due.begin() == gifts->donations.begin()) return;

    const std::string& requester = gifts->donations.front().requesterClide;
    NotificationsTO history = History(realm);
    // The loop runs to the end so that the latest request wins: the player may have older ones in
    // the history, and these gifts were meant for the newest. The pointer leads into the local
    // history, which must not grow while it is in use.
    NotificationTO* request = nullptr;
    for (NotificationTO& item : history.notifications) {
        if (item.troopRequest && item.troopRequest->requesterClide == requester) request = &item;
    }
    if (request) {
        std::vector<TroopDonationTO>& given = request->troopRequest->donations;
        given.insert(given.end(), gifts->donations.begin(), due.begin());
        // Stored as well as sent, so that a client that syncs later sees the request with its
        // gifts.
        realm.Store(kHistory, history);

        NotificationTO update = NewNotification(realm, NotificationType::TroopDonation);
        // An update counts only for a request that is older.
        update.timestamp = std::max(update.timestamp, request->timestamp + 1);
        update.troopDonation.Ensure().troopDonations = given;
        realm.Notify(update);
        // Only the gifts that came due now are counted. The request's full list also holds those
        // of earlier calls, which would then be counted again each time.
        CountGifts(*clan, {gifts->donations.begin(), due.begin()});
        StoreClan(realm, *clan);
    }
    // The due gifts go even when the request was no longer in the history, or they would come up
    // again at every call. A list that ends up empty is stored as such, and the check at the top
    // passes over it.
    gifts->donations.erase(gifts->donations.begin(), due.begin());
    realm.Store(kGiftsToCome, *gifts);
}

// The request in the history keeps what the player gave, so a later login does not offer the same room again.
template <class Gift>
void RecordGift(Realm& realm, const Gift& gift) {
    // The gift's type is left open, since the request and the audited change are different types
    // that both name the requester, the troop and its variation.
    NotificationsTO history = History(realm);
    for (NotificationTO& item : history.notifications) {
        if (!item.troopRequest || item.troopRequest->requesterClide != gift.requesterClide) continue;
        TroopDonationTO& donation = item.troopRequest->donations.emplace_back();
        donation.requesterClide = gift.requesterClide;
        donation.timestamp = realm.Now();
        donation.donatorClide = realm.player.profile->clide;
        donation.donatorName = realm.player.profile->username;
        donation.troopRefID = gift.troopRefID;
        donation.variationRefId = gift.variationRefId;
    }
    realm.Store(kHistory, history);
}

// The gift is accepted in any case. When no request of that requester is in the history,
// RecordGift leaves it as it was.
void AcceptGift(Realm& realm, const BaseReq& request, BaseResp& response) {
    RecordGift(realm, *request.reqDonateTroop);
    response.respDonateTroop.Ensure().acceptStatus = TroopDonationStatus::RequestAccepted;
}

// One page holds it all, so a request for an earlier one is answered with nothing.
void GetHistory(Realm& realm, const BaseReq& request, BaseResp& response) {
    RespGetNotifications& page = response.respGetNotifications.Ensure();
    page.startTime = request.reqGetNotifications->endTime;
    // An end time of 0 asks for the newest items and gets the whole history. A player without a
    // clan gets an empty page.
    if (page.startTime == 0 && PlayersClan(realm)) page.historicNotifications = History(realm);
}

// The history is a copy, so moving its items out leaves the stored one whole. The box in the sync
// is made only for the first item, and stays as it was when there is none.
void SyncHistory(Realm& realm, RespSyncProfile& sync) {
    if (!PlayersClan(realm)) return;
    for (NotificationTO& item : History(realm).notifications)
        sync.historicNotifications.Ensure().notifications.push_back(std::move(item));
}

// The story's button opens the shop at the building that it speaks of.
constexpr char kStoryBuilding[] = "BLD_guildhall_1";

// Adds the story in one language. The button's action is the same for each of them, so a
// translation brings only its texts.
void AddStoryItem(NewsFeedStoryTO& story, std::string language, std::string header, std::string thumbnail,
                  std::string body, std::string button) {
    NewsFeedStoryItemTO& item = story.items.emplace_back();
    item.languageCode = std::move(language);
    item.headerText = std::move(header);
    item.thumbnailText = std::move(thumbnail);
    item.bodyText = std::move(body);
    item.callToActionButtonText = std::move(button);
    item.callToActionMacro.emplace_back().macroArguments = {"openbuildinginshop", kStoryBuilding};
}

NewsFeedTO News() {
    NewsFeedTO feed;
    // Written into the feed itself, and the same constant that GetNews compares with, so the two
    // cannot drift apart when the story changes.
    feed.version = kNewsVersion;
    NewsFeedStoryTO& story = feed.stories.emplace_back();
    story.id = "story-fellowship";
    story.storyRef = "fellowship";
    story.status = NewsFeedStoryStatus::Live;
    story.templateId = "LargeImageSmallTextWithCTA";
    AddStoryItem(story, "en", "Better together", "Join a clan",
                 "The stoats are stirring, and no village should face them alone. Build the Clan Gate to join a clan: "
                 "your clan mates will send you troops, and every level that the clan gains brings a perk for all.",
                 "To the shop");
    AddStoryItem(story, "fr", "Plus forts ensemble", "Rejoindre un clan",
                 "Les hermines s'agitent, et aucun village ne devrait les affronter seul. Construisez la Porte du clan "
                 "pour rejoindre un clan\u00a0: vos compagnons vous enverront des troupes, et chaque niveau gagné par "
                 "le clan apporte un atout à tous.",
                 "À la boutique");
    return feed;
}

void GetNews(Realm&, const BaseReq& request, BaseResp& response) {
    RespGetNewsFeed& answer = response.respGetNewsFeed.Ensure();
    // Any difference counts, not just an older version: a client at 3 or at 5 gets the story, and
    // one at 4 only hears that there is nothing new. The feed is built and encoded only when it is
    // sent.
    answer.newNewsFeedExists = request.reqGetNewsFeed->currentVersion != kNewsVersion;
    if (answer.newNewsFeedExists) answer.newsFeed = Encode(News());
}

}  // namespace

// The stamp comes before the caller fills in the contents, because chat lines and troop requests
// copy the notification's time into their own.
NotificationTO NewNotification(Realm& realm, NotificationType type) {
    NotificationTO notification;
    notification.notificationType = type;
    realm.Stamp(notification);
    return notification;
}

// The same notification is stored and sent, so its time and identity agree between the live feed
// and the history.
void PostToClanFeed(Realm& realm, const NotificationTO& notification) {
    Remember(realm, notification);
    realm.Notify(notification);
}

// Both items are remembered without being sent, and reach the client with the history. The first
// member speaks the welcome and the last asks for troops, so in a clan of one they are the same.
// The request is made first and so is the older of the two.
void OpenClanFeed(Realm& realm, const ClanTO& clan) {
    realm.Erase(kHistory);
    realm.Erase(kGiftsToCome);
    if (clan.members.empty()) return;
    const ClanMemberTO& host = clan.members.front();
    const ClanMemberTO& needy = clan.members.back();
    Remember(realm, TroopRequest(realm, needy.clide, needy.name, kMatesRequestSize));
    Remember(realm, ClanLine(realm, host.clide, host.name,
                             StringUtils::ToBase64("Welcome! Wipe your paws and pull up a toadstool.")));
}

void AddFeedAnswers(Answers& answers) {
    answers.OnSync(&SyncHistory);
    answers.On(ReqRepType::GetNotifications, &GetHistory);
    answers.On(ReqRepType::DonateTroop, &AcceptGift);
    answers.On(ReqRepType::GetNewsFeed, &GetNews);
    answers.OnAudit(AuditChangeType::SendChatType, &EchoClanChat);
    answers.OnAudit(AuditChangeType::SendGlobalChatType, &EchoGlobalChat);
    answers.OnAudit(AuditChangeType::RequestTroops, &FillTroopRequest);
    // Gifts have no timer of their own. They are checked each time that notifications are about to
    // go out, so one that has come due waits until then.
    answers.BeforeNotifying(&GiveDueGifts);
    // The wrapper takes the gift out of the audited change and hands it to the code that also
    // serves the DonateTroop request; there is no response to fill here.
    answers.OnAudit(AuditChangeType::DonateTroopType,
                    [](Realm& realm, const BaseAuditChange& change) { RecordGift(realm, *change.donateTroop); });
}

}  // namespace bramble::sandbox
