/*
 * Gathers one player's state and the questions and actions that the game has for it. Transfer
 * objects fill the profile, the grouped methods read and change it, and it is written back to
 * transfer objects. Much of the state is in public fields, while the larger parts are private and
 * reached through getters that return references. Events tell listeners about changes, but
 * assigning a public field raises none, so the methods are the way to change whatever others
 * listen to.
 */
#pragma once

#include "economy/Cost.h"
#include "foundation/DateTime.h"
#include "foundation/Event.h"
#include "foundation/Ref.h"
#include "foundation/Tracked.h"
#include "social/TroopDonation.h"

#include <tsl/ordered_map.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace bramble {

// Declared by name only, which is enough for the pointers, references and signatures below. Code
// that looks inside one of these types must include its own header.
class ActiveLeague;
class ActivePersonalContest;
class BaseRewardNotificationItem;
class BattleManager;
class BattleOutcome;
class BundlePack;
class Clan;
class ClanFeedState;
class ClanMember;
class ClanWar;
class ContestHelper;
class EnergyState;
class EntityVariationTemplateWrapper;
class GachaClaimDetails;
class GameConfig;
class GameWorld;
class GatherResourceComponent;
class CampaignNode;
class NodeProgression;
class OwnedHero;
class OwnedTroop;
class PerkApplicator;
class PersonalPerkRepository;
class RoosterTimes;
class StorageResourceComponent;
class TerritoryState;
class TileEntity;
class TileMap;
class TroopProductionComponent;
class TroopTemplate;
class TroopUpgradeComponent;
class UserCollectables;
class UserPerks;
class UserSkillPoints;
class UserXPLevel;
struct BaseResp;
struct BattleResultTO;
struct CampTroops;
struct CollectableGroup;
struct ContestResultTO;
struct EnergyStateTO;
struct HeroDamageTO;
struct HeroTemplate;
struct HeroTO;
struct InAppPurchaseTemplate;
struct LeagueStartNotificationTO;
struct LeagueTemplate;
struct NodeProgress;
struct PersonalPerkTO;
struct PlayerStateTO;
struct PlayerTournamentTO;
struct ProfileDataTO;
struct ProfileSettingsTO;
struct ProfileTO;
struct ShieldPurchaseTO;
struct ShieldTemplate;
struct SpentCampTO;
struct StarterPackDetailsTO;
struct TerritoryWarTemplate;
struct TroopTO;
struct ViralTemplate;
enum class ClanJoinType;
// The underlying type has to match the one in the enum's definition. Because it is fixed here, the
// enum can be stored by value although its enumerators are unknown.
enum class ClanRoleTO : std::int32_t;

// A profile starts as `Unknown`. `BattleNode` keeps the name free of the colours for old accounts,
// whatever the creation time.
enum class UserProfileType { Unknown, BattleNode };

// One player's state: the logged-in player's, a rival's, or that of a campaign village's defender. Whatever belongs to
// the village (Solid and Liquid, housing, builders) is read through `world` on every call. Always held by shared_ptr.
class UserProfile : public Tracked, public std::enable_shared_from_this<UserProfile> {
public:
    // Reading a troop's level creates its record, so the records are on the heap and survive insertions.
    using OwnedTroops = tsl::ordered_map<std::string, std::shared_ptr<OwnedTroop>>;
    using OwnedHeroes = tsl::ordered_map<std::string, std::shared_ptr<OwnedHero>>;

    static constexpr ResourceTypes premiumResource = ResourceTypes::Premium;
    static constexpr const char* SHOW_START_PACK = "SHOW_START_PACK";

    // Takes the shared config from the game manager, which must therefore be ready before the
    // first profile is made.
    UserProfile();
    // Must stay out of line: destroying the unique_ptr members needs types that are only declared
    // here.
    ~UserProfile();
    // Parts of a profile refer to one another, such as the perk applicator to the perk repository,
    // so a copy could not simply take them over member by member. Deleting the copy operations
    // leaves the class without move operations too.
    UserProfile(const UserProfile&) = delete;
    UserProfile& operator=(const UserProfile&) = delete;

    // Records (UserProfileRecords.cpp)

