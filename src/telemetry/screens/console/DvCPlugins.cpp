/*
 * Tools that sit on the debug console's node and drive it: one inspects a tapped line, one adds
 * mail entries to the menu, and two show the console by key or long press. The inspector listens
 * for the console's selected line and then takes over the body of its window until "Back" returns
 * to the list.
 */
#include "telemetry/screens/console/DvCPlugins.h"

#include <imgui.h>

#include "foundation/Guarded.h"
#include "foundation/Time.h"
#include "platform/input/Input.h"
#include "platform/scene/ComponentType.h"
#include "platform/scene/Stage.h"
#include "telemetry/screens/DeveloperGui.h"
#include "telemetry/screens/console/DvConsole.h"
#include "telemetry/support/SupportReport.h"

namespace bramble {
namespace {

// The plugin must be on the same node as a DvConsole, since the result is dereferenced without a
// test.
DvConsole& ConsoleOf(const Component& plugin) { return *Ref(plugin.node().Get<DvConsole>()); }

}  // namespace

BRAMBLE_COMPONENT(DvCInspector);

void DvCInspector::Start() {
    ConsoleOf(*this).OnLogSelectedHandler.Add(this, [this](const ConsoleLog& log) { OnLogSelectedHandler(log); });
}

void DvCInspector::OnLogSelectedHandler(const ConsoleLog& log) {
    // Keeps its own copy, so the line can still be read after the console's list has changed.
    focusedLog = log;
    focusedObject.reset();
    stackText = log.stackTrace.frames.empty() ? "Stack trace disabled" : log.stackTrace.ToString();
    ConsoleOf(*this).Focus(Guarded(this, [this] { DrawGuiBodyHandler(); }));
}

void DvCInspector::DrawGuiBodyHandler() {
    // "Back" goes up one level. With an object open it only drops the object and draws the line
    // again; with none open it leaves the inspector, before BeginChild needs its EndChild.
    if (ImGui::Button("Back") && !std::exchange(focusedObject, std::nullopt)) return ConsoleOf(*this).Defocus();
    ImGui::BeginChild("inspected");
    if (focusedObject) {
        DeveloperGui::WrappedText(*focusedObject);
    } else {
        DrawLine();
    }
    ImGui::EndChild();
}

void DvCInspector::DrawLine() {
    DvConsole::DrawMessage(focusedLog);
    DeveloperGui::WrappedText(stackText);
    if (ImGui::Button("Copy")) Input::SetClipboard(focusedLog.message + "\n" + stackText);
    if (!focusedLog.references.empty()) ImGui::TextUnformatted("References: ");
    for (const std::string& description : focusedLog.references) {
        // Two descriptions can have the same first line, so the string's address keeps their
        // button ids apart.
        ImGui::PushID(&description);
        if (ImGui::Button(description.substr(0, description.find('\n')).c_str())) focusedObject = description;
        ImGui::PopID();
    }
}

BRAMBLE_COMPONENT(DvCEmail);

DvCEmail* DvCEmail::RegisterToConsole(const std::string& to, const std::string& subject) {
    auto* tool = DvConsole::RegisterPlugin<DvCEmail>();
    // An empty argument leaves the value that the tool already has.
    if (tool && !to.empty()) tool->To = to;
    if (tool && !subject.empty()) tool->Subject = subject;
    return tool;
}

void DvCEmail::SendJira() { SupportReport::SendReport(SupportReport::CONN); }

void DvCEmail::WhenCreated() {
    DvConsole::AddMenu("Email", Guarded(this, [this] { SendEmail(); }));
    DvConsole::AddMenu("Email Analytics", Guarded(this, [this] { SendAnalyticsEmail(); }));
    DvConsole::AddMenu("JIRA", SendJira);
}

void DvCEmail::WhenDestroyed() { DvConsole::RemoveMenu("Email"); }

BRAMBLE_COMPONENT(DvCToggleOnKey);

DvCToggleOnKey* DvCToggleOnKey::RegisterToConsole() { return DvConsole::RegisterPlugin<DvCToggleOnKey>(); }

void DvCToggleOnKey::FrameStep() {
    if (Input::KeyDown(key)) ConsoleOf(*this).SetVisible(!ConsoleOf(*this).Visible());
}

BRAMBLE_COMPONENT(DvCVisibleOnPress);

DvCVisibleOnPress* DvCVisibleOnPress::RegisterToConsole() { return DvConsole::RegisterPlugin<DvCVisibleOnPress>(); }

void DvCVisibleOnPress::FrameStep() {
    const Vector2 pointer = Input::PointerPosition();
    // The pointer's height counts from the bottom of the screen. At a height of 1080, y = 1000 is
    // 80 from the top and so inside the default area.
    const float fromTop = static_cast<float>(Stage::Get().ScreenHeight()) - pointer.y;
    if (!Input::PointerHeld()) {
        secsPressed = 0;
    } else if (pointer.x < pressArea.x && fromTop < pressArea.y) {
        // Time adds up only inside the area. A press that slides out keeps its seconds until it is
        // released.
        secsPressed += Time::Delta();
    }
    if (secsPressed < secsRequiredToPress) return;
    secsPressed = 0;
    ConsoleOf(*this).SetVisible(true);
}

}  // namespace bramble
