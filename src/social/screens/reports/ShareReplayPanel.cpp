/*
 * Takes a short message and sends it with the player's last replay. Confirming sends the command,
 * runs the callback and then closes the panel, whereas cancelling just closes it.
 */
#include "social/screens/reports/ShareReplayPanel.h"

#include "platform/widgets/InputWidget.h"
#include "social/chat/ChatCommands.h"
#include "ui/Ui.h"

namespace bramble {

BRAMBLE_COMPONENT(ShareReplayPanel);

void ShareReplayPanel::Describe(ComponentType<ShareReplayPanel>& type) {
    type.Field("input", &ShareReplayPanel::input);
    type.Handler("ConfirmClicked", &ShareReplayPanel::ConfirmClicked);
    type.Handler("CancelClicked", &ShareReplayPanel::CancelClicked);
}

ShareReplayPanel* ShareReplayPanel::Show(std::function<void()> onFinished) {
    auto* panel = RootUI::Open<ShareReplayPanel>("UI/ShareReplayPanel");
    // If the panel can't be opened, the callback is dropped and null is returned.
    if (panel) panel->OnFinished = std::move(onFinished);
    return panel;
}

void ShareReplayPanel::Start() {
    if (input) input->maxChars = maxLength;
}

void ShareReplayPanel::ConfirmClicked() {
    // Without an input widget the replay is shared with an empty message.
    ShareLastReplayCommand(input ? input->Text() : "").execute();
    if (OnFinished) OnFinished();
    Close();
}

}  // namespace bramble
