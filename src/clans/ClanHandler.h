#pragma once

#include "clans/Clan.h"
#include "clans/ClanJoinType.h"

#include <functional>
#include <optional>
#include <vector>

namespace bramble {

using RecommendedClansLoadedCallback = std::function<void(const std::vector<ClanPtr>&)>;

/// The registry of known clans, one object for each id, and the front of the clan requests.
/// Callbacks come late: a panel wraps its own in Guarded.
class ClanHandler : public Tracked {
public:
    using getClanLeaderboardDelegate = std::function<void(const std::vector<ClanLeaderboardTO>&)>;
    using createClanDelegate = std::function<void(const ClanPtr&)>;
    using joinClanDelegate = std::function<void()>;

    static ClanHandler& GetInstance();

    // The registry

    ClanPtr FindClan(const std::string& clanId) const;
    ClanPtr CreateClan(const std::string& clanId, const std::string& name);
    /// A known clan keeps its name.
    ClanPtr FindOrCreateClan(const std::string& clanId, const std::string& name);
    /// Fills the clan from the record, known or not.
    ClanPtr FindOrCreateClan(const ClanTO& to);
    /// Fills the clan, with its war, from an answer to GetClan. Null when the answer holds none.
    ClanPtr FindOrCreateClan(const BaseResp& response, bool forceTw);
    /// Leaves a known clan untouched.
    ClanPtr GetClanForProfile(const ClanTO& to);
    /// A clan outside the registry, for a profile that is only looked at.
    static ClanPtr GetDettachedClan(const ClanTO& to);
    void EnsureClansPopulatedForWar(const ClanWarTO& war);
    void Clean();
    void DebugGenerateClans();
    static ClanRoleTO getMembersRole(const std::string& clide, const std::vector<ClanMemberTO>& members);

    // Joining, founding and leaving

    void RequestJoinClanWithConfirmation(const ClanPtr& clan, std::function<void()> onOkClicked, ClanJoinType type);
    void RequestJoinClan(const std::string& clanId, const std::string& clanName, ClanJoinType type);
    /// Completes a join that the server has approved.
    void JoinClan(const std::string& clanId, joinClanDelegate callback = {});
    void AddClan(const std::string& name, const AllianceSettings& settings, createClanDelegate callback = {});
    /// Does nothing unless it is the player's clan, and does not wait for the server.
    void LeaveClan(const std::string& clanId);

    // Running a clan. Each takes effect at once; nothing is undone if the server disagrees.

    void KickMember(Clan& clan, ClanMemberPtr member, const std::function<void()>& done = {});
    void PromoteMember(Clan& clan, const ClanMember& member);
    void DemoteMember(Clan& clan, const ClanMember& member);
    void ChangeMemberRole(Clan& clan, const ClanMember& member, ClanRoleTO target);

    // Lists. A failure is logged, and the callback is not called.

    void GetRecommendedClans(RecommendedClansLoadedCallback callback);
    void GetTopClans(int startIndex, int count, getClanLeaderboardDelegate callback);
    void GetTopConquestClans(int startIndex, int count, getClanLeaderboardDelegate callback);
    void GetTopContestClans(const std::string& contestId, int startIndex, int count,
                            getClanLeaderboardDelegate callback);

private:
    void OnJoinedClanLoaded(const BaseResp& response);
    void OnClanCreated(const BaseResp& response, const createClanDelegate& callback);
    static void OnCreateFailed(const BaseResp& response);
    void OnRecommendations(const RespRecommendClan& answer);

    std::vector<ClanPtr> clans;
    joinClanDelegate joinClanResponse;
    std::optional<std::vector<ClanPtr>> recommendedClans;
    DateTime recommendedClansExpireTime;
};

}  // namespace bramble
