/*
 * Gives the client access to one decoded `GameConfigTo`. Plain accessors return the document's own
 * lists, while finders return single records picked by id, type, level or another key. The look-up
 * tables sit in the private `Tables` and map text keys to pointers into the document or to objects
 * wrapped round its records. Document and tables are both held by const `unique_ptr`s, which fix
 * the owner but leave the contents writable, so const methods can fill caches and records can be
 * patched in place.
 */
#pragma once

#include <tsl/ordered_map.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/AppliedContentDiff.h"
#include "config/BuildingTemplate.h"
#include "config/EntityVariationTemplateWrapper.h"
#include "config/FeatureFlags.h"
#include "config/ProjectileTemplate.h"
#include "config/TroopTemplate.h"
#include "economy/InGameResource.h"
#include "foundation/TimeSpan.h"
#include "proto/content/GameConfig.pb.h"

namespace bramble {

class ContestHelper;
class PersonalPerkRepository;
class UserProfile;
struct PerkTreeDefinition;
// The fixed underlying type makes this a complete type without its enumerators, so
// `CheckActiveWarTypeWhenNotInWar` can return it by value. The full definition must name `int32_t`
// too, or the two declarations conflict.
enum class DeclareTypeTO : int32_t;

/// The game content as the client uses it: one decoded document, with look-up tables and template wrappers over it.
///
/// A table is built by its first reader and then kept, so its keys stay put while timed diffs change the records.
/// Everything handed out points into the document: its lists must not grow or shrink once it is in use, and whoever
/// holds a template across a content change also holds the `shared_ptr` of its `GameConfig`. A miss gives null.
class GameConfig {
public:
    // Keeps its entries in the order of insertion, unlike `std::unordered_map`, so whoever changes
    // how a table is filled also changes the order in which its readers walk it.
    template <class T>
    using Table = tsl::ordered_map<std::string, T>;
    using Variation = EntityVariationTemplateWrapper;
    using VariationList = std::vector<Variation>;
    using OfferList = std::vector<const InAppPurchaseTemplate*>;

    explicit GameConfig(GameConfigTo document);
    // A copied table would still point into the first document, so copying is ruled out. Declaring
    // these two also keeps the compiler from supplying moves: a config stays at one address for
    // life.
    GameConfig(const GameConfig&) = delete;
    GameConfig& operator=(const GameConfig&) = delete;
    // Has to be defined where `Tables` is complete, because a `unique_ptr` cannot delete an
    // incomplete type. Defaulting it in this header would not compile.
    ~GameConfig();

    // Declared ahead of `tables`, so it is built first and destroyed last, and pointers in the
    // tables have a live document beneath them throughout. The pointer cannot be reseated, but the
    // records it leads to can be written.
    const std::unique_ptr<GameConfigTo> gameConfigTo;
    std::shared_ptr<PersonalPerkRepository> personalPerks;

    // Kept by `GameContentDiffProcessor`.
    int64_t contentDiffTime = 0;
    std::vector<AppliedContentDiff> PreviousDiffs;

    // ---- The document ----

    const std::string& getVersion() const { return gameConfigTo->version; }
    /// The defaults when the document has no settings.
    GlobalSettings& globalSettings() const { return gameConfigTo->globalSettings.Ensure(); }
    // Hands out the `Box` itself and, unlike `globalSettings`, makes no call to `Ensure`, so the
    // caller has to deal with a document that carries no default locale.
    Box<LocaleTO>& DefaultLocale() const { return gameConfigTo->defaultLocale; }
    Box<VideoGachaTemplate>& videoGacha() const { return gameConfigTo->videoGacha; }

