/*
 * Turns server answers into shared clan objects and carries out the player's joining, founding,
 * leaving, kicking and role changes. Joining takes two steps: RequestJoinClan records the wish,
 * and JoinClan later loads the clan and puts the profile into it. Founding also waits for its
 * answer, whereas leaving, kicking and role changes alter local state right after the command or
 * request goes out. The registry, the profile and the cached recommendations can share one clan
 * object, so filling it from any answer shows everywhere.
 */
#include "clans/ClanHandler.h"

#include "app/AppPresenter.h"
#include "app/GameManager.h"
#include "clans/ClanCommands.h"
#include "clans/ClanPresenter.h"
#include "clans/ClanRequests.h"
#include "config/Lang.h"
#include "contests/ContestHelper.h"
#include "contests/leaderboards/LeaderboardCommands.h"
#include "economy/requirements/FeatureEnabledRequirment.h"
#include "economy/requirements/RequirementChecker.h"
#include "economy/requirements/RequirementFlow.h"
#include "foundation/Containers.h"
#include "foundation/Guarded.h"
#include "foundation/Logger.h"
#include "foundation/Presenter.h"
#include "foundation/ServerTime.h"
#include "profile/UserProfile.h"
#include "proto/messages/BaseResp.pb.h"
#include "social/feed/FeedCollection.h"
#include "social/feed/GetFeedsCommand.h"
#include "telemetry/Analytics.h"