    static std::shared_ptr<UserProfile> FromTransferObject(const PlayerStateTO& state, bool dettached);
    // A detached profile is somebody else's, or a snapshot: it stays out of the clan registry and has no offers.
    void PopulateFromTransferObject(const PlayerStateTO& state, bool dettached);
    void PopulateToTransferObject(PlayerStateTO& state) const;
    // Without the village, the flags, the settings and the account's times.
    PlayerStateTO CreateTO() const;
    ProfileTO toProfileTO() const;
    std::vector<TroopTO> toTroopTO() const;
    std::vector<HeroTO> ToHeroTO() const;
    void PopulateFromPlayerTournamentTO(const PlayerTournamentTO& to);
    void UpdateFromPlayerTournamentTO(const PlayerTournamentTO& to);
    PlayerTournamentTO& PopulateToPlayerTournamentTO(PlayerTournamentTO& to) const;

    // Identity and parts (UserProfile.cpp)

    // The content that this profile was made with.
    GameConfig& config() const { return *content; }
    // The name as stored, which may be empty or too short. `GetDisplayUserName` puts a localised
    // text in place of such a name.
    const std::string& username() const { return _username; }
    void setUsername(std::string name);
    // A stored name below the minimum length counts as no name.
    bool HasUsername() const { return IsValidUserName(_username); }
    static bool IsValidUserName(const std::string& name);
    static std::string GetDisplayUserName(const std::string& name);
    // Raises the counter first and then returns it: after 41 comes 42, and a fresh profile starts
    // with 1. The counter must not lie below an id already in use, or ids would repeat.
    int NextItemId() { return ++_nextItemId; }
    bool HasTag(const std::string& tag) const;
    bool HasRewardToken(const std::string& tokenId) const;
    void AddRewardToken(const std::string& tokenId);
    // Refers to the live list, so adding a token can invalidate iterators taken from it.
    const std::vector<std::string>& GetRewardTokens() const { return rewardTokens; }
    TimeSpan TimeSinceLotteryPackTime() const;
    DateTime GetCreationTime() const { return creationTime; }
    int GetCohort() const;
    int GetNumNodesCompleted() const;
    std::string GetHighestNodeCompleted() const;
    // Notifications are told apart by the exact text of their timestamp. Recording the same text
    // again changes nothing, and two notifications that share it count as one.
    void RecordProcessedNotification(const std::string& timestamp) { processedNotifications.insert(timestamp); }
    bool HasProcessedNotification(const std::string& timestamp) const;
    bool MuteClide(const std::string& playerId);
    int GetQuantityOfCollectablesOwnedFromGroup(const CollectableGroup& group) const;

    // This getter and those after it hand out a changeable part even from a const profile, so
    // const does not protect the parts. The references end with the profile and must not be kept
    // beyond it.
    UserXPLevel& Level() const { return *level; }
    UserPerks& Perks() const { return *perks; }
    UserCollectables& Collectables() const { return *collectables; }
    // The type needs its namespace here, because inside the class the plain name means this
    // method.
    bramble::NodeProgression& NodeProgression() const { return *nodeProgression; }
    bramble::RoosterTimes& RoosterTimes() const { return *roosterTimes; }
    ProfileSettingsTO& Settings() const { return *settings; }
    PersonalPerkRepository& PerkRepository() const { return *perkRepository; }
    bramble::PerkApplicator& PerkApplicator() const { return *perkApplicator; }
    UserSkillPoints& SkillPoints() const;
    // Not const, because the first call makes the state. Later calls return the same object, which
    // the profile keeps.
    bramble::ClanFeedState* ClanFeedState();

    // Flags and permissions (UserProfileFlags.cpp)

    void AddOnboardingFlag(const std::string& flag) { AddOnboardingFlags({flag}); }
    // The form for a single flag passes a list of one to this, so a change here reaches both.
    void AddOnboardingFlags(const std::vector<std::string>& flags);
    bool HasOnboardingFlag(const std::string& flag) const;
    // The live list, as text. Copy it before changing flags in a loop over it.
    const std::vector<std::string>& GetOnboardingFlags() const { return onboardingFlags; }
    // The flags of 0 and above, which the server keeps.
    std::vector<int> GetPersistentOnboardingFlags() const;
    void ClearSessionFlags();
    bool IsLoggingUser() const;
    bool IsAdmin() const;
    bool IsDebugUser() const;
    bool IsAdvancedUser() const;

    // Resources and shields (UserProfileResources.cpp). Spending never tests the balance; callers do that first.

