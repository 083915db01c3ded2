/*
 * A toast that sets its expiry time on creation and destroys its own node in the first frame step
 * after it.
 */
#pragma once

#include <string>
#include "foundation/DateTime.h"
#include "ui/root/GameUiPanel.h"

namespace bramble {

/// A short message that goes by itself.
class AlertToast : public GameUiPanel {
public:
    static void Describe(ComponentType<AlertToast>& type);
    static AlertToast* AddToRootUI(const std::string& messageText);

    // Start copies it to the label, so set it before then.
    std::string messageText;
    Ref<LabelWidget> message;
    DateTime expireTime;

protected:
    void WhenCreated() override;
    void Start() override;
    void FrameStep() override;
};

}  // namespace bramble
