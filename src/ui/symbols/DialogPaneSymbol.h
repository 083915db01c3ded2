#pragma once

#include "foundation/Event.h"
#include "ui/symbols/SymbolDefinition.h"

namespace bramble {

/// The frame of a panel: title, close button and back button. It is the node "pane" of `UI/kit/Dialog`.
class DialogPaneSymbol : public SymbolDefinition {
public:
    static void Describe(ComponentType<DialogPaneSymbol>& type);

    void OnSymbolUpdated();
    void SetTitleText(const std::string& title);
    void SetBackButtonShown(bool show);
    void SetBackText(const std::string& title);
    void Close();
    void Back() { OnBack(); }

    std::string TitleText;
    bool Localise = true;
    bool Capitalise = false;
    bool ShowBackButton = false;
    bool ShowCloseButton = true;
    Event<> OnBack;
    Event<> OnClose;
    /// The message goes to this node or else to its nearest ancestor that handles it.
    Ref<Node> OnCloseTarget;
    std::string OnCloseFunctionName;
    Ref<LabelWidget> TitleBar;
    Ref<Node> BackButton, CloseButton;

protected:
    void WhenCreated() override { OnSymbolUpdated(); }
};

}  // namespace bramble
