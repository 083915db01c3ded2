#pragma once

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

#include "battle/BattleRandomGenerator.h"
#include "foundation/Clock.h"
#include "foundation/Constants.h"
#include "profile/UserProfile.h"
#include "tests/support/TestContent.h"
#include "world/GameWorld.h"

namespace bramble {

/// A world to stage scenes in, for tests and benchmarks. Change `content` first: it is installed, for good, by the
/// first call that needs it. The world is an empty 42 by 42 battlefield unless `Open` or `Load` has made another.
class TestWorld {
public:
    GameConfig& Config() { return *(config ? config : config = &content.Install()); }

    /// Replaces the world by an empty one, with a fresh owner (and attacker), and makes it the active world.
    GameWorld& Open(TileWorldMode mode) {
        Config();
        world = std::make_shared<GameWorld>(WorldSetup(mode));
        world->ownersProfile = std::make_shared<UserProfile>();
        world->ownersProfile->world = world;
        return Activate();
    }

    /// The same for a saved village.
    GameWorld& Load(const PlayerStateTO& state, TileWorldMode mode) {
        Config();
        world = std::make_shared<GameWorld>(WorldSetup::FromTransferObject(state, mode));
        world->PopulateFromTransferObject(state, mode != TileWorldMode::Canvas);
        return Activate();
    }

    /// The player's own village, offline. To see what is sent to the server, use `GameFixture`.
    GameWorld& OpenHome() {
        Open(TileWorldMode::Canvas);
        GameManager::instance().mockedComms = true;
        GameManager::instance().setProfile(world->ownersProfile);
        return *world;
    }

    GameWorld& World() { return world ? *world : Open(TileWorldMode::Battle); }
    TileMap& Map() { return *World().tilemap; }

    /// A finished building of the defender, with the next free id.
    TileEntity& Place(const std::string& id, TilePosition tile, const std::string& variation = {}) {
        const TileEntityPtr building = Need(World().Config().getBuildingTemplate(id), id)
                                           .createEntity(Owner_Defence, Config().GetBuildingVariation(variation));
        building->SetId(world->ownersProfile->NextItemId());
        Add(building, tile);
        world->FinishBuildOrUpgrade(building.get());
        return *building;
    }

    /// A troop or spell with all its behaviours, standing exactly on the tile.
    TileEntity& Deploy(const std::string& id, TilePosition tile, OwnerType owner = Owner_Offence,
                       const std::string& variation = {}) {
        return Add(Need(World().Config().getTroopTemplate(id), id)
                       .createEntity(owner, world->mode(), false, Config().GetTroopVariationById(variation)),
                   tile);
    }

    /// A unit with no behaviours at all: it stands still, and vanishes when killed.
    TileEntity& Dummy(const std::string& id, TilePosition tile, OwnerType owner = Owner_Offence) {
        const auto dummy = std::make_shared<TileEntity>(&Need(World().Config().getTroopTemplate(id), id), owner);
        dummy->entityType = EntityType_Unit;
        return Add(dummy, tile);
    }

    /// Settles the flow field and starts the fight. Call it once the buildings stand.
    void StartBattle() {
        World().CalculateStealableAmounts(false);
        world->StartPreBattle();
        world->StartBattle();
    }

    /// Steps of 0.05 s in a battle, reseeded as the battle would; of 0.1 s elsewhere. The clock keeps pace.
    void Tick(int steps = 1) {
        for (; steps > 0; --steps) {
            if (!World().IsFriendlyMode()) {
                BattleRandomGenerator::GetInstance().SetSeed(frame);
                BattleRandomGenerator::ForRandomTargets().SetSeed(frame);
            }
            ++frame;
            clock.Advance(std::chrono::milliseconds(std::lround(Step() * 1000)));
            world->Update(Step());
        }
    }

    void Run(float seconds) { Tick(static_cast<int>(std::lround(seconds / Step()))); }

    /// False when the time runs out first.
    template <typename Condition>
    [[nodiscard]] bool RunUntil(Condition done, float seconds = 60) {
        for (long left = std::lround(seconds / Step()); left > 0 && !done(); --left) Tick();
        return static_cast<bool>(done());
    }

    float Step() { return World().IsFriendlyMode() ? Constants::CANVAS_FIXED_UPDATE : Constants::DEFAULT_FIXED_UPDATE; }

    TestContent content = TestContent::Standard();
    ManualClock clock;
    int frame = 0;  ///< Steps since the world was made.

private:
    template <typename Template>
    static const Template& Need(const Template* found, const std::string& id) {
        if (!found) throw std::invalid_argument("The installed content has no " + id);
        return *found;
    }

    GameWorld& Activate() {
        if (!world->IsFriendlyMode()) world->attackerProfile = std::make_shared<UserProfile>();
        GameManager::instance().setActiveWorld(world);
        frame = 0;
        return *world;
    }

    TileEntity& Add(const TileEntityPtr& entity, TilePosition tile) {
        if (!entity) throw std::invalid_argument("That troop cannot stand in this world");
        entity->SetTilePosition(tile);
        world->AddEntity(entity);
        return *entity;
    }

    GameConfig* config = nullptr;
    std::shared_ptr<GameWorld> world;
};

}  // namespace bramble
