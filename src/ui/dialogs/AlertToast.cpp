#include "ui/dialogs/AlertToast.h"

#include "foundation/AppWide.h"
#include "foundation/Clock.h"
#include "ui/Ui.h"

namespace bramble {
namespace {

constexpr double secondsShown = 6;
constexpr float toastZ = -50;

struct NewestToast {
    Ref<AlertToast> toast;
};

}  // namespace

BRAMBLE_COMPONENT(AlertToast);

void AlertToast::Describe(ComponentType<AlertToast>& type) { type.Field("message", &AlertToast::message); }

AlertToast* AlertToast::AddToRootUI(const std::string& messageText) {
    auto* toast = RootUI::Add<AlertToast>("UI/AlertToast");
    if (!toast) return nullptr;
    // At one z every label is drawn over every pill, so the earlier message would show through the new one.
    if (const Ref<AlertToast> earlier = std::exchange(AppWide<NewestToast>::Get().toast, toast))
        earlier->node().SetLocalPosition({0, 0, toastZ + 1});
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
