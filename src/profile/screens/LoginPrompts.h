#pragma once

#include <string>

#include "ui/UiFwd.h"

namespace bramble {

/// Invites the player to sign in to the platform's game service. A sign-in restarts the game, so that the next login
/// carries the new identity.
class SignInInvitation : public Component {
public:
    static void Describe(ComponentType<SignInInvitation>& type);

    /// There is such a service, and the player is not signed in to it.
    static bool CanShow();

    void LoginButtonClicked();

    Ref<SimpleButtonSymbol> LoginButton;

protected:
    void Start() override;
};

/// The dialog, for a feature that needs the service. There is at most one.
class LoginPrompt : public SignInInvitation {
public:
    static void Describe(ComponentType<LoginPrompt>& type);

    static bool CanShow();
    static void ShowIfValid(const std::string& message);
    static bool Exists();
    static void Hide();

    Ref<LabelWidget> messageLabel;

private:
    void Close() { node().Destroy(); }
};

/// The bare button, which the tutorial shows and hides. There is at most one.
class SmallLoginPrompt : public SignInInvitation {
public:
    static void ShowIfValid();
    static void Hide();
};

}  // namespace bramble
