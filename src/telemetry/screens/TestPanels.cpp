/*
 * Developer panels that exercise fonts, sound events, a button and a progress bar. The text panel
 * fills its labels with a moving run of characters, by hand or from a routine, and lists the
 * labels whose font texture was rebuilt since the last step. The sound panel posts events by typed
 * name and keeps the names in the preferences. Both draw their controls from the overlay's OnGui
 * event.
 */
#include "telemetry/screens/TestPanels.h"

#include <imgui.h>

#include "foundation/Console.h"
#include "foundation/NonBattleRandomGenerator.h"
#include "platform/scene/Stage.h"
#include "platform/system/Preferences.h"
#include "platform/text/DynamicFont.h"
#include "platform/text/UIFont.h"
#include "platform/widgets/OverlayGui.h"
#include "services/screens/SoundEngine.h"
#include "telemetry/screens/DeveloperGui.h"
#include "ui/Ui.h"
#include "ui/bars/FromTooProgressBar.h"

namespace bramble {
namespace {

constexpr std::size_t kLongestSoundName = 120;

// True when the button was pressed, which also remembers the name.
bool NameRow(const char* button, const char* preference, std::string& name) {
    // Each row's text field has the same label, "##name", so the button's caption is pushed to
    // give the fields separate ImGui ids.
    ImGui::PushID(button);
    DeveloperGui::TextField("##name", name, kLongestSoundName);
    ImGui::PopID();
    ImGui::SameLine();
    if (!ImGui::Button(button)) return false;
    Preferences::SetString(preference, name);
    return true;
}

}  // namespace

BRAMBLE_COMPONENT(TextTestPanel);

void TextTestPanel::Describe(ComponentType<TextTestPanel>& type) {
    type.Field("Labels", &TextTestPanel::Labels);
    type.Field("randomize", &TextTestPanel::randomize);
    type.Handler("NextTextClicked", &TextTestPanel::NextTextClicked);
    type.Handler("AutoTextClicked", &TextTestPanel::AutoTextClicked);
    type.Handler("AutoTextFasterClicked", &TextTestPanel::AutoTextFasterClicked);
    type.Handler("ResetChanged", &TextTestPanel::ResetChanged);
    type.Handler("Close", &TextTestPanel::Close);
}

void TextTestPanel::Start() {
    for (const Ref<LabelWidget>& label : Labels) {
        const UIFont* font = label->GetFont();
        if (!font || !font->dynamicFont()) continue;
        // The label's name is copied when the handler is added. Labels that share a dynamic font
        // each add a handler, so one rebuild lists them all.
        font->dynamicFont()->onTextureRebuilt.Add(this,
                                                  [this, name = label->node().name] { changesText += name + " "; });
    }
    OverlayGui::OnGui().Add(this, [this] { Draw(); });
}

void TextTestPanel::Draw() {
    const auto width = static_cast<float>(Stage::Get().ScreenWidth());
    const auto height = static_cast<float>(Stage::Get().ScreenHeight());
    OverlayGui::Label({0, height - 20, width, 20}, changesText);
    if (OverlayGui::Button({width - 120, height - 40, 120, 40}, randomize ? "R True" : "R False"))
        randomize = !randomize;
}

void TextTestPanel::GenerateNext() {
    // Cleared before the labels change, so the names shown afterwards belong to this step.
    ResetChanged();
    if (randomize) index = NonBattleRandomGenerator::GetInstance().Range(0, rangeCode - charSize) + minCode;
    // The modulo wraps the run within codes 32 to 125. With index 90, positions 0 to 3 give 122 to
    // 125 and position 4 starts again at 32.
    const auto codeAt = [this](int position) { return minCode + (position + index) % rangeCode; };
    std::string text = std::to_string(codeAt(0)) + " ";
    for (int i = 0; i < charSize; ++i) text.push_back(static_cast<char>(codeAt(i)));
    for (const Ref<LabelWidget>& label : Labels) UIUtils::SetText(label, text);
    // The next run starts where this one ended: from 72 the index becomes (72 + 24) % 94 = 2.
    index = (index + charSize) % rangeCode;
}

void TextTestPanel::NextTextClicked() {
    // Stops the automatic run first, so the text stays as this click leaves it.
    runningAuto.Stop();
    GenerateNext();
}

void TextTestPanel::ToggleAuto(double seconds) {
    // Either automatic button stops a running routine, whatever its speed. Going from one second
    // to 0.2 therefore takes two presses: one to stop and one to start.
    if (runningAuto.IsRunning()) return runningAuto.Stop();
    runningAuto = StartRoutine(GenerateEvery(seconds));
}

Routine TextTestPanel::GenerateEvery(double seconds) {
    while (true) {
        GenerateNext();
        co_await WaitSeconds(seconds);
    }
}

BRAMBLE_COMPONENT(AudioTest);

void AudioTest::Start() {
    eventName = Preferences::GetString(LAST_EVENT_NAME_KEY, "Location");
    switchName = Preferences::GetString(LAST_SWITCH_NAME_KEY, "PreBattle");
    OverlayGui::OnGui().Add(this, [this] { Draw(); });
}

void AudioTest::Draw() {
    DeveloperGui::BeginAt("AudioTest", {0, 0});
    // The name is saved only on a press, so text that was typed but not posted is not remembered.
    // With the default names, the second row posts "Location_PreBattle".
    if (NameRow("PostEvent", LAST_EVENT_NAME_KEY, eventName)) SoundEngine::PostEvent(eventName);
    // Our sound content spells each position of a switch as an event of its own, such as "Music_PreBattle".
    if (NameRow("SetSwitch", LAST_SWITCH_NAME_KEY, switchName)) SoundEngine::PostEvent(eventName + "_" + switchName);
    ImGui::End();
}

BRAMBLE_COMPONENT(SymbolTest);

void SymbolTest::Describe(ComponentType<SymbolTest>& type) {
    type.Field("GreenButtonRef", &SymbolTest::GreenButtonRef);
}

void SymbolTest::Start() {
    if (!GreenButtonRef) return;
    GreenButtonRef->SetText("YEHHHHH");
    GreenButtonRef->OnClick.Add(this, [] { Console::Log("Clicked!"); });
}

BRAMBLE_COMPONENT(FromTooProgressBarTest);

void FromTooProgressBarTest::Describe(ComponentType<FromTooProgressBarTest>& type) {
    type.Field("progressBar", &FromTooProgressBarTest::progressBar);
}

Routine FromTooProgressBarTest::Wander() {
    while (true) {
        co_await WaitSeconds(2);
        // The bar is tested after every wait, so the routine keeps running without one and uses a
        // bar that is assigned later.
        if (progressBar) progressBar->SetValueAnimate(NonBattleRandomGenerator::GetInstance().Range(0.0f, 1.0f));
    }
}

BRAMBLE_COMPONENT(ActionRecorder);
BRAMBLE_COMPONENT(AutoBattleGameRunner);

}  // namespace bramble
