#include "ui/dialogs/AlertToast.h"

#include "foundation/Clock.h"
#include "ui/Ui.h"

namespace bramble {
namespace {

constexpr double secondsShown = 6;
constexpr float toastZ = -50;

}  // namespace

BRAMBLE_COMPONENT(AlertToast);

void AlertToast::Describe(ComponentType<AlertToast>& type) { type.Field("message", &AlertToast::message); }

AlertToast* AlertToast::AddToRootUI(const std::string& messageText) {
    auto* toast = RootUI::Add<AlertToast>("UI/AlertToast");
    if (!toast) return nullptr;
    toast->node().SetLocalPosition({0, 0, toastZ});
    toast->messageText = messageText;
    return toast;
}

void AlertToast::WhenCreated() { expireTime = Clock::LocalNow().AddSeconds(secondsShown); }

void AlertToast::Start() { UIUtils::SetText(message, messageText); }

void AlertToast::FrameStep() {
    if (Clock::LocalNow() > expireTime) node().Destroy();
}

}  // namespace bramble
