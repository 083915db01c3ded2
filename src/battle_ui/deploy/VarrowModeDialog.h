#pragma once

#include <functional>

#include "ui/root/GameUiPanel.h"

namespace bramble {

/// The short banner that announces the final charge.
class VarrowModeDialog : public GameUiPanel {
public:
    static void Describe(ComponentType<VarrowModeDialog>& type);
    static VarrowModeDialog* Show(std::function<void()> onClose);

    void Close();

    std::function<void()> OnClose;
    float timeToShow = 0.6f;

protected:
    void FrameStep() override;

private:
    float timeShown = 0;
    bool done = false;
};

}  // namespace bramble
