/*
 * Puts a question between a request to spend premium currency and the action that spends it. The
 * two skip functions read their own threshold from the game config and go through AskFrom, which
 * either opens the dialog or runs the action at once. The dialog folds the action and the cancel
 * callback into one close handler, which picks between them by the answer.
 */
#include "ui/dialogs/DiamondConfirmDialog.h"

#include "app/GameManager.h"
#include "config/GameConfig.h"
#include "ui/Ui.h"

namespace bramble {
namespace {

void AskFrom(int threshold, int amount, DiamondConfirmDialog::Action action,
             const DiamondConfirmDialog::Message& message) {
    // The threshold itself already asks: with a threshold of 50, an amount of 50 opens the dialog
    // and 49 runs the action directly.
    if (amount >= threshold) {
        DiamondConfirmDialog::ShowDiamondDialog(amount, std::move(action), message);
    } else if (action) {
        action();
    }
}

}  // namespace

BRAMBLE_COMPONENT(DiamondConfirmDialog);

void DiamondConfirmDialog::Describe(ComponentType<DiamondConfirmDialog>& type) {
    type.Field("okButton", &DiamondConfirmDialog::okButton);
    type.Handler("OnOkClicked", &DiamondConfirmDialog::OnOkClicked);
}

DiamondConfirmDialog* DiamondConfirmDialog::ShowDiamondDialog(int spendAmount, Action action,
                                                              const Message& customMessage, Action cancelled) {
    const std::string message = customMessage
                                    ? *customMessage
                                    : Lang::GetString("DiamondConfirmText", {{"amount", std::to_string(spendAmount)}});
    auto* dialog = RootUI::Open<DiamondConfirmDialog>("UI/DiamondConfirm");
    // Without a dialog neither callback runs, so nothing is spent unasked.
    if (!dialog) return nullptr;
    dialog->SetupBasics(spendAmount, message, [action = std::move(action), cancelled = std::move(cancelled)](bool ok) {
        // Either callback may be empty, as cancelled is by default, so the chosen one is tested
        // before the call.
        if (const Action& chosen = ok ? action : cancelled) chosen();
    });
    return dialog;
}

void DiamondConfirmDialog::ShowDiamondDialogForBuildingSkip(int spendAmount, Action action,
                                                            const Message& customMessage) {
    const int threshold = GameManager::gameConfig()->globalSettings().showDiamondConfirm;
    AskFrom(threshold, spendAmount, std::move(action), customMessage);
}

void DiamondConfirmDialog::ShowDiamondDialogForTroopSkip(int spendAmount, Action action, const Message& customMessage) {
    const int threshold = GameManager::gameConfig()->globalSettings().troopSkipDiamondConfirmThreshold;
    AskFrom(threshold, spendAmount, std::move(action), customMessage);
}

void DiamondConfirmDialog::SetupBasics(int amount, const std::string& message, BasicDialogClosedHandle onClose) {
    SetMessage(message);
    OnClose = std::move(onClose);
    if (okButton) okButton->SetCost(Cost(amount, ResourceTypes::Premium));
}

}  // namespace bramble
