#pragma once

#include <vector>

#include "economy/requirements/RequirementFailedReason.h"
#include "economy/requirements/RequirementFlow.h"
#include "ui/root/GameUiPanel.h"

namespace bramble {

/// Says why an action was refused. The reason chooses the view asset and all that is on it; what an asset lacks is
/// skipped.
class RequirementNotMetDialog : public ClosablePanel {
public:
    using Action = RequirementFlow::Action;

    static void Describe(ComponentType<RequirementNotMetDialog>& type);
    static bool TryOperation(const RequirementCheck& check, const Action& operationToDo) {
        return RequirementFlow::TryOperation(check, operationToDo);
    }
    static bool TryOperation(const RequirementCheck& check, const Action& breakCallback, const Action& refreshCallback,
                             const Action& operationToDo, const Action& cancelCallback) {
        return RequirementFlow::TryOperation(check, breakCallback, refreshCallback, operationToDo, cancelCallback);
    }
    static RequirementNotMetDialog* Show(ReasonPtr reason, bool showontop, RequirementCallbacks callbacks);

    /// As cancelled.
    void Close() override;
    void DoClick(int index);

    ReasonPtr reason;

protected:
    virtual void SetUpMessageText();

    Ref<LabelWidget> messageLabel;

private:
    void Initialise();
    void SetUpButton(int index, SimpleButtonSymbol* plain, CurrencyButtonSymbol* priced);
    void UpdateButtonHolderActive(int index);
    void UpdateImage(int index);
    void UpdatePortrait();
    void OnButton0Clicked() { DoClick(0); }
    void OnButton1Clicked() { DoClick(1); }
    void OnButton2Clicked() { DoClick(2); }
    void OnCancelClicked() { Close(); }
    void OnFullyShown();

    RequirementCallbacks callbacks;
    Ref<DialogPaneSymbol> dialogPane;
    Ref<SimpleButtonSymbol> cancelButton, okButton0, okButton1, okButton2;
    Ref<CurrencyButtonSymbol> currencyButton0, currencyButton1, currencyButton2;
    Ref<ItemPortraitSymbol> portrait;
    std::vector<Ref<Node>> ButtonHolders;
    std::vector<Ref<UIImageWithPathSymbol>> Images;
};

/// For a reason that passes with time: it counts down, and closes by itself.
class RequirementNotMetDialogExt : public RequirementNotMetDialog {
public:
    static void Describe(ComponentType<RequirementNotMetDialogExt>& type);

protected:
    void SetUpMessageText() override;
    void FrameStep() override;

private:
    Ref<LabelWidget> messageHeader;
};

/// Binds `check` to the player. Asked again after `subject` or the player has gone, it answers nothing.
RequirementCheck PlayerCheck(const Tracked* subject, std::function<RequirementResult(UserProfile&)> check);

}  // namespace bramble
