#pragma once

#include <functional>

namespace bramble {

class Node;
class StructureTileEntityComponent;
class UserProfile;

void InstallVillageScreens();

/// Finishes the work on a building for premium, once the player can pay and has agreed to.
void PayToSkipWithChecks(UserProfile& userProfile, StructureTileEntityComponent& structure,
                         std::function<void()> onSuccess = {});

/// A new firework, at the top of the scene.
Node* GetFireworkObject();

}  // namespace bramble