    int GetResource(ResourceTypes resource) const;
    int GetResourceForDisplay(ResourceTypes resource) const;
    // Reads the profile's own field, so it works without a world.
    int GetPremiumResourceAmount() const { return premiumResourceQuantity; }
    int GetResourceCap(ResourceTypes resource) const;
    int GetAmountOfResourceRequiredToFillStorage(ResourceTypes resource) const;
    bool CanAfford(const Cost& cost) const;
    void SpendResource(const Cost& cost);
    void SpendResource(ResourceTypes resource, int amount, bool forceSpend = false);
    void SpendPremiumResourceAmount(int amount);
    // Only this form keeps premium from falling below 0.
    void AddResource(ResourceTypes resource, int amount, bool forceSpend = false);
    void AddResource(const Cost& cost);
    void TakeResourceFromBuilding(ResourceTypes resource, int buildingId, int quantity);
    std::string ResourcesDebugString() const;
    void PayToRefillTrap(TileEntity& entity);
    void PayToBoostBuilding(TileEntity& entity);
    // Returns the price paid.
    int BuyResource(ResourceTypes resourceType, int amountToBuy);
    void ApplyAddedResourcesFromBattleNodeProgress(const NodeProgress& progress);

    TimeSpan GetShieldRemaining() const;
    void SetShield(int minutes);
    bool ShouldShowShieldInfo() const;
    void BuyShield(const ShieldTemplate& shield, const Cost& cost);
    TimeSpan GetTimeUntilCanBuyShield(const ShieldTemplate& shield) const;
    void RemoveShield();

    // Troops (UserProfileTroops.cpp)

    const OwnedTroops& GetOwnedTroops() const { return ownedTroops; }
    // Const although it can add a record, which is why `ownedTroops` is mutable. Adding one can
    // invalidate iterators, so do not call this for a type without a record while walking
    // `GetOwnedTroops()`. References to the records themselves stay good.
    OwnedTroop& GetOrCreateOwnedTroop(const std::string& type) const;
    OwnedTroop* GetOwnedTroopByType(const std::string& type) const;
    int GetTroopTypeUpgradeLevel(const std::string& type) const;
    int GetTroopTypeCount(const std::string& type) const;
    int GetOwnedTroopCount(const TroopTemplate& troop) const;
    void AddTroop(const std::string& type, int quantity = 1);
    void SetTroopCount(const std::string& type, int quantity);
    void RemoveTroop(const std::string& type, int quantity, bool donating);
    void RemoveAllTroops();
    // Takes any map of troop type to quantity.
    template <typename Map>
    void SpendTroopTypes(const Map& spentTroops) {
        // Counts as spending, not donating. A map with 2 of one type and 1 of another makes two
        // calls, with quantities 2 and 1, and an empty map makes none.
        for (const auto& entry : spentTroops) RemoveTroop(entry.first, entry.second, false);
    }
    int GetTroopCap() const;
    int GetSpellCap() const;
    // The housing in use, not the number of heads.
    int GetTroopCount() const;
    int GetSpellSpaceUsed() const;
    // Housing, not heads: a cap of 50 with 42 in use leaves 8. It is not held at 0, so it turns
    // negative when more is in use than the cap allows.
    int GetTroopSpaceAvailable() const { return GetTroopCap() - GetTroopCount(); }
    // Spells have a cap of their own, so full troop housing takes nothing from this. It too can be
    // negative.
    int GetSpellSpaceAvailable() const { return GetSpellCap() - GetSpellSpaceUsed(); }
    void ApplyTroopCountsToBattle(BattleManager& battle) const;
    void ProductionQueueChanged();

    void UpgradeTroopType(const std::string& type, int newLevel);
    void UpgradeTroopVariation(const std::string& variationType);
    const TroopTemplate* GetCurrentTroopTemplate(const std::string& type) const;
    const TroopTemplate* GetNextLevelTroopTemplate(const std::string& type) const;
    const EntityVariationTemplateWrapper* GetCurrentTroopVariationByType(const std::string& variationType) const;
    const EntityVariationTemplateWrapper* GetNextTroopVariationByType(const std::string& variationType) const;
    const EntityVariationTemplateWrapper* GetActiveTemplateForTroopByType(const std::string& troopType) const;
    void StartTroopVariationSwitch(const std::string& troopTypeToChange, const std::string& variantIdToChangeTo);
    void FinishTroopVariationSwitch(const std::string& troopTypeToChange, const std::string& variantIdToChangeTo);

