/*
 * Finds the world node under the pointer and sends it the messages of a press. `Step` remembers
 * the node from the press on, so that later messages reach it even when the pointer has moved off
 * it.
 */
#include "platform/input/WorldPicking.h"

#include <utility>

#include "foundation/AppWide.h"
#include "platform/input/HitArea.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"

namespace bramble {
namespace {

struct WorldPress {
    Ref<Node> node;
};

bool IsInWorld(const HitArea& area, const Camera& /*camera*/, Vector2 /*screenPoint*/) {
    return area.node().layer != Layers::UI;
}

}  // namespace

Node* WorldPicking::NodeAt(Vector2 screenPoint) {
    // Cameras are tried from the highest order down, leaving out those that render to a texture.
    const std::vector<Camera*> cameras = Camera::All();
    for (auto camera = cameras.rbegin(); camera != cameras.rend(); ++camera) {
        if ((*camera)->target) continue;
        if (const HitArea* area = HitArea::Pick(**camera, screenPoint, IsInWorld)) return &area->node();
    }
    return nullptr;
}

void WorldPicking::Step() {
    Ref<Node>& pressed = AppWide<WorldPress>::Get().node;
    if (Input::PointerDown()) {
        pressed = NodeAt(Input::PointerPosition());
        if (pressed) pressed->Send(Down);
    } else if (pressed && Input::PointerHeld()) {
        pressed->Send(Drag);
    } else if (const Ref<Node> released = std::exchange(pressed, nullptr)) {
        if (released == NodeAt(Input::PointerPosition())) released->Send(Tap);
        // Tested again because the reference may have become empty while Tap was handled.
        if (released) released->Send(Up);
    }
}

}  // namespace bramble
