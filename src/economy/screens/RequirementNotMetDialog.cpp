/*
 * Fills a refusal dialog from a reason object and routes its buttons back into the requirement
 * flow. Show opens or queues the asset that the reason names and hands over the reason and
 * callbacks; Initialise then sets the texts, three button slots, images and portrait. A press goes
 * through DoClick to RequirementFlow, while Close reports a cancel. The Ext variant asks the
 * reason again each frame, and PlayerCheck builds a check that can outlive its subject.
 */
#include "economy/screens/RequirementNotMetDialog.h"

#include "app/GameManager.h"
#include "app/Navigation.h"
#include "ui/Ui.h"
#include "ui/symbols/ItemPortraitSymbol.h"

namespace bramble {

BRAMBLE_COMPONENT(RequirementNotMetDialog);

void RequirementNotMetDialog::Describe(ComponentType<RequirementNotMetDialog>& type) {
    type.Field("messageLabel", &RequirementNotMetDialog::messageLabel);
    type.Field("dialogPane", &RequirementNotMetDialog::dialogPane);
    type.Field("cancelButton", &RequirementNotMetDialog::cancelButton);
    type.Field("okButton0", &RequirementNotMetDialog::okButton0);
    type.Field("okButton1", &RequirementNotMetDialog::okButton1);
    type.Field("okButton2", &RequirementNotMetDialog::okButton2);
    type.Field("currencyButton0", &RequirementNotMetDialog::currencyButton0);
    type.Field("currencyButton1", &RequirementNotMetDialog::currencyButton1);
    type.Field("currencyButton2", &RequirementNotMetDialog::currencyButton2);
    type.Field("portrait", &RequirementNotMetDialog::portrait);
    type.Field("ButtonHolders", &RequirementNotMetDialog::ButtonHolders);
    type.Field("Images", &RequirementNotMetDialog::Images);
    type.Handler("OnButton0Clicked", &RequirementNotMetDialog::OnButton0Clicked);
    type.Handler("OnButton1Clicked", &RequirementNotMetDialog::OnButton1Clicked);
    type.Handler("OnButton2Clicked", &RequirementNotMetDialog::OnButton2Clicked);
    type.Handler("OnCancelClicked", &RequirementNotMetDialog::OnCancelClicked);
    type.Handler("OnFullyShown", &RequirementNotMetDialog::OnFullyShown);
}

RequirementNotMetDialog* RequirementNotMetDialog::Show(ReasonPtr reason, bool showontop,
                                                       RequirementCallbacks callbacks) {
    // The asset name is read first because the reason is moved into the dialog further down. The
    // reason must not be null.
    const std::string path = reason->GetViewAssetName();
    auto* dialog =
        showontop ? RootUI::Open<RequirementNotMetDialog>(path) : RootUI::Queue<RequirementNotMetDialog>(path);
    // With no dialog the caller gets null, and none of the callbacks is run here.
    if (!dialog) return nullptr;
    dialog->reason = std::move(reason);
    dialog->callbacks = std::move(callbacks);
    // Everything in Initialise reads the reason, so it has to follow the assignment.
    dialog->Initialise();
    return dialog;
}

void RequirementNotMetDialog::Initialise() {
    // A virtual call, made well after construction, so the Ext class fills its own pair of labels
    // here.
    SetUpMessageText();
    dialogPane->SetTitleText(reason->GetShortReasonString());
    if (cancelButton) {
        cancelButton->node().SetActive(reason->ShouldHaveCancelButton());
    } else {
        // An asset without a cancel button gets the pane's close button instead, which leaves the
        // player a way out.
        dialogPane->ShowCloseButton = true;
        UIUtils::SetActiveIfExists(dialogPane->CloseButton, true);
    }

    SetUpButton(0, okButton0.Get(), currencyButton0.Get());
    SetUpButton(1, okButton1.Get(), currencyButton1.Get());
    SetUpButton(2, okButton2.Get(), currencyButton2.Get());
    for (int index = 0; index < RequirementFailedReason::kButtonCount; ++index) UpdateImage(index);
    UpdatePortrait();

    // Comes last because it overrules what the steps above have set for slot 0 and the cancel
    // button.
    if (!reason->IsMessageOnly()) return;
    UIUtils::SetActiveIfExists(okButton0, false);
    UIUtils::SetActiveIfExists(currencyButton0, false);
    UIUtils::SetActiveIfExists(cancelButton, false);
}

void RequirementNotMetDialog::SetUpMessageText() { UIUtils::SetText(messageLabel, reason->GetReasonString()); }

void RequirementNotMetDialog::SetUpButton(int index, SimpleButtonSymbol* plain, CurrencyButtonSymbol* priced) {
    // If the asset has neither button for this slot, its holder is left untouched as well.
    if (!plain && !priced) return;
    const bool shown = reason->ShouldHaveOkButton(index);
    UIUtils::SetActiveIfExists(plain, shown);
    UIUtils::SetActiveIfExists(priced, shown);
    UpdateButtonHolderActive(index);
    if (!shown) return;

    const std::string text = reason->GetButtonString(index);
    if (plain) plain->SetText(text);
    if (priced) {
        priced->SetText(text);
        priced->SetCostUnchecked(reason->GetButtonCost(index));
    }
}

void RequirementNotMetDialog::UpdateButtonHolderActive(int index) {
    // An asset may list fewer holders than there are slots: with two holders, index 2 is skipped.
    // std::ssize is signed, like the index.
    if (index < std::ssize(ButtonHolders))
        UIUtils::SetActiveIfExists(ButtonHolders[index], reason->ShouldHaveOkButton(index));
}

void RequirementNotMetDialog::UpdateImage(int index) {
    if (index < std::ssize(Images)) UIUtils::SetImage(Images[index], reason->GetImagePath(index));
}

void RequirementNotMetDialog::UpdatePortrait() {
    if (!portrait) return;
    const EntityTemplate* shown = reason->GetPortraitTemplate();
    // A reason without a portrait template hides the portrait instead of leaving the asset's own
    // picture.
    portrait->node().SetActive(shown != nullptr);
    if (shown) portrait->SetTemplate(shown);
}

void RequirementNotMetDialog::OnFullyShown() {
    GameManager::instance().navigation->SetContext(StateContext::reqnotmet);
}

void RequirementNotMetDialog::DoClick(int index) {
    if (IsMarkedForDestruction()) return;
    // The flow gets the base class's Close. The override below would also run cancelCallback, and
    // a pressed button is not a cancel.
    RequirementFlow::PressButton(reason, index, callbacks, Guarded(this, [this] { ClosablePanel::Close(); }));
}

void RequirementNotMetDialog::Close() {
    // A panel already marked for destruction ignores further calls, so the cancel is not reported
    // again.
    if (IsMarkedForDestruction()) return;
    if (callbacks.cancelCallback) callbacks.cancelCallback();
    ClosablePanel::Close();
}

BRAMBLE_COMPONENT(RequirementNotMetDialogExt);

void RequirementNotMetDialogExt::Describe(ComponentType<RequirementNotMetDialogExt>& type) {
    type.Field("messageHeader", &RequirementNotMetDialogExt::messageHeader);
}

void RequirementNotMetDialogExt::SetUpMessageText() {
    UIUtils::SetText(messageHeader, reason->GetText("Timer"));
    UIUtils::SetText(messageLabel, reason->GetText("Message"));
}

void RequirementNotMetDialogExt::FrameStep() {
    // The reason is empty until Show has handed it over.
    if (!reason) return;
    if (reason->ShouldHideDialog()) {
        // This is the override, so a dialog that goes away by itself also runs cancelCallback.
        // Hiding takes precedence over a text update.
        Close();
    } else if (reason->ShouldUpdateDialog()) {
        SetUpMessageText();
    }
}

RequirementCheck PlayerCheck(const Tracked* subject, std::function<RequirementResult(UserProfile&)> check) {
    // Keeps a Lifetime rather than relying on the bare pointer, and fetches the profile afresh on
    // each call.
    return [life = Lifetime(subject), check = std::move(check)]() -> std::optional<RequirementResult> {
        UserProfile* player = GameManager::profile();
        if (!player || !life.IsAlive()) return std::nullopt;
        return check(*player);
    };
}

}  // namespace bramble
