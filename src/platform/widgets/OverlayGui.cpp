/*
 * Runs one Dear ImGui frame per Step and passes its triangles to the renderer. Step feeds the
 * input, raises onGui for the handlers to build their windows, and closes the frame; the
 * renderer's overlay event later calls Draw, which converts the result. The ImGui context and its
 * font texture are made at the first Step that finds a handler. The flag hasFrame tells Draw and
 * IsTyping whether the last Step finished a frame. ImGui measures y from the top and the renderer
 * from the bottom, so input and output are both flipped.
 */
#include "platform/widgets/OverlayGui.h"

#include <fmt/format.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <string>

#include "foundation/AppWide.h"
#include "foundation/Time.h"
#include "platform/input/Input.h"
#include "platform/input/InputFeed.h"
#include "platform/render/DrawList.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/Stage.h"

namespace bramble {
namespace {

// Used twice: Open tells ImGui which of our key numbers stands for each of its keys, and FeedInput
// reports the held state under the same numbers.
constexpr std::pair<ImGuiKey, Key> editingKeys[] = {
    {ImGuiKey_Tab, Key::Tab},
    {ImGuiKey_LeftArrow, Key::Left},
    {ImGuiKey_RightArrow, Key::Right},
    {ImGuiKey_UpArrow, Key::Up},
    {ImGuiKey_DownArrow, Key::Down},
    {ImGuiKey_PageUp, Key::PageUp},
    {ImGuiKey_PageDown, Key::PageDown},
    {ImGuiKey_Home, Key::Home},
    {ImGuiKey_End, Key::End},
    {ImGuiKey_Delete, Key::Delete},
    {ImGuiKey_Backspace, Key::Backspace},
    {ImGuiKey_Space, Key::Space},
    {ImGuiKey_Enter, Key::Return},
    {ImGuiKey_Escape, Key::Escape},
    {ImGuiKey_A, Key::A},
    {ImGuiKey_C, Key::C},
    {ImGuiKey_V, Key::V},
    {ImGuiKey_X, Key::X},
    {ImGuiKey_Y, Key::Y},
    {ImGuiKey_Z, Key::Z},
};

constexpr ImGuiWindowFlags bareWindow = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
                                        ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoFocusOnAppearing;
constexpr float notchesPerWheelUnit = 10;

class Overlay : public Tracked {
public:
    ~Overlay() {
        if (context) ImGui::DestroyContext(context);
    }

    void Step() {
        // Cleared first, so that nothing old is drawn when the last handler has gone or one of
        // them throws.
        hasFrame = false;
        if (!onGui.HasHandlers()) return;
        if (!context) Open();
        // ImGui works out hovering and clicks in NewFrame, so the input has to be there before it.
        FeedInput();
        ImGui::NewFrame();
        try {
            onGui();
        } catch (...) {
            // Closes the windows that the handler left open.
            ImGui::ErrorCheckEndFrameRecover(nullptr);
            // Ends the frame without rendering it, so that the next Step can begin a new one. The
            // exception still reaches the caller.
            ImGui::EndFrame();
            throw;
        }
        ImGui::Render();
        hasFrame = true;
        // Comes after FeedInput, which has to see the pointer before it is hidden from the game.
        if (ImGui::GetIO().WantCaptureMouse) InputFeed::SwallowPointer();
    }

    Event<> onGui;
    bool hasFrame = false;

private:
    void Open() {
        context = ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        // Null names keep ImGui from writing its settings and log files.
        io.IniFilename = nullptr;
        io.LogFilename = nullptr;
        for (const auto& [theirs, ours] : editingKeys) io.KeyMap[theirs] = static_cast<int>(ours);
        io.ClipboardUserData = &clipboard;
        io.SetClipboardTextFn = [](void*, const char* text) { Input::SetClipboard(text); };
        // ImGui takes a bare pointer, so the text is kept in a member that outlives the call.
        io.GetClipboardTextFn = [](void* kept) {
            return (*static_cast<std::string*>(kept) = Input::Clipboard()).c_str();
        };

        Image letters;
        unsigned char* pixels = nullptr;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &letters.width, &letters.height);
        // The pixels belong to ImGui's font atlas, so they are copied, at four bytes each.
        letters.pixels.assign(pixels, pixels + static_cast<std::ptrdiff_t>(letters.width) * letters.height * 4);
        font = Texture::FromImage(std::move(letters));
        // ImGui hands this pointer back as the TextureId of its draw commands, where DrawWindow
        // casts it back. The font member keeps the texture alive meanwhile.
        io.Fonts->SetTexID(font.get());
        Renderer::Get().onOverlay.Add(this, [this](DrawList& list) { Draw(list); });
    }

