/*
 * Gives the village ground and the countryside around it the textures, colour and effects of one
 * homeland. Setup copies the homeland's names into private fields, with a default wherever one is
 * empty, and Load turns those names into textures, a camera shader and an optional view asset. The
 * loaded flag guards this path: Load does nothing while it is set, and Unload does nothing while
 * it is clear. The names outlive an Unload, so disabling and enabling the component brings the
 * same look back.
 */
#include "views/world/TileWorldBackground.h"

#include <algorithm>
#include <charconv>

#include "app/GameManager.h"
#include "config/GameConfig.h"
#include "foundation/Constants.h"
#include "foundation/Logger.h"
#include "platform/render/Picture.h"
#include "platform/render/Renderer.h"
#include "platform/scene/ComponentType.h"
#include "platform/scene/ViewAsset.h"
#include "services/bundles/AssetBundle.h"
#include "services/device/BrambleDevice.h"
#include "services/screens/SpritesLibrary.h"
#include "services/streaming/StreamingContentLoader.h"
#include "views/ViewSupport.h"
#include "views/world/WorldView.h"

namespace bramble {
namespace {

constexpr char kSolidShader[] = "SpriteKit/SolidVertexColor";

// False for a null homeland, which Setup relies on when even the default one is not found.
bool HasTag(const HomelandTemplate* homeland, std::string_view tag) {
    return homeland && std::ranges::find(homeland->tags, tag) != homeland->tags.end();
}

// An empty path counts as built in, because TakeLookOf puts the default in its place.
bool IsBuiltIn(const HomelandTemplate& homeland) {
    const auto builtIn = [](const std::string& path) { return path.empty() || SpritesLibrary::IsResPath(path); };
    return builtIn(homeland.border) && builtIn(homeland.floor);
}

bool CanAffordEffects() { return !BrambleDevice::IsLowPerformance() && !BrambleDevice::IsLowMemory(); }

// Hands back a reference to one of its arguments, so the result must be copied before either of
// them goes away.
const std::string& Or(const std::string& given, const std::string& fallback) {
    return given.empty() ? fallback : given;
}

// Only a missing main texture brings in the fallback; a pair that merely lacks its alpha is kept.
JPGAlphaTexture LoadPair(const std::string& path, const std::string& fallback) {
    JPGAlphaTexture pair = SpritesLibrary::LoadJPGTextureWithAlpha(path);
    return pair.MainTexture ? pair : SpritesLibrary::LoadJPGTextureWithAlpha(fallback);
}

void ShowPair(const Ref<Picture>& picture, const JPGAlphaTexture& pair, const std::string& effect) {
    if (!picture || !pair.MainTexture) return;
    // An effect that is empty, not found or too costly for the device leaves the shader null, and
    // the plain texture is shown.
    const Shader* shader = CanAffordEffects() && !effect.empty() ? Shader::Find(effect) : nullptr;
    picture->SetTexture(shader ? TileWorldBackground::BakeEffect(pair, *Material::Create(shader)) : pair.MainTexture);
}

const ViewAsset* LoadStreamedView(const std::string& id) {
    Logger::InfoCh(LogChannels::Asset, "Loading streamed bg view asset " + id);
    const auto bundle = StreamingContentLoader::Instance().GetAssetBundle(id);
    const auto text = bundle ? bundle->Load(bundle->MainAsset(), ".xml") : std::nullopt;
    return text ? &ViewAsset::Define("s3/" + id, std::string(*text)) : nullptr;
}

}  // namespace

BRAMBLE_COMPONENT(TileWorldBackground);

void TileWorldBackground::Describe(ComponentType<TileWorldBackground>& type) {
    using Self = TileWorldBackground;
    type.Field("DefaultBorder", &Self::DefaultBorder);
    type.Field("DefaultGrid", &Self::DefaultGrid);
    type.Field("DefaultEffect", &Self::DefaultEffect);
    type.Field("DefaultViewAsset", &Self::DefaultViewAsset);
    type.Field("DefaultCamEffect", &Self::DefaultCamEffect);
    type.Field("DefaultColor", &Self::DefaultColor);
    type.Field("Border", &Self::Border);
    type.Field("Grid", &Self::Grid);
    type.Field("HomeCanvasEffect", &Self::HomeCanvasEffect);
}

void TileWorldBackground::Setup(const HomelandTemplate* homeland) {
    // Must come first: it clears the loaded flag, without which Load would return early and keep
    // the old textures.
    Unload(false);
    if (!homeland) homeland = GameManager::gameConfig()->FindHomelandById(Constants::DEFAULT_HOMELAND_ID);
    if (!homeland || (BrambleDevice::IsLowPerformance() && !IsBuiltIn(*homeland))) {
        LoadDefault();
    } else {
        TakeLookOf(*homeland);
        Load();
    }
    // Goes by the homeland that was asked for, so "growsize" also enlarges the default look shown
    // in its place on a slow device.
    node().SetLocalScale(Vector3::One() * (HasTag(homeland, "growsize") ? 1.08f : 1.0f));
    OnChanged();
}

void TileWorldBackground::TakeLookOf(const HomelandTemplate& homeland) {
    bgBorder = Or(homeland.border, DefaultBorder);
    bgGrid = Or(homeland.floor, DefaultGrid);
    floorEffect = Or(homeland.floorEffect, DefaultEffect);
    borderEffect = Or(homeland.borderEffect, DefaultEffect);
    bgViewAsset = Or(homeland.viewAsset, DefaultViewAsset);
    camEffect = Or(homeland.camEffect, DefaultCamEffect);
    color = HexToColor(homeland.color);
    if (Grid) Grid->SetShader(Shader::Find(HasTag(&homeland, "sametype") ? kSolidShader : "AlphaShader"));
}

void TileWorldBackground::LoadDefault() {
    TakeLookOf({});
    Load();
    // Has to follow TakeLookOf, which sets a shader on the same picture according to the
    // homeland's tags.
    if (Grid) Grid->SetShader(Shader::Find(kSolidShader));
}

void TileWorldBackground::SetDefaultByNames(std::string border, std::string ground) {
    DefaultBorder = std::move(border);
    DefaultGrid = std::move(ground);
    // With the flag still set, LoadDefault would change the stored names but load nothing.
    loaded = false;
    LoadDefault();
}

Color TileWorldBackground::HexToColor(const std::string& hex) const {
    constexpr std::size_t kDigits = 6;
    unsigned rgb = 0;
    const char* end = std::from_chars(hex.data(), hex.data() + std::min(hex.size(), kDigits), rgb, 16).ptr;
    // Fewer than six readable digits give the default, so "12345" and "#1E90FF" both do. "1E90FF"
    // gives 30/255, 144/255 and 1, and anything after the sixth digit is ignored.
    if (static_cast<std::size_t>(end - hex.data()) != kDigits) return DefaultColor;
    const auto channel = [rgb](int shift) { return static_cast<float>((rgb >> shift) & 0xff) / 255; };
    return {channel(16), channel(8), channel(0), 1};
}

void TileWorldBackground::Load() {
    // Enabling the component before any look has been taken ends here, as both names are still
    // empty.
    if (loaded || (bgBorder.empty() && bgGrid.empty())) return;
    loaded = true;
    if (BrambleDevice::IsLowPerformance()) views::SetActive(HomeCanvasEffect, false);

    if (bgBorder.empty()) bgBorder = DefaultBorder;
    if (bgGrid.empty()) bgGrid = DefaultGrid;
    // Judged by the name of the floor, even if LoadPair had to fall back to another texture.
    IsSnowGrid = bgGrid.find("Snow") != std::string::npos || bgGrid.find("Xmas") != std::string::npos;
    borderTexture = LoadPair(bgBorder, DefaultBorder);
    gridTexture = LoadPair(bgGrid, DefaultGrid);
    ShowPair(Border, borderTexture, borderEffect);
    ShowPair(Grid, gridTexture, floorEffect);
    // The border's mask, on purpose: it is what cuts the ground to fit the countryside.
    if (Grid && gridTexture.MainTexture && borderTexture.AlphaTexture) {
        Grid->OwnMaterial().SetTexture("_AlphaTex", borderTexture.AlphaTexture);
    }

    if (WorldView* view = WorldView::current(); view && CanAffordEffects()) {
        // Passing null matters: it switches off the effect that an earlier homeland may have left
        // on the camera.
        view->SetCameraShader(camEffect.empty() ? nullptr : Shader::Find(camEffect));
    }
    LoadBGViewAsset();
}

// Into a texture of its own, so that a picture which goes back to the pool is not tinted twice the next time.
std::shared_ptr<Texture> TileWorldBackground::BakeEffect(const JPGAlphaTexture& pair, const Material& material) {
    if (!pair.MainTexture) return nullptr;
    auto baked = Texture::CreateTarget(pair.MainTexture->Width(), pair.MainTexture->Height());
    baked->density = pair.MainTexture->density;
    Renderer::Get().Blit(*pair.MainTexture, *baked, &material);
    return baked;
}

void TileWorldBackground::LoadBGViewAsset() {
    if (bgViewAsset.empty()) return;
    const ViewAsset* asset = SpritesLibrary::IsStreamedPath(bgViewAsset)
                                 ? LoadStreamedView(SpritesLibrary::GetStreamedPath(bgViewAsset))
                                 : ViewAsset::Load(bgViewAsset);
    // The old view goes even when the new asset could not be loaded, so it never stays beside
    // another homeland's ground.
    views::DestroyAndForget(loadedViewAsset);
    if (asset) loadedViewAsset = &asset->InstantiateUnder(node());
}

void TileWorldBackground::Unload(bool keepViewAsset) {
    // Reads and clears the flag in one step, so a second call in a row destroys nothing twice.
    if (!std::exchange(loaded, false)) return;
    borderTexture.Destroy();
    gridTexture.Destroy();
    if (!keepViewAsset) views::DestroyAndForget(loadedViewAsset);
}

}  // namespace bramble
