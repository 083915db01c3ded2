#pragma once

#include <algorithm>
#include <functional>
#include <iterator>

#include "world/TileEntity.h"

// The few searches that the map makes again and again. All of them keep the order of the list.
namespace bramble {

inline bool Holds(const EntityList& list, const TileEntity* entity) {
    return std::find(list.begin(), list.end(), entity) != list.end();
}

/// False when the entity is not in the list.
inline bool RemoveFirst(EntityList& list, const TileEntity* entity) {
    const auto found = std::find(list.begin(), list.end(), entity);
    if (found == list.end()) return false;
    list.erase(found);
    return true;
}

template <typename Test>
TileEntity* FirstWhere(const EntityList& list, Test test) {
    for (TileEntity* entity : list) {
        if (std::invoke(test, entity)) return entity;
    }
    return nullptr;
}

template <typename Test>
EntityList AllWhere(const EntityList& list, Test test) {
    EntityList found;
    for (TileEntity* entity : list) {
        if (std::invoke(test, entity)) found.push_back(entity);
    }
    return found;
}

template <typename Test>
int CountWhere(const EntityList& list, Test test) {
    int count = 0;
    for (TileEntity* entity : list) count += std::invoke(test, entity) ? 1 : 0;
    return count;
}

/// The component of kind T of every entity that has one.
template <typename T>
std::vector<T*> ComponentsOf(const EntityList& list) {
    std::vector<T*> found;
    for (const TileEntity* entity : list) {
        if (T* component = entity->FindComponentType<T>()) found.push_back(component);
    }
    return found;
}

/// Asks `test` about each tile of a footprint, column by column, until one fails.
template <typename Test>
bool EveryTile(TilePosition corner, TilePosition size, Test test) {
    for (int x = 0; x < size.x; ++x) {
        for (int y = 0; y < size.y; ++y) {
            if (!test(corner + TilePosition(x, y))) return false;
        }
    }
    return true;
}

template <typename Visit>
void ForEachTile(TilePosition corner, TilePosition size, Visit visit) {
    EveryTile(corner, size, [&](TilePosition tile) {
        visit(tile);
        return true;
    });
}

}  // namespace bramble
