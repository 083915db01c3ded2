/*
 * Chooses the world or map the player sees next and starts the transition to it. The routes raise
 * `majorActivity`, which the inactivity check later consumes, and settle `shownWorld` before the
 * transition, as that call carries no world. Home and the maps share loadHomeWorld, while visits
 * and battles build a separate world and leave `homeWorld` alone. Village battles go through
 * CreateVillageWorld, and battles against players are built from transferred state.
 */
#include <fmt/format.h>

#include "app/AppPresenter.h"
#include "app/GameManager.h"
#include "battle/StartBattleData.h"
#include "campaign/NodeTemplateHelper.h"
#include "campaign/nodes/BattleNode.h"
#include "campaign/villages/Village.h"
#include "config/GameConfig.h"
#include "config/Lang.h"
#include "foundation/Constants.h"
#include "foundation/Logger.h"
#include "foundation/Presenter.h"
#include "net/GetProfileCommand.h"
#include "platform/system/Preferences.h"
#include "profile/UserProfile.h"
#include "profile/login/VillageLayoutRepair.h"
#include "proto/messages/BaseResp.pb.h"
#include "telemetry/Analytics.h"
#include "telemetry/AnalyticsTimer.h"
#include "world/GameWorld.h"

namespace bramble {
namespace {

// Writes a live world out as transfer data, so that visiting or attacking oneself runs through the
// same code as for another player and works on a second world, not on the home world itself.
PlayerStateTO StateOf(const GameWorld& world) {
    PlayerStateTO state;
    world.PopulateToTransferObject(state);
    return state;
}

// Copies what is at stake for both sides. The world has to exist already, and nothing here is
// calculated anew.
void CopyStakes(const StartBattleData& data, GameWorld& world) {
    world.honourGain = data.honourGain;
    world.honourLoss = data.honourLoss;
    world.warPointsGain = data.warPointsGain;
    world.warPointsBonus = data.warPointsBonus;
    world.warPointsLoss = data.warPointsLoss;
    world.attackerMaximumSkillXpGain = data.attackerMaximumSkillXpGain;
    world.battleDebugInfo = fmt::format("Ratio:{} [Cushion:{}]\n{} vs {}", data.ltRatio, data.ltCushion,
                                        data.attackPower, data.defencePower);
    world.ghost = data.isGhost;
}

}  // namespace

void GameManager::ShowTileWorld(std::function<void()> onComplete) {
    Presenter<AppPresenter>().StartTransition(SceneDestination::TileWorld, std::move(onComplete), TransitionType::Auto);
}

// Makes the home world the shown one and creates it at most once for a profile. A profile without
// a world gets an empty one in canvas mode; otherwise the existing world is reused with its
// contents.
void GameManager::loadHomeWorld() {
    if (!playerProfile) throw std::logic_error("There is no home village before login");
    if (!playerProfile->world) {
        homeWorld = std::make_shared<GameWorld>(WorldSetup(TileWorldMode::Canvas));
        // Profile and world point at each other, so both links are set together.
        homeWorld->ownersProfile = playerProfile;
        playerProfile->world = homeWorld;
    }
    // Read from the profile and not from `homeWorld`, so that after a change of profile the old
    // home world is let go. shared_from_this needs a world that a shared pointer already owns,
    // which the branch above sees to for a new one.
    shownWorld = homeWorld = playerProfile->world->shared_from_this();
}

void GameManager::GotoHomeWorld(TransitionType type, std::function<void()> onComplete) {
    majorActivity = true;
    ScreenNoSleep();
    loadHomeWorld();
    Presenter<AppPresenter>().StartTransition(SceneDestination::TileWorld, std::move(onComplete), type);
}

void GameManager::GotoWorldMap(const NodeTemplate* node, TransitionType type) {
    majorActivity = true;
    loadHomeWorld();
    // Assigned on each call, so a null node clears the one from an earlier visit to the map.
    worldMapNode = node;
    Presenter<AppPresenter>().StartTransition(SceneDestination::Map, {}, type);
}

void GameManager::GotoTerritoryMap() {
    majorActivity = true;
    loadHomeWorld();
    Presenter<AppPresenter>().StartTransition(SceneDestination::TerritoryMap, {}, TransitionType::Auto);
}

// Opens a village for editing by making it the player's home world. Needs a profile, which it
// dereferences without asking loadHomeWorld first.
void GameManager::StartVillageEditor(const Village& village) {
    majorActivity = true;
    const std::string name = village.name;
    Preferences::SetString(Constants::PREF_VILLAGE_EDITOR, name);

    shownWorld = homeWorld = std::make_shared<GameWorld>(WorldSetup::FromVillage(village, TileWorldMode::Canvas));
    homeWorld->ownersProfile = playerProfile;
    // From here on loadHomeWorld finds the edited village, so going home or to a map keeps it
    // instead of bringing back the earlier world.
    playerProfile->world = homeWorld;
    playerProfile->setUsername(name);
    // The buildings go in after the owner is linked, the same order as in CreateVillageWorld.
    village.PopulateWorld(*homeWorld);

    Presenter<AppPresenter>().ShowLoadingPanel(
        Lang::GetString("LoadingVillageLoadingScreenText", {{"villagename", name}}));
    ShowTileWorld();
}

// Fetches another player's state behind the cover and hands it to the overload below. `onFail` may
// be empty, and it runs only after the cover has begun to go.
void GameManager::startVisit(const std::string& playerId, std::function<void()> onFail) {
    majorActivity = true;
    Presenter<AppPresenter>().ShowCover();
    const auto giveUp = [onFail = std::move(onFail)](const BaseResp&) {
        Presenter<AppPresenter>().TransitionOut();
        if (onFail) onFail();
    };
    // A reply without a state, or with a state that lacks a profile, counts as a failure, because
    // the world could not be built from it.
    const auto visit = [this, giveUp](const BaseResp& response) {
        const auto& state = response.respGetProfile.OrDefault().playerState;
        if (state && state->profile) {
            startVisit(*state);
        } else {
            giveUp(response);
        }
    };
    std::make_shared<GetProfileCommand>(playerId)->Send(visit, giveUp);
}

// The common end of visits to others and to oneself. It works from the state alone, so it needs no
// connection, and it raises no cover itself.
void GameManager::startVisit(const PlayerStateTO& state) {
    majorActivity = true;
    shownWorld = std::make_shared<GameWorld>(WorldSetup::FromTransferObject(state, TileWorldMode::Visiting));
    shownWorld->PopulateFromTransferObject(state, false);
    ShowTileWorld();
}

// Needs the profile to have a world already; unlike GotoHomeWorld it does not create one.
void GameManager::StartVisitSelf() { startVisit(StateOf(*playerProfile->world)); }

// Starts a battle against a prepared village. The attacker is the player's live profile and not a
// copy, unlike in the overload that takes StartBattleData.
void GameManager::startBattle(std::shared_ptr<BattleNode> node, const Village& village, bool returnToCanvas) {
    majorActivity = true;
    Presenter<AppPresenter>().ShowCover();
    shownWorld = CreateVillageWorld(village, std::move(node), TileWorldMode::Battle);
    shownWorld->returnToCanvas = returnToCanvas;
    shownWorld->attackerProfile = playerProfile;
    shownWorld->CalculateStealableAmounts(true);
    ShowTileWorld();
}

// A battle and its replay both start here, or the replay would meet another garrison than the battle did.
std::shared_ptr<GameWorld> GameManager::CreateVillageWorld(const Village& village, std::shared_ptr<BattleNode> node,
                                                           TileWorldMode mode) {
    auto world = std::make_shared<GameWorld>(WorldSetup::FromVillage(village, mode));
    world->battleNode = std::move(node);
    // A village has no player behind it, so a new profile of the BattleNode type becomes its
    // owner.
    world->ownersProfile = std::make_shared<UserProfile>();
    UserProfile& owner = *world->ownersProfile;
    owner.ProfileType = UserProfileType::BattleNode;
    // `node` has been moved from by now, so it is read back from the world. It may be null: then
    // the village's own name is used, and no resources or troops are added.
    BattleNode* battleNode = world->battleNode.get();
    owner.setUsername(battleNode ? NodeTemplateHelper::GetVillageName(*battleNode->nodeTemplate) : village.name);
    village.PopulateWorld(*world);
    // Linked before the node hands out resources and troops, since those calls receive only the
    // owner and not the world.
    owner.world = world;
    if (battleNode) {
        // A battle passes false here and a replay true; the troops are given in the same way for
        // both.
        battleNode->GiveResources(owner, /*forReplay=*/mode != TileWorldMode::Battle);
        battleNode->GiveDefensiveTroops(owner);
    }
    return world;
}

// Starts a battle against another player from data that is already complete. The defender is
// turned into a profile once, and that same object serves both to fill the world and to check its
// buildings.
void GameManager::startBattle(const StartBattleData& startData) {
    majorActivity = true;
    Presenter<AppPresenter>().ShowCover();
    Analytics::TrackEvent("SearchedForBattle");

    const auto defender = UserProfile::FromTransferObject(startData.defender, true);
    const auto world =
        std::make_shared<GameWorld>(WorldSetup::FromTransferObject(startData.defender, TileWorldMode::Battle));
    shownWorld = world;
    world->forcedCollectionId = startData.collectionId;
    // An empty id means no territory, and the world then keeps the value it was made with.
    if (!startData.territoryNodeId.empty()) world->forcedTerritoryNodeId = startData.territoryNodeId;
    world->PopulateFromTransferObject(startData.defender, startData.isSnapshot, defender);
    CopyStakes(startData, *world);
    // The check only logs what it finds, so the battle starts either way. It runs after the world
    // has been filled, as there would be no buildings to look at before.
    if (installedConfig->FeatureEnabled(FeatureFlags::ValidateDefensiveMapBuildings)) {
        ValidateBuildingsForProfile(defender.get(), world.get());
    }
    world->attackerProfile = UserProfile::FromTransferObject(startData.attacker, true);
    world->CalculateStealableAmounts(false);
    // The timer ends when the transition completes, so it includes the time spent behind the
    // cover.
    ShowTileWorld([] { AnalyticsTimer::End("Perf.PlayerToAttack"); });
}

// Lets the player attack their own village: the defence is taken from the home world and the
// attacker from the profile, so the profile must have a world.
void GameManager::StartBattleSelf(const std::string& territoryNodeId) {
    StartBattleData data(StateOf(*playerProfile->world), playerProfile->CreateTO());
    // With no matchmaker to ask, these give the developer overlays something to show.
    if (mockedComms) {
        data.warPointsGain = 123;
        data.warPointsLoss = -45;
        data.ltCushion = 0.9f;
        data.ltRatio = 0.05f;
        data.defencePower = data.attackPower = 100;
        data.territoryNodeId = territoryNodeId;
    }
    startBattle(data);
}

// Reports invalid buildings without moving or removing them. A missing owner or world ends it
// quietly, and a village with several bad buildings gives one log entry with their number.
void GameManager::ValidateBuildingsForProfile(const UserProfile* owner, GameWorld* world) {
    if (!owner || !world) return;
    const auto invalid = VillageLayoutRepair::FindInvalidBuildings(*owner, *world);
    if (invalid.empty()) return;
    Logger::ErrorCh(LogChannels::Map, ErrorCode::ATTACKING_MAAP_WITH_INVALID_BUILDING_POSITIONS,
                    fmt::format("Defending player username: '{}', clide: '{}' has a village which contains {} invalid "
                                "buildings.",
                                owner->username(), owner->clide, invalid.size()));
}

}  // namespace bramble
