#pragma once

#include <functional>
#include <string>

#include "ui/root/GameUiPanel.h"

namespace bramble {

/// Tells a new player how their data is used. Only its Continue button leads on.
class NewUserGDPR : public GameUiPanel {
public:
    static constexpr char GDPR_VIEWED[] = "GDPR_VIEWED";
    static constexpr int OPEN_GDPR = 1;
    static constexpr int CLOSE_GDPR = 0;

    static void Describe(ComponentType<NewUserGDPR>& type);
    /// Calls back at once for a player who has played before, unless the game ended while the panel was open.
    static void AddToRootUI(std::function<void()> callback);

    Ref<LabelWidget> MainText;
    Ref<SimpleButtonSymbol> Continue, Privacy, Terms;
    /// The frame, whose close button stays hidden.
    Ref<DialogPaneSymbol> Pane;
    std::function<void()> OnClose;

protected:
    void Start() override { Setup(); }

private:
    void Setup();
    static void OpenUrl(const std::string& key);
    void Close();
};

}  // namespace bramble
