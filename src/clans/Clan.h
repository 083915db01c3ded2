#pragma once

#include "clans/AllianceSettings.h"
#include "clans/ClanMember.h"
#include "economy/ResourceTypes.h"
#include "foundation/DateTime.h"
#include "foundation/Event.h"
#include "foundation/Tracked.h"
#include "proto/RecordsFwd.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace bramble {

class ActiveAllianceContest;
class Clan;
class ClanWar;
class ContestHelper;
class UserProfile;

using ClanPtr = std::shared_ptr<Clan>;
using fetchedClanDetailsDelegate = std::function<void(const ClanPtr&)>;

/// What the client knows of one clan. ClanHandler keeps one for each id, so panels, feed items and wars share it.
/// Always held by shared_ptr.
class Clan : public Tracked, public std::enable_shared_from_this<Clan> {
public:
    using Members = std::vector<ClanMemberPtr>;

    explicit Clan(std::string id = {}, std::string name = {});
    ~Clan();
    Clan(const Clan&) = delete;
    Clan& operator=(const Clan&) = delete;

    const std::string& GetId() const { return clanId; }
    const std::string& GetName() const { return clanName; }
    const Members& GetMembers() const { return clanMembers; }
    Members& GetMembers() { return clanMembers; }
    int GetClanHonourPoints() const { return honourPoints; }
    void SetClanHonourPoints(int points) { honourPoints = points; }
    ClanTypeTO GetClanType() const { return ClanSettings ? ClanSettings->clanType : ClanTypeTO::NoRequestClan; }
    /// Null when the content has no such level.
    const bramble::ClanLevel* ClanLevel() const;
    const bramble::ClanLevel* NextClanLevel() const;

    // Records

    /// Without a member list the members count as not loaded; an empty one keeps those that we have.
    void InitFromTO(const ClanTO& to, const std::vector<ClanMemberTO>* members,
                    const TerritoryWarTO* territoryTo = nullptr, const ClanWarTO* clanWarTo = nullptr,
                    bool forceTw = true);
    void InitFromLeaderboardTo(const ClanLeaderboardTO& to);
    void InitFromRivalTO(const ClanWarRivalTO& to);
    void InitWithDebugData(const std::string& name, int level, Members members, int honour);
    /// Writes no members, settings or war.
    ClanTO& PopulateToTO(ClanTO& to) const;
    // Null leaves the settings as they are, but ends the recruitment.
    void PopulateClanSettings(const ClanSettingsTO* to);
    void PopulateClanSettingsFrom(const AllianceSettings* settings);
    void PopulateClanRecruitment(const ClanRecruitmentTO* to);
    static void CopyClanSettings(const AllianceSettings& src, AllianceSettings& to) { to.CopyFrom(src); }
    static void CopyClanFlagSettings(const FlagSettings& src, FlagSettings& to) { to.CopyFrom(src); }

    /// All who ask before the answer share one request. The callback goes with its owner, and is dropped on failure.
    void LoadDetails(const Tracked* owner, fetchedClanDetailsDelegate callback);
    void CancelLoadDetailCallback(const Tracked* owner);
    /// An expiry below 1 accepts members of any age.
    bool LoadedMembers(int expirySeconds) const;

    // Members

    ClanMemberPtr FindMember(const std::string& clide) const;
    ClanMemberPtr FindLeader() const;
    int GetCountOfEldersOfLeaders() const;
    void Join(const UserProfile& profile);
    void Leave(const UserProfile& profile);
    void RemoveMember(const ClanMember& member);
    void ChangeMemberRole(const ClanMember& member, ClanRoleTO role);
    void ResetContributions();

    // The flag and recruiting

    /// Tells whether anything changed.
    bool ApplyNewClanFlagSettings(const ClanFlagSettingTO& target);
    void RandomizeClanFlag();
    /// When the next drive may start, in Unix milliseconds; 0 without a drive.
    std::int64_t GetRecruitmentExpiryUnixTime() const;
    std::optional<std::string> GetStartRecruitmentError(const UserProfile& profile) const;

    // News from the feed

