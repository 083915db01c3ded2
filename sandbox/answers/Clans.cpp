/*
 * Keeps clans as records in the realm and answers the client's clan requests and audit changes
 * from them. An authored clan is built from its table until something stores it, and from then on
 * the stored copy is used. AllClans gathers the clans and refreshes the player's line, the
 * trophies and the war points; FindClan and PlayersClan read through it. They hand out copies, so
 * an edit lasts only once StoreClan has been called. A player who changes clans must go through
 * Leave before the new clan is read and Admit adds them.
 */
#include "sandbox/answers/Clans.h"

#include "foundation/Containers.h"
#include "foundation/StringUtils.h"
#include "sandbox/Answers.h"

// The rivals make up a few clans, which take the player in whenever asked. Who belongs where is kept here, and the
// sync writes it over whatever the saved state says.
namespace bramble::sandbox {
namespace {

// The one record of where the player belongs; it is absent while they are in no clan.
constexpr char kMembership[] = "clans/membership";
// Founding again reuses this id, so a new clan overwrites the record of the one founded before.
constexpr char kFoundedClanId[] = "clan-founded";
constexpr std::int64_t kMillisPerMinute = 60'000;

struct AuthoredClan {
    const char* id;
    const char* name;
    int level;
    /// What its earlier conquests brought it on the conquest board.
    int conquestPoints;
    ClanTypeTO type;
    /// Shape, its colour, emblem, its colour.
    std::array<const char*, 4> flag;
    const char* description;
    const char* messageOfTheDay;
    const char* recruitment;
    /// The leader, then an elder, then the rest.
    std::vector<std::string> members;
};

const AuthoredClan kAuthoredClans[] = {
    {"clan-acorn",
     "Acorn Alliance",
     3,
     36,
     ClanTypeTO::OpenClan,
     {"FlagBasic01", "green", "EmblemAcorn", "gold"},
     "From little acorns! A friendly burrow for new villages. Ask for troops whenever you like.",
     "Tea is at four. Raids are at five.",
     "New paws welcome!",
     {"rival-bertram", "rival-hazel", "rival-tansy", "rival-pip"}},
    {"clan-river",
     "Riverbank Rovers",
     5,
     148,
     ClanTypeTO::ApprovalOnlyClan,
     {"FlagBasic02", "blue", "EmblemPaw", "white"},
     "We raid by day and mess about in boats by night. Give as many troops as you take.",
     "Whoever borrowed the big oar, bring it back.",
     "",
     {"rival-oswin", "rival-nettle", "rival-mungo"}},
    {"clan-thorn",
     "Order of the Thorn",
     8,
     275,
     ClanTypeTO::ApprovalOnlyClan,
     {"FlagBasic03", "indigo", "EmblemSword", "salmon"},
     "The oldest fellowship in the hedge. Ask to join, and bring your sharpest troops.",
     "Sharpen everything.",
     "",
     {"rival-thorne", "rival-marigold"}},
};

}  // namespace

// A clan that is not in the table, such as a founded one, has 0.
int EarlierConquestPoints(const std::string& clanId) {
    const auto* authored = FindIf(kAuthoredClans, [&](const AuthoredClan& clan) { return clan.id == clanId; });
    return authored ? authored->conquestPoints : 0;
}

// A level 3 clan opens an ordinary war with 135 points and a conquest with none. ShareWarPoints
// takes this off again to find what the player has added.
int OpeningWarPoints(int clanLevel, bool conquest) { return conquest ? 0 : 45 * clanLevel; }

namespace {

// "clan-acorn" is kept as "clans/clan-acorn". The membership record shares the prefix, so no clan
// may have the id "membership".
std::string RecordName(const std::string& clanId) { return "clans/" + clanId; }

// Donations, last activity and war points are left unset here; Build and BringUpToDate fill them
// in.
ClanMemberTO MemberOf(const ProfileTO& profile, ClanRoleTO role) {
    ClanMemberTO member;
    member.clide = profile.clide;
    member.name = profile.username;
    member.trophies = profile.trophy;
    member.level = profile.level;
    member.role = role;
    return member;
}

ClanTO Build(Realm& realm, const AuthoredClan& authored) {
    ClanTO clan;
    clan.id = authored.id;
    clan.name = authored.name;
    clan.level = authored.level;
    // The history follows from the level: level 3 gives 120 xp and 9 wars, of which 5 were won,
    // with a streak of 1 and a best of 3. The clan's trophies are not set here, as BringUpToDate
    // sums them.
    clan.xp = 40 * authored.level;
    clan.warsFought = 3 * authored.level;
    clan.warsWon = 2 * authored.level - 1;
    clan.warStreak = authored.level / 2;
    clan.warBestStreak = authored.level;

    ClanSettingsTO& settings = clan.clanSettings.Ensure();
    settings.clanType = authored.type;
    settings.clanDescription = StringUtils::ToBase64(authored.description);
    settings.clanMotD = StringUtils::ToBase64(authored.messageOfTheDay);
    ClanFlagSettingTO& flag = settings.flagSetting.Ensure();
    flag.flag = authored.flag[0];
    flag.flagColor = authored.flag[1];
    flag.flagIcon = authored.flag[2];
    flag.flagIconColor = authored.flag[3];
    if (*authored.recruitment) clan.clanRecruitment.Ensure().message = StringUtils::ToBase64(authored.recruitment);

    for (const std::string& clide : authored.members) {
        const PlayerStateTO* rival = realm.FindPlayer(clide);
        if (!rival) continue;
        // Rank counts the members added so far, not the place in the table. If a listed rival does
        // not exist, the next one found moves up, so the first member added is the leader.
        const auto rank = std::ssize(clan.members);
        const ClanRoleTO role = rank == 0 ? ClanRoleTO::Leader : rank == 1 ? ClanRoleTO::Elder : ClanRoleTO::None;
        ClanMemberTO& member = clan.members.emplace_back(MemberOf(*rival->profile, role));
        member.troopsDonated = 7 * member.level;
        // The leader was active just now, the elder 3 minutes ago, the third member 6 minutes ago,
        // and so on.
        member.lastActiveTime = realm.Now() - 3 * rank * kMillisPerMinute;
    }
    return clan;
}

// A clan's war points are its members': the player's are what their battles have added since the war began, and the
// rest fall to the others by their levels, the remainder to the first. Alone, the player has them all.
void ShareWarPoints(const Realm& realm, ClanTO& clan) {
    // Cleared before the early returns, because a stored clan may still carry the shares of a war
    // that is over.
    for (ClanMemberTO& member : clan.members) member.pointsContributed = 0;
    const auto& war = realm.player.clanWar;
    const ClanWarRivalTO* rival =
        war ? FindIf(war->rivals, [&](const ClanWarRivalTO& each) { return each.clanId == clan.id; }) : nullptr;
    // A clan that takes no part in the player's current war keeps its zeros.
    if (!rival) return;
    const std::string& clide = realm.player.profile->clide;
    ClanMemberTO* player = FindIf(clan.members, [&](const ClanMemberTO& member) { return member.clide == clide; });
    std::vector<ClanMemberTO*> others;
    int levels = 0;
    for (ClanMemberTO& member : clan.members) {
        if (&member == player) continue;
        others.push_back(&member);
        levels += member.level;
    }
    // A level 3 clan that opened a war at 135 and now stands at 165 gives the player 30. In a
    // conquest the opening is 0, so all the clan's points are the player's and the others share
    // nothing.
    if (player)
        player->pointsContributed =
            levels > 0 ? rival->warPoints - OpeningWarPoints(rival->level, war->isTerritoryWar) : rival->warPoints;
    // Without other members, or with none above level 0, there is nothing to divide by, and the
    // player already has all the points.
    if (levels == 0) return;
    // In a clan without the player, such as the enemy's, the whole score is shared among its
    // members.
    const int pool = rival->warPoints - (player ? player->pointsContributed : 0);
    int shared = 0;
    // Multiplying comes before dividing, or whole-number division would lose the share. A pool of
    // 135 among levels 5, 4 and 1 gives 67, 54 and 13, which makes 134; the first member then
    // takes the missing 1, so the shares add up to the pool.
    for (ClanMemberTO* member : others) shared += member->pointsContributed = pool * member->level / levels;
    others.front()->pointsContributed += pool - shared;
}

// The player's line follows the saved profile, and the clan's honour is that of its members.
void BringUpToDate(Realm& realm, ClanTO& clan) {
    const ProfileTO& player = *realm.player.profile;
    // Summed afresh, since a stored clan still holds its last total.
    clan.trophies = 0;
    for (ClanMemberTO& member : clan.members) {
        if (member.clide == player.clide) {
            member.name = player.username;
            member.trophies = player.trophy;
            member.level = player.level;
            member.troopsDonated = player.troopsDonated;
            member.lastActiveTime = realm.Now();
        }
        clan.trophies += member.trophies;
    }
    ShareWarPoints(realm, clan);
}

// The clan is moved out of a list made for this call, so the caller owns it and changing it
// touches no record.
std::optional<ClanTO> FindClan(Realm& realm, const std::string& id) {
    for (ClanTO& clan : AllClans(realm)) {
        if (clan.id == id) return std::move(clan);
    }
    return std::nullopt;
}

// The edit works on a refreshed copy, and the whole clan is written back. The first edit of an
// authored clan therefore turns it into a stored one. Without a clan nothing happens.
template <class Edit>
void EditPlayersClan(Realm& realm, Edit edit) {
    std::optional<ClanTO> clan = PlayersClan(realm);
    if (!clan) return;
    edit(*clan);
    StoreClan(realm, *clan);
}

// Serves both leaving and kicking, and reaches no clan but the player's own; an unknown clide
// changes nobody.
void RemoveMember(Realm& realm, const std::string& clide) {
    EditPlayersClan(realm, [&](ClanTO& clan) {
        std::erase_if(clan.members, [&](const ClanMemberTO& member) { return member.clide == clide; });
    });
}

// The order matters: RemoveMember finds the clan through the membership record, so that record
// must be erased last. For a player without a clan, both steps do nothing.
void Leave(Realm& realm) {
    RemoveMember(realm, realm.player.profile->clide);
    realm.Erase(kMembership);
}

// Adds the player's line without looking for an earlier one, so Leave must have run before the
// clan was read. The caller's clan gains the new line too, which lets Create go on to answer with
// it. The new membership replaces the one before.
MembershipTO Admit(Realm& realm, ClanTO& clan, ClanRoleTO role) {
    OpenClanFeed(realm, clan);
    clan.members.push_back(MemberOf(*realm.player.profile, role));
    StoreClan(realm, clan);

    MembershipTO membership;
    membership.membershipID = "membership-" + std::to_string(realm.Count("memberships"));
    membership.timestamp = realm.Now();
    membership.clanId = clan.id;
    membership.clanName = clan.name;
    membership.clide = realm.player.profile->clide;
    membership.status = MembershipStatus::Approved;
    realm.Store(kMembership, membership);
    return membership;
}

// Writes into the answer's copy of the player, not into the realm's, so the clan fields of the
// saved profile stay as they were.
void SyncClan(Realm& realm, RespSyncProfile& sync) {
    const std::optional<ClanTO> clan = PlayersClan(realm);
    ProfileTO& profile = *sync.playerState->profile;
    sync.playerState->clan = clan ? Box(*clan) : nullptr;
    profile.clanId = clan ? clan->id.Text() : "";
    profile.clanName = clan ? clan->name.Text() : "";
    if (!clan) return;
    // PlayersClan found a clan, which it does only through a membership record, so there is one to
    // read here.
    profile.clanJoinTime = realm.Load<MembershipTO>(kMembership)->timestamp;
    const auto* own = FindIf(clan->members, [&](const ClanMemberTO& member) { return member.clide == profile.clide; });
    profile.clanRole = own ? own->role : ClanRoleTO::None;
}

void GetClan(Realm& realm, const BaseReq& request, BaseResp& response) {
    const std::optional<ClanTO> clan = FindClan(realm, request.reqGetClan->clanId);
    if (!clan) {
        response.status = ReqRepStatus::NOT_FOUND;
        return;
    }
    RespGetClan& answer = response.respGetClan.Ensure();
    answer.clan = *clan;
    // War and conquest belong to the player's state, so they go out only with the player's own
    // clan, and any other clan is sent without them.
    if (const auto own = PlayersClan(realm); own && own->id == clan->id) {
        answer.clanwar = realm.player.clanWar;
        answer.territoryWar = realm.player.territoryWarTO;
    }
}

// Clans that the player might join: never the one they are in, nor one that they founded.
void Recommend(Realm& realm, const BaseReq&, BaseResp& response) {
    // The reference is to the list inside the answer, so erasing from it below edits what is sent.
    std::vector<ClanTO>& clans = response.respRecommendClan.Ensure().clans = AllClans(realm);
    const std::optional<MembershipTO> membership = realm.Load<MembershipTO>(kMembership);
    const std::string own = membership ? membership->clanId.Text() : "";
    std::erase_if(clans, [&](const ClanTO& clan) { return clan.id == kFoundedClanId || clan.id == own; });
}

std::string Folded(std::string name) {
    // std::tolower accepts only the values of an unsigned char or EOF, and a byte of a non-English
    // letter may be negative as a plain char, hence the cast.
    for (char& letter : name) letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    return name;
}

// Finds the wanted text anywhere in a name, in either case: "river" finds "Riverbank Rovers". An
// empty text is found in every name and so lists all the clans.
void Search(Realm& realm, const BaseReq& request, BaseResp& response) {
    const std::string wanted = Folded(request.reqSearchClan->clanname);
    std::vector<ClanTO>& clans = response.respSearchClan.Ensure().clans = AllClans(realm);
    std::erase_if(clans, [&](const ClanTO& clan) { return Folded(clan.name).find(wanted) == std::string::npos; });
}

void Create(Realm& realm, const BaseReq& request, BaseResp& response) {
    RespCreateClan& answer = response.respCreateClan.Ensure();
    const std::string name = Folded(request.reqCreateClan->name);
    answer.hasExisting =
        std::ranges::any_of(AllClans(realm), [&](const ClanTO& clan) { return Folded(clan.name) == name; });
    // Refused before Leave, so a player who picks a taken name stays in their present clan. The
    // whole name must match, so "acorn alliance" is taken but "Acorn" is not.
    if (answer.hasExisting) return;

    Leave(realm);
    ClanTO clan;
    clan.id = kFoundedClanId;
    clan.name = request.reqCreateClan->name;
    clan.level = 1;
    clan.clanSettings = request.reqCreateClan->clanSettings;
    Admit(realm, clan, ClanRoleTO::Leader);
    // This clan was not read through AllClans, so its trophies have not been summed yet, and the
    // answer shows them.
    BringUpToDate(realm, clan);
    answer.clan = clan;
}

// The approval is sent once and stays out of the history, where it would make the client join again at every fetch.
void ApproveJoin(Realm& realm, const BaseAuditChange& change) {
    // Leaving comes before the lookup. Otherwise a player who asks for the clan they are already
    // in would be read with their old line and then be given a second.
    Leave(realm);
    std::optional<ClanTO> clan = FindClan(realm, change.requestJoinClan->clanId);
    if (!clan) return;
    NotificationTO approval = NewNotification(realm, NotificationType::QueuedMembershipChange);
    approval.membershipChange = Admit(realm, *clan, ClanRoleTO::None);
    realm.Notify(approval);
}

// A text that did not change is absent from the record; one that was cleared is there, empty.
void UpdateSettings(Realm& realm, const BaseAuditChange& change) {
    const ClanSettingsChangeTO& sent = *change.updateClanSettings->clanSettings;
    EditPlayersClan(realm, [&](ClanTO& clan) {
        ClanSettingsTO& settings = clan.clanSettings.Ensure();
        // The type and the flag are replaced at every change; only the texts can be left out of
        // one.
        settings.clanType = sent.clanType;
        settings.flagSetting = sent.flagSetting;
        if (sent.clanDescription.IsSet()) settings.clanDescription = sent.clanDescription;
        if (sent.clanMotD.IsSet()) settings.clanMotD = sent.clanMotD;
        if (sent.clanWebsite.IsSet()) settings.clanWebsite = sent.clanWebsite;
    });
}

// Handing over the leadership takes a single pass: the target becomes Leader and whoever led
// before becomes Elder, so that one leader remains. Any other role touches the target alone.
void ChangeRole(Realm& realm, const BaseAuditChange& change) {
    const ChangeRoleAuditChange& sent = *change.changeRole;
    EditPlayersClan(realm, [&](ClanTO& clan) {
        for (ClanMemberTO& member : clan.members) {
            if (member.clide == sent.targetClide) {
                member.role = sent.role;
            } else if (sent.role == ClanRoleTO::Leader && member.role == ClanRoleTO::Leader) {
                member.role = ClanRoleTO::Elder;
            }
        }
    });
}

// The player's own line in their clan follows each saved state, as a server keeps it. When the player's honour has
// moved, and the clan's with it, the clan's feed says so at once; a level comes with the next fetch of the clan.
void FollowPlayer(Realm& realm, const BaseAuditChange&) {
    const std::optional<MembershipTO> membership = realm.Load<MembershipTO>(kMembership);
    // Read straight from the record, not through PlayersClan, which would already have brought the
    // player's line up to date and hidden the difference looked for below. The record exists
    // because Admit stores each clan that the player enters.
    std::optional<ClanTO> clan = membership ? realm.Load<ClanTO>(RecordName(membership->clanId)) : std::nullopt;
    if (!clan) return;
    const ProfileTO& player = *realm.player.profile;
    const ClanMemberTO* own =
        FindIf(clan->members, [&](const ClanMemberTO& member) { return member.clide == player.clide; });
    if (!own) return;
    // Must be worked out before BringUpToDate, which writes the new trophies into the very line
    // that own points to.
    const bool honourMoved = own->trophies != player.trophy;
    BringUpToDate(realm, *clan);
    StoreClan(realm, *clan);
    if (!honourMoved) return;

    NotificationTO news = NewNotification(realm, NotificationType::ClanTrophyChange);
    ClanTrophyChangeNotificationTO& change = news.clanTrophyChange.Ensure();
    change.clanId = clan->id;
    // Both figures are new totals, not differences. If the player goes from 100 to 112 and the
    // others hold 300, the clan's is 412 and the player's is 112.
    change.clanTrophy = clan->trophies;
    ClanMemberTrophyChangeTO& mine = change.memberTrophyChange.emplace_back();
    mine.clide = player.clide;
    mine.trophy = player.trophy;
    realm.Notify(news);
}

void StartRecruitment(Realm& realm, const BaseAuditChange& change) {
    ClanRecruitmentTO drive;
    drive.message = change.startRecruitment->message;
    drive.minHonour = change.startRecruitment->minHonour;
    // The setting is in minutes and the clock in milliseconds, so 60 minutes add 3,600,000.
    drive.expiryTime =
        realm.Now() + realm.content.globalSettings.OrDefault().recruitmentDurationMins * kMillisPerMinute;
    EditPlayersClan(realm, [&](ClanTO& clan) { clan.clanRecruitment = drive; });

    // The drive is kept in the clan for later fetches and also posted to the clan's feed as news.
    NotificationTO news = NewNotification(realm, NotificationType::Recruitment);
    news.recruitment.Ensure().recruitment = drive;
    PostToClanFeed(realm, news);
}

}  // namespace

std::vector<ClanTO> AllClans(Realm& realm) {
    std::vector<ClanTO> clans;
    for (const AuthoredClan& authored : kAuthoredClans) {
        // Once a clan has been stored, later changes to its entry in the table no longer show in
        // it.
        const std::optional<ClanTO> stored = realm.Load<ClanTO>(RecordName(authored.id));
        clans.push_back(stored ? *stored : Build(realm, authored));
    }
    // It goes with its last member.
    const std::optional<ClanTO> founded = realm.Load<ClanTO>(RecordName(kFoundedClanId));
    if (founded && !founded->members.empty()) clans.push_back(*founded);
    // Only the returned copies are refreshed; nothing is stored here.
    for (ClanTO& clan : clans) BringUpToDate(realm, clan);
    return clans;
}

// Empty when there is no membership, and also when the clan it names is not listed, as with a
// founded clan that has lost its last member.
std::optional<ClanTO> PlayersClan(Realm& realm) {
    const std::optional<MembershipTO> membership = realm.Load<MembershipTO>(kMembership);
    return membership ? FindClan(realm, membership->clanId) : std::nullopt;
}

void StoreClan(Realm& realm, const ClanTO& clan) { realm.Store(RecordName(clan.id), clan); }

// Moves the player into a clan with a role of the caller's choosing. The id must belong to a
// listed clan, since value() throws on an empty result, whereas ApproveJoin just returns.
void JoinClan(Realm& realm, const std::string& clanId, ClanRoleTO role) {
    Leave(realm);
    ClanTO clan = FindClan(realm, clanId).value();
    for (ClanMemberTO& member : clan.members) {
        // The present leader steps down before Admit adds the player as the new one, so the clan
        // does not end up with two.
        if (role == ClanRoleTO::Leader && member.role == ClanRoleTO::Leader) member.role = ClanRoleTO::Elder;
    }
    Admit(realm, clan, role);
}

void AddClanAnswers(Answers& answers) {
    answers.OnSync(&SyncClan);
    answers.On(ReqRepType::GetClan, &GetClan);
    answers.On(ReqRepType::RecommendClan, &Recommend);
    answers.On(ReqRepType::SearchClan, &Search);
    answers.On(ReqRepType::CreateClan, &Create);
    answers.On(ReqRepType::LeaveClan, [](Realm& realm, const BaseReq&, BaseResp&) { Leave(realm); });
    answers.OnAudit(AuditChangeType::RequestJoinClanType, &ApproveJoin);
    // FollowPlayer reads the player from the realm, not from the change, so it relies on the saved
    // state having been taken in before it runs.
    answers.OnAudit(AuditChangeType::SaveProgressType, &FollowPlayer);
    answers.OnAudit(AuditChangeType::UpdateClanSettingsType, &UpdateSettings);
    answers.OnAudit(AuditChangeType::ChangeRoleType, &ChangeRole);
    answers.OnAudit(AuditChangeType::StartRecruitmentType, &StartRecruitment);
    answers.OnAudit(AuditChangeType::KickFromnClanType, [](Realm& realm, const BaseAuditChange& change) {
        RemoveMember(realm, change.kickFronmClan->targetClide);
    });
}

}  // namespace bramble::sandbox