    // This and the list accessors after it are const but return writable references, because a
    // const `unique_ptr` does not make its target const. A record may be edited in place, and a
    // table that points to it shows the change. Adding or removing one can move the others and
    // leave those pointers dangling.
    std::vector<XPLevel>& playerLevels() const { return gameConfigTo->playerLevels; }
    std::vector<ClanLevel>& clanLevels() const { return gameConfigTo->clanLevels; }
    std::vector<ClanWarRewards>& clanWarRewards() const { return gameConfigTo->warRewards; }
    std::vector<ClanWarRewardV2Template>& clanWarRewardsV2() const { return gameConfigTo->warRewardsV2; }
    // The method has the same name as its element type and hides it inside the class. The
    // `bramble::` prefix is therefore needed here and in `SortTerritoryWarRewardByHonour`.
    std::vector<bramble::TerritoryWarRewards>& TerritoryWarRewards() const { return gameConfigTo->territoryWarRewards; }
    std::vector<NodeTemplate>& nodes() const { return gameConfigTo->nodes; }
    std::vector<RewardTokenTemplate>& rewardTokens() const { return gameConfigTo->rewardTokens; }
    std::vector<InAppPurchaseTemplate>& inAppPurchases() const { return gameConfigTo->inAppPurchases; }
    std::vector<InAppPurchaseScheduleTemplate>& inAppPurchaseSchedules() const { return gameConfigTo->iapSchedules; }
    // The same list as `inAppPurchaseSchedules` under a second name, so an edit made through one
    // shows in the other.
    std::vector<InAppPurchaseScheduleTemplate>& iapSchedules() const { return gameConfigTo->iapSchedules; }
    std::vector<SurveyTemplate>& surveys() const { return gameConfigTo->surveys; }
    std::vector<TriggerTemplate>& triggers() const { return gameConfigTo->triggers; }
    std::vector<PromptTemplate>& prompts() const { return gameConfigTo->prompts; }
    std::vector<ButtonFlag>& buttonFlags() const { return gameConfigTo->buttonFlags; }
    std::vector<AchievementTemplate>& achievements() const { return gameConfigTo->achievements; }
    std::vector<CollectableGroup>& collectableGroups() const { return gameConfigTo->collectableGroups; }
    std::vector<ClanFlagSprite>& clanFlagSprites() const { return gameConfigTo->clanFlagSprites; }
    std::vector<ClanFlagColor>& clanFlagColors() const { return gameConfigTo->clanFlagColors; }
    std::vector<AttackCostTemplate>& attackCostConfig() const { return gameConfigTo->attackCosts; }
    std::vector<StreamedContentTemplate>& streamedContent() const { return gameConfigTo->streamedContent; }
    std::vector<SeasonTemplate>& seasonal() const { return gameConfigTo->seasonal; }
    std::vector<ShieldTemplate>& shields() const { return gameConfigTo->shields; }
    std::vector<ViralTemplate>& virals() const { return gameConfigTo->virals; }
    std::vector<ContestTemplate>& contests() const { return gameConfigTo->contests; }
    std::vector<ContentDiff>& contentDiffs() const { return gameConfigTo->contentDiffs; }
    std::vector<BonusBundleTemplate>& bonusBundles() const { return gameConfigTo->bonusBundles; }
    std::vector<HomelandTemplate>& homelands() const { return gameConfigTo->homelands; }
    std::vector<CanvasSizeTemplate>& canvasSizes() const { return gameConfigTo->canvasSizes; }
    std::vector<ClanPerkTemplate>& clanPerks() const { return gameConfigTo->clanPerks; }
    std::vector<FeatureFlagTemplate>& featureFlags() const { return gameConfigTo->featureFlags; }
    std::vector<TerritoryWarTemplate>& territoryWars() const { return gameConfigTo->territoryWars; }
    std::vector<TerritoryNodeTemplate>& territoryNodes() const { return gameConfigTo->territoryNodes; }
    std::vector<EnergyTemplate>& energy() const { return gameConfigTo->energy; }
    std::vector<WarWeaponTemplate>& warWeapons() const { return gameConfigTo->warWeapons; }
    std::vector<WarchestOptionTemplate>& warchestOptions() const { return gameConfigTo->warchestOptions; }
    std::vector<EnergyScaleTemplate>& energyScales() const { return gameConfigTo->energyScales; }
    std::vector<ArmisticeTemplate>& armistices() const { return gameConfigTo->armistices; }
    std::vector<TerritoryWarWhitelistedClanTemplate>& whitelistedClans() const {
        return gameConfigTo->territoryWarWhitelist;
    }
    std::vector<LeagueTemplate>& leagues() const { return gameConfigTo->leagues; }
    std::vector<LeagueRewardTemplate>& leagueRewards() const { return gameConfigTo->leagueRewards; }
    std::vector<ClanTournamentTemplate>& clanTournaments() const { return gameConfigTo->clanTournaments; }
    std::vector<ClanTournamentRewardTemplate>& clanTournamentRewards() const {
        return gameConfigTo->clanTournamentRewards;
    }
    std::vector<HeroTemplate>& heroes() const { return gameConfigTo->heroes; }
    std::vector<PersonalPerkBranchTemplate>& personalPerkBranches() const { return gameConfigTo->personalPerkBranches; }
    std::vector<PersonalPerkTierTemplate>& personalPerkTiers() const { return gameConfigTo->personalPerkTiers; }
    std::vector<GachaTemplate>& gachas() const { return gameConfigTo->gachas; }
    std::vector<GachaRewardTemplate>& gachaRewards() const { return gameConfigTo->gachaRewards; }
    std::vector<LocaleInfoTO>& LocaleInfos() const { return gameConfigTo->localeInfo; }

