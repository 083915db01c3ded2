/*
 * Backs the clickable symbols of the UI: two text buttons, a test button with a tick, and a
 * checkbox. The buttons hook OnButtonClicked to their widget in WhenCreated, and a click then runs
 * the OnClick handlers. The two text buttons first check that they are enabled, and afterwards
 * send a named message to a target node. Their text setters store the string as well as drawing
 * it, because Start runs OnSymbolUpdated, which draws again from the fields.
 */
#include "ui/symbols/ButtonSymbols.h"

#include "platform/widgets/CheckboxWidget.h"
#include "ui/Ui.h"
#include "ui/widgets/ButtonBehaviours.h"

namespace bramble {
namespace {

// Passes the sender along, so one receiver can tell several buttons apart. A missing target or an
// empty name means there is no second receiver, and nothing is sent.
void SendClick(const Ref<Node>& target, const std::string& message, Node& sender) {
    if (target && !message.empty()) target->SendRequired(message, &sender);
}

}  // namespace

BRAMBLE_COMPONENT(SimpleButtonSymbol);
BRAMBLE_COMPONENT(ButtonSymbol);
BRAMBLE_COMPONENT(GreenButtonSymbol);
BRAMBLE_COMPONENT(CheckboxSymbol);

// The quoted names are the ones the fields are registered under and need not match the members:
// _Rooster sets roosterLabel.
void SimpleButtonSymbol::Describe(ComponentType<SimpleButtonSymbol>& type) {
    type.Field("ButtonText", &SimpleButtonSymbol::ButtonText);
    type.Field("Localise", &SimpleButtonSymbol::Localise);
    type.Field("Capitalise", &SimpleButtonSymbol::Capitalise);
    type.Field("Enabled", &SimpleButtonSymbol::Enabled);
    type.Field("RoosterText", &SimpleButtonSymbol::RoosterText);
    type.Field("AutoDismissRoosterWhenClicked", &SimpleButtonSymbol::AutoDismissRoosterWhenClicked);
    type.Field("IconName", &SimpleButtonSymbol::IconName);
    type.Field("Button", &SimpleButtonSymbol::Button);
    type.Field("Label", &SimpleButtonSymbol::Label);
    type.Field("ButtonClickTarget", &SimpleButtonSymbol::ButtonClickTarget);
    type.Field("ButtonClickFunctionName", &SimpleButtonSymbol::ButtonClickFunctionName);
    type.Field("_Rooster", &SimpleButtonSymbol::roosterLabel);
    type.Field("_Icon", &SimpleButtonSymbol::iconSprite);
    type.Field("ShineSymbol", &SimpleButtonSymbol::ShineSymbol);
    type.Handler("OnButtonClicked", &SimpleButtonSymbol::OnButtonClicked);
}

void SimpleButtonSymbol::WhenCreated() {
    if (Button) Button->onClick.Add(this, [this] { OnButtonClicked(); });
}

void SimpleButtonSymbol::OnSymbolUpdated() {
    // SetText is virtual, so a derived button's version runs here on every update.
    SetText(ButtonText, Localise);
    SetRooster(RoosterText);
    SetIconName(IconName);
    if (!Button) return;
    Button->SetEnabled(Enabled);
    if (auto* faces = Button->node().Get<UIImageButtonWithDisable>()) faces->SetDisabled(!Enabled);
}

// The localise argument is not stored: the next OnSymbolUpdated goes by the Localise field
// instead. Upper case is applied after the lookup, since str is the key, and ButtonText keeps it
// as given.
void SimpleButtonSymbol::SetText(const std::string& str, bool localise) {
    ButtonText = str;
    const std::string text = localise && !str.empty() ? Lang::GetString(str, str) : str;
    UIUtils::SetText(Label, Capitalise ? Lang::ToUpper(text) : text);
}

void SimpleButtonSymbol::SetRooster(const std::string& str) {
    RoosterText = str;
    if (roosterLabel) roosterLabel->SetText(str, false);
}

void SimpleButtonSymbol::SetIconName(const std::string& str) {
    IconName = str;
    if (!iconSprite) return;
    // SizeToPicture goes by the picture, so the path has to be set first.
    iconSprite->SetPath(str);
    iconSprite->SizeToPicture();
}

// Without a Button nothing changes, not even the Enabled field. Clearing staysPressed ends what
// DisableUsingPressedState began, and it happens before UpdateState is sent so that the handler of
// that message finds it cleared.
void SimpleButtonSymbol::SetEnabled(bool enabled) {
    if (!Button) return;
    Enabled = enabled;
    Button->SetEnabled(enabled);
    if (auto* faces = Button->node().Get<UIImageButtonWithDisable>()) faces->staysPressed = false;
    Button->node().Send("UpdateState");
}

void SimpleButtonSymbol::DisableUsingPressedState() {
    if (!Button) return;
    // Has to come first: SetEnabled clears staysPressed and sends UpdateState, so a later call
    // would undo the flag set below.
    SetEnabled(false);
    // Returns whether the component exists, not whether a sprite was set. A
    // UIImageButtonWithDisable without a pressed sprite therefore still keeps the ImageButton from
    // being tried.
    const auto showPressed = [](const auto* faces) {
        if (faces && !faces->pressedSprite.empty()) UIUtils::SetSprite(faces->target, faces->pressedSprite);
        return faces != nullptr;
    };
    const Node& button = Button->node();
    if (auto* faces = button.Get<UIImageButtonWithDisable>()) faces->staysPressed = true;
    if (!showPressed(button.GetInChildren<UIImageButtonWithDisable>()))
        showPressed(button.GetInChildren<ImageButton>());
}

void SimpleButtonSymbol::OnButtonClicked() {
    if (!Enabled) return;
    OnClick();
    SendClick(ButtonClickTarget, ButtonClickFunctionName, node());
    // Cleared last, so that the receivers of the click can still read RoosterText.
    if (AutoDismissRoosterWhenClicked) SetRooster("");
}

void SimpleButtonSymbol::AddShine() {
    // Made on first use and then kept: StopShine only hides the node, and the next AddShine shows
    // the same one again.
    if (!shineObject && !ShineSymbol.empty()) shineObject = InstantiateUnder(node(), ShineSymbol);
    UIUtils::SetActiveIfExists(shineObject, true);
}

void SimpleButtonSymbol::StopShine() { UIUtils::SetActiveIfExists(shineObject, false); }

void ButtonSymbol::Describe(ComponentType<ButtonSymbol>& type) {
    type.Field("Text", &ButtonSymbol::Text);
    type.Field("ClickTarget", &ButtonSymbol::ClickTarget);
    type.Field("ClickFunctionName", &ButtonSymbol::ClickFunctionName);
    type.Field("InternalButton", &ButtonSymbol::InternalButton);
    type.Field("InternalLabel", &ButtonSymbol::InternalLabel);
    type.Handler("OnButtonClicked", &ButtonSymbol::OnButtonClicked);
}

void ButtonSymbol::WhenCreated() {
    if (InternalButton) InternalButton->onClick.Add(this, [this] { OnButtonClicked(); });
}

void ButtonSymbol::SetText(const std::string& str) {
    Text = str;
    UIUtils::SetText(InternalLabel, str);
}

// The widget alone holds this state. Without an InternalButton the symbol counts as disabled, so
// OnButtonClicked does nothing.
bool ButtonSymbol::Enabled() const { return InternalButton && InternalButton->IsEnabled(); }

void ButtonSymbol::SetEnabled(bool enabled) {
    if (InternalButton) InternalButton->SetEnabled(enabled);
}

void ButtonSymbol::OnButtonClicked() {
    if (!Enabled()) return;
    OnClick();
    SendClick(ClickTarget, ClickFunctionName, node());
}

void GreenButtonSymbol::Describe(ComponentType<GreenButtonSymbol>& type) {
    type.Field("Button", &GreenButtonSymbol::Button);
    type.Field("Label", &GreenButtonSymbol::Label);
    type.Field("Label2", &GreenButtonSymbol::Label2);
    type.Field("CheckMark", &GreenButtonSymbol::CheckMark);
    type.Field("Label2Text", &GreenButtonSymbol::Label2Text);
    type.Field("BoolTest", &GreenButtonSymbol::BoolTest);
    type.Handler("OnButtonClicked", &GreenButtonSymbol::OnButtonClicked);
}

void GreenButtonSymbol::WhenCreated() {
    if (Button) Button->onClick.Add(this, [this] { OnButtonClicked(); });
    // This class does not override Start to apply its fields, so they are applied on creation.
    OnSymbolUpdated();
}

void GreenButtonSymbol::OnSymbolUpdated() {
    // An empty Label2Text leaves the label's present text in place.
    if (!Label2Text.empty()) UIUtils::SetText(Label2, Label2Text);
    UIUtils::SetActiveIfExists(CheckMark, BoolTest);
}

void GreenButtonSymbol::SetText(const std::string& str) { UIUtils::SetText(Label, str); }

void GreenButtonSymbol::OnButtonClicked() {
    // Flipped before OnClick, so handlers read the new state: starting from false, the first click
    // sets true, shows the tick and then calls them.
    BoolTest = !BoolTest;
    UIUtils::SetActiveIfExists(CheckMark, BoolTest);
    OnClick();
}

void CheckboxSymbol::Describe(ComponentType<CheckboxSymbol>& type) {
    type.Field("checkbox", &CheckboxSymbol::checkbox);
    type.Field("textLabel", &CheckboxSymbol::text);
}

void CheckboxSymbol::Start() {
    // Subscribed only in Start, so a change of the widget before then does not reach onChange.
    if (checkbox) checkbox->onChange.Add(this, [this](bool state) { OnStateChanged(state); });
}

void CheckboxSymbol::SetTextKey(const std::string& newTextKey) { UIUtils::SetKey(text, newTextKey); }

}  // namespace bramble
