#pragma once

#include <string>

#include "triggers/TriggerHighlights.h"
#include "triggers/screens/UIPointer.h"
#include "ui/symbols/SymbolDefinition.h"

namespace bramble {

/// Lets the tutorial point at its node, and hide it until its key is unlocked. Add it with
/// `UIUtils::SetHighlightPath`, or with `highlightKey="shop"` on any node of a view asset.
class ButtonPathSymbol : public SymbolDefinition {
public:
    static void Describe(ComponentType<ButtonPathSymbol>& type);

    void SetHighlightKey(std::string key);
    void OnTriggerHighlight();
    void OnTriggerUnhighlight();
    void OnTriggerFlagChanged(bool enabled);
    bool IsOverrideMacroMet() const;
    /// Shows a hidden node whose override condition has come true.
    void RefreshMacro();
    void RemovePointer();

    /// A line of the condition language. While it holds, the node is shown whatever the flags say.
    std::string OverrideMacro;
    std::string HighlightKey;
    /// Shown only until the key is unlocked.
    bool Negate = false;
    /// For a node in the world.
    Ref<Camera> WorldCamera;
    UIPointerType pointerType = UIPointerType::Undefined;

protected:
    void Start() override;
    void WhenEnabled() override;
    void WhenDisabled() override;
    void WhenDestroyed() override;

private:
    /// Turns the registry's calls into messages, which every component of the node may hear.
    struct Listener : HighlightTarget {
        explicit Listener(ButtonPathSymbol& symbol) : symbol(symbol) {}
        void Highlight(bool on) override;
        void Unlock(bool unlocked) override;

        ButtonPathSymbol& symbol;
    };

    Listener listener{*this};
    Ref<UIPointer> pointer;
    bool highlighted = false;
    bool wasDiabled = false;
};

}  // namespace bramble
