#pragma once

#include "ui/UiFwd.h"

namespace bramble {

class BasicPrompt;

/// The prompt "UI/prompts/WhatNext": things to do after the tutorial or, for a player who could sign in, reasons to.
class WhatNextPanel : public Component {
public:
    static void Describe(ComponentType<WhatNextPanel>& type);

    void SignInClick();

    Ref<DialogPaneSymbol> Dialog;
    Ref<ButtonWidget> SkipButton;
    Ref<SimpleButtonSymbol> SignInButton;
    Ref<BasicPrompt> prompt;
    Ref<LabelWidget> title;
    /// A heading and a text for each of the four points.
    Ref<LabelWidget> line1a, line1b, line2a, line2b, line3a, line3b, line4a, line4b;

protected:
    void Start() override;
};

}  // namespace bramble