    std::vector<const TroopTemplate*> FindAllAvailableNextLevelTroops() const;
    std::vector<const TroopTemplate*> FindAllAvailableOrResearchableTroops() const;
    std::vector<const TroopTemplate*> FindAllAvailableOrLevelOneTroops() const;
    std::vector<const TroopTemplate*> FindAllAvailableCurrentLevelTroops() const;
    std::vector<const TroopTemplate*> GetAvailableTroopTemplates(bool excludeSpells);
    std::vector<OwnedTroop*> GetSortedOwnedTroops() const;
    std::vector<TroopTO> GetOwnedTroopTOs() const;
    // What the one-tap top-up would train: the last army again, and the rest at random.
    std::vector<OwnedTroop> GetTroopsToTopUp();

    // Heroes (UserProfileHeroes.cpp). A hero is "active" or "selected" when it stands on a plinth.

    void AddHeroes();
    // The vector is the caller's, but the heroes are not: the pointers must not be deleted.
    std::vector<OwnedHero*> GetAllHeroes();
    OwnedHero* GetOwnedHero(const std::string& heroType) const;
    const HeroTemplate* GetHeroTemplateForType(const std::string& heroType) const;
    bool IsOwnedHeroActive(const OwnedHero& ownedHero) const;
    std::vector<OwnedHero*> GetSelectedHeroes() const;
    std::vector<OwnedHero*> GetSelectedHeroesAvailableForBattle() const;
    std::vector<OwnedHero*> GetSelectedHeroesAvailableForBattleWithFallback() const;
    OwnedHero* FindOwnedHeroThatIsAvailableAndNotSelected() const;
    OwnedHero* GetNextHero();
    bool ConsiderFinishingUpgradeOfHero(const std::string& heroType);
    static float GetNominalRechargeTime(const OwnedHero* selected);
    void SetHeroDamage(const HeroDamageTO& heroDamageTo);
    bool FireStateChangeForHero(const OwnedHero& ownedHero);

    // The village (UserProfileVillage.cpp). Queries that name no default throw without a world.

    int GetCommandCenterLevel() const;
    int GetWpBonusFromBuildings() const;
    float GetSkillXpMultiplierFromBuildings() const;
    int FindEntitiesCountOfType(const std::string& type) const;
    int GetNumCarpenterSlots() const;
    int GetNumCarpenterSlotsUsed() const;
    TileEntity* FindEntityThatWasRewardForCollectableGroup(const std::string& groupId) const;
    int GetSmithLevel(const std::string& smithType) const;
    TileEntity* GetLowestLevelEntityOfType(const std::string& typeName) const;
    TileEntity* GetCarpenterHut() const;
    TileEntity* GetLowestLevelTroopCamp() const;
    TileEntity* GetLowestLevelSpellCamp() const;
    TileEntity* GetBlacksmithType(const std::string& type) const;
    TileEntity* GetCommandCenter() const;
    TileEntity* FindSmithOfType(const std::string& smithType) const;
    TroopUpgradeComponent* FindSmith() const;
    std::vector<TroopProductionComponent*> FindAllDojos(bool includeSpell) const;
    std::vector<TroopProductionComponent*> FindAllDojosNotUnderConstruction(bool includeSpell) const;
    TroopProductionComponent* GetNextTroopProductionComponent(TroopProductionComponent* comp, bool includesSpell) const;
    TroopProductionComponent* GetPrevTroopProductionComponent(TroopProductionComponent* comp, bool includesSpell) const;
    GatherResourceComponent* FindFullestMine(ResourceTypes resource) const;
    int GetResourceCurrentlyGatherable(ResourceTypes resource) const;
    StorageResourceComponent* FindLowestLevelStorage(ResourceTypes resource) const;
    std::vector<TileEntity*> FindAllEntitiesUnderConstruction() const;
    bool HasBuildingOfTypeAndLevel(const std::string& type, int buildingLevel) const;
    TileEntity* FindEntityOfType(const std::string& type) const;
    std::vector<TileEntity*> FindAllBuildingsOfType(const std::string& type) const;
    TileEntity* FindAlliancePortal() const;
    std::vector<CampTroops> GetBonusTroops() const;
    void UpdateProductionComponentsFromOutsideCanvas();
    void TellVillagersToFallOver();
    void TellVillagersToConga(float time);
    void TellTroopsToConga(float time, TileEntity* focalPoint, bool includeVillagers);
    void SpawnResourceCarrierForDonatingToWarchest(ResourceTypes type);
    void OnFinishBuildOrUpgrade(TileEntity& entity);

