#pragma once

#include "platform/scene/Component.h"
#include "world/TilePosition.h"

namespace bramble {

class TileMap;

/// Draws the lane that a rolling troop would take from the tile under the finger.
class DirectionEditor : public Component {
public:
    void ShowDirectionFromPositionAndSize(Vector2 position, Vector2 size, bool canDeployAnywhere = false);
    void HideDirection();
    bool IsBusy() const { return static_cast<bool>(_directionEffect); }
    static TilePosition GetTilePositionForPosition(Vector2 position);

protected:
    void WhenDestroyed() override { HideDirection(); }

private:
    void AddLaneTile(Vector2 position);

    Vector2 _position;
    Vector2 _direction;
    Ref<Node> _directionEffect;
};

}  // namespace bramble
