/*
 * Sets up a prompt that either closes plainly or invites the player to sign in with the
 * googlePlayLogin strategy. Start makes that choice once and, for the invitation, swaps in its own
 * title and points. SignInClick then starts the prompted login, and success closes the prompt and
 * goes to the login flow.
 */
#include "hud/settings/WhatNextPanel.h"

#include "app/GameManager.h"
#include "profile/login/LoginStrategies.h"
#include "ui/Ui.h"
#include "ui/dialogs/BasicPrompt.h"

namespace bramble {

BRAMBLE_COMPONENT(WhatNextPanel);

void WhatNextPanel::Describe(ComponentType<WhatNextPanel>& type) {
    type.Field("Dialog", &WhatNextPanel::Dialog);
    type.Field("SkipButton", &WhatNextPanel::SkipButton);
    type.Field("SignInButton", &WhatNextPanel::SignInButton);
    type.Field("prompt", &WhatNextPanel::prompt);
    type.Field("title", &WhatNextPanel::title);
    type.Field("line1a", &WhatNextPanel::line1a);
    type.Field("line1b", &WhatNextPanel::line1b);
    type.Field("line2a", &WhatNextPanel::line2a);
    type.Field("line2b", &WhatNextPanel::line2b);
    type.Field("line3a", &WhatNextPanel::line3a);
    type.Field("line3b", &WhatNextPanel::line3b);
    type.Field("line4a", &WhatNextPanel::line4a);
    type.Field("line4b", &WhatNextPanel::line4b);
    type.Handler("SignInClick", &WhatNextPanel::SignInClick);
}

void WhatNextPanel::Start() {
    const auto& login = GameManager::instance().googlePlayLogin;
    const bool invite = login && login->isEnabled() && !login->isLoggedIn();
    // The close button and the skip button take turns: an invitation hides the first and shows the
    // second, so there is a way out in both cases.
    if (Dialog) UIUtils::SetActiveIfExists(Dialog->CloseButton, !invite);
    UIUtils::SetActiveIfExists(SkipButton, invite);
    UIUtils::SetActiveIfExists(SignInButton, invite);
    // Without an invitation the labels keep the text they already have.
    if (!invite) return;

    // The points stand in the middle of the pane, where the sign-in form wants its buttons: up they go, to the top.
    if (Node* points = node().FindChild("points")) points->SetLocalY(0);

    UIUtils::SetKey(title, "GPWhatNextTitle");
    int point = 0;
    for (const auto& [heading, text] :
         {std::pair(line1a, line1b), {line2a, line2b}, {line3a, line3b}, {line4a, line4b}}) {
        // The count rises before use, so the keys run from GPWhatNextHead1 and GPWhatNextText1 to
        // 4, and the order of the pairs above decides which label gets which text.
        const std::string number = std::to_string(++point);
        UIUtils::SetKey(heading, "GPWhatNextHead" + number);
        UIUtils::SetKey(text, "GPWhatNextText" + number);
    }
}

void WhatNextPanel::SignInClick() {
    const auto& login = GameManager::instance().googlePlayLogin;
    if (!login) return;
    // The prompt is captured rather than this, so the callback does not depend on the panel still
    // being there.
    const auto restart = [shown = prompt] {
        if (shown) shown->Close();
        GameManager::instance().GotoLogin();
    };
    login->StartPromptedLogin(restart, [] {});
}

}  // namespace bramble
