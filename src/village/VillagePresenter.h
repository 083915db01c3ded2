#pragma once

#include "foundation/Vector.h"

namespace bramble {

class TileEntity;

// What buying a building, and the hero at home, need of the village on screen.
class VillagePresenter {
public:
    virtual ~VillagePresenter() = default;

    // Called before the entity joins the world, so that it is selected as soon as it has a view.
    virtual void SelectWhenAdded(TileEntity&) {}
    // A soft pan to a point on the ground, kept within the village.
    virtual void PanTo(Vector2 /*tilePosition*/) {}
    // Shows the effect (a resource path, or none when empty) over the hero's figure. True when that changed anything.
    virtual bool SetHeroEffect(TileEntity& /*figure*/, const char* /*effect*/) { return false; }
};

}  // namespace bramble
