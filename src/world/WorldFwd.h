#pragma once

#include <memory>
#include <vector>

namespace bramble {

class GameWorld;
class TileEntity;
class TileEntityComponent;
class TileMap;
class WalkCostNode;

/// An entity fresh from a factory. The map it joins shares it from then on, and everybody else keeps plain pointers.
using TileEntityPtr = std::shared_ptr<TileEntity>;
using EntityList = std::vector<TileEntity*>;
using NodeRoute = std::vector<WalkCostNode*>;

}  // namespace bramble