    // ---- Tables ----
    // The first six iterate in reverse document order, and of two records with one id the first is found.

    const Table<const FeatureFlagTemplate*>& featureFlagConfig() const;
    // Can hold more than the document does, since `AddBuildingTemplate` enters its buildings here.
    // Code that must see those goes through this table and not through the document's records.
    const Table<const BuildingTemplate*>& buildingConfig() const;
    const Table<const BuildingBoostTemplate*>& BuildingBoosts() const;
    const Table<const TroopTemplate*>& troopConfig() const;
    const Table<const HeroTemplate*>& heroById() const;
    const Table<const ProjectileTemplate*>& projectileConfig() const;
    // Several buildings can share one key here, so the value is a list. The rule on order above
    // stops short of this table: the six it covers end with `projectileConfig`.
    const Table<std::vector<const BuildingTemplate*>>& buildingConfigByType() const;
    const Table<const BuffTemplate*>& buffConfig() const;
    /// The value is null for a contest of an unknown type.
    const Table<std::shared_ptr<ContestHelper>>& contestHelpers() const;
    const Table<const NotificationTemplate*>& notifications() const;
    // The wrappers are stored by value, so a pointer to one leads into this list and not into the
    // document. It is good for as long as the list keeps its storage.
    const VariationList& buildingVariationConfig() const;
    const VariationList& troopVariationConfig() const;
    const VariationList& buildingVariations() const { return buildingVariationConfig(); }
    const VariationList& troopVariations() const { return troopVariationConfig(); }
    /// By ascending `minXpLevel`.
    const std::vector<const BadgeTemplate*>& badges() const;

    /// Enters a building made in code into `buildingConfig`. It is no part of the document.
    BuildingTemplate* AddBuildingTemplate(BuildingTemplateTo record);

    // ---- Templates ----

    const BuildingTemplate* getBuildingTemplate(const std::string& id, bool warnerror = true) const;
    // A miss returns null whatever `warnerror` says, so passing either value does not excuse the
    // caller from testing the result.
    const TroopTemplate* getTroopTemplate(const std::string& id, bool warnerror = true) const;
    const ProjectileTemplate* getProjectileTemplate(const std::string& id, bool warnerror = true) const;
    const HeroTemplate* getHeroTemplate(const std::string& id, bool warnerror = true) const;
    const BuildingBoostTemplate* GetBuildingBoostTemplate(const std::string& id, bool warnerror = true) const;
    const BuffTemplate* GetBuffTemplate(const std::string& buffId) const;
    bool IsHeroTemplate(const std::string& id) const;
    const EntityTemplate* FindEntityTemplateForId(const std::string& id) const;
    std::string GetEntityLangText(const std::string& id) const;

