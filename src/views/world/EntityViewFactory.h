#pragma once

#include "world/WorldFwd.h"
#include "world/WorldTypes.h"

namespace bramble {

class Node;

/// Gives a view the components that go with what its entity does, so that the rules never name a view class.
class EntityViewFactory {
public:
    /// Binds the entity view on `view`, then adds a part for each of the entity's components that has one.
    static void PopulateViewObject(TileEntity& entity, Node& view, TileWorldMode mode);

private:
    static void PopulateComponentsForViewObject(TileEntityComponent& component, Node& view, TileWorldMode mode);
    static void AddBuildingParts(TileEntity& building, Node& view, TileWorldMode mode);
    static void AddEconomyParts(TileEntity& entity, Node& view, TileWorldMode mode);
};

}  // namespace bramble
