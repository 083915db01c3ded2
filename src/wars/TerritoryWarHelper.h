#pragma once

#include <map>
#include <optional>
#include <set>

#include "economy/Cost.h"
#include "foundation/Color.h"
#include "telemetry/AnalyticsParams.h"
#include "wars/ClanWar.h"

namespace bramble {

class TerritoryNode;

using FlagsByClanId = std::map<std::string, ClanFlagSettingTO>;

/// What the side bar shows a member who cannot take part in the clan's running territory war.
struct ConquestInProgressTemplate {
    std::string sideBarTextKey = "TW_ConquestInProgressText";
    std::string headerTextKey = "TW_ConquestInProgressHeader";
    std::string sideBarImage = "s3/AvEEnvironments_AllianceSidebar_Jan2014";
    std::int64_t startTime = 0;
    std::int64_t endTime = 0;
};

/// The optional groups of a territory war's analytics parameters.
struct WarAnalytics {
    bool energy = false;
    std::string nodeId;
    bool nodeContested = false;
    bool warStartTime = false;
    bool clanNames = false;
    bool clanScores = false;
    bool endTime = false;
};

/// The rules of territory wars that belong to no single node. Whatever is missing gives null, 0 or nothing.
struct TerritoryWarHelper {
    using Weapon = const WarWeaponTemplate*;
    using Colours = std::set<std::string>;

    struct DeclareTimes {
        DateTime warStart;
        DateTime nextDeclareTime;
        const TerritoryWarTemplate* territoryWarTemplate;
    };

    /// The war of the player's clan, and its map.
    static ClanWar* PlayersWar();
    static TerritoryState* PlayersTerritoryState();
    static TerritoryNode* FindNode(const std::string& nodeId);

    static int GetPointsRequired(const TerritoryNodeTemplate& node, const TerritoryState& state);
    static std::vector<EnergyScaleTemplate> GetEnergyScalesForTemplate(const TerritoryWarTemplate* warTemplate);
    /// Only after a territory war that is over.
    static std::optional<DeclareTimes> GetTerritoryWarStartAndNextDeclareTime(float extraCooldownTime);
    static AnalyticsParams GetAnalyticParams(const WarAnalytics& wanted, AnalyticsParams existingParams = {});

    // Flags (TerritoryWarFlags.cpp)
    /// Recolours rivals until every clan can be told apart on the map, and gives their flags. Ours never changes.
    static FlagsByClanId ProcessClanFlags(WarRivals& rivals, const std::string& playerClanId);
    static bool IsColorValid(const std::string& color, const Colours& used);
    static std::optional<std::string> FindAlternativeColor(const Colours& used);
    static const ClanFlagSettingTO* GetFlagSettingsForClanId(const std::string& clanId);
    static Color GetColorForClanId(const std::string& clanId, const TerritoryState& territoryState);

    // Weapons (TerritoryWarWeapons.cpp)
    static Weapon FindWarWeaponById(const std::string& weaponId);
    /// The first of the type, if none has that usage number.
    static Weapon FindWarWeaponWithTypeAndUsage(const std::string& weaponType, int usage);
    static int GetNumTimesWeaponTypeUsedByClan(const ClanWarRivalTO* clan, const std::string& weaponType);
    /// What the clan would buy next of that type.
    static Weapon GetWeaponAvailableToAlliance(const ClanWarRivalTO* clan, const std::string& weaponType);
    static const ClanWarRivalTO* GetClanFromWarAndClanId(const ClanWar* war, const std::string& clanId);
    static std::string GetLocalisedWeaponName(Weapon weapon);
    static std::string GetUiSpriteForWeapon(Weapon weapon);
    static std::vector<ActiveWarWeaponTO> GetAllWeaponsOnNode(const TerritoryNode* node, const ClanWar* war);
    static std::vector<ActiveWarWeaponTO> GetWeaponsOnNodeVisibleToClan(const ClanWar* war, const TerritoryNode* node,
                                                                        const Clan* clan);
    /// Among the nodes that nobody owns yet.
    static std::optional<std::string> GetNodeWherePlayerClanHasPlacedWeaponOfType(const std::string& weaponType);

    // The chest that a clan carried into the war (chest/WarchestHelper.cpp)
    static std::int64_t GetWarchestAmountForClan(const Clan* clan, ResourceTypes resource);
    static void SpendWarchestAmountForClan(const Clan* clan, const Cost& cost);
    static bool IsWarChestViewingEnabled();
    static bool IsWarChestDonatingEnabled();
};

}  // namespace bramble
