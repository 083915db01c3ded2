#include "platform/widgets/UISpace.h"

#include <algorithm>

#include "platform/scene/ComponentType.h"
#include "platform/scene/Stage.h"

namespace bramble {

BRAMBLE_COMPONENT(UISpace);

namespace {

float PixelsWide() { return static_cast<float>(std::max(Stage::Get().ScreenWidth(), 1)); }
float PixelsHigh() { return static_cast<float>(std::max(Stage::Get().ScreenHeight(), 1)); }
// In whole pixels, so that 4:3 itself is measured by its height, as every wider screen is.
bool IsNarrowerThanFourToThree() { return Stage::Get().ScreenWidth() * 3 < Stage::Get().ScreenHeight() * 4; }

}  // namespace

void UISpace::WhenCreated() {
    FitScreen();
    Stage::Get().onScreenResized.Add(this, [this] { FitScreen(); });
}

// The camera sees two units from the bottom of the screen to the top.
void UISpace::FitScreen() { node().SetLocalScale(Vector3::One() * (2.0f / ScreenSize().y)); }

float UISpace::UnitsPerPixel() {
    return IsNarrowerThanFourToThree() ? narrowestWidth / PixelsWide() : activeHeight / PixelsHigh();
}

Vector2 UISpace::ScreenSize() {
    if (IsNarrowerThanFourToThree()) return {narrowestWidth, PixelsHigh() * UnitsPerPixel()};
    return {PixelsWide() * UnitsPerPixel(), activeHeight};
}

}  // namespace bramble
