#pragma once

#include "tests/support/GameFixture.h"
#include "tests/support/screens/ScreenDriver.h"

namespace bramble {

/// `GameFixture` with a stage and the UI root, but no world view and no HUD. It fails a test that meets a missing
/// sprite, view or text.
///
/// Install the presenter of the feature under test yourself. The application's own only records, in `screen`.
class PanelFixture : public GameFixture, public ScreenDriver {
public:
    using ScreenDriver::Run;

    /// The tutorial is switched off.
    PanelFixture();

    /// Before `Start`: the content that the game ships with, and the sandbox's new player in `state`.
    void UseBuiltInContent();
    /// Logs the player in, with the built-in texts added to `content`, and makes the UI root.
    void Start();

    /// Also moves the clock, updates the hub and, while `answerRequests` is set, lets the server answer.
    void Frame() override;

protected:
    void TearDown() override;

private:
    void AddBuiltInTexts();
};

}  // namespace bramble