    // Battle results (UserProfileBattles.cpp)

    void ProcessBattleOutcomeAsAttacker(BattleOutcome& outcome);
    void synchronizeDefendedBattles(const std::vector<BattleResultTO>& battleResults);
    void SpendBonusCamp(const SpentCampTO& camp);
    void SpendBonusCamps(const std::vector<SpentCampTO>& camps);
    void SpendDonatedTroops();
    void ApplyHeroDamage(const std::vector<HeroDamageTO>& damage);

    // Donated troops (UserProfileDonations.cpp)

    const std::vector<TroopDonation>& GetDonatedTroops() const { return donatedTroops; }
    // Appends without merging or testing for room, so a second gift from one donor becomes a
    // second entry. `GetFreeDonatedTroopSpace` has to be asked separately.
    void ReceiveTroopDonation(TroopDonation donation) { donatedTroops.push_back(std::move(donation)); }
    // Empties the list only. `troopsDonated` and `LastTroopRequestTime` keep their values.
    void ClearTroopDonations() { donatedTroops.clear(); }
    std::vector<const TroopTemplate*> GetDonatedTroopTemplates() const;
    // By donor name.
    tsl::ordered_map<std::string, std::vector<OwnedTroop>> GetDonatedTroopsDictionary() const;
    void EnsureVisualDonatedTroopParity();
    int GetDonatedTroopTotalSpace() const;
    int GetSpaceTakenUpByDonatedTroops() const;
    int GetFreeDonatedTroopSpace() const;
    void AddTroopsDonated(int delta);
    bool RequestedTroopsRecently() const;
    void ClearTroopRequestTime();
    int GetSecondsUntilCanRequestTroops() const;
    std::string GetTimeStringUntilCanRequestTroops() const;
    std::optional<std::string> GetRequestTroopsError() const;
    std::string GetAlliancePortalHudText() const;
    void TryRequestTroops();

    // The clan and its wars (UserProfileClan.cpp)

    Clan* GetClan() const { return clan.get(); }
    std::string GetClanId() const;
    std::string GetClanName() const;
    // 0 without a clan.
    int GetClanLevel() const;
    bool IsMemberOfClan(const Clan& checkClan) const;
    ClanRoleTO GetClanRole() const { return clanRole; }
    // Changes the role alone; the clan and the join time stay as they are.
    void SetClanRole(ClanRoleTO role) { clanRole = role; }
    DateTime GetClanJoinTime() const { return clanJoinedTime; }
    void SetClan(std::shared_ptr<Clan> newClan, DateTime joinTime);
    void JoinClan(std::shared_ptr<Clan> newClan, DateTime joinTime, ClanRoleTO role);
    void LeaveClan();
    void RefreshClan();
    void OnRefreshClanSuccess(const BaseResp& response, bool forceTw);
    void UpdatePerks();
    void RefreshContestPerks();
    void AttemptToJoinClan(ClanJoinType type);
    std::string GetLastClanJoinType() const;
    bool isElderOrLeader() const;
    // Given the other member's role.
    bool CanPromote(ClanRoleTO memberRole) const;
    bool CanDemoteOrKick(ClanRoleTO memberRole) const;

    ClanWar* GetClanWar() const;
    bramble::TerritoryState* TerritoryState() const;
    const TerritoryWarTemplate* GetTerritoryWarTemplate() const;
    bool IsInActiveWar() const;
    bool IsInActiveTerritoryWar() const;
    bool JoinedClanBeforeWarStart() const;
    bool IsInTerritoryWarCooldown() const;
    bool IsInEligibleClanWar() const;
    TimeSpan TimeUntilCanDeclareTerritoryWar() const;
    bool CanDonateToWarChest() const;
    bool IsInContest() const;

    // War energy (UserProfileEnergy.cpp)

