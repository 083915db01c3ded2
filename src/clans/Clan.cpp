/*
 * Keeps the client's picture of a clan current from full server records, leaderboard rows, war
 * rivals, feed news and the player's own joining or leaving. LoadDetails sends one request,
 * OnDetailsLoaded passes the answer through InitFromTO, and then the waiting callbacks run. The
 * smaller sources touch just the fields they carry, so a leaderboard row leaves the members and
 * their load time as they were. Members are matched by clide, and news about someone who is not on
 * the list changes no member.
 */
#include "clans/Clan.h"

#include "app/GameManager.h"
#include "army/perks/UserSkillPoints.h"
#include "clans/ClanRequests.h"
#include "config/GameConfig.h"
#include "config/Lang.h"
#include "economy/progress/UserXPLevel.h"
#include "foundation/Containers.h"
#include "foundation/DateUtils.h"
#include "foundation/Guarded.h"
#include "foundation/Logger.h"
#include "foundation/ServerTime.h"
#include "foundation/StringUtils.h"
#include "profile/UserProfile.h"
#include "proto/messages/BaseResp.pb.h"
#include "proto/state/ClanNotifications.pb.h"
#include "wars/ClanWar.h"

#include <algorithm>

namespace bramble {
namespace {

const GlobalSettings& Globals() { return GameManager::gameConfig()->globalSettings(); }

Replacements WinsOutOf(int wins, int total) {
    return {{"won", StringUtils::AddCommasToNumber(wins)}, {"total", StringUtils::AddCommasToNumber(total)}};
}

// The keys are the names that the texts put in brackets, such as [best], so a renamed key would
// leave its placeholder unfilled.
Replacements StreakAndBest(int streak, int best) {
    return {{"streak", StringUtils::AddCommasToNumber(streak)}, {"best", StringUtils::AddCommasToNumber(best)}};
}

}  // namespace

// The war is made here and not beside its field, because the header only declares the type and
// make_shared needs it complete. The bramble:: prefix is needed because the field of the same name
// hides the type.
Clan::Clan(std::string id, std::string name) : clanId(std::move(id)), clanName(std::move(name)) {
    ClanWar = std::make_shared<bramble::ClanWar>();
}

Clan::~Clan() = default;

const ClanLevel* Clan::ClanLevel() const { return GameManager::gameConfig()->GetClanLevel(Level); }

const ClanLevel* Clan::NextClanLevel() const { return GameManager::gameConfig()->GetClanLevel(Level + 1); }

void Clan::InitFromTO(const ClanTO& to, const std::vector<ClanMemberTO>* members, const TerritoryWarTO* territoryTo,
                      const ClanWarTO* clanWarTo, bool forceTw) {
    // The id comes first because the war below is filled with clanId as an argument and would
    // otherwise get the old one.
    clanId = to.id;
    clanName = to.name;
    honourPoints = to.trophies;
    TotalCastleLevel = to.totalCastleLevel;
    WarsWon = to.warsWon;
    WarsFought = to.warsFought;
    WarStreak = to.warStreak;
    WarBestStreak = to.warBestStreak;
    ConquestWarsWon = to.territoryWarsWon;
    ConquestWarsFought = to.territoryWarsFought;
    ConquestWarStreak = to.territoryWarStreak;
    ConquestWarBestStreak = to.territoryWarBestStreak;

    PopulateClanSettings(to.clanSettings.Get());
    // Without a war record the present war stays as it is, and a territory record that comes alone
    // is not used.
    if (clanWarTo) ClanWar->PopulateFromTO(*clanWarTo, territoryTo, clanId, forceTw);
    PopulateClanRecruitment(to.clanRecruitment.Get());
    // A record without a level, or with level 0, counts as level 1.
    Level = std::max(1, to.level);
    XP = to.xp;
    // An empty list still renews the load time, so LoadedMembers treats the load as done. A null
    // list leaves both the members and that time untouched.
    if (members) {
        if (!members->empty()) RefreshMembers(*members);
        MembersLoadedTime = ServerTime::Now();
    }
    AdoptContest(to.contest.Get());
    SetWarChest(to.warChest.Get());
}

// A member who stays keeps the same object, so that the rows which show that member go on listening.
void Clan::RefreshMembers(const std::vector<ClanMemberTO>& members) {
    // Collected in a second list because FindMember searches the old one during the loop. With A
    // and B listed and records for B and C, B keeps its object, C gets a new one, and A drops out
    // at the final move. The order becomes that of the records.
    Members refreshed;
    for (const ClanMemberTO& to : members) {
        ClanMemberPtr member = FindMember(to.clide);
        if (member) {
            member->Set(to);
        } else {
            member = std::make_shared<ClanMember>(to);
        }
        refreshed.push_back(std::move(member));
    }
    clanMembers = std::move(refreshed);
}

void Clan::InitFromLeaderboardTo(const ClanLeaderboardTO& to) {
    clanId = to.id;
    clanName = to.name;
    honourPoints = to.score;
    WarsWon = to.warsWon;
    WarsFought = to.warsFought;
    WarStreak = to.warStreak;
    WarBestStreak = to.warBestStreak;
    PopulateClanSettings(to.clanSettings.Get());
    Level = std::max(1, to.level);
    XP = to.xp;
}

// The flag goes through ApplyNewClanFlagSettings, so listeners hear of it only if it differs from
// the one already held.
void Clan::InitFromRivalTO(const ClanWarRivalTO& to) {
    clanId = to.clanId;
    clanName = to.clanName;
    if (to.clanFlagSetting) ApplyNewClanFlagSettings(*to.clanFlagSetting);
}

// The name doubles as the id. The load time is not set, so these members do not count as loaded by
// the server.
void Clan::InitWithDebugData(const std::string& name, int level, Members members, int honour) {
    clanId = name;
    clanName = name;
    Level = level;
    clanMembers = std::move(members);
    honourPoints = honour;
}

ClanTO& Clan::PopulateToTO(ClanTO& to) const {
    to.id = clanId;
    to.name = clanName;
    to.trophies = honourPoints;
    to.level = Level;
    to.totalCastleLevel = TotalCastleLevel;
    // A chest that is not yet known is left out, which keeps it distinct from an empty one.
    if (warChest) to.warChest.Ensure().resources = *warChest;
    return to;
}

void Clan::PopulateClanSettings(const ClanSettingsTO* to) {
    // This makes a new object, so anyone who kept the old pointer goes on seeing the old settings.
    // Read ClanSettings afresh after a refresh.
    if (to) ClanSettings = std::make_shared<AllianceSettings>(*to);
}

void Clan::PopulateClanSettingsFrom(const AllianceSettings* settings) {
    if (settings) ClanSettings = std::make_shared<AllianceSettings>(*settings);
}

void Clan::PopulateClanRecruitment(const ClanRecruitmentTO* to) {
    if (!to) {
        ClanRecruitment.reset();
        return;
    }
    // The whole record is copied first, and then the message in the copy is replaced by its
    // decoded text.
    ClanRecruitment = *to;
    ClanRecruitment->message = StringUtils::FromBase64(to->message);
}

void Clan::LoadDetails(const Tracked* owner, fetchedClanDetailsDelegate callback) {
    // The optional itself marks a request in flight, even when its list is empty. A call without a
    // callback therefore still starts a request, and later callers join it.
    const bool inFlight = loadDetailCallbacks.has_value();
    if (!inFlight) loadDetailCallbacks.emplace();
    // Queued before the request leaves, because in offline mode the answer comes inside that call.
    if (callback) loadDetailCallbacks->push_back({owner, Guarded(owner, std::move(callback))});
    if (inFlight) return;

    // The lambdas hold this pointer, so the clan lives until the answer comes even if all others
    // let go of it. A clan not owned by a shared_ptr would make shared_from_this throw.
    const ClanPtr self = shared_from_this();
    std::make_shared<GetClan>(clanId)->Send([self](const BaseResp& response) { self->OnDetailsLoaded(response); },
                                            [self](const BaseResp& response) {
                                                LogFailedClanRequest("Get Clan Details Fail: ", response);
                                                // Drops those who wait and also ends the in-flight
                                                // state, so the next LoadDetails sends a new
                                                // request.
                                                self->loadDetailCallbacks.reset();
                                            });
}

void Clan::OnDetailsLoaded(const BaseResp& response) {
    // Taken out first: a callback may ask again.
    const auto listeners = std::exchange(loadDetailCallbacks, std::nullopt);
    const RespGetClan& answer = response.respGetClan.OrDefault();
    // An answer without a clan counts as a failure: the listeners taken out above are not called,
    // and the clan keeps its data.
    if (!answer.clan) return LogFailedClanRequest("Get Clan Details Fail: ", response);

    // The made-up offline answer must not replace a clan that a developer has put into a test war.
    const bool keepTestWar = GameManager::instance().mockedComms && ClanWar->Status != ClanWarStatusTO::NotInWar;
    if (!keepTestWar) InitFromTO(*answer.clan, &answer.clan->members, answer.territoryWar.Get(), answer.clanwar.Get());
    if (!listeners) return;
    for (const DetailsListener& listener : *listeners) listener.callback(shared_from_this());
}

// The request itself goes on. The list may become empty but stays present, so a later LoadDetails
// joins the same request instead of sending a second one.
void Clan::CancelLoadDetailCallback(const Tracked* owner) {
    if (!loadDetailCallbacks) return;
    std::erase_if(*loadDetailCallbacks, [owner](const DetailsListener& listener) { return listener.owner == owner; });
}

bool Clan::LoadedMembers(int expirySeconds) const {
    if (MembersLoadedTime == DateTime::MinValue()) return false;
    // With an expiry of 60, members loaded 59 seconds ago are accepted and those loaded 60 seconds
    // ago are not.
    return expirySeconds < 1 || (ServerTime::Now() - MembersLoadedTime).TotalSeconds() < expirySeconds;
}

ClanMemberPtr Clan::FindMember(const std::string& clide) const {
    const auto* found = FindIf(clanMembers, [&](const ClanMemberPtr& member) { return member->clide == clide; });
    return found ? *found : nullptr;
}

ClanMemberPtr Clan::FindLeader() const {
    const auto* found =
        FindIf(clanMembers, [](const ClanMemberPtr& member) { return member->ClanRole() == ClanRoleTO::Leader; });
    return found ? *found : nullptr;
}

int Clan::GetCountOfEldersOfLeaders() const {
    return static_cast<int>(std::count_if(clanMembers.begin(), clanMembers.end(), [](const ClanMemberPtr& member) {
        return member->ClanRole() != ClanRoleTO::None;
    }));
}

void Clan::Join(const UserProfile& profile) {
    // A join reported twice adds one row only.
    if (FindMember(profile.clide)) return;
    ClanMemberTO to;
    to.name = profile.username();
    to.clide = profile.clide;
    to.trophies = profile.honour;
    // The role is read from the profile, so the profile must have its role in this clan before
    // Join is called.
    to.role = profile.GetClanRole();
    to.level = profile.Level().Level;
    to.troopsDonated = profile.troopsDonated;
    to.skillPointsUnlocked = profile.SkillPoints().GetTotalEarnedSkillPoints();
    clanMembers.push_back(std::make_shared<ClanMember>(to));
}

void Clan::Leave(const UserProfile& profile) { RemoveMemberWithId(profile.clide); }

void Clan::RemoveMember(const ClanMember& member) { RemoveMemberWithId(member.clide); }

// Removal goes by clide, so callers may pass a ClanMember object other than the one on the list.
void Clan::RemoveMemberWithId(const std::string& clide) { RemoveFirst(clanMembers, FindMember(clide)); }

void Clan::ChangeMemberRole(const ClanMember& member, ClanRoleTO role) {
    if (const ClanMemberPtr listed = FindMember(member.clide)) listed->SetClanRole(role);
}

void Clan::ResetContributions() {
    for (const ClanMemberPtr& member : clanMembers) member->contributionPoints = 0;
    // Raised once, after the loop, so listeners never see a list that is only partly reset.
    OnMemberWarPointsChanged.Raise();
}

bool Clan::ApplyNewClanFlagSettings(const ClanFlagSettingTO& target) {
    const FlagSettings wanted(target);
    // Applying the same flag again raises no event, so callers can pass on each record without
    // checking it first.
    if (ClanSettings->flagSetting == wanted) return false;
    ClanSettings->SetFlagSettings(wanted);
    OnClanFlagChanged.Raise();
    return true;
}

void Clan::RandomizeClanFlag() {
    FlagSettings flag = ClanSettings->flagSetting;
    // The prefix picks the free function; without it the name would find this method. Drawing on a
    // copy keeps the parts for which the content offers no choice.
    bramble::RandomizeClanFlag(flag);
    ClanSettings->SetFlagSettings(flag);
}

std::int64_t Clan::GetRecruitmentExpiryUnixTime() const {
    if (!ClanRecruitment || ClanRecruitment->expiryTime < 1) return 0;
    std::int64_t end = 0;
    const std::int64_t coolDown = DateUtils::MinutesToMillis(Globals().recruitmentCoolDownMins);
    // A drive that ends at 1,000,000 with a cool-down of 30 minutes, or 1,800,000 ms, gives
    // 2,800,000. If the sum would overflow, the end of the drive is returned without the
    // cool-down.
    return __builtin_add_overflow(ClanRecruitment->expiryTime, coolDown, &end) ? ClanRecruitment->expiryTime : end;
}

// The first check that fails decides the text. The cool-down is not checked here;
// GetRecruitmentExpiryUnixTime gives it.
std::optional<std::string> Clan::GetStartRecruitmentError(const UserProfile& profile) const {
    if (!profile.isElderOrLeader()) return Lang::GetString("RecruitStartElderRequired");
    const float cap = static_cast<float>(Globals().maxMembersPerClan) * Globals().recruitmentCapClanSize;
    // With 50 members allowed and a share of 0.5 the cap is 25: a clan of 24 may recruit, one of
    // 25 may not.
    if (static_cast<float>(clanMembers.size()) >= cap) return Lang::GetString("RecruitStartMemberCapped");
    if (GetClanType() == ClanTypeTO::NoRequestClan) return Lang::GetString("RecruitClanClosed");
    return std::nullopt;
}

void Clan::ProcessLevelUpFeed(int level, int xp) {
    // Late news must not lower the level. At level 5, news of level 4 is dropped whole, XP
    // included, while news of level 5 still updates the XP.
    if (level < Level) return;
    Level = level;
    XP = xp;
}

// The change carries the new total, not a difference, so applying it twice does no harm.
void Clan::UpdateXp(const ClanXpChangeTO& change) { XP = change.xp; }

void Clan::UpdateTotalCastleLevel(const ClanTotalCastleLevelChangeTO& change) { TotalCastleLevel = change.castleLevel; }

void Clan::UpdateClanRole(const ClanRoleChangeTO& change) {
    if (const ClanMemberPtr member = FindMember(change.clide)) member->SetClanRole(change.clanRole);
}

// Trophies arrive as new totals for the members and the clan. The clan's total is taken from the
// record and not summed from the members, so it is right even when some of them are not on our
// list.
void Clan::SetClanTrophyChange(const ClanTrophyChangeNotificationTO& change) {
    for (const ClanMemberTrophyChangeTO& entry : change.memberTrophyChange) {
        if (const ClanMemberPtr member = FindMember(entry.clide)) member->honourPoints = entry.trophy;
    }
    honourPoints = change.clanTrophy;
}

std::string Clan::GetClanTypeLocalised(ClanTypeTO type) {
    switch (type) {
        case ClanTypeTO::ApprovalOnlyClan: return Lang::GetString("AllianceApprovalOnly");
        case ClanTypeTO::OpenClan: return Lang::GetString("AllianceOpen");
        // Closed is also the text for a clan without settings, because GetClanType reports
        // NoRequestClan for it.
        default: return Lang::GetString("AllianceTrueClosed");
    }
}

std::string Clan::GetWarWinTotalString(int wins, int total) {
    if (total == 0) return Lang::GetString("WarWinTotalZero");
    return Lang::GetString("WarWinTotalStat", WinsOutOf(wins, total));
}

std::string Clan::GetWarStreakString(int streak, int best) {
    if (streak == 1) return Lang::GetString("WarStreakStatSingle");
    // A broken streak is worth showing only in the languages whose text names the best one.
    const bool showsBest = Lang::GetString("WarStreakStat").find("[best]") != std::string::npos;
    // Streak 0 with best 3 shows both numbers if the text contains [best], and the zero text if it
    // does not. Streak 0 with best 0 gives the zero text in either case.
    if (streak < 1 && (best < 1 || !showsBest)) return Lang::GetString("WarStreakZero");
    return Lang::GetString("WarStreakStat", StreakAndBest(streak, best));
}

std::string Clan::GetConquestWarWinTotalString(int wins, int total) {
    return Lang::GetString("ConquestWarWinTotalStat", WinsOutOf(wins, total));
}

// There is no separate text for zero here: a streak of 0 goes into the ordinary text together with
// the best one.
std::string Clan::GetConquestWarStreakString(int streak, int best) {
    if (streak == 1) return Lang::GetString("ConquestWarStreakStatSingle");
    return Lang::GetString("ConquestWarStreakStat", StreakAndBest(streak, best));
}

}  // namespace bramble
