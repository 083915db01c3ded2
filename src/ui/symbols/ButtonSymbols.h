#pragma once

#include <functional>
#include "foundation/Event.h"
#include "ui/symbols/SymbolDefinition.h"

namespace bramble {

/// The button used throughout the game; `<SimpleButton>` in view assets. It applies its fields before its first frame.
class SimpleButtonSymbol : public SymbolDefinition {
public:
    static void Describe(ComponentType<SimpleButtonSymbol>& type);

    virtual void OnSymbolUpdated();
    virtual void SetText(const std::string& str, bool localise = false);
    /// The unread badge; empty for none.
    void SetRooster(const std::string& str);
    void SetIconName(const std::string& str);
    /// Of the button, not of this component.
    void SetEnabled(bool enabled);
    /// Disables it and leaves it looking pushed in.
    void DisableUsingPressedState();
    void OnButtonClicked();
    void AddShine();
    void StopShine();
    void ClearOnClick() { OnClick.Clear(); }
    bool SupportsLiveEditorUpdate() const override { return true; }

    /// Before localisation.
    std::string ButtonText;
    bool Localise = true;
    bool Capitalise = false;
    bool Enabled = true;
    std::string RoosterText;
    bool AutoDismissRoosterWhenClicked = false;
    std::string IconName;
    Ref<ButtonWidget> Button;
    Ref<LabelWidget> Label;
    Event<> OnClick;
    /// A second receiver of clicks, which gets the symbol's node.
    Ref<Node> ButtonClickTarget;
    std::string ButtonClickFunctionName;
    Ref<SimpleLabelSymbol> roosterLabel;
    Ref<SpriteWidget> iconSprite;
    /// The path of a view asset.
    std::string ShineSymbol;

protected:
    void WhenCreated() override;
    void Start() override { OnSymbolUpdated(); }

private:
    Ref<Node> shineObject;
};

/// A plainer button, whose text is not localised.
class ButtonSymbol : public SymbolDefinition {
public:
    static void Describe(ComponentType<ButtonSymbol>& type);

    virtual void OnSymbolUpdated() { SetText(Text); }
    virtual void SetText(const std::string& str);
    bool Enabled() const;
    /// Of the button, not of this component.
    void SetEnabled(bool enabled);
    void OnButtonClicked();
    bool SupportsLiveEditorUpdate() const override { return true; }

    std::string Text;
    Event<> OnClick;
    Ref<Node> ClickTarget;
    std::string ClickFunctionName;
    Ref<ButtonWidget> InternalButton;
    Ref<LabelWidget> InternalLabel;

protected:
    void WhenCreated() override;
    void Start() override { OnSymbolUpdated(); }
};

/// A button with a tick, for the developers' test screen.
class GreenButtonSymbol : public SymbolDefinition {
public:
    static void Describe(ComponentType<GreenButtonSymbol>& type);

    void OnSymbolUpdated();
    void SetText(const std::string& str);
    void OnButtonClicked();

    Ref<ButtonWidget> Button;
    Ref<LabelWidget> Label, Label2;
    Ref<SpriteWidget> CheckMark;
    Event<> OnClick;
    std::string Label2Text;
    bool BoolTest = false;

protected:
    void WhenCreated() override;
};

using CheckboxCallback = std::function<void(CheckboxSymbol& box, bool isSet)>;

class CheckboxSymbol : public SymbolDefinition {
public:
    static void Describe(ComponentType<CheckboxSymbol>& type);

    void SetTextKey(const std::string& newTextKey);
    void OnStateChanged(bool state) { onChange(*this, state); }

    Ref<CheckboxWidget> checkbox;
    Ref<LabelWidget> text;
    Event<CheckboxSymbol&, bool> onChange;

protected:
    void Start() override;
};

}  // namespace bramble
