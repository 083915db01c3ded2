#include "ui/symbols/UIDynamicTexture.h"

#include "app/GameManager.h"
#include "config/GameConfig.h"
#include "foundation/Guarded.h"
#include "platform/render/Material.h"
#include "platform/scene/ComponentType.h"
#include "platform/widgets/ClipPanel.h"
#include "platform/widgets/ScreenAnchor.h"
#include "services/device/BrambleDevice.h"
#include "services/screens/RenderTexturePool.h"
#include "services/screens/SpritesLibrary.h"
#include "services/streaming/CachedURLImageLoader.h"

namespace bramble {

BRAMBLE_COMPONENT(UIDynamicTexture);

void UIDynamicTexture::Describe(ComponentType<UIDynamicTexture>& type) {
    type.Field("Path", &UIDynamicTexture::Path);
    type.Field("NoAlpha", &UIDynamicTexture::NoAlpha);
}

void UIDynamicTexture::SetPath(std::string path) {
    // A picture that is asked for again is fetched again, even when its last download failed.
    requestedUrl.clear();
    Path = std::move(path);
    DrawIfRequired();
}

void UIDynamicTexture::SetTexture(std::shared_ptr<Texture> tex, bool shouldManageMemory) {
    if (tex != jpgATexture.MainTexture) Clear();
    jpgATexture = {};
    jpgATexture.MainTexture = std::move(tex);
    jpgATexture.CanDestroy = shouldManageMemory;
    _drawnPath = Path = "texture";
    ReapplyTexture();
}

void UIDynamicTexture::Clear() {
    material = nullptr;
    SetMainTexture(nullptr);
    if (jpgATexture.CanDestroy) RenderTexturePool::Release(jpgATexture.MainTexture);
    jpgATexture.Destroy();
    jpgATexture = {};
}

void UIDynamicTexture::DrawIfRequired() {
    if (!DrawIfRequiredInternal() && SpritesLibrary::IsURLPath(Path)) FetchFromWeb();
}

bool UIDynamicTexture::DrawIfRequiredInternal() {
    if (_drawnPath == Path) return true;
    _drawnPath = Path;
    Clear();
    if (Path.empty()) return true;
    jpgATexture = SpritesLibrary::LoadJPGTextureWithAlpha(Path, NoAlpha);
    if (!jpgATexture.MainTexture) {
        _drawnPath.reset();
        return false;
    }
    if (BrambleDevice::IsLowPerformance() && GameManager::gameConfig()) {
        jpgATexture.Resize(GameManager::gameConfig()->globalSettings().lowPerformanceSpriteScale);
    }
    ReapplyTexture();
    return true;
}

// Once each time that the address is set, not every frame: the cache queues every ask, so asking each frame would grow
// its queue without end and fetch a missing picture over and over.
void UIDynamicTexture::FetchFromWeb() {
    if (std::exchange(requestedUrl, Path) == Path) return;
    CachedURLImageLoader::Instance().Load(Path, Guarded(this, [this](const std::string& url) {
                                              if (url != Path) return;
                                              DrawIfRequiredInternal();
                                              NotifyReapplied();
                                          }));
}

void UIDynamicTexture::ReapplyTexture() {
    if (!jpgATexture.MainTexture) {
        material = nullptr;
        return;
    }
    const ClipPanel* panel = Panel();
    const std::string shader = jpgATexture.AlphaTexture ? "AlphaShader" : "Unlit/Transparent Colored";
    material = Material::Create(panel && panel->Clips() ? shader + " (AlphaClip)" : shader);
    material->mainTexture = jpgATexture.MainTexture;
    if (jpgATexture.AlphaTexture) material->SetTexture("_AlphaTex", jpgATexture.AlphaTexture);
    SizeToPicture();
    SetSize(Size() / jpgATexture.resizedBy);
    if (auto* stretch = node().Get<ScreenStretch>()) stretch->Apply();
}

void UIDynamicTexture::WhenEnabled() {
    TextureWidget::WhenEnabled();
    // A material that is there stays, or a greyed picture would regain its colour whenever its panel returns.
    if (!material) ReapplyTexture();
    NotifyReapplied();
}

void UIDynamicTexture::NotifyReapplied() {
    if (OnReapplied && MainTexture()) OnReapplied();
}

}  // namespace bramble
