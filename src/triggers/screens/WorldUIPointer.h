#pragma once

#include <string>

#include "platform/scene/Component.h"

namespace bramble {

class TileEntity;
class UIPointer;

/// The hand that points into the shown world. Get it from `WorldView::GetOrCreateUIPointer`.
class WorldUIPointer : public Component {
public:
    void PointToTile(float x, float y);
    /// An entity that has no view gets no hand.
    void PointToEntity(const TileEntity* entity);
    void PointToEntityForTime(const TileEntity* entity, float seconds);
    /// Finds the entity by its name or else its type, and pans to it. With no seconds the hand stays.
    void PointToItemType(const std::string& type, int minLevel, int seconds);
    void Remove();

    Ref<UIPointer> uiPointer;

protected:
    void WhenEnabled() override;
    void WhenDisabled() override;
    void WhenDestroyed() override { Remove(); }
    void LateStep() override;

private:
    void InitPointer();
    void PointAt(Node* view, Vector3 position);
    void PlaceHand();

    Vector3 pointingTile;
    Ref<Node> pointingView;
    bool shouldCountdown = false;
    float countdown = 0;
};

}  // namespace bramble
