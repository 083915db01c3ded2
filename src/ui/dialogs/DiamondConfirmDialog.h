#pragma once

#include "ui/dialogs/BasicDialog.h"

namespace bramble {

/// Asks before premium currency is spent.
class DiamondConfirmDialog : public ChoiceDialog {
public:
    using Action = std::function<void()>;
    /// Absent for the standard question; empty for the asset's own text.
    using Message = std::optional<std::string>;

    static void Describe(ComponentType<DiamondConfirmDialog>& type);

    static DiamondConfirmDialog* ShowDiamondDialog(int spendAmount, Action action, const Message& customMessage = {},
                                                   Action cancelled = {});
    // Below the content's threshold these run the action without asking.
    static void ShowDiamondDialogForBuildingSkip(int spendAmount, Action action, const Message& customMessage = {});
    static void ShowDiamondDialogForTroopSkip(int spendAmount, Action action, const Message& customMessage = {});

    void SetupBasics(int amount, const std::string& message, BasicDialogClosedHandle onClose);
    void OnOkClicked() { OnOKClicked(); }

    Ref<CurrencyButtonSymbol> okButton;
};

}  // namespace bramble
