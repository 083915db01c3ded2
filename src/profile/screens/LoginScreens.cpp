#include "profile/screens/LoginScreens.h"

#include "app/screens/NewUserGDPR.h"
#include "foundation/Presenter.h"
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
    // TODO(hud): ShowVillageChoice: open "UI/SelectVillagePanel" on top; pair its panes with the choices in order
    //   (PopulateFromPlayerState, SetLoginBy, and a callback that closes the panel and calls onSelected); disable spare
    //   panes; for spare choices WarnCh(Login, "Too many conflicted profiles to display!")
};

}  // namespace

void InstallLoginScreens() { InstallPresenter<LoginPresenter, LoginScreens>(); }

}  // namespace bramble
