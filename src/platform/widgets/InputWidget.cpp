/*
 * Edits a line of text from the frame's keystrokes and shows it in a label. Selection lives in
 * UIInteraction rather than here: SetSelected asks for a change, OnSelect reacts to it, and
 * IsSelected compares against the one focused field. Edits by the player end in NotifyChanged,
 * which redraws before raising events, while SetText only redraws. Show also runs each LateStep,
 * which makes the caret blink.
 */
#include "platform/widgets/InputWidget.h"

#include <cmath>

#include "foundation/Time.h"
#include "foundation/Utf16.h"
#include "platform/input/Input.h"
#include "platform/scene/ComponentType.h"
#include "platform/text/UIFont.h"
#include "platform/widgets/HitBox.h"
#include "platform/widgets/LabelWidget.h"
#include "platform/widgets/UIInteraction.h"

namespace bramble {
namespace {

constexpr float placeholderAlpha = 0.45f;
constexpr double blinkSeconds = 0.55;

bool IsControl(char32_t ch) { return ch < U' ' || ch == 0x7F; }

}  // namespace

BRAMBLE_COMPONENT(InputWidget);

void InputWidget::Describe(ComponentType<InputWidget>& type) {
    type.Field("label", &InputWidget::label);
    type.Field("text", &InputWidget::text);
    type.Field("placeholder", &InputWidget::placeholder);
    type.Field("caret", &InputWidget::caret);
    type.Field("maxChars", &InputWidget::maxChars);
    type.Field("keepsKeyboard", &InputWidget::keepsKeyboard);
    type.Field("onChange", &InputWidget::changeMessage);
    type.Field("onSubmit", &InputWidget::submitMessage);
    type.Handler("OnSelect", &InputWidget::OnSelect);
}

InputWidget* InputWidget::Focused() {
    const Node* selected = UIInteraction::Selected();
    InputWidget* field = selected ? selected->Get<InputWidget>() : nullptr;
    // A selected field that is not running does not count as focused, so it gets no keys.
    return field && field->IsRunning() ? field : nullptr;
}

void InputWidget::WhenCreated() {
    HitBox::EnsureOn(node());
    Show();
}

void InputWidget::SetText(std::string newText) {
    text = std::move(newText);
    Show();
}

void InputWidget::SetSelected(bool selected) {
    if (selected) {
        UIInteraction::Select(&node());
    } else if (UIInteraction::Selected() == &node()) {
        UIInteraction::Select(nullptr);
    }
}

void InputWidget::OnSelect(bool selected) {
    // Only gaining the selection is refused while not running; losing it is always reported.
    if (selected && !IsRunning()) return;
    lastTypedAt = Time::Now();
    onSelect(selected);
    Show();
}

void InputWidget::TakeKeystrokes() {
    // Handlers called below may destroy this field or move the selection, so both are checked
    // before each stroke. Strokes left over after Escape or a submitting Return are dropped.
    const Ref<InputWidget> self = this;
    for (const Keystroke& stroke : Input::Typing::Keystrokes()) {
        if (!self || !IsSelected()) return;
        lastTypedAt = Time::Now();
        if (!stroke.text.empty()) Type(stroke.text);
        if (stroke.key == Key::Backspace || stroke.key == Key::Delete) EraseLast();
        if (stroke.key == Key::V && pastes && Input::Typing::KeyHeld(Key::Control)) Type(Input::Clipboard());
        if (stroke.key == Key::Escape) SetSelected(false);
        if (stroke.key == Key::Return) Submit();
    }
}

void InputWidget::Type(std::string_view typed) {
    bool changed = false;
    for (char32_t ch : Utf8::Decode(typed)) {
        if (IsControl(ch)) continue;
        // Characters above 0xFFFF take two UTF-16 units. With a limit of 5 and 4 units used, such
        // a character would make 6, so typing stops there and the rest of the input is dropped
        // too.
        if (maxChars > 0 && Utf16::Length(text) + (ch > 0xFFFF ? 2 : 1) > static_cast<std::size_t>(maxChars)) break;
        // The validator sees the text including the characters just added from the same input.
        if (validator) ch = validator(text, ch);
        if (ch == 0) continue;
        Utf8::Append(text, ch);
        changed = true;
    }
    if (changed) NotifyChanged();
}

void InputWidget::EraseLast() {
    // Decoded first so that a whole code point goes, not just the last byte of its UTF-8 form.
    std::u32string characters = Utf8::Decode(text);
    if (characters.empty()) return;
    characters.pop_back();
    text = Utf8::Encode(characters);
    NotifyChanged();
}

void InputWidget::NotifyChanged() {
    Show();
    onChange();
    if (changeMessage) changeMessage.Send(node(), text);
}

void InputWidget::Submit() {
    // Copied because an onSubmit handler may clear the field, and the messages after it must still
    // carry what was entered.
    const std::string submitted = text;
    onSubmit();
    node().Send("OnSubmit", submitted);
    if (submitMessage) submitMessage.Send(node(), submitted);
    if (!keepsKeyboard) SetSelected(false);
}

void InputWidget::Show() {
    if (!label) return;
    label->encoding = false;
    const bool showsPlaceholder = text.empty() && !IsSelected();
    // textColor holds the label's own colour while the placeholder is faint. Having it set also
    // stops the fading from repeating at every Show, which would take the alpha from 0.45 to about
    // 0.2 and on towards nothing.
    if (showsPlaceholder && !textColor) {
        textColor = label->color;
        label->color.a *= placeholderAlpha;
    } else if (!showsPlaceholder && textColor) {
        // Puts the colour back and empties textColor, so the next placeholder starts from the
        // label's colour at that time.
        label->color = *std::exchange(textColor, std::nullopt);
    }
    if (!IsSelected()) {
        label->text = showsPlaceholder ? placeholder : text;
        return;
    }
    // The caret counts towards what fits even while it has blinked off, or the text would jump.
    label->text = TailThatFits(text + caret);
    // The caret shows for 0.55 seconds and hides for the next 0.55. Each stroke restarts the
    // cycle, so it stays visible during steady typing.
    const bool blinkedOff = std::fmod(Time::Now() - lastTypedAt, 2 * blinkSeconds) >= blinkSeconds;
    if (blinkedOff && label->text.ends_with(caret)) label->text.resize(label->text.size() - caret.size());
}

// While typing it is the end of the text that matters.
std::string InputWidget::TailThatFits(const std::string& shown) const {
    const UIFont* font = label->GetFont();
    // Without a font, a line width or a line limit there is nothing to fit to, so the text is
    // shown whole.
    if (!font || label->lineWidth <= 0 || label->maxLineCount <= 0) return shown;
    const float width = label->lineWidth / label->Size().x;
    const auto fits = [&](std::string_view tail) {
        // The tail fits if wrapping with the line limit gives the same result as wrapping without
        // one, meaning nothing was cut off.
        return font->WrapText(tail, width, label->maxLineCount) == font->WrapText(tail, width, 0);
    };
    // No line holds more than this many bytes, which spares a long paste from being tried character by character.
    const auto longest = static_cast<std::size_t>(width * 8) * static_cast<std::size_t>(label->maxLineCount);
    std::size_t start = 0;
    while (start < shown.size() && (shown.size() - start > longest || !fits(std::string_view(shown).substr(start)))) {
        // Moves on by a whole character, so the tail never starts inside a UTF-8 sequence. If
        // nothing fits, the result is empty.
        Utf8::Next(shown, start);
    }
    return shown.substr(start);
}

}  // namespace bramble
