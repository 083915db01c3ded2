#pragma once

#include <string>

#include "proto/state/PlayerState.pb.h"
#include "world/TilePosition.h"

/// Authors the saved states that tests start from.
namespace bramble::PlayerStates {

/// A named player with an empty village.
inline PlayerStateTO NewPlayer(const std::string& clide) {
    PlayerStateTO player;
    player.profile.Ensure().clide = clide;
    player.profile->username = clide;
    player.profile->level = 1;
    player.world.Ensure();
    return player;
}

/// Ids count from 1. The reference lasts until the next building is added.
inline BuildingTO& AddBuilding(PlayerStateTO& player, const std::string& templateId, TilePosition tile) {
    BuildingTO& building = player.world->buildings.emplace_back();
    building.refID = templateId;
    building.x = tile.x;
    building.y = tile.y;
    building.id = ++player.world->nextItemId;
    return building;
}

}  // namespace bramble::PlayerStates
