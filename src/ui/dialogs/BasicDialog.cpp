/*
 * Builds message dialogs with one or two buttons from view assets and reports the answer through
 * one callback. The Show forms pick an asset and end in Custom2Btn, which opens or queues the
 * dialog and then fills in its message, handler, captions and picture. A button press leads to
 * Answer, which takes the first answer, destroys the node and calls the handler. The pre-game form
 * goes round this path, adding its view to the root directly and setting its own depth.
 */
#include "ui/dialogs/BasicDialog.h"

#include "ui/Ui.h"

namespace bramble {
namespace {

constexpr char oneButtonView[] = "UI/BasicDialog";
constexpr float preGameZ = -350;

// Does nothing for a missing button, so layouts with one button can share the code for two.
void SetCaption(const Ref<SimpleButtonSymbol>& button, const std::string& text) {
    if (button && !text.empty()) button->SetText(text, false);
}

}  // namespace

BRAMBLE_COMPONENT(ChoiceDialog);
BRAMBLE_COMPONENT(BasicDialog);

void ChoiceDialog::Describe(ComponentType<ChoiceDialog>& type) {
    type.Field("messageLabel", &ChoiceDialog::messageLabel);
    type.Handler("OnOKClicked", &ChoiceDialog::OnOKClicked);
    type.Handler("OnCancelClicked", &ChoiceDialog::OnCancelClicked);
    type.Handler("CloseFromBackground", &ChoiceDialog::CloseFromBackground);
    type.Handler("Close", &ChoiceDialog::Close);
}

void ChoiceDialog::SetMessage(const std::string& message) {
    if (!message.empty()) UIUtils::SetText(messageLabel, message);
}

// The dialog outlives its answer until the frame ends, and a second finger must not answer it again.
void ChoiceDialog::Answer(bool clickedOK) {
    if (std::exchange(answered, true)) return;
    // Destruction is requested before the handler runs, so the dialog is already on its way out if
    // the handler opens another. OnClose can still be read, because the object lives until the
    // frame ends.
    node().Destroy();
    if (OnClose) OnClose(clickedOK);
}

void BasicDialog::Describe(ComponentType<BasicDialog>& type) {
    type.Field("okButton", &BasicDialog::okButton);
    type.Field("cancelButton", &BasicDialog::cancelButton);
    type.Field("image", &BasicDialog::image);
}

BasicDialog* BasicDialog::Show(Text message) { return ShowOnTop(message, Lang::GetString("DialogOKButton")); }

BasicDialog* BasicDialog::Show(Text message, Text okMessage, Handler onClose, bool /*showontop*/) {
    return ShowOnTop(message, okMessage, std::move(onClose));
}

BasicDialog* BasicDialog::ShowOnTop(Text message, Text okMessage, Handler onClose) {
    return Custom1Btn(oneButtonView, message, okMessage, std::move(onClose));
}

BasicDialog* BasicDialog::Show(Text message, Text okMessage, Text cancelmessage, Handler onClose, bool /*showontop*/) {
    return Custom2Btn("UI/BasicDialogTwoBtn", message, okMessage, cancelmessage, std::move(onClose));
}

BasicDialog* BasicDialog::ShowRedContinue(Text message, Text okMessage, Text cancelmessage, Handler onClose,
                                          bool /*showontop*/) {
    return Custom2Btn("UI/BasicDialogTwoBtnRed", message, okMessage, cancelmessage, std::move(onClose));
}

BasicDialog* BasicDialog::ShowWithImage(Text message, Text okButton, Text image, Handler onClose) {
    // The `showontop` argument is spelled out here because the image path comes after it.
    return Custom1Btn("UI/BasicDialogImage", message, okButton, std::move(onClose), true, image);
}

BasicDialog* BasicDialog::ShowWithImage2Btn(Text message, Text okButton, Text cancelButton, Text image,
                                            Handler onClose) {
    return Custom2Btn("UI/BasicDialogImageTwoBtn", message, okButton, cancelButton, std::move(onClose), true, image);
}

BasicDialog* BasicDialog::Custom1Btn(Text viewAssetResPath, Text message, Text okMessage, Handler onClose,
                                     bool showontop, Text imagePath) {
    // The empty cancel caption makes SetCaption pass over the second button.
    return Custom2Btn(viewAssetResPath, message, okMessage, {}, std::move(onClose), showontop, imagePath);
}

BasicDialog* BasicDialog::Custom2Btn(Text viewAssetResPath, Text message, Text okMessage, Text cancelmessage,
                                     Handler onClose, bool showontop, Text imagePath) {
    auto* dialog =
        showontop ? RootUI::Open<BasicDialog>(viewAssetResPath) : RootUI::Queue<BasicDialog>(viewAssetResPath);
    // Without a dialog the handler is dropped uncalled, so a caller that waits for an answer must
    // check for null.
    if (!dialog) return nullptr;
    dialog->SetMessage(message);
    dialog->OnClose = std::move(onClose);
    SetCaption(dialog->okButton, okMessage);
    SetCaption(dialog->cancelButton, cancelmessage);
    // An empty path keeps the picture of the asset.
    if (!imagePath.empty()) UIUtils::SetImage(dialog->image, imagePath);
    return dialog;
}

BasicDialog* AndroidPreGameBasicDialog::Show(const std::string& message, BasicDialogClosedHandle onClose) {
    auto* dialog = RootUI::Add<BasicDialog>(oneButtonView);
    if (!dialog) return nullptr;
    dialog->node().SetLocalZ(preGameZ);
    // Unlike SetMessage, this passes on an empty message too, instead of keeping the asset's text.
    UIUtils::SetText(dialog->messageLabel, message);
    dialog->OnClose = std::move(onClose);
    return dialog;
}

}  // namespace bramble
