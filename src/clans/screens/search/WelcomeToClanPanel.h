#pragma once

#include <functional>

#include "ui/root/GameUiPanel.h"

namespace bramble {

class ClanFlagSymbol;

/// Greets a new member. Only its buttons close it.
class WelcomeToClanPanel : public GameUiPanel {
public:
    static void Describe(ComponentType<WelcomeToClanPanel>& type);
    /// It waits behind whatever panel is open.
    static WelcomeToClanPanel* AddToRootUI();

    bool ShouldShow() override;

    std::function<void()> onClosed;

protected:
    void Start() override;

private:
    void CloseFromBackground(CloseResult& result) { result.done = true; }
    void Close();
    void OnVisitClan() { node().Destroy(); }

    Ref<LabelWidget> clanName;
    Ref<ClanFlagSymbol> flag;
};

}  // namespace bramble
