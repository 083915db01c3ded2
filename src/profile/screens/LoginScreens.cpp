/*
 * Connects the LoginPresenter interface to the concrete sound, sprite and panel classes, so that
 * code using the interface needs none of their headers. Each override forwards to one static call
 * and keeps no state; callbacks are moved on to the panel.
 */
#include "profile/screens/LoginScreens.h"

#include "app/screens/NewUserGDPR.h"
#include "foundation/Presenter.h"
#include "hud/settings/SelectVillagePanel.h"
#include "profile/login/LoginPresenter.h"
#include "services/screens/SoundEngine.h"
#include "services/screens/SpritesLibrary.h"

namespace bramble {
namespace {

class LoginScreens : public LoginPresenter {
    void InitializeSound() override { SoundEngine::EnsureInitialized(); }
    void PreloadWorldSprites() override { SpritesLibrary::PreloadSpriteCollection(); }
    void PreloadVillageSounds() override { SoundEngine::PreloadShared(); }
    void OfferConsent(std::function<void()> onDone) override { NewUserGDPR::AddToRootUI(std::move(onDone)); }
    void ShowVillageChoice(const std::vector<VillageChoice>& choices,
                           std::function<void(LoginBy)> onSelected) override {
        SelectVillagePanel::Show(choices, std::move(onSelected));
    }
};

}  // namespace

// The class is local to this source file, so this call is the only way to put it in place.
void InstallLoginScreens() { InstallPresenter<LoginPresenter, LoginScreens>(); }

}  // namespace bramble