    int GetEnergyCountForWar(const std::string& warId) const;
    void SpendEnergyForWar(const std::string& warId);
    bool CanSpendEnergyForWar(const std::string& warId) const;
    void ConsiderRechargingEnergy();
    void AddStarterEnergyForTerritoryWar(const std::string& warTemplateId, const std::string& warId);
    void ForceEnergyToCurrentWar();
    int GetEnergyCountForCurrentWar();
    int GetEnergyCapForCurrentWar() const;
    TimeSpan GetTimeUntilMoreEnergy() const;
    TimeSpan GetTimeUntilFullEnergyRecharge() const;
    void SetEnergyRechargeTime(std::int64_t rechargeStartTime);
    std::optional<EnergyStateTO> GetEnergyTo() const;

    // Leagues and tournaments (UserProfileLeagues.cpp)

    bool IsInLeague() const;
    bool IsInActiveLeague() const;
    bool IsInActiveLeagueThatContributesToStreak() const;
    DateTime GetLeagueEndTime() const;
    TimeSpan GetLeagueTimeRemaining() const;
    const LeagueTemplate* GetLeagueTemplate() const;
    const LeagueTemplate* GetActiveLeageTemplate() const;
    // A reference to the field, so it shows later assignments. Copy it to remember the league of
    // this moment.
    const std::string& GetLeagueId() const { return leagueTemplateId; }
    const std::string& GetLeagueRoomId() const { return leagueRoomId; }
    DateTime GetLeagueStartTime() const { return leagueStartTime; }
    // Sets the flag and nothing else. The league's ids, start time and streaks stay, and
    // `OnLeagueChanged` is not raised, so a caller that needs listeners to know must raise it.
    void SetInLeague(bool league) { enrolledInLeague = league; }
    // The same as `SetInLeague(false)`: the league's id and room can still be read afterwards.
    void ClearLeagueEnrolment() { enrolledInLeague = false; }
    void OnEnrollLeagueNotification(const LeagueStartNotificationTO* notification);
    ActivePersonalContest* enrolledInTournamentRoom(ContestHelper* contest, const std::string& roomId);
    void OnClientUserProfileLoaded();

    // Offers, shared links and reward chests (UserProfileOffers.cpp, UserProfileVirals.cpp)

    void CreateBundlePacks();
    BundlePack* GetBundlePack(const std::string& iapId) const;
    BundlePack* GetBundlePack(const InAppPurchaseTemplate* purchase) const;
    // The offer to advertise. Asking may unlock one.
    const InAppPurchaseTemplate* GetActivePackTemplate();
    bool InStarterPackCooldown() const;
    bool ShouldShowStarterPack(const InAppPurchaseTemplate& offer) const;
    const InAppPurchaseTemplate* CheckBundlePack(bool scheduled) const;
    const InAppPurchaseTemplate* ConsiderUnlockingNewBundlePack();
    void UnlockStarterPack(const InAppPurchaseTemplate& purchase);
    const InAppPurchaseTemplate* UnlockStarterPackByName(const std::string& packName);
    void DoUnlockStarterPack(const InAppPurchaseTemplate& purchase);
    void UpdatePackPopUpTime(const InAppPurchaseTemplate& purchase);
    void DoUpdatePackLastPopUpTime(const InAppPurchaseTemplate& purchase);
    bool PackWasUnlockedThisSession(const InAppPurchaseTemplate& bundleTemplate) const;
    void ResetUnlockedThisSession(const InAppPurchaseTemplate& bundleTemplate);
    std::int64_t GetValidUntilLong(const StarterPackDetailsTO& pack) const;
    DateTime GetTimePackValidUntil(const InAppPurchaseTemplate& purchase) const;
    TimeSpan GetTimeToPurchaseStarterPack(const InAppPurchaseTemplate& purchase) const;
    DateTime GetTimeUntilPackPop(const InAppPurchaseTemplate& specialOfferTemplate) const;
    std::vector<StarterPackDetailsTO*> GetAllUnlockedStarterPackDetailsByType(const std::string& starterPackType) const;
    StarterPackDetailsTO* GetUnlockedStarterPackDetailsByType(const std::string& starterPackType) const;

    std::vector<const ViralTemplate*> FindAvailableVirals();
    int FindNumberOfAvailableVirals();
    void ClaimViralOffer(const ViralTemplate* viralTemplate);

