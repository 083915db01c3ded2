#pragma once

#include <functional>
#include <string>
#include <vector>

namespace bramble {

class GameWorld;
class TileEntity;
class UserProfile;

/// Puts the logged-in player's village in order when buildings lie outside its canvas, as after the canvas has shrunk.
/// The moves and sales are recorded like the player's own.
struct VillageLayoutRepair {
    using Action = std::function<void()>;

    static std::vector<TileEntity*> FindInvalidBuildings(const UserProfile& owner, const GameWorld& world);
    /// Warns the player first, so `onValid` may run later. When the village cannot be made to fit, the game restarts.
    static void EnsureValidVillageLayout(Action onValid);
    static void RelayoutBuildingsAndSellDecorationsIfRequired(const Action& onSuccess);
    /// On failure every building is back where it stood, and the text lists those that found no room.
    static void RelayoutAllBuildings(const Action& onSuccess, const std::function<void(const std::string&)>& onFailure);
    static void SellRebuyableDecorativeBuildings();
};

}  // namespace bramble
