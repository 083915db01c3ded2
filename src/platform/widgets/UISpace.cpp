#include "platform/widgets/UISpace.h"

#include <algorithm>

#include "platform/scene/ComponentType.h"
#include "platform/scene/Stage.h"

namespace bramble {

BRAMBLE_COMPONENT(UISpace);

void UISpace::WhenCreated() { node().SetLocalScale(Vector3::One() * (2.0f / activeHeight)); }

float UISpace::UnitsPerPixel() { return activeHeight / static_cast<float>(std::max(Stage::Get().ScreenHeight(), 1)); }

Vector2 UISpace::ScreenSize() {
    return {static_cast<float>(Stage::Get().ScreenWidth()) * UnitsPerPixel(), activeHeight};
}

}  // namespace bramble
