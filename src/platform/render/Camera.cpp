/*
 * Keeps the list of enabled cameras, converts between world, viewport and screen positions, and
 * draws what a camera sees. `Collect` has `Survey` walk the scene tree and sort the drawables that
 * it finds, then lets each one draw into the list, background first and then from far to near. The
 * conversions are orthographic: distance from the camera changes the depth of a point but not its
 * place on the screen.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "foundation/AppWide.h"
#include "foundation/Console.h"
#include "platform/render/Drawable.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/ComponentType.h"
#include "platform/scene/Stage.h"

namespace bramble {
namespace {

struct RunningCameras {
    std::vector<Camera*> cameras;
};

struct Sighting {
    bool foreground;
    double distance;
    int depth;
    Drawable* drawable;

    // Background drawables sort first, then the farther ones, then those of lower depth. Equal
    // ones keep the order in which the tree was walked, because the sort is stable.
    bool operator<(const Sighting& other) const {
        if (foreground != other.foreground) return other.foreground;
        return distance != other.distance ? distance > other.distance : depth < other.depth;
    }
};

/// Finds what a camera sees. Distances are summed down the tree instead of taken from world positions, so that the
/// parts of a view that faces the camera tie exactly and rounding cannot make them flicker.
class Survey {
public:
    explicit Survey(const Camera& viewer) : camera(viewer), forward(viewer.node().Forward()) {
        // Starting from minus the camera's own position makes each sum a distance from the camera:
        // looking along z, a camera at z -10 and a node at z 2 give 10 + 2 = 12.
        const double start = -Vector3::Dot(forward, camera.node().Position());
        Visit(Stage::Get().TopLevelNodes(), forward, start);
        std::stable_sort(sightings.begin(), sightings.end());
    }

    std::vector<Sighting> sightings;

private:
    // Counts an axis as perpendicular to the view when its part along it is under 1e-4 of its
    // length. Comparing squares makes the test independent of the node's scale and needs no square
    // root.
    float DistanceAlong(Vector3 axis) const {
        const float along = Vector3::Dot(forward, axis);
        return along * along < 1e-8f * axis.SqrMagnitude() ? 0 : along;
    }

    /// `slope` is the distance gained for a step along each axis of the nodes' parent.
    void Visit(const std::vector<Node*>& nodes, Vector3 slope, double parentDistance) {
        for (const Node* node : nodes) {
            // An inactive node hides its whole subtree, whereas one on a layer that the camera
            // does not see hides only itself.
            if (!node->IsActiveSelf()) continue;
            const double distance = parentDistance + Vector3::Dot(slope, node->LocalPosition());
            if (camera.Sees(node->layer)) Note(*node, distance);
            if (node->Children().empty()) continue;
            const Affine& world = node->ToWorld();
            Visit(node->Children(),
                  {DistanceAlong(world.xAxis), DistanceAlong(world.yAxis), DistanceAlong(world.zAxis)}, distance);
        }
    }

    // Distances exactly on the near or far plane still count. Rounding to a millionth makes
    // 5.0000001 and 5.0000004 both 5000000, so that they tie and `depth` decides.
    void Note(const Node& node, double distance) {
        if (distance < camera.nearPlane || distance > camera.farPlane) return;
        // Offsets that cancel out on the way down count as none.
        const double rounded = std::round(distance * 1e6);
        for (Component* component : node.Components()) {
            Drawable* drawable = component->AsDrawable();
            if (drawable && drawable->IsEnabled()) {
                sightings.push_back({!drawable->background, rounded, drawable->depth, drawable});
            }
        }
    }

    const Camera& camera;
    const Vector3 forward;
};

void SetLayers(Camera& camera, const std::vector<std::string>& names) {
    // Starts from nothing, so the names replace the earlier mask and an empty list sees no layer.
    camera.layerMask = 0;
    for (const std::string& name : names) camera.layerMask |= Layers::MaskOf(Layers::Parse(name));
}

}  // namespace

BRAMBLE_COMPONENT(Camera);

void Camera::Describe(ComponentType<Camera>& type) {
    type.Field("orthographicSize", &Camera::orthographicSize);
    type.Field("nearPlane", &Camera::nearPlane);
    type.Field("farPlane", &Camera::farPlane);
    type.Field("order", &Camera::order);
    type.Field("clears", &Camera::clears);
    type.Field("clearColor", &Camera::clearColor);
    type.Attribute<std::vector<std::string>>("sees", SetLayers);
    type.State(&Camera::layerMask);
}

std::vector<Camera*> Camera::All() {
    // This is a copy, so a caller's loop is not upset when a camera is enabled or disabled during
    // it. Cameras of equal order stay in the order in which they were enabled.
    std::vector<Camera*> cameras = AppWide<RunningCameras>::Get().cameras;
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->order < b->order; });
    return cameras;
}

Camera* Camera::Main() {
    for (Camera* camera : All()) {
        if (!camera->target && camera->Sees(Layers::Default)) return camera;
    }
    return nullptr;
}

Camera* Camera::ForLayer(int layer) {
    // Goes on to the highest order, whereas `Main` stops at the lowest that fits.
    Camera* last = nullptr;
    for (Camera* camera : All()) {
        if (!camera->target && camera->Sees(layer)) last = camera;
    }
    return last;
}

void Camera::WhenEnabled() { AppWide<RunningCameras>::Get().cameras.push_back(this); }
void Camera::WhenDisabled() { std::erase(AppWide<RunningCameras>::Get().cameras, this); }

int Camera::PixelWidth() const { return target ? target->Width() : Stage::Get().ScreenWidth(); }
int Camera::PixelHeight() const { return target ? target->Height() : Stage::Get().ScreenHeight(); }
float Camera::Aspect() const { return static_cast<float>(PixelWidth()) / static_cast<float>(PixelHeight()); }

// The node's scale plays no part: the UI camera sits under a scaled root.
Affine Camera::WorldToPixels() const {
    const Vector2 half{static_cast<float>(PixelWidth()) / 2, static_cast<float>(PixelHeight()) / 2};
    // `orthographicSize` is half the visible height: 5 on a screen 1080 pixels high gives 540 / 5
    // = 108 pixels a unit. The lower limit prevents a division by zero.
    const float zoom = half.y / std::max(orthographicSize, 1e-4f);
    Affine toView = Affine::Compose({}, node().Rotation().Inverse(), Vector3::One());
    // Brings the camera's own position to zero, which the next step puts at the centre of the
    // picture.
    toView.origin = -toView.MapVector(node().Position());
    return Affine::Compose({half.x, half.y, 0}, {}, {zoom, zoom, 1}) * toView;
}

Vector3 Camera::ScreenToWorld(Vector3 point) const {
    return ViewportToWorld(
        {point.x / static_cast<float>(PixelWidth()), point.y / static_cast<float>(PixelHeight()), point.z});
}

Vector3 Camera::WorldToViewport(Vector3 point) const {
    const Vector3 screen = WorldToScreen(point);
    return {screen.x / static_cast<float>(PixelWidth()), screen.y / static_cast<float>(PixelHeight()), screen.z};
}

Vector3 Camera::ViewportToWorld(Vector3 point) const {
    // Stretches 0 to 1 into -1 to 1 and then into world units: with size 5 and aspect 1.6, the
    // point (1, 0.5) lies 8 to the right of the centre and level with it.
    const Vector3 inView{(point.x * 2 - 1) * orthographicSize * Aspect(), (point.y * 2 - 1) * orthographicSize,
                         point.z};
    return node().Position() + node().Rotation() * inView;
}

Ray Camera::ScreenRay(Vector2 point) const { return {ScreenToWorld({point.x, point.y, nearPlane}), node().Forward()}; }

Ray Camera::ViewportRay(Vector2 point) const {
    return {ViewportToWorld({point.x, point.y, nearPlane}), node().Forward()};
}

void Camera::Collect(DrawList& list) const {
    list.Begin(WorldToPixels(), PixelWidth(), PixelHeight());
    // The loop binds straight to a member of the temporary `Survey`, which keeps the whole object
    // alive until the loop ends. Unclipping after each drawable keeps its clipping from reaching
    // the next.
    for (const Sighting& sighting : Survey(*this).sightings) {
        Console::Shield([&] { sighting.drawable->Draw(list); });
        list.Unclip();
    }
}

void Camera::RenderNow() {
    if (target) Renderer::Get().DrawCamera(*this, target.get());
}

}  // namespace bramble
