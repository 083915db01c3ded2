#pragma once

#include <string>

#include "foundation/Color.h"
#include "platform/tween/Tween.h"
#include "views/entities/BaseWorldComponent.h"
#include "world/TilePosition.h"

namespace bramble {

class WorldView;

/// On a building's view at home or on a visit. It passes the pointer on to the world editor, and shows what the editor
/// makes of it: the bounce, the circle and arrows, the range, and the tints of a move.
class SelectableComponent : public BaseWorldComponent {
public:
    static void Describe(ComponentType<SelectableComponent>& type);
    /// On the entity's view in the shown world, or null.
    static SelectableComponent* Of(const TileEntity& entity);

    /// Throws once the world has gone.
    TileEntity& Building() const;
    bool selected() const { return _selected; }
    /// Where the view is drawn, which during a drag is not where the building stands.
    TilePosition TileOfView() const;

    void OnPointerDown();
    void OnPointerDrag();
    void OnPointerUp();
    void OnPointerTap();

    void OnReselected() { DoBounceAnimation(); }
    void DoBounceAnimation();
    void DoMovedEffect() const;
    void HideSelectionEffect();
    void HideSelectionCircle();
    Color GetValidColor() const;
    static Color GetInvalidColor() { return {1, 1, 1, 0.3f}; }

    void ShowRadius();
    void RemoveRadius();
    /// The range then stays, whatever is selected.
    void ForceShowRadius();
    void ForceHideRadius();
    /// Some buildings keep their range from visitors.
    bool CanShowInfo() const;

    bool IsMovable = false;
    Vector3 MoveStartPosition;

protected:
    void WhenDestroyed() override { sequence.Kill(); }

private:
    void OnSelected();
    void OnSingleSelected();
    void OnMultiSelected();
    void OnDeselected();
    void OnStartedMoving();
    void OnEndedMoving();
    void OnMoveValid();
    void OnMoveInvalid();
    void OnMoveReplaceable();

    float FootprintScale() const;
    void CheerCamp() const;
    void AddArrrow(Vector3 pos, float angle);
    Node* CreateRadius(float tileRadius, const std::string& overlayName, float scaleMulti) const;
    void Tint(Color color) const;
    void Pulse(Color color) const;

    bool _selected = false;
    bool _wasMultiSelected = false;
    bool forceShowingRadius = false;
    Ref<Node> selectionEffect, selectionCircle, radiusEffect, minRadiusEffect;
    double lastClickTime = -1;
    Tween sequence;
};

}  // namespace bramble