    GachaClaimDetails* GetGachaClaimDetailsForId(const std::string& gachaId) const;
    void UpdateGachaClaimTime(const std::string& gachaId);
    void UpdateGachaClaimPrize(const std::string& gachaId, const std::string& prizeId);
    int GetValidUnclaimedRewards() const;

    // Developer tools (UserProfileDebug.cpp)

    // Returns the new world, which the caller must keep.
    std::shared_ptr<GameWorld> PopulateEmptySimulatorProfile();
    void DebugDonateTroops(const std::string& troopId = "TRP_swordsman_1");
    void DebugFillTroops();
    void DebugClearTroops();
    void DebugFillCollectables();

    // `setUsername` raises this on every call, even when the name stays the same, so it does not
    // prove a change.
    Event<> OnUserNameChanged;
    Event<> OnFlagsChanged;
    Event<> OnTroopsChanged;
    Event<> OnLeagueChanged;
    // Both arguments are references, so a handler that needs the id later has to copy it.
    Event<OwnedTroop&, const std::string& /*variationType*/> OnTroopVariationUpgraded;
    Event<const std::string& /*gachaId*/> OnGachaClaimedChanged;
    // Raised by `MuteClide` for a newly muted player, not for one already on the list.
    Event<> OnPlayerMuted;
    Event<> OnMadePurchase;
    Event<> OnUnlockStarterPack;

    // The world owns its profiles, so this does not keep it alive.
    Ref<GameWorld> world;
    UserProfileType ProfileType = UserProfileType::Unknown;

    std::string clide;
    // `HasTag` looks for an exact match, element by element.
    std::vector<std::string> Tags;
    int permissionsFlag = 0;
    int tutorialABGroup = 0;
    int nodeABGroup = 0;
    // `GetCohort` and the name colour for old accounts both count from this, so their answers mean
    // something only once it has been loaded.
    DateTime creationTime;
    std::int64_t lastLoginTime = 0;
    std::int64_t lastActiveTime = 0;
    // Defences after this moment have not been seen yet, and leave the village in ruins.
    std::int64_t lastAuditEndTime = 0;
    int sessionsWithoutTraining = 0;
    int sessionsWithoutBattle = 0;
    // In the order of muting. `MuteClide` refuses an id that is already here; code that appends
    // directly must do the same to avoid duplicates.
    std::vector<std::string> MutedClides;

    // The last entity id handed out in this village.
    int _nextItemId = 0;
    std::string canvasSizeId;
    std::string Homeland = "default";
    // Assigning this directly bypasses both the spending methods and `AnnounceResource`.
    int premiumResourceQuantity = 0;
    int gasResourceQuantity = 0;
    int goldResourceQuantity = 0;
    int honour = 0;
    int totalBoosts = 0;
    DateTime shieldTime;
    // The element type is only declared here, so code that walks or changes this list must include
    // its definition first.
    std::vector<ShieldPurchaseTO> shieldPurchases;
    // `AddRewardToken` keeps the entries unique, which a direct push_back would not.
    std::vector<std::string> rewardTokens;
    // Kept as text, whereas `GetPersistentOnboardingFlags` returns numbers and leaves out those
    // below 0.
    std::vector<std::string> onboardingFlags;

    // Walks in the order of insertion, not by type name. Mutable so that const lookups can create
    // a missing record.
    mutable OwnedTroops ownedTroops;
    // Not mutable, so a const method cannot add a hero. It can still change one, since constness
    // does not pass through the shared_ptr.
    OwnedHeroes ownedHeroes;
    // Perks that this content does not know; they are written back as they came.
    std::vector<PersonalPerkTO> UnknownPerks;
    std::vector<std::shared_ptr<BattleOutcome>> defendedBattles;
    // False until the login has told us about the defences, even that there were none.
    bool hasDefendedBattles = false;

    // The campaign progress that the map has already shown.
    std::shared_ptr<bramble::NodeProgression> SeenNodeProgression;
    std::shared_ptr<CampaignNode> LastWorldMapNode;

    // Null at first, and `GetClan()` passes that null on, so its callers must test for it.
    std::shared_ptr<Clan> clan;
    // Has no default here because the enumerators are unknown in this header; the constructor sets
    // it to `None`.
    ClanRoleTO clanRole;
    DateTime clanJoinedTime;
    // In order of arrival, as `ReceiveTroopDonation` appends.
    std::vector<TroopDonation> donatedTroops;
    int troopsDonated = 0;
    DateTime LastTroopRequestTime;
    std::string TerritoryNodeSelection;
    // Starts null, unlike the parts that the constructor makes.
    std::shared_ptr<EnergyState> energy;

