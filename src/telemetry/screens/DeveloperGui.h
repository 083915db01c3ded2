#pragma once

#include <string>

#include "foundation/Vector.h"

/// What the developer tools share, over Dear ImGui. Call these from a handler of OverlayGui.
namespace bramble::DeveloperGui {

/// True when the text was changed.
bool TextField(const char* label, std::string& text, std::size_t mostBytes = 1024);
void WrappedText(const std::string& text);
/// Opens a window as large as its content, which `ImGui::End` closes. `corner` is (0, 0) for the top left of the
/// screen and (1, 1) for the bottom right.
void BeginAt(const char* name, Vector2 corner, Vector2 offset = {});

}  // namespace bramble::DeveloperGui
