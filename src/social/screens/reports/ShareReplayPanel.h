#pragma once

#include <functional>

#include "ui/root/GameUiPanel.h"

namespace bramble {

/// Shares the last battle with the clan, with a few words.
class ShareReplayPanel : public ClosablePanel {
public:
    static constexpr int maxLength = 60;

    static void Describe(ComponentType<ShareReplayPanel>& type);
    /// The callback runs only if the replay is shared.
    static ShareReplayPanel* Show(std::function<void()> onFinished);

protected:
    void Start() override;

private:
    void ConfirmClicked();
    void CancelClicked() { Close(); }

    Ref<InputWidget> input;
    std::function<void()> OnFinished;
};

}  // namespace bramble
