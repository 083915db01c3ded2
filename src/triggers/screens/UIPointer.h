#pragma once

#include <string>

#include "foundation/EnumNames.h"
#include "platform/scene/Component.h"

namespace bramble {

class Camera;
class ScreenAnchor;

/// The way an arrow points. `Undefined` leaves it to the target's place on the screen.
BRAMBLE_NAMED_ENUM(UIPointerType, Down, Up, Left, Undefined);

/// The tutorial's arrow or hand. A camera of null stands for the UI's.
class UIPointer : public Component {
public:
    static void Describe(ComponentType<UIPointer>& type);

    static UIPointer* CreateAndAddToUI(UIPointerType pointerType, Node* target, Camera* camera);
    static UIPointer* CreateAddToUI(const std::string& assetPath, Vector3 localPosition);
    static UIPointerType CalculatePointerType(const Node& target, const Camera* camera);

    /// In pixels from the bottom left corner.
    void PointScreen(float x, float y);
    void PointViewPort(float x, float y);
    void PointUIViewObject(Node& target, bool flip);
    void PointViewObject(Node& target, Camera& camera);
    void Remove() { node().Destroy(); }

    /// Holds the picture, with its tip at the origin.
    Ref<ScreenAnchor> Pointer;
    float TimeUntilShown = 3;
    /// Turns it upside down when its target is near the top of the screen.
    bool flipVerticalToFit = false;
    Ref<Node> followingViewObject;

protected:
    void Start() override;
    void LateStep() override;

private:
    void Place(Vector2 relative, Vector2 absolute);
    void Follow();

    Ref<Camera> followingCamera;
    double timeCreated = 0;
    bool needToShow = false;
};

}  // namespace bramble
