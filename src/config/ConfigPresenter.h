#pragma once

#include <optional>

#include "world/TilePosition.h"

namespace bramble {

class TileEntity;

/// What placing a reward building needs of the village view.
class ConfigPresenter {
public:
    virtual ~ConfigPresenter() = default;

    /// The tile on the ground under the middle of the screen, when a world is shown.
    virtual std::optional<TilePosition> TileAtScreenCentre() { return std::nullopt; }

    /// Pans the camera softly to the building and selects it as the last added item.
    virtual void RevealPlacedBuilding(TileEntity&) {}
};

}  // namespace bramble