    const TroopTemplate* FindTroopByTypeAndLevel(const std::string& type, int level) const;
    const TroopTemplate* FindMaxLevelTroop(const std::string& type, bool includeHidden) const;
    // Stepping up or down can run past the last level of a type, and a miss is null, so a loop
    // over levels must test each result before reading from it.
    const TroopTemplate* GetNextTroopTemplate(const TroopTemplate* troop) const;
    const TroopTemplate* GetPreviousTroopTemplate(const TroopTemplate* troop) const;
    const TroopTemplate* GetHighestLevelTroopTemplateOfType(const TroopTemplate* troop) const;
    std::vector<std::string> FindAllTroopTypes() const;
    const HeroTemplate* FindHeroByTypeAndLevel(const std::string& heroType, int heroLevel) const;
    const HeroTemplate* FindMaxHeroByTypeAndLevel(const std::string& heroType) const;

    const BuildingTemplate* FindBuildingTemplateByTypeAndLevelAndMode(const std::string& type, int level,
                                                                      int mode) const;
    const BuildingTemplate* FindNextLevelTemplate(const BuildingTemplate* building) const;
    const BuildingTemplate* FindPrevLevelTemplate(const BuildingTemplate* building) const;
    const BuildingTemplate* FindModeSwitchTemplate(const BuildingTemplate* building) const;
    /// An empty `shopCategory` stands for all of them.
    std::vector<const BuildingTemplate*> FindAllBuildingTemplesWithLevel(int level, const std::string& shopCategory,
                                                                         bool removeHidden) const;
    int GetCapOfTemplateTypeByComamndCenterLevel(const std::string& type, int ccLevel) const;

    /// Makes every building free, instant and visible in the shop, for the life of this content.
    void SetEditorMode(bool editorMode);

    // ---- Variations ----

    static const Variation* GetVariation(const VariationList& list, const std::string& id);
    // Only here can the caller decide about hidden variations. The member finders by type and
    // level, `FindBuildingVariationByTypeAndLevel` and `FindTroopVariationByTypeAndLevel`, take no
    // such argument, so code that needs the choice calls this one with the matching list.
    static const Variation* FindVariationByTypeAndLevel(const VariationList& list, const std::string& type, int level,
                                                        bool canReturnHidden);
    // Searches the list it is given, so the same code can serve building and troop variations. The
    // caller must pass the list of the variation's own kind, or the search runs over unrelated
    // entries.
    static const Variation* FindNextVariation(const VariationList& list, const Variation* variation);
    static const Variation* FindMaxVariation(const VariationList& list, const Variation* variation);
    static std::vector<std::string> FindEligibleVariationTypes(const VariationList& list, const std::string& ownerType,
                                                               int ownerLevel, const UserProfile& profile);
    static const Variation* FindLowestLevelVariationToUnlock(const VariationList& list, const std::string& ownerType);

    const Variation* GetBuildingVariation(const std::string& id) const;
    const Variation* GetTroopVariationById(const std::string& id) const;
    const Variation* FindBuildingVariationByTypeAndLevel(const std::string& type, int level) const;
    const Variation* FindTroopVariationByTypeAndLevel(const std::string& type, int level) const;
    const Variation* FindNextBuildingVariationLevel(const Variation* variation) const;
    const Variation* GetNextLevelTroopVariationById(const std::string& id) const;
    const Variation* FindTopBuildingVariationLevel(const Variation* variation) const;
    const Variation* FindTopTroopVariationLevel(const Variation* variation) const;
    bool BuildingTypeHasVariationAtAnyLevel(const std::string& buildingType) const;
    std::vector<std::string> FindEligibleBuildingVariationTypes(const std::string& ownerType, int ownerLevel,
                                                                const UserProfile& profile) const;
    std::vector<std::string> FindEligibleTroopVariationTypes(const TroopTemplate* troop,
                                                             const UserProfile& profile) const;
    const Variation* FindLowestLevelVariationToUnlock(const BuildingTemplate* building) const;
    const Variation* FindLowestLevelVariationToUnlock(const TroopTemplate* troop) const;

