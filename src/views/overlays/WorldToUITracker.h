#pragma once

#include "foundation/Event.h"
#include "platform/scene/Component.h"

namespace bramble {

class Camera;
class WorldView;

/// Keeps its node, in the overlay panel, over something in the world, and goes when that does.
class WorldToUITracker : public Component {
public:
    /// Tells the trackers of its node when that is destroyed.
    class TrackedObject : public Component {
    public:
        Event<> Destroyed;

    protected:
        void WhenDestroyed() override { Destroyed(); }
    };

    static void Describe(ComponentType<WorldToUITracker>& type);

    /// Places a node that lies in the overlay panel. The height of the point is ignored.
    static void Position(Vector3 worldPoint, const WorldView& world, Node& placed);
    /// These place any piece of UI, for the camera as it stands now.
    static void PositionUsingWorld(Vector3 worldPoint, const Camera& uiCamera, const WorldView& world, Node& placed);
    static void PositionUsingWorldCamera(const Camera& worldCamera, Vector3 worldPoint, const Camera& uiCamera,
                                         Node& placed);
    static Vector3 GetScreenPositionFromWorldCamera(const Camera& worldCamera, Vector3 worldPoint,
                                                    const Camera& uiCamera);

    void PointToTransform(Node* target, Vector3 targetOffset);
    /// What it keeps its node over, if that is still there.
    Node* Target() const { return pointingTransform ? &pointingTransform->node() : nullptr; }
    void OnPress(bool pressed);

    /// Passes presses on to the target as "OnUIPress".
    bool RelayClickToTarget = true;
    bool useLocalPosition = true;
    /// The overlay, which is hidden while the target is.
    Ref<Node> ChildObject;

protected:
    void Start() override;
    void FrameStep() override;

private:
    void PointingTransform_Destroyed();

    Ref<TrackedObject> pointingTransform;
    Ref<WorldView> world;
    Vector3 offset;
    Vector3 lastPosition;
    float lastScreenHeight = 0;
    bool IsDisabled = false;
};

}  // namespace bramble
