#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/Color.h"
#include "platform/scene/Component.h"

namespace bramble {

class DrawList;
class Material;
class Texture;

/// An orthographic camera that looks along its node's z axis. Screen points are pixels from the bottom left corner,
/// viewport points run from 0 to 1, and the z of both is the distance in front of the camera.
class Camera : public Component {
public:
    static void Describe(ComponentType<Camera>& type);

    /// The running cameras, in drawing order.
    static std::vector<Camera*> All();
    /// The first running camera that draws the default layer on the screen.
    static Camera* Main();
    /// The last running camera that draws that layer on the screen.
    static Camera* ForLayer(int layer);

    /// Half the height of the view, in world units.
    float orthographicSize = 5;
    float nearPlane = -300;
    float farPlane = 1000;
    std::uint32_t layerMask = Layers::MaskOf(Layers::Default);
    int order = 0;
    /// Whether the picture starts from clearColor instead of what earlier cameras drew.
    bool clears = false;
    Color clearColor{0, 0, 0, 1};
    /// None draws on the screen.
    std::shared_ptr<Texture> target;
    /// When set, the picture passes through this material on its way to the target.
    std::shared_ptr<Material> fullScreenPass;

    bool Sees(int layer) const { return (layerMask & Layers::MaskOf(layer)) != 0; }
    int PixelWidth() const;
    int PixelHeight() const;
    float Aspect() const;

    Vector3 WorldToScreen(Vector3 point) const { return WorldToPixels().MapPoint(point); }
    Vector3 ScreenToWorld(Vector3 point) const;
    Vector3 WorldToViewport(Vector3 point) const;
    Vector3 ViewportToWorld(Vector3 point) const;
    /// Rays start on the near plane.
    Ray ScreenRay(Vector2 point) const;
    Ray ViewportRay(Vector2 point) const;
    Affine WorldToPixels() const;

    /// Replaces the list's contents with everything this camera sees.
    void Collect(DrawList& list) const;
    /// Draws into `target` at once, even when disabled.
    void RenderNow();

protected:
    void WhenEnabled() override;
    void WhenDisabled() override;
};

}  // namespace bramble
