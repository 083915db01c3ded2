#pragma once

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

#include "behaviours/Components.h"
#include "tests/behaviours/Roster.h"
#include "tests/support/WorldFixture.h"

namespace bramble {

/// A world fixture with the whole roster at hand.
class Scene : public WorldFixture {
protected:
    using WorldFixture::Dummy;

    Scene() { content = Roster(); }

    EntityTemplateTo& Stats(const std::string& id) {
        return id.starts_with("TRP_") ? *content.Troop(id).entityTo : *content.Building(id).entityTo;
    }
    const TroopTemplate& Troop(const std::string& type) { return *Config().FindTroopByTypeAndLevel(type, 1); }
    UserProfile& Owner() { return *World().ownersProfile; }

    void PlaceWallRing(TilePosition first, TilePosition last) {
        for (int x = first.x; x <= last.x; ++x) {
            for (int y = first.y; y <= last.y; ++y) {
                if (x == first.x || x == last.x || y == first.y || y == last.y) Place("BLD_wall_1", {x, y});
            }
        }
    }

    /// A troop of level 1. The first one starts the battle.
    TileEntity& Drop(const std::string& type, TilePosition tile, OwnerType side = Owner_Offence) {
        if (!World().IsFriendlyMode() && !World().battleStarted) StartBattle();
        return Deploy("TRP_" + type + "_1", tile, side);
    }

    /// A unit with 1,000 health that does nothing at all.
    TileEntity& Dummy(TilePosition tile, OwnerType side = Owner_Offence) { return Dummy("TRP_champion_1", tile, side); }

    TileEntity& Put(const TileEntityPtr& entity, TilePosition tile) {
        entity->SetTilePosition(tile);
        World().AddEntity(entity);
        return *entity;
    }

    /// The number of ticks it took. Fails the test when it never happens.
    template <typename Condition>
    int TickUntil(Condition done, int limit = 2400) {
        const int start = frame;
        EXPECT_TRUE(RunUntil(done, static_cast<float>(limit) * Step())) << "Waited from frame " << start;
        return frame - start;
    }

    /// The frames in which the entity is damaged from now on.
    const std::vector<int>& HitFrames(TileEntity& victim) {
        const auto frames = std::make_shared<std::vector<int>>();
        victim.onDamage.AddUnowned([this, frames] { frames->push_back(frame); });
        return *frames;
    }

    /// The living entities of a template.
    EntityList All(const std::string& id) {
        EntityList found;
        Map().ForEachEntity([&](TileEntity* entity) {
            if (entity->Template()->id == id && entity->IsAlive()) found.push_back(entity);
        });
        return found;
    }

    /// Battle draws since the start of the last tick.
    static int Draws() { return BattleRandomGenerator::GetInstance().count; }
    static float Lost(const TileEntity& entity) { return entity.Parameters->HP() - entity.health; }
    static float Apart(const TileEntity& a, const TileEntity& b) {
        return Vector2::Distance(a.GetPositionForTargetting(), b.GetPositionForTargetting());
    }
    static void Kill(TileEntity& victim, TileEntity& killer) { victim.TakeDamage(1e6f, &killer); }
};

}  // namespace bramble
