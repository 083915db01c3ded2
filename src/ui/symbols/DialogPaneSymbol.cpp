/*
 * Runs a dialog's frame: its title, its back and close buttons, and the signal that it should
 * close. OnSymbolUpdated draws the frame from the fields, while the setters write straight to the
 * widgets and store nothing, so a later update replaces what they set. Closing only informs the
 * OnClose handlers and the target; the pane does not hide itself.
 */
#include "ui/symbols/DialogPaneSymbol.h"

#include "foundation/Console.h"
#include "ui/Ui.h"
#include "ui/symbols/ButtonSymbols.h"

namespace bramble {

BRAMBLE_COMPONENT(DialogPaneSymbol);

void DialogPaneSymbol::Describe(ComponentType<DialogPaneSymbol>& type) {
    type.Field("TitleText", &DialogPaneSymbol::TitleText);
    type.Field("Localise", &DialogPaneSymbol::Localise);
    type.Field("Capitalise", &DialogPaneSymbol::Capitalise);
    type.Field("ShowBackButton", &DialogPaneSymbol::ShowBackButton);
    type.Field("ShowCloseButton", &DialogPaneSymbol::ShowCloseButton);
    type.Field("OnCloseTarget", &DialogPaneSymbol::OnCloseTarget);
    type.Field("OnCloseFunctionName", &DialogPaneSymbol::OnCloseFunctionName);
    type.Field("TitleBar", &DialogPaneSymbol::TitleBar);
    type.Field("BackButton", &DialogPaneSymbol::BackButton);
    type.Field("CloseButton", &DialogPaneSymbol::CloseButton);
    type.Handler("Close", &DialogPaneSymbol::Close);
    type.Handler("Back", &DialogPaneSymbol::Back);
}

void DialogPaneSymbol::OnSymbolUpdated() {
    // Looked up before any change to upper case, because TitleText is the key.
    const std::string title = Localise && !TitleText.empty() ? Lang::GetString(TitleText) : TitleText;
    SetTitleText(Capitalise ? Lang::ToUpper(title) : title);
    UIUtils::SetActiveIfExists(CloseButton, ShowCloseButton);
    SetBackButtonShown(ShowBackButton);
}

void DialogPaneSymbol::SetTitleText(const std::string& title) { UIUtils::SetText(TitleBar, title); }

void DialogPaneSymbol::SetBackButtonShown(bool show) { UIUtils::SetActiveIfExists(BackButton, show); }

void DialogPaneSymbol::SetBackText(const std::string& title) {
    // Through the button's own label: a round back button has none, and its badge is no place for a title.
    if (auto* button = BackButton ? BackButton->Get<SimpleButtonSymbol>() : nullptr) button->SetText(title);
}

void DialogPaneSymbol::Close() {
    // Handlers run first, and the named message goes to the target whether or not there were any.
    OnClose();
    const MessageTarget message{nullptr, OnCloseFunctionName};
    // Warns only if a target and a name are set, the target did not take the message and OnClose
    // has no handlers. With one handler on OnClose, an unanswered message passes silently.
    if (message && OnCloseTarget && !message.Send(*OnCloseTarget) && !OnClose.HasHandlers()) {
        Console::Warning("Nothing handles " + message.method + " for " + OnCloseTarget->name);
    }
}

}  // namespace bramble
