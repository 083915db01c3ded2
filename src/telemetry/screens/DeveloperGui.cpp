/*
 * Small Dear ImGui helpers for developer windows. TextField lets ImGui edit a scratch buffer and
 * copies the result back only after a change.
 */
#include "telemetry/screens/DeveloperGui.h"

#include <imgui.h>

#include <algorithm>

namespace bramble::DeveloperGui {

bool TextField(const char* label, std::string& text, std::size_t mostBytes) {
    std::string buffer = text;
    // InputText writes into a fixed array, so the buffer takes the larger of the two sizes plus a
    // terminator: 3 bytes of text with the default limit give 1025.
    buffer.resize(std::max(text.size(), mostBytes) + 1);
    if (!ImGui::InputText(label, buffer.data(), buffer.size())) return false;
    text = buffer.substr(0, buffer.find('\0'));
    return true;
}

void WrappedText(const std::string& text) {
    ImGui::PushTextWrapPos();
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
    ImGui::PopTextWrapPos();
}

void BeginAt(const char* name, Vector2 corner, Vector2 offset) {
    const ImVec2 screen = ImGui::GetIO().DisplaySize;
    ImGui::SetNextWindowPos({screen.x * corner.x + offset.x, screen.y * corner.y + offset.y}, ImGuiCond_Always,
                            {corner.x, corner.y});
    ImGui::Begin(name, nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_AlwaysAutoResize);
}

}  // namespace bramble::DeveloperGui
