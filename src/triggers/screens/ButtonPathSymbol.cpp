/*
 * Shows, hides and points at a node as the tutorial's registry reports on its key. The registry
 * calls the listener, which sends messages to the node, and the handlers here change its active
 * state or its arrow. Since changes can be missed while the node is disabled, enabling it asks the
 * registry again.
 */
#include "triggers/screens/ButtonPathSymbol.h"

#include "app/GameManager.h"
#include "platform/render/Camera.h"
#include "platform/scene/ComponentType.h"
#include "triggers/TriggersManager.h"
#include "triggers/conditions/MacroCondition.h"

namespace bramble {
namespace {

// Screens also come and go before there is a game, and after it.
TriggersManager* Engine() { return GameManager::HasInstance() ? GameManager::Triggers() : nullptr; }

// Without a game, keys count as unlocked, so ordinary nodes stay visible.
bool IsFlagged(const std::string& key) { return !Engine() || Engine()->IsButtonKeyFlagged(key); }

}  // namespace

BRAMBLE_COMPONENT(ButtonPathSymbol);

void ButtonPathSymbol::Describe(ComponentType<ButtonPathSymbol>& type) {
    type.Field("OverrideMacro", &ButtonPathSymbol::OverrideMacro);
    type.Field("HighlightKey", &ButtonPathSymbol::HighlightKey);
    type.Field("Negate", &ButtonPathSymbol::Negate);
    type.Field("WorldCamera", &ButtonPathSymbol::WorldCamera);
    type.Field("pointerType", &ButtonPathSymbol::pointerType);
    type.Shortcut("highlightKey", "HighlightKey");
    type.Handler("OnTriggerHighlight", &ButtonPathSymbol::OnTriggerHighlight);
    type.Handler("OnTriggerUnhighlight", &ButtonPathSymbol::OnTriggerUnhighlight);
    type.Handler("OnTriggerFlagChanged", &ButtonPathSymbol::OnTriggerFlagChanged);
}

void ButtonPathSymbol::Listener::Highlight(bool on) {
    symbol.node().Send(on ? "OnTriggerHighlight" : "OnTriggerUnhighlight");
}

void ButtonPathSymbol::Listener::Unlock(bool unlocked) {
    // The node is activated before the message goes out; a Negate node is then hidden again by its
    // own handler.
    if (unlocked) symbol.node().SetActive(true);
    symbol.node().Send("OnTriggerFlagChanged", unlocked);
}

void ButtonPathSymbol::Start() {
    if (!HighlightKey.empty()) SetHighlightKey(HighlightKey);
}

void ButtonPathSymbol::SetHighlightKey(std::string key) {
    HighlightKey = std::move(key);
    if (Negate && IsFlagged(HighlightKey)) OnTriggerFlagChanged(true);
    if (!HighlightKey.empty() && Engine()) Engine()->RegisterHighlightKey(listener, HighlightKey);
}

void ButtonPathSymbol::OnTriggerFlagChanged(bool enabled) {
    // With Negate off the node follows the flag; with it on, an unlocked key gives true != true
    // and hides the node. A met override wins over both.
    node().SetActive(IsOverrideMacroMet() || enabled != Negate);
}

bool ButtonPathSymbol::IsOverrideMacroMet() const {
    return !OverrideMacro.empty() && Engine() &&
           MacroCondition::TestMultiLineMacro(GameManager::profile(), OverrideMacro);
}

void ButtonPathSymbol::RefreshMacro() {
    if (!node().IsActiveSelf() && IsOverrideMacroMet()) node().SetActive(true);
}

// A hidden node gets its arrow when it appears.
void ButtonPathSymbol::OnTriggerHighlight() {
    if (!pointer && node().IsActiveInHierarchy()) {
        pointer = UIPointer::CreateAndAddToUI(pointerType, &node(), WorldCamera.Get());
    }
    highlighted = true;
}

void ButtonPathSymbol::OnTriggerUnhighlight() {
    highlighted = false;
    RemovePointer();
}

void ButtonPathSymbol::RemovePointer() {
    // Cleared before Remove is called, so a second call finds nothing to remove.
    if (const auto arrow = std::exchange(pointer, nullptr)) arrow->Remove();
}

void ButtonPathSymbol::WhenEnabled() {
    // The mark is cleared first, because the flag handler may deactivate the node again and
    // WhenDisabled must be able to set it anew.
    if (std::exchange(wasDiabled, false) && !HighlightKey.empty()) OnTriggerFlagChanged(IsFlagged(HighlightKey));
    if (!highlighted) return;
    // The highlight may have ended while the node was hidden.
    highlighted = Engine() && Engine()->IsButtonKeyHighlighted(HighlightKey);
    if (highlighted) OnTriggerHighlight();
}

void ButtonPathSymbol::WhenDisabled() {
    RemovePointer();
    wasDiabled = true;
}

void ButtonPathSymbol::WhenDestroyed() {
    // The listener is a member of this object, so the registry has to let go of it here.
    if (!HighlightKey.empty() && Engine()) Engine()->DeRegisterHighlightKey(listener);
    RemovePointer();
}

}  // namespace bramble