    // ---- Feature flags ----

    /// Never cached: a flag follows the server clock and the player's state.
    bool FeatureEnabled(FeatureFlags flag) const;
    bool EventIndicatorEnabled() const;
    bool EventIndicatorForPTEnabled() const;
    bool GlobalChatEnabled() const;
    bool IsVideoGachaEnabled() const;
    bool IsValidDeepLinkMacro(const std::string& deepLinkMacro) const;

    // ---- Offers ----

    const OfferList& FindAvailableInAppPurchases() const;
    bool IsInAppPurchaseValidForLapsedSpenderAbGroup(const InAppPurchaseTemplate& iap) const;
    /// Differs from one document to the next. Absent until the offers have been asked for.
    std::optional<int> CachedIAPHash() const;
    void CheckPackCache() const;
    /// Starter packs that triggers open.
    const OfferList& FindAvailablePacks() const;
    /// Starter packs that are sold in time windows.
    const OfferList& FindAvailableScheduledPacks() const;
    // Marked as never returning, so control can leave only by an exception or by the end of the
    // program, and statements after a call do not run. The offers of a config therefore cannot be
    // swapped through this call.
    [[noreturn]] void ReplaceInAppPurchases(const std::vector<InAppPurchaseTemplate>& offers);
    [[noreturn]] void ReplaceInAppPurchaseSchedules(const std::vector<InAppPurchaseScheduleTemplate>& schedules);
    TimeSpan GlobalPackCooldownTimeSpan() const;
    bool HasIAPAvailable() const;
    const BonusBundleTemplate* FindBonusBundleTemplate(const std::string& id) const;
    const ConversionTemplate* FindConversionTemplate(const std::string& conversionId) const;
    /// From the installed content.
    static std::vector<const GachaRewardTemplate*> GetVideoGachaRewards(const std::string& id);

    // ---- Wars ----

    std::optional<InGameResource> GetRewardForClanWar(int clanhonour, int position) const;
    // This and the four after it answer for one resource each, by castle level and position. The
    // plain `int` has no separate value for a missing reward, whereas the `optional` of
    // `GetRewardForClanWar` can be empty.
    int GetSolidRewardForTerritoryWar(int clanCastleLevel, int position) const;
    int GetLiquidRewardForTerritoryWar(int clanCastleLevel, int position) const;
    int GetGoldRewardForTerritoryWar(int clanCastleLevel, int position) const;
    int GetPremiumRewardForTerritoryWar(int clanCastleLevel, int position) const;
    int GetGasRewardForTerritoryWar(int clanCastleLevel, int position) const;
    const BuildingTemplate* GetBuildingRewardForTerritoryWar(int clanCastleLevel, int position) const;
    DeclareTypeTO CheckActiveWarTypeWhenNotInWar() const;
    const TerritoryWarTemplate* GetTerritoryWarTemplate(const std::string& key) const;
    bool IsMyClanWhitelistedForTw() const;
    const ArmisticeTemplate* GetActiveArmistice() const;
    float CalcTerritoryWarPointMultiplier(int castleLevel, const std::string& warTemplateId) const;
    const EnergyTemplate* FindEnergyTemplate(const std::string& id) const;

    // Three-way comparisons by ascending castle level or honour.
    static int SortTerritoryWarRewardByHonour(const bramble::TerritoryWarRewards& x,
                                              const bramble::TerritoryWarRewards& y);
    // Levels 3 and 5 give a negative number, 5 and 3 a positive one, and equal levels give zero.
    // Do not hand such a function straight to `std::sort`: it wants a bool, and both -1 and 1
    // convert to true, so each of two records would count as coming before the other. Test the
    // result with `< 0` instead.
    static int SortByHonourV2(const ClanWarRewardV2Template& a, const ClanWarRewardV2Template& b);
    static int SortByHonour(const ClanWarRewards& a, const ClanWarRewards& b);
    static int SortScales(const TerritoryWarPointScale& x, const TerritoryWarPointScale& y);