    static void FeedInput() {
        ImGuiIO& io = ImGui::GetIO();
        io.DisplaySize = {static_cast<float>(Stage::Get().ScreenWidth()),
                          static_cast<float>(Stage::Get().ScreenHeight())};
        // ImGui requires time to move on between frames, so a step of zero, as in a stopped clock,
        // becomes a tiny one.
        io.DeltaTime = std::max(Time::Delta(), 1e-4f);
        // On a screen 1080 high, a pointer at y 1000 from the bottom is at 80 for ImGui.
        io.MousePos = {Input::PointerPosition().x, io.DisplaySize.y - Input::PointerPosition().y};
        io.MouseDown[0] = Input::PointerHeld();
        io.MouseWheel = Input::Wheel() * notchesPerWheelUnit;
        for (const auto& entry : editingKeys)
            io.KeysDown[static_cast<int>(entry.second)] = Input::Typing::KeyHeld(entry.second);
        io.KeyCtrl = Input::Typing::KeyHeld(Key::Control);
        io.KeyShift = Input::Typing::KeyHeld(Key::Shift);
        io.KeyAlt = Input::Typing::KeyHeld(Key::Alt);
        for (const Keystroke& stroke : Input::Typing::Keystrokes()) io.AddInputCharactersUTF8(stroke.text.c_str());
    }

    void Draw(DrawList& list) const {
        // ImGui's draw data lasts until the next NewFrame, so a finished frame can still be read
        // here.
        const ImDrawData* frame = hasFrame ? ImGui::GetDrawData() : nullptr;
        for (int i = 0; frame && i < frame->CmdListsCount; ++i)
            DrawWindow(list, *frame->CmdLists[i], frame->DisplaySize.y);
        list.Unclip();
    }

    static void DrawWindow(DrawList& list, const ImDrawList& window, float screenHeight) {
        std::vector<Vertex> points;
        std::vector<int> triangles;
        for (const ImDrawCmd& command : window.CmdBuffer) {
            points.clear();
            triangles.clear();
            for (unsigned i = 0; i < command.ElemCount; ++i) {
                // Each index gets a vertex of its own, so the triangle list simply counts up.
                // Indices count from the start of the buffer, because Open does not announce
                // support for vertex offsets.
                const ImDrawVert& point = window.VtxBuffer[window.IdxBuffer[static_cast<int>(command.IdxOffset + i)]];
                const ImVec4 color = ImGui::ColorConvertU32ToFloat4(point.col);
                points.push_back({{point.pos.x, screenHeight - point.pos.y},
                                  {point.uv.x, point.uv.y},
                                  {color.x, color.y, color.z, color.w}});
                triangles.push_back(static_cast<int>(i));
            }
            const ImVec4 clip = command.ClipRect;
            list.Unclip();
            // ImGui gives two corners from the top, the list wants an origin from the bottom and a
            // size: on a height of 1080, (10, 20, 110, 70) becomes (10, 1010) with 100 by 50.
            list.Clip({}, {clip.x, screenHeight - clip.w, clip.z - clip.x, clip.w - clip.y});
            list.AddTriangles({}, points, triangles, {static_cast<Texture*>(command.TextureId)});
        }
    }

    ImGuiContext* context = nullptr;
    std::shared_ptr<Texture> font;
    std::string clipboard;
};

void BeginBareWindow(const Rect& place, ImGuiWindowFlags flags) {
    ImGui::SetNextWindowPos({place.x, place.y});
    ImGui::SetNextWindowSize({place.width, place.height});
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
    // The name is the window's identity between frames, and "##" keeps it from being shown. The
    // flags are part of it so that a button and a label at one place stay separate windows. The
    // caller has to call End.
    ImGui::Begin(fmt::format("##{} {} {}", place.x, place.y, flags).c_str(), nullptr, bareWindow | flags);
    ImGui::PopStyleVar();
}

}  // namespace

Event<>& OverlayGui::OnGui() { return AppWide<Overlay>::Get().onGui; }

bool OverlayGui::Button(const Rect& place, std::string_view text) {
    BeginBareWindow(place, ImGuiWindowFlags_None);
    // ImGui needs a terminated string, which a view does not promise.
    const bool clicked = ImGui::Button(std::string(text).c_str(), {place.width, place.height});
    ImGui::End();
    return clicked;
}

void OverlayGui::Label(const Rect& place, std::string_view text) {
    // Takes no input, so the pointer passes through the text.
    BeginBareWindow(place, ImGuiWindowFlags_NoInputs);
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
    ImGui::End();
}

void OverlayGui::Box(const Rect& place, std::string_view text, float opacity) {
    // The background list lies behind all windows, so the label's text appears on top of the box.
    ImGui::GetBackgroundDrawList()->AddRectFilled({place.x, place.y}, {place.x + place.width, place.y + place.height},
                                                  ImColor(0.0f, 0.0f, 0.0f, opacity));
    Label(place, text);
}

// The flag is tested first because without a context ImGui has no IO to ask.
bool OverlayGui::IsTyping() { return AppWide<Overlay>::Get().hasFrame && ImGui::GetIO().WantTextInput; }

void OverlayGui::Step() { AppWide<Overlay>::Get().Step(); }

}  // namespace bramble
