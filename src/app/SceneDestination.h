#pragma once

namespace bramble {

enum class SceneDestination {
    None,
    TileWorld,
    Map,
    Login,
    TileWorldToMap,
    MapToTileWorld,
    TileWorldToTerritoryMap,
    TerritoryMap,
    TerritoryMapToTileWorld,
    Quit,
};

// `Auto` leaves the choice to the destination; `Instant` shows no cover.
enum class TransitionType { Auto, Instant, Cloud, Bamboo };

}  // namespace bramble
