#pragma once

#include <functional>
#include <optional>
#include <string>

#include "foundation/Color.h"
#include "foundation/Event.h"
#include "platform/scene/Component.h"

namespace bramble {

class LabelWidget;

/// A text field with its caret at the end. A press gives it the keyboard; Return (unless it keeps the keyboard), Escape
/// or a press elsewhere takes that away. The node is given a hit box if it has none.
class InputWidget : public Component {
public:
    static void Describe(ComponentType<InputWidget>& type);

    /// The field that has the keyboard, if any.
    static InputWidget* Focused();

    Ref<LabelWidget> label;
    /// Shown, faintly, while the field is empty and idle.
    std::string placeholder;
    std::string caret = "|";
    /// In UTF-16 units; 0 is no limit.
    int maxChars = 0;
    /// Whether Control+V types the clipboard.
    bool pastes = true;
    /// Whether the field goes on taking keys after Return, as a chat's does for its next line.
    bool keepsKeyboard = false;
    /// Given the text so far and a typed character, answers the character to add, or 0 for none.
    std::function<char32_t(const std::string& text, char32_t typed)> validator;

    /// The player has changed the text. A handler may rewrite it.
    Event<> onChange;
    Event<bool> onSelect;
    /// Return was pressed. The field's own node also gets the message "OnSubmit" with the text.
    Event<> onSubmit;
    MessageTarget changeMessage;
    MessageTarget submitMessage;

    const std::string& Text() const { return text; }
    /// Also while the player is typing. It raises nothing.
    void SetText(std::string newText);
    bool IsSelected() const { return Focused() == this; }
    void SetSelected(bool selected);

    /// For the frame loop.
    void TakeKeystrokes();

protected:
    void WhenCreated() override;
    void WhenDisabled() override { SetSelected(false); }
    void LateStep() override { Show(); }

private:
    void OnSelect(bool selected);
    void Type(std::string_view typed);
    void EraseLast();
    void NotifyChanged();
    void Submit();
    void Show();
    std::string TailThatFits(const std::string& shown) const;

    std::string text;
    std::optional<Color> textColor;
    double lastTypedAt = 0;
};

}  // namespace bramble