    void ProcessLevelUpFeed(int level, int xp);
    void UpdateXp(const ClanXpChangeTO& change);
    void UpdateTotalCastleLevel(const ClanTotalCastleLevelChangeTO& change);
    void UpdateClanRole(const ClanRoleChangeTO& change);
    void SetClanTrophyChange(const ClanTrophyChangeNotificationTO& change);

    // Wars and contests (ClanCompetitions.cpp)

    bool IsInClanWar() const;
    bool IsInTerritoryWar() const;
    bool IsInActiveContest() const;
    const TerritoryWarTemplate* GetTerritoryWarTemplate() const;
    std::int64_t GetWarChestResourceAmount(ResourceTypes resource) const;
    void SetWarChest(const WarChestTO* chest);
    void UpdateClanWarPoints(const std::string& rivalId, int points,
                             const std::vector<MemberContestChangeTO>& memberChanges);
    void UpdateContestPoints(const std::string& rivalId, int points,
                             const std::vector<MemberContestChangeTO>& memberChanges);
    void UpdateClanWarFlags(const ClanWarFlagChangeNotificationTO& change);
    void UpdateWarStatsForWarWon(bool isConquest);
    void UpdateWarStatsForWarLost(bool isConquest);
    ActiveAllianceContest* SetEnrolledInContest(ContestHelper& contest);
    void ProcessContestFinish(const ContestTO* to);
    void AddPointsFromOwnBattle(int honour, int warPoints, const UserProfile& profile);
    void AddWarPoints(int points);
    /// Asks the server, once for each, to settle a war or contest that our clock says is over.
    void NudgeServerToFinishWarOrContestIfRequired();
    bool ClanWarShouldEnd(const bramble::ClanWar& war) const;
    static bool AreAllTerritoriesTaken(const bramble::ClanWar& war);
    static bool AreAllTargetTerritoriesTaken(const bramble::ClanWar& war);

    // Texts

    std::string GetClanTypeLocalised() const { return GetClanTypeLocalised(GetClanType()); }
    static std::string GetClanTypeLocalised(ClanTypeTO type);
    static std::string GetWarWinTotalString(int wins, int total);
    static std::string GetWarStreakString(int streak, int best);
    static std::string GetConquestWarWinTotalString(int wins, int total);
    static std::string GetConquestWarStreakString(int streak, int best);

    Event<> OnClanFlagChanged;
    Event<> OnMemberWarPointsChanged;

    std::string clanId;
    std::string clanName;
    /// Never null. Replaced whole when the server sends new ones.
    std::shared_ptr<AllianceSettings> ClanSettings = std::make_shared<AllianceSettings>();
    /// Its message is plain text.
    std::optional<ClanRecruitmentTO> ClanRecruitment;
    int Level = 1;
    int XP = 0;
    int TotalCastleLevel = 0;
    /// Never null, and refilled in place, so its listeners outlast a refresh.
    std::shared_ptr<bramble::ClanWar> ClanWar;
    std::shared_ptr<ActiveAllianceContest> ActiveContest;
    /// Absent until the server has told us.
    std::optional<std::vector<ResourceChestTO>> warChest;
    int WarsWon = 0;
    int WarsFought = 0;
    int WarStreak = 0;
    int WarBestStreak = 0;
    int ConquestWarsWon = 0;
    int ConquestWarsFought = 0;
    int ConquestWarStreak = 0;
    int ConquestWarBestStreak = 0;
    DateTime MembersLoadedTime;

private:
    struct DetailsListener {
        const Tracked* owner;
        fetchedClanDetailsDelegate callback;
    };

    void RefreshMembers(const std::vector<ClanMemberTO>& members);
    void OnDetailsLoaded(const BaseResp& response);
    void RemoveMemberWithId(const std::string& clide);
    void SetContributions(const std::vector<MemberContestChangeTO>& memberChanges);
    bool AdoptContest(const ContestTO* to);
    bool ScoreOwnWarPoints(int warPoints, const UserProfile& profile);

    Members clanMembers;
    int honourPoints = 0;
    std::optional<std::string> haveNudgedFinishWar;
    std::optional<std::string> haveNudgedFinishContest;
    /// Present while the request is in flight.
    std::optional<std::vector<DetailsListener>> loadDetailCallbacks;
};

}  // namespace bramble
