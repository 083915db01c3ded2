/*
 * Shows a flag on a texture widget, either following a clan or drawn from given settings. Both
 * ways lead through DrawUsingSettings, which has the generator paint a texture, to SetTexture,
 * which fits it to the widget. The symbol holds a pooled render texture and gives it back when
 * another replaces it or the symbol is destroyed. After a pause it checks whether the picture
 * survived and, if not, paints it again from the clan or the stored settings.
 */
#include "clans/screens/flags/ClanFlagSymbol.h"

#include "app/GameManager.h"
#include "clans/screens/flags/ClanFlagTextureGenerator.h"
#include "config/GameConfig.h"
#include "foundation/Logger.h"
#include "foundation/Rounding.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"
#include "platform/widgets/TextureWidget.h"
#include "services/device/BrambleDevice.h"
#include "services/screens/RenderTexturePool.h"
#include "ui/Ui.h"

namespace bramble {
namespace {

constexpr char kChannel[] = "CLANFLAG";

// Weak devices paint a smaller texture: a width of 240 at a scale of 0.5 gives 120. SetTexture
// still scales it to the full Width and Height.
int TextureSizeFor(int width) {
    if (!BrambleDevice::IsLowPerformance()) return width;
    return FloorToInt(static_cast<float>(width) *
                      GameManager::gameConfig()->globalSettings().lowPerformanceSpriteScale);
}

}  // namespace

BRAMBLE_COMPONENT(ClanFlagSymbol);

void ClanFlagSymbol::Describe(ComponentType<ClanFlagSymbol>& type) {
    type.Field("Width", &ClanFlagSymbol::Width);
    type.Field("Height", &ClanFlagSymbol::Height);
    type.Field("Ripple", &ClanFlagSymbol::Ripple);
    type.Field("InternalTexture", &ClanFlagSymbol::InternalTexture);
    type.Field("Layer", &ClanFlagSymbol::Layer);
}

void ClanFlagSymbol::SetClan(ClanPtr followed) {
    settings.reset();
    // Clans are compared by id, so another object for the same clan is not taken: the first one
    // and its subscription stay.
    if (Clan && followed && Clan->GetId() == followed->GetId()) return;
    if (Clan) Clan->OnClanFlagChanged.Remove(this);
    Clan = std::move(followed);
    if (!Clan) return;
    Clan->OnClanFlagChanged.Add(this, [this] { ClanOnClanFlagChanged(); });
    // The subscription reports only later changes, so the present flag is drawn here.
    ClanOnClanFlagChanged();
}

// `noClan` also appears when there is a clan but no flag symbol to draw it. Without a clan the
// flag is only hidden: SetClan is not called, so a clan it followed before is still followed.
void ClanFlagSymbol::ShowClanOr(ClanFlagSymbol* flag, Node* noClan, ClanPtr shown) {
    if (noClan) noClan->SetActive(!shown || !flag);
    if (!flag) return;
    flag->node().SetActive(shown != nullptr);
    if (shown) flag->SetClan(std::move(shown));
}

void ClanFlagSymbol::DrawUsingSettings(const FlagSettings& flag) {
    settings = flag;
    SetTexture(ClanFlagTextureGenerator::GenerateForClan(&*settings, TextureSizeFor(Width)));
}

void ClanFlagSymbol::SetClanSettingsAndId(const std::string& id, const ClanFlagSettingTO& flag) {
    // An unset `clanId` differs from every id, so the first call draws. A changed flag under the
    // same id is not redrawn.
    if (std::exchange(clanId, id) != id) DrawUsingSettings(flag);
}

// A clan without settings draws nothing, and what is shown stays.
void ClanFlagSymbol::ClanOnClanFlagChanged() {
    if (Clan) {
        if (Clan->ClanSettings) DrawUsingSettings(FlagSettings(Clan->ClanSettings->flagSetting));
    } else if (settings) {
        // Passes a copy because DrawUsingSettings assigns its argument to `settings`.
        DrawUsingSettings(FlagSettings(*settings));
    }
}

void ClanFlagSymbol::SetTexture(std::shared_ptr<Texture> texture) {
    Logger::LogCh(kChannel, "Setting texture");
    // Without this check, setting the texture already shown would give it back to the pool while
    // it is still in use.
    if (InternalTexture->MainTexture() == texture) return;
    Logger::LogCh(kChannel, "Doing set texture");
    ReleaseRenderTexture();

    Node& picture = InternalTexture->node();
    picture.SetActive(texture != nullptr);
    if (!texture) return;
    picture.SetLocalScale(UIUtils::GetScaledToFit(static_cast<float>(texture->Width()),
                                                  static_cast<float>(texture->Height()), static_cast<float>(Width),
                                                  static_cast<float>(Height), true));
    picture.SetLocalZ(UILayeringLaw::Shared().GetZ(Layer));
    InternalTexture->SetMainTexture(std::move(texture));
    if (Ripple) InternalTexture->SetShader(Shader::Find("FlagRipple"));
}

void ClanFlagSymbol::ReleaseRenderTexture() {
    if (!InternalTexture) return;
    // The widget holds the handle that the pool needs, so the release must come before the widget
    // is cleared.
    RenderTexturePool::Release(InternalTexture->MainTexture());
    InternalTexture->SetMainTexture(nullptr);
}

void ClanFlagSymbol::WhenApplicationPaused(bool paused) {
    Logger::LogCh(kChannel, std::string("On pause: ") + (paused ? "True" : "False"));
    if (!paused) StartRoutine(RegenerateTexture());
}

// The device may have dropped what was drawn while the game was in the background.
Routine ClanFlagSymbol::RegenerateTexture() {
    co_await WaitSeconds(0.1);
    if (!InternalTexture->MainTexture() || InternalTexture->MainTexture()->WasDrawnInto()) co_return;
    // Emptying the widget first matters if the pool hands out the same texture again: SetTexture
    // would otherwise take it for the one already shown and stop early.
    ReleaseRenderTexture();
    ClanOnClanFlagChanged();
}

}  // namespace bramble
