#pragma once

#include <string_view>

#include "foundation/Event.h"
#include "platform/scene/Geometry.h"

namespace bramble {

/// The developer tools' immediate-mode interface: Dear ImGui, drawn over everything by our renderer.
/// It costs nothing while nobody listens. What the pointer does over its windows is hidden from the game.
class OverlayGui {
public:
    /// Raised once a frame; handlers call ImGui, or the shorthands below.
    static Event<>& OnGui();

    // Places are in screen pixels from the top left corner.
    static bool Button(const Rect& place, std::string_view text);
    static void Label(const Rect& place, std::string_view text);

    /// A text on a black box.
    static void Box(const Rect& place, std::string_view text, float opacity);
    static bool IsTyping();
    /// For the frame loop.
    static void Step();
};

}  // namespace bramble