namespace bramble {
namespace {

// Measured in server time: a list loaded at 12:00 is served again until just before 12:05, and
// then fetched anew.
constexpr int kRecommendationCacheMinutes = 5;
// The founder must count as a member from before anything that the new clan does, whatever our clock's error.
constexpr int kFounderHeadStartSeconds = 30;

void Welcome(const std::string& joinType) {
    Analytics::TrackEvent("Clan.Joined", {{"alliance_join_type", joinType}});
    Presenter<ClanPresenter>().ShowWelcome();
}

// A player who already has a clan is told its name as well, because joining means leaving it.
std::string JoinQuestion(const Clan& clan) {
    const Clan* current = GameManager::profile()->GetClan();
    if (!current) return Lang::GetString("JoinAllianceConfirm", {{"name", clan.GetName()}});
    return Lang::GetString("JoinAllianceLeaveConfirm", {{"name", clan.GetName()}, {"oldname", current->GetName()}});
}

// Each request carries its own callback, so two boards that load at once cannot be handed each other's rows.
template <class Answer>
void FetchLeaderboard(const std::shared_ptr<RpcCommand>& request, Box<Answer> BaseResp::*answer, const char* failure,
                      ClanHandler::getClanLeaderboardDelegate callback) {
    // The member pointer picks the field of BaseResp that holds this board's rows, so one function
    // serves all three boards. The failure text is kept as a bare pointer until the answer comes,
    // so it must outlive the request, as a string literal does.
    request->Send(
        [answer, callback = std::move(callback)](const BaseResp& response) {
            if (callback) callback((response.*answer).OrDefault().topClans);
        },
        [failure](const BaseResp& response) { LogFailedClanRequest(failure, response); });
}

}  // namespace

ClanHandler& ClanHandler::GetInstance() { return AppWide<ClanHandler>::Get(); }

// Returns the first match, or null when the id is not known.
ClanPtr ClanHandler::FindClan(const std::string& clanId) const {
    const auto* found = FindIf(clans, [&](const ClanPtr& clan) { return clan->GetId() == clanId; });
    return found ? *found : nullptr;
}

// Does not look for an existing clan with this id. A second one would stay hidden behind the first
// in FindClan, so call FindOrCreateClan unless the id is known to be new.
ClanPtr ClanHandler::CreateClan(const std::string& clanId, const std::string& name) {
    return clans.emplace_back(std::make_shared<Clan>(clanId, name));
}

ClanPtr ClanHandler::FindOrCreateClan(const std::string& clanId, const std::string& name) {
    const ClanPtr known = FindClan(clanId);
    return known ? known : CreateClan(clanId, name);
}

ClanPtr ClanHandler::FindOrCreateClan(const ClanTO& to) {
    const ClanPtr clan = FindOrCreateClan(to.id, to.name);
    clan->InitFromTO(to, &to.members);
    return clan;
}

ClanPtr ClanHandler::FindOrCreateClan(const BaseResp& response, bool forceTw) {
    const RespGetClan& answer = response.respGetClan.OrDefault();
    // Leaving here keeps the registry free of a clan made from an empty answer.
    if (!answer.clan) return nullptr;
    const ClanPtr clan = FindOrCreateClan(answer.clan->id, answer.clan->name);
    clan->InitFromTO(*answer.clan, &answer.clan->members, answer.territoryWar.Get(), answer.clanwar.Get(), forceTw);
    return clan;
}

ClanPtr ClanHandler::GetClanForProfile(const ClanTO& to) {
    // The lookup has to come first, because FindOrCreateClan would fill a known clan again from
    // this record.
    const ClanPtr known = FindClan(to.id);
    return known ? known : FindOrCreateClan(to);
}

ClanPtr ClanHandler::GetDettachedClan(const ClanTO& to) {
    const auto clan = std::make_shared<Clan>();
    clan->InitFromTO(to, &to.members);
    return clan;
}

// Only the id, name and flag are taken from a rival, so a clan first made here has no members or
// figures from this record. A flag is also applied to clans already known.
void ClanHandler::EnsureClansPopulatedForWar(const ClanWarTO& war) {
    for (const ClanWarRivalTO& rival : war.rivals) {
        const ClanPtr clan = FindOrCreateClan(rival.clanId, rival.clanName);
        if (rival.clanFlagSetting) clan->ApplyNewClanFlagSettings(*rival.clanFlagSetting);
    }
}

void ClanHandler::Clean() {
    clans.clear();
    // The cached list holds the same clan objects, so it has to go with the registry. An empty
    // optional forces a new fetch, whatever the expiry time says.
    recommendedClans.reset();
}

void ClanHandler::DebugGenerateClans() {
    Logger::Debug("Generating fake clans");
    clans.clear();
    for (int n = 0; n < 20; ++n) {
        // The name doubles as the id, so the number, 0 to 19, keeps the twenty clans apart.
        const std::string name = "The heros of alabama " + std::to_string(n);
        CreateClan(name, name)->SetClanHonourPoints(100);
    }
}

// None is the answer for a plain member and also for a clide that is not in the list, so it does
// not prove membership.
ClanRoleTO ClanHandler::getMembersRole(const std::string& clide, const std::vector<ClanMemberTO>& members) {
    const ClanMemberTO* member = FindIf(members, [&](const ClanMemberTO& each) { return each.clide == clide; });
    return member ? member->role : ClanRoleTO::None;
}

void ClanHandler::RequestJoinClanWithConfirmation(const ClanPtr& clan, std::function<void()> onOkClicked,
                                                  ClanJoinType type) {
    // Holds the clan by shared pointer, as the other lambdas do, so it stays alive while the
    // dialog is open. The profile is read when the check runs, not when it is built.
    const auto canJoin = [clan]() -> std::optional<RequirementResult> {
        if (!GameManager::profile()) return std::nullopt;
        return RequirementChecker::CanJoinAlliance(*GameManager::profile(), clan.get());
    };
    const auto onAnswered = Guarded(GameManager::profile(), [this, clan, onOkClicked, type](bool clickedOk) {
        if (!clickedOk) return;
        RequestJoinClan(clan->GetId(), clan->GetName(), type);
        if (onOkClicked) onOkClicked();
    });
    RequirementFlow::TryOperation(canJoin, [clan, onAnswered] {
        Presenter<AppPresenter>().ShowDialog({.message = JoinQuestion(*clan),
                                              .okText = Lang::GetString("JoinFriendClanOK"),
                                              .cancelText = Lang::GetString("JoinFriendClanCancel"),
                                              .onClosed = onAnswered});
    });
}

void ClanHandler::RequestJoinClan(const std::string& clanId, const std::string& clanName, ClanJoinType type) {
    // Built before the command, which changes the player's clan, so the text does not depend on
    // what the clanName reference holds afterwards.
    const std::string toast = Lang::GetString("ClanJoinRequestSent", {{"clanName", clanName}});
    // The join completes in a later answer, where OnJoinedClanLoaded asks the profile for the last
    // join type. That is why the profile is told of it here.
    GameManager::profile()->AttemptToJoinClan(type);
    RequestJoinClanCommand(clanId).execute();
    Presenter<AppPresenter>().ShowToast(toast);
}

void ClanHandler::JoinClan(const std::string& clanId, joinClanDelegate callback) {
    joinClanResponse = std::move(callback);
    std::make_shared<GetClan>(clanId)->Send(
        Guarded(GameManager::profile(), [this](const BaseResp& response) { OnJoinedClanLoaded(response); }),
        [](const BaseResp& response) {
            Logger::Error(ErrorCode::CLAN_ERROR, "Join Clan Fail: " + response.errorMessage);
        });
}

void ClanHandler::OnJoinedClanLoaded(const BaseResp& response) {
    // The clan is filled before the profile joins it, so its members are in place by then. A null
    // clan ends the method, which makes the direct access to the answer's clan below valid.
    const ClanPtr clan = FindOrCreateClan(response, true);
    if (!clan) return Logger::Error(ErrorCode::CLAN_ERROR, "Join Clan Fail: the answer holds no clan");

    UserProfile& profile = *GameManager::profile();
    profile.JoinClan(clan, ServerTime::Now(), getMembersRole(profile.clide, response.respGetClan->clan->members));
    Welcome(profile.GetLastClanJoinType());
    // The clan feed is emptied and then fetched again, so entries from before the join do not mix
    // with the new clan's.
    GameManager::FeedCollection()->ClearClan();
    std::make_shared<GetFeedsCommand>()->Send();
    // The slot is emptied before the call, so a callback that starts another join does not have
    // its new callback wiped afterwards.
    if (const joinClanDelegate callback = std::exchange(joinClanResponse, nullptr)) callback();
}

// The callback travels with the request and runs only when a clan was really founded, not on a
// failure or a refusal.
void ClanHandler::AddClan(const std::string& name, const AllianceSettings& settings, createClanDelegate callback) {
    std::make_shared<CreateAndJoinClan>(name, settings)
        ->Send(Guarded(GameManager::profile(),
                       [this, callback](const BaseResp& response) { OnClanCreated(response, callback); }),
               &ClanHandler::OnCreateFailed);
}

void ClanHandler::OnCreateFailed(const BaseResp& response) {
    Presenter<AppPresenter>().ShowDialog({.message = Lang::GetString("Clan_create_failed")});
    LogFailedClanRequest("Create Clan Fail: ", response);
}

void ClanHandler::OnClanCreated(const BaseResp& response, const createClanDelegate& callback) {
    GameManager::FeedCollection()->ClearClan();
    const RespCreateClan& answer = response.respCreateClan.OrDefault();
    // An answer that arrives can still be a refusal. A taken name and an unsuitable one have their
    // own messages, and an answer without a clan for no stated reason counts as a failure.
    if (answer.hasExisting) return Presenter<AppPresenter>().ShowToast(Lang::GetString("Clan_create_already_exists"));
    if (answer.hasInappropriateName) {
        return Presenter<AppPresenter>().ShowDialog({.message = Lang::GetString("Text_ClanNameInappropriate"),
                                                     .okText = Lang::GetString("ClanNameInappropriateOK")});
    }
    if (!answer.clan) return OnCreateFailed(response);

    const ClanPtr clan = FindOrCreateClan(answer.clan->id, answer.clan->name);
    clan->InitFromTO(*answer.clan, nullptr);
    // Joining at 12:00:30 is recorded as 12:00:00.
    GameManager::profile()->JoinClan(clan, ServerTime::Now().AddSeconds(-kFounderHeadStartSeconds), ClanRoleTO::Leader);
    Welcome(EnumText(ClanJoinType::Created));
    if (callback) callback(clan);
}

void ClanHandler::LeaveClan(const std::string& clanId) {
    UserProfile* profile = GameManager::profile();
    // Nothing happens without a profile, without a clan, or when the id is that of another clan.
    if (!profile || !profile->GetClan() || profile->GetClanId() != clanId) return;
    GameManager::FeedCollection()->ClearClan();
    // The namespace is needed because inside this class the plain name means the method. The
    // request is built before the profile leaves, while clanId still holds even if it refers to
    // something the clan owns.
    std::make_shared<bramble::LeaveClan>(clanId)->Send();
    profile->LeaveClan();
    ContestHelper::TriggerStatusUpdated();
}

// The member comes by value so that the object survives RemoveMember, even when the caller passed
// the entry in the clan's own list.
void ClanHandler::KickMember(Clan& clan, ClanMemberPtr member, const std::function<void()>& done) {
    KickFromClanCommand(member->clide).execute();
    // Listeners hear of the kick while the member is still in the clan.
    member->BeingKicked();
    clan.RemoveMember(*member);
    if (done) done();
}

// One step up: None becomes Elder, and Elder becomes Leader, which also makes the present leader
// step down.
void ClanHandler::PromoteMember(Clan& clan, const ClanMember& member) {
    ChangeMemberRole(clan, member, member.ClanRole() == ClanRoleTO::Elder ? ClanRoleTO::Leader : ClanRoleTO::Elder);
}

// One step down: Leader becomes Elder, and Elder becomes None.
void ClanHandler::DemoteMember(Clan& clan, const ClanMember& member) {
    ChangeMemberRole(clan, member, member.ClanRole() == ClanRoleTO::Leader ? ClanRoleTO::Elder : ClanRoleTO::None);
}

void ClanHandler::ChangeMemberRole(Clan& clan, const ClanMember& member, ClanRoleTO target) {
    ChangeClanRoleCommand(member.clide, target).execute();
    // A clan has one leader, so the old one steps down.
    if (const ClanMemberPtr leader = target == ClanRoleTO::Leader ? clan.FindLeader() : nullptr) {
        // This comes before the new role is set, since a later search for the leader could find
        // the new one.
        leader->SetClanRole(ClanRoleTO::Elder);
        UserProfile& profile = *GameManager::profile();
        // The profile keeps its own copy of the role. When the player hands over the lead, both
        // the member and the profile become Elder.
        if (leader->clide == profile.clide) profile.SetClanRole(ClanRoleTO::Elder);
    }
    clan.ChangeMemberRole(member, target);
}

void ClanHandler::GetRecommendedClans(RecommendedClansLoadedCallback callback) {
    if (recommendedClans && recommendedClansExpireTime > ServerTime::Now()) {
        // From the cache the callback runs before this method returns; after a fetch it runs
        // later. Callers must cope with both.
        if (callback) callback(*recommendedClans);
        return;
    }
    if (!FeatureEnabledRequirment::IsAvailable(Features::CLAN_RECOMMENDATION)) {
        Logger::InfoCh(LogChannels::Comms, "Clan recommendation feature disabled. Will silently not load.");
        return;
    }
    std::make_shared<RecommandClanCommand>()->Send(
        Guarded(this,
                [this, callback](const BaseResp& response) {
                    // Fills the optional, so it must run before the callback reads it.
                    OnRecommendations(response.respRecommendClan.OrDefault());
                    if (callback) callback(*recommendedClans);
                }),
        [](const BaseResp& response) {
            Logger::WarnCh(LogChannels::Comms, "Error getting recommended clans. " +
                                                   std::to_string(response.errorCode) + " " + response.errorMessage);
        });
}

// Promoted clans go first, and the order is kept. Each clan also enters the registry, or is
// refreshed there if known, so the list shares its objects.
void ClanHandler::OnRecommendations(const RespRecommendClan& answer) {
    recommendedClans.emplace();
    for (const ClanTO& to : answer.promotedClans) recommendedClans->push_back(FindOrCreateClan(to));
    for (const ClanTO& to : answer.clans) recommendedClans->push_back(FindOrCreateClan(to));
    recommendedClansExpireTime = ServerTime::Now().AddMinutes(kRecommendationCacheMinutes);
}

void ClanHandler::GetTopClans(int startIndex, int count, getClanLeaderboardDelegate callback) {
    FetchLeaderboard(std::make_shared<GetClanLeaderboardCommand>(startIndex, count), &BaseResp::respGetClanLeaderboard,
                     "Get All Clans Fail: ", std::move(callback));
}

void ClanHandler::GetTopConquestClans(int startIndex, int count, getClanLeaderboardDelegate callback) {
    FetchLeaderboard(std::make_shared<GetConquestLeaderboardCommand>(startIndex, count),
                     &BaseResp::respGetTerritoryWarLeaderboard, "Get All Clans Fail: ", std::move(callback));
}

void ClanHandler::GetTopContestClans(const std::string& contestId, int startIndex, int count,
                                     getClanLeaderboardDelegate callback) {
    FetchLeaderboard(std::make_shared<GetAllianceContestLeaderboardCommand>(contestId, startIndex, count),
                     &BaseResp::respGetContestLeaderboard, "Get Contest Clans Fail: ", std::move(callback));
}

}  // namespace bramble
