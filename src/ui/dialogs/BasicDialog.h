#pragma once

#include <functional>
#include <string>
#include "ui/root/GameUiPanel.h"

namespace bramble {

using BasicDialogClosedHandle = std::function<void(bool clickedOK)>;

/// A question that only its buttons can answer: the background and the back key leave it open.
class ChoiceDialog : public GameUiPanel {
public:
    static void Describe(ComponentType<ChoiceDialog>& type);

    void OnOKClicked() { Answer(true); }
    void OnCancelClicked() { Answer(false); }
    void CloseFromBackground(CloseResult& result) { result.done = true; }
    void Close() { OnCancelClicked(); }
    /// An empty message leaves the asset's own text.
    void SetMessage(const std::string& message);

    Ref<LabelWidget> messageLabel;
    BasicDialogClosedHandle OnClose;

private:
    void Answer(bool clickedOK);

    bool answered = false;
};

/// The message dialog. Texts are shown as given, and an empty one leaves the asset's own. Wrap a handler that captures
/// a screen in `Guarded`. Every form but the two custom ones is shown on top, whatever `showontop` says.
class BasicDialog : public ChoiceDialog {
public:
    using Handler = BasicDialogClosedHandle;
    using Text = const std::string&;

    static void Describe(ComponentType<BasicDialog>& type);

    static BasicDialog* Show(Text message);
    static BasicDialog* Show(Text message, Text okMessage, Handler onClose, bool showontop = true);
    static BasicDialog* ShowOnTop(Text message, Text okMessage, Handler onClose = {});
    static BasicDialog* Show(Text message, Text okMessage, Text cancelmessage, Handler onClose, bool showontop = true);
    static BasicDialog* ShowRedContinue(Text message, Text okMessage, Text cancelmessage, Handler onClose,
                                        bool showontop = true);
    static BasicDialog* ShowWithImage(Text message, Text okButton, Text image, Handler onClose = {});
    static BasicDialog* ShowWithImage2Btn(Text message, Text okButton, Text cancelButton, Text image, Handler onClose);
    static BasicDialog* Custom1Btn(Text viewAssetResPath, Text message, Text okMessage, Handler onClose,
                                   bool showontop = true, Text imagePath = {});
    static BasicDialog* Custom2Btn(Text viewAssetResPath, Text message, Text okMessage, Text cancelmessage,
                                   Handler onClose, bool showontop = true, Text imagePath = {});

    Ref<SimpleButtonSymbol> okButton;
    Ref<SimpleButtonSymbol> cancelButton;
    Ref<UIImageWithPathSymbol> image;
};

/// A basic dialog outside the queue, in front of the loading screen.
struct AndroidPreGameBasicDialog {
    static BasicDialog* Show(const std::string& message, BasicDialogClosedHandle onClose);
};

}  // namespace bramble
