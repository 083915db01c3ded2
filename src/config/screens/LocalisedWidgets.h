#pragma once

#include <string>

#include "platform/scene/Component.h"

namespace bramble {

/// Puts a localised text into the widget beside it, once, and then removes itself.
class LocalisedText : public Component {
public:
    static void Describe(ComponentType<LocalisedText>& type);

    std::string Key;
    bool UpperCase = false;

protected:
    std::string Localised() const;
};

/// For a label, when it is created. In a view asset it is the attribute `key`.
class LocaliseLabel : public LocalisedText {
public:
    static void Describe(ComponentType<LocaliseLabel>& type);
    void ApplyText();

protected:
    void WhenCreated() override;
};

/// For a text field's placeholder, when it starts.
class LocaliseInput : public LocalisedText {
public:
    void ApplyText();

protected:
    void Start() override;
};

}  // namespace bramble
