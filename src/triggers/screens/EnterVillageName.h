#pragma once

#include <functional>
#include <string>

#include "ui/root/GameUiPanel.h"

namespace bramble {

struct BaseResp;

/// Asks the player for a name, and stays until the server has taken one.
class EnterVillageName : public GameUiPanel {
public:
    static void Describe(ComponentType<EnterVillageName>& type);

    static EnterVillageName* Show(std::function<void()> callback = {});

    void OnDone();

    Ref<InputWidget> input;
    Ref<ButtonWidget> Button;
    std::function<void()> OnFinished;

protected:
    void Start() override;
    void FrameStep() override;

private:
    void TakeKeyboard();
    void CleanTypedName();
    bool IsLongEnough() const;
    void InputEnabled(bool enabled);
    void EnableButton(bool enabled);
    void OnSuccess(const BaseResp& response);
    void OnFailure(const BaseResp& response);

    int maxLengthOfVillageName = 0;
    /// As sent to the server.
    std::string username;
    std::string prevChatInput;
};

}  // namespace bramble