    std::vector<ContestResultTO> ContestResults;
    std::shared_ptr<ActivePersonalContest> activePersonalContest;
    // Held apart from the league ids, so an id that is set does not by itself mean enrolment.
    bool enrolledInLeague = false;
    std::string leagueRoomId;
    std::string leagueTemplateId;
    DateTime leagueStartTime;
    std::shared_ptr<ActiveLeague> activeLeague;
    int LeagueStreak = 0;
    int BestLeagueStreak = 0;

    // "Lottery" is the server's word for a purchase with real money; the total is in hundredths.
    bool lottery = false;
    std::int64_t totalLottery = 0;
    DateTime lotteryTime;
    // The start of the span that `TimeSinceLotteryPackTime` returns; a moment still ahead of
    // server time makes that span negative. `lotteryTime` plays no part in it.
    DateTime lotteryPackTime;
    std::vector<std::shared_ptr<BundlePack>> bundlePacks;
    std::vector<std::string> claimedVirals;
    std::vector<std::shared_ptr<GachaClaimDetails>> gachaClaims;
    std::vector<std::int64_t> VideoGachaClaimTimes;
    tsl::ordered_map<std::string, std::shared_ptr<BaseRewardNotificationItem>> unclaimedRewards;

private:
    // A reference cannot stand for a missing map, so code for which having no world is normal uses
    // `MapIfAny` and tests the pointer.
    TileMap& Map() const;
    TileMap* MapIfAny() const;
    // Null for the kinds that live in the village's storages.
    int* HeldAmount(ResourceTypes resource);
    void AnnounceResource(ResourceTypes resource);
    DateTime TroopRequestBlockEnd() const;
    bool HasEnergyForWar(const std::string& warId, const char* purpose) const;

    void ReadAccount(const ProfileTO& to);
    void ReadArmy(const PlayerStateTO& state);
    // Takes `dettached`, as `ReadOffers` does, because the clan registry and the offers are what a
    // detached profile goes without.
    void ReadClan(const PlayerStateTO& state, bool dettached);
    void ReadOffers(const PlayerStateTO& state, bool dettached);
    void ReadLeague(const ProfileTO& to);
    void ReadGachaClaims(const ProfileDataTO& data);
    void ReadPerks(const PlayerStateTO& state);
    void CollectLoot(const BattleOutcome& outcome);
    void CollectStolenCollectable(const BattleOutcome& outcome);

    // Shared, so the content lives at least as long as this profile. `config()` dereferences it
    // without a test, so it must not be null.
    std::shared_ptr<GameConfig> content;
    // Assigning this directly skips `OnUserNameChanged`; `setUsername` does both.
    std::string _username;
    std::set<std::string> processedNotifications;
    std::unique_ptr<UserXPLevel> level;
    std::unique_ptr<UserPerks> perks;
    std::unique_ptr<UserCollectables> collectables;
    // Made in the constructor, because its getter and the queries on completed nodes dereference
    // it without a test. `SeenNodeProgression` has no such start and is null at first.
    std::shared_ptr<bramble::NodeProgression> nodeProgression;
    std::shared_ptr<bramble::RoosterTimes> roosterTimes;
    std::unique_ptr<ProfileSettingsTO> settings;
    // Must stay declared before `perkApplicator`. Members are built in the order of declaration
    // and the applicator is given a reference to this object; destruction runs in reverse, so the
    // applicator goes first.
    std::unique_ptr<PersonalPerkRepository> perkRepository;
    std::unique_ptr<bramble::PerkApplicator> perkApplicator;
    // Has no costs and no repository until `SkillPoints()` is first called, so go through that
    // method inside the class too.
    std::unique_ptr<UserSkillPoints> _skillPoints;
    // Null until `ClanFeedState()` is first called.
    std::shared_ptr<bramble::ClanFeedState> clanFeedState;
    // Empty is distinct from a hash that happens to be 0.
    std::optional<int> currentPackHash;
    // Does not own the template, so it must not outlast the object that it points to. Null while
    // no pack is chosen.
    const InAppPurchaseTemplate* _activePackTemplate = nullptr;
};

}  // namespace bramble