    // ---- Contests, tokens and collectables ----

    /// With a warning when there is none.
    ContestHelper* GetContestHelper(const ContestTemplate& contest) const;
    // The raw pointer does not keep the helper alive. Code that must hold a helper for longer than
    // the config copies the `shared_ptr` from `contestHelpers`.
    ContestHelper* GetContestHelper(const std::string& contestId) const;
    const ContestTemplate* FindContestById(const std::string& contestId) const;
    const ContestRewardTemplate* FindContestRewardById(const std::string& rewardId) const;
    // Returns one contest, though the name is plural. Where several reward the same token, the
    // rest cannot be reached through this call.
    const ContestTemplate* FindContestsThatRewardToken(const std::string& tokenId) const;
    ContestHelper* FindNextContestByUnlockToken(const std::string& unlockToken) const;
    const RewardTokenTemplate* FindRewardTokenById(const std::string& tokenId) const;
    const NodeTemplate* FindNodeThatUnlocksToken(const std::string& tokenId) const;
    const EntityTemplate* FindTemplateUnlockedByToken(const std::string& unlockToken) const;
    const CollectableGroup* GetCollectableGroupById(const std::string& id) const;
    const Collectable* FindCollectableById(const std::string& id) const;
    // Collectables live in the lists inside each `CollectableGroup`, so resizing one group's list
    // breaks these pointers just as resizing `collectableGroups` would.
    const std::vector<const Collectable*>& GetAllCollectables() const;
    static std::string GetHonorText();

    // ---- Personal perks ----

    const PerkTreeDefinition& PerkTree() const;
    /// The skill experience that each skill point requires.
    const std::map<int, int>& skillPointCosts() const;
    // Static, so it reads nothing from a config. Seven of the arguments are strings that the
    // compiler cannot tell apart, so check their order at each call.
    static PersonalPerkDiffTemplate CreatePerkDiff(std::string id, std::string type, int level, std::string group,
                                                   std::string refType, std::string refId, std::string refProperty,
                                                   float multiplier, float constant, std::string value);

    // ---- Progression, triggers and clans ----

    const XPLevel* GetXPLevel(int level) const;
    // Writable, where `GetXPLevel` is const, because `GameConfigHelper::GetPerkType` stores the
    // resolved perk in the level it is given.
    ClanLevel* GetClanLevel(int level) const;
    const BadgeTemplate* FindBadgeForXpLevel(int level) const;
    const NodeTemplate* GetNodeTemplate(const std::string& id) const;
    const PromptTemplate* GetPromptById(const std::string& id) const;
    /// The list is rebuilt in place when another group is asked for.
    const std::vector<TriggerTemplate*>& GetFilterOrderedTriggers(int abGroup) const;
    // Writable because `GameConfigHelper` keeps a trigger's split contexts, flags and groups in
    // the record itself. The pointer leads to the record, so it survives a rebuild of the list
    // from `GetFilterOrderedTriggers`.
    TriggerTemplate* FindTrigger(const std::string& triggerid, int abGroup) const;
    bool isSeasonActive(const std::string& id) const;
    const HomelandTemplate* FindHomelandById(const std::string& id) const;
    const ClanPerkTemplate* FindClanPerkById(const std::string& id) const;
    const ClanFlagSprite* GetClanFlagSprite(const std::string& id) const;
    const ClanFlagColor* GetClanFlagColor(const std::string& id) const;
    const std::vector<int>& GetMemberActivityTimeSteps() const;

private:
    // Only named here, so a table can be added without recompiling the users of this header. A
    // source file that reads through `tables` needs the full definition, as the feature flag code
    // does by including `config/GameConfigTables.h`.
    struct Tables;
    const std::unique_ptr<Tables> tables;
};

}  // namespace bramble
