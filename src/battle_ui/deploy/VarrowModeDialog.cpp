/*
 * Opens a panel that closes itself once its frame time adds up to more than timeToShow, or earlier
 * through either handler, and then calls the callback given to Show.
 */
#include "battle_ui/deploy/VarrowModeDialog.h"

#include "foundation/Time.h"
#include "ui/Ui.h"

namespace bramble {

BRAMBLE_COMPONENT(VarrowModeDialog);

void VarrowModeDialog::Describe(ComponentType<VarrowModeDialog>& type) {
    type.Field("timeToShow", &VarrowModeDialog::timeToShow);
    type.Handler("Close", &VarrowModeDialog::Close);
    type.Handler("DoOutro", &VarrowModeDialog::Close);
}

VarrowModeDialog* VarrowModeDialog::Show(std::function<void()> onClose) {
    auto* dialog = RootUI::Open<VarrowModeDialog>("UI/VarrowMode");
    if (dialog) dialog->OnClose = std::move(onClose);
    return dialog;
}

void VarrowModeDialog::FrameStep() {
    timeShown += Time::Delta();
    if (timeShown > timeToShow) Close();
}

void VarrowModeDialog::Close() {
    // The timer and both handlers can end up here, so the flag lets OnClose run once at most.
    if (std::exchange(done, true)) return;
    node().Destroy();
    if (OnClose) OnClose();
}

}  // namespace bramble
