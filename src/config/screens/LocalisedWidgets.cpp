/*
 * Fetches a text by key, upper-cased on request, and writes it to a label or an input's
 * placeholder. Each component applies its text and then removes itself, so it doesn't follow a
 * later language change.
 */
#include "config/screens/LocalisedWidgets.h"

#include "config/Lang.h"
#include "platform/scene/ComponentType.h"
#include "platform/scene/MissingAssets.h"
#include "platform/widgets/InputWidget.h"
#include "platform/widgets/LabelWidget.h"

namespace bramble {

BRAMBLE_COMPONENT(LocalisedText);
BRAMBLE_COMPONENT(LocaliseLabel);
BRAMBLE_COMPONENT(LocaliseInput);

void LocalisedText::Describe(ComponentType<LocalisedText>& type) {
    type.Field("Key", &LocalisedText::Key);
    type.Field("UpperCase", &LocalisedText::UpperCase);
    // Reports a key that yields no text; an empty key is allowed and skipped.
    type.Check([](const LocalisedText& text) {
        if (!text.Key.empty() && text.Localised().empty()) MissingAssets::Report("text", text.Key);
    });
}

std::string LocalisedText::Localised() const {
    const std::string text = Lang::GetString(Key);
    return UpperCase ? Lang::ToUpper(text) : text;
}

void LocaliseLabel::Describe(ComponentType<LocaliseLabel>& type) { type.Shortcut("key", "Key"); }

void LocaliseLabel::WhenCreated() {
    ApplyText();
    RemoveSelf();
}

// Without a label or a key, the authored text stays.
void LocaliseLabel::ApplyText() {
    auto* label = node().Get<LabelWidget>();
    if (label && !Key.empty()) label->text = Localised();
}

void LocaliseInput::Start() {
    ApplyText();
    RemoveSelf();
}

// Writes the placeholder, leaving what the user types alone.
void LocaliseInput::ApplyText() {
    auto* field = node().Get<InputWidget>();
    if (field && !Key.empty()) field->placeholder = Localised();
}

}  // namespace bramble
