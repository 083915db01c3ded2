#pragma once

/// Values that stored data, the game content and the server rely on.
namespace bramble::Constants {

// Preference keys
inline constexpr char PREF_USERNAME[] = "pref.dev.username";
inline constexpr char PREF_SERVER[] = "pref.dev.server";
inline constexpr char PREF_MUSIC[] = "pref.music";
inline constexpr char PREF_SFX[] = "pref.sfx";
inline constexpr char PREF_ROOSTER_PREFIX[] = "pref.rooster";
inline constexpr char PREF_ROOSTER_COUNT_PREFIX[] = "pref.roosterC";
inline constexpr char PREF_LOGIN_MODE[] = "pref.loginMode";
inline constexpr char PREF_STORED_DEVICE_ID[] = "pref.deviceid";
inline constexpr char PREF_STORED_DEVICE_ID_NEW[] = "pref.deviceidnew";
inline constexpr char PREF_VALIDATION_CODE[] = "pref.validationCode";
inline constexpr char PREF_TRIGGERS_DISABLED[] = "pref.triggersDisabled";
inline constexpr char PREF_ANALYTICS_DISABLED[] = "pref.analyticsDisabled";
inline constexpr char PREF_VILLAGE_EDITOR[] = "pref.villageEditorVillage";
inline constexpr char PREF_FB_FRIENDS[] = "pref.cachedFriendProfiles";
inline constexpr char PREF_ACHIEVEMENTS[] = "pref.achievements";
inline constexpr char PREF_CACHED_CLIDE[] = "pref.cachedClide";
inline constexpr char PREF_DEBUG_ANALYTICS[] = "pref.debugAnalytics";
inline constexpr char PREF_MULTIPLAYER_UP[] = "pref.shouldShowMultiplayerPanelUp";
inline constexpr char PREF_LANG[] = "pref.lang";
inline constexpr char PREF_LANG_DEBUG[] = "pref.dev.langdebug";
inline constexpr char PREF_GLOBAL_TROOPTRAIN_DEBUG[] = "pref.dev.useGlobalTroopTrain";
inline constexpr char PREF_CACHED_GAMECONFIG_APP_VERSION[] = "pref.cachedGameConfigAppVersion";
inline constexpr char PREF_LAST_TROOPS[] = "Pref.LastTroopsUsed";
inline constexpr char PREF_LOADED_HOST_CONFIG_URL[] = "pref.loadedHostConfigUrl";
inline constexpr char PREF_SERVER_HOST[] = "pref.host";
inline constexpr char PREF_ASSET_BUNDLE_MANIFEST_URL[] = "pref.cachedAssetBundleManifestUrl";
inline constexpr char PREF_ASSET_BUNDLE_MANIFEST_CONTENT[] = "pref.cachedAssetBundleManifestContent";

// Types and ids that the game content must use
inline constexpr char CastleBuildingTypeName[] = "castle";
inline constexpr char KensharTypeName[] = "swordsman";
inline constexpr char GuildHallBuildingTypeName[] = "guildhall";
inline constexpr char VILLAGER_ID[] = "villager";
inline constexpr char DojoBuildingTypeName[] = "barracks";
inline constexpr char RESOURCE_CARRIER_ID[] = "resourceCarrier";
inline constexpr char SpellBuildingTypeName[] = "scroll";
inline constexpr char DEFAULT_HOMELAND_ID[] = "default";
inline constexpr char SmithBuildingTypeName[] = "blacksmith";
inline constexpr char HeroPlinthBuildingTypeName[] = "heroPlinth";
inline constexpr char CarpenterTypeName[] = "carpenter";
inline constexpr char FlagBuildingName[] = "flag";
inline constexpr char ArcherTypeName[] = "archer";
inline constexpr char ClanFlagBuildingName[] = "flagClan";
inline constexpr char RamCrewTypeName[] = "ramcrew";

// Shop categories
inline constexpr char PREMIUM_SHOP_CATEGORY[] = "catPrem";
inline constexpr char DEFAULT_SHOP_CATEGORY[] = "catDeco";
inline constexpr char SHIELD_SHOP_CATEGORY[] = "catShield";
inline constexpr char VIRALITY_SHOP_CATEGORY[] = "catViral";
inline constexpr char BLACK_MARKET_SHOP_CATEGORY[] = "catBlack";
inline constexpr char DECORATION_SHOP_CATEGORY[] = "catDeco";

// Flags, modes, sprites and versions
inline constexpr char PVP_ENABLED_BUTTON_FLAG[] = "pvpenabled";
inline constexpr char BEEN_ATTACKED_FLAG[] = "attacked";
inline constexpr char SERVER_OFFLINE[] = "offlinemode";
inline constexpr char VILLAGE_EDITOR[] = "villageEditorMode";
inline constexpr char DONATED_TROOP_ICON_PATH[] = "BrambleUICharactersArt.Donated_S";
inline constexpr char BONUS_TROOP_ICON_PATH[] = "BrambleUICharactersArt.Camp_S";
inline constexpr char BATTLE_CLIENT_VERSION[] = "15";

// Numbers
inline constexpr int MIN_USERNAME = 2;
inline constexpr float LOGIN_TIMEOUT_SECS = 15.0f;
inline constexpr float SPRITEKIT_ORTH_SIZE = 1.0f;
inline constexpr float PIXELS_PER_TILE_HEIGHT = 138.0f;
inline constexpr float PIXELS_TILE_H_W_RATIO = 0.75f;
inline constexpr float PIXELS_TILE_W_H_RATIO = 4.0f / 3.0f;
inline constexpr float WORLD_TO_UI_SCALE = 0.265f;
inline constexpr int RENDER_DEPLOY_TILES_DISTANCE = 0;
inline constexpr int QUANTITY_COLLECTABLES_PER_GROUP = 6;
inline constexpr float TRIGGER_QUEUE_DELAY = 0.3f;    // seconds
inline constexpr float DEFAULT_FIXED_UPDATE = 0.05f;  // seconds; the battle step
inline constexpr float CANVAS_FIXED_UPDATE = 0.1f;    // seconds; the village step
inline constexpr float MAP_NODE_CORD_SCALE = 100.0f;
inline constexpr float RANGE_RADIUS_SCALE_MULTI = 0.66667f;
inline constexpr float RANGE_RADIUS_MIN_SCALE_MULTI = 0.75f;
inline constexpr int ENTITY_PARAM_VERSION = 3;
inline constexpr int RECOMMENDED_CLANS_LOAD_EXPIRE_MINS = 5;
inline constexpr float TROOP_BATTLEEND_MIN_DELAY = 0.0f;      // seconds
inline constexpr float TROOP_BATTLEEND_MAX_DELAY = 1.5f;      // seconds
inline constexpr float TROOP_BATTLEEND_DESTROY_DELAY = 1.5f;  // seconds
inline constexpr float HUD_POSITION_Z = 120.0f;
inline constexpr float BASIC_PROMPT_BACKLAY_Z = 50.0f;
inline constexpr float BASIC_PROMPT_OVERLAY_Z = -50.0f;
inline constexpr float DIALOG_BACKGROUND_OVERLAY_Z = 40.0f;
inline constexpr float MIN_TABLET_SCREEN_WIDTH_INCHES = 4.5f;

/// The village size when no world gives one. It converts to a TilePosition, which this layer cannot name.
inline constexpr struct {
    int x = 42;
    int y = 42;

    template <class Position>
    requires requires(Position position) { position.x + position.y; }
    constexpr operator Position() const { return Position(x, y); }
} LegacyTileWorldSize;

// Switches
inline constexpr bool SCALE_SHADOWS = true;
inline constexpr bool RENDER_BASE_UNDER_WALLS = false;
inline constexpr bool RENDER_NO_DEPLOY_UNDER_BUILDINGS = false;
inline constexpr bool BATTLE_AUTO_SELECT_TROOP = true;
inline constexpr bool DONT_ASK_FOR_NAME_AT_LOGIN = true;
inline constexpr bool CHAINS_AVOID_WALLS = true;
inline constexpr bool RENDER_GRASS_TILES = true;
inline constexpr bool USE_NIGHT_MODE_FOR_BATTLES = false;
inline constexpr bool Test3DTroops = false;
inline constexpr bool CommsTestUnderMaintaince = false;
inline constexpr bool CommsTestUnderAttack = false;

/// Mixed into the request mark and the battle-result checksum. Set at deployment, as BRAMBLE_CLIENT_SALT in CMake.
extern const char CLIENT_SALT[];

}  // namespace bramble::Constants
