#pragma once

#include <functional>

#include "proto/state/Chat.pb.h"
#include "ui/root/GameUiPanel.h"

namespace bramble {

using GlobalChatPlayerContextClosed = std::function<void(bool shouldClose)>;

/// What the player can do about a line of the global chat. Opening one closes the last.
class GlobalChatPlayerContextMenu : public GameUiPanel {
public:
    static void Describe(ComponentType<GlobalChatPlayerContextMenu>& type);
    /// At a point of the UI's world. Without a message it only closes the last.
    static GlobalChatPlayerContextMenu* AddToRootUI(Vector3 position, const GlobalChatTO* chatMessage,
                                                    GlobalChatPlayerContextClosed onClosed);
    static void RemoveInstance();

    void close() { closeAndCallback(false); }

private:
    void KeepOnScreen();
    void SetChatMessage(const GlobalChatTO& message);
    void closeAndCallback(bool shouldClose);
    void ViewProfileClicked();
    void VisitClicked();
    void ViewAllianceClicked();
    void ReportClicked();
    void MuteClicked();

    GlobalChatTO chatMessage;
    GlobalChatPlayerContextClosed OnClosed;
    Ref<SimpleButtonSymbol> allianceButton;
    Ref<LabelWidget> PlayerName;
    /// Everything but the arrow, which stays on the spot that was tapped.
    Ref<Node> body;
};

class GlobalChatReportConfirmPanel : public ClosablePanel {
public:
    static void Describe(ComponentType<GlobalChatReportConfirmPanel>& type);
    static GlobalChatReportConfirmPanel* Create(GlobalChatTO offensiveMessage);

    bool ShouldShowBlur() const override { return false; }

    std::function<void()> OnConfirmed;

private:
    void OnFullyShown();
    void OnConfirm();

    GlobalChatTO offensiveMessage;
};

}  // namespace bramble
