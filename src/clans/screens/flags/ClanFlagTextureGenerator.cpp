/*
 * Paints a flag from a shape, an emblem and a colour for each into a pooled render texture.
 * GenerateForClan chooses between one blended pass with cloth and the legacy path with a pass per
 * layer. Both start from a cleared target made by BlankFlag, look up sprites and colours by id in
 * the game config, and return the target to the caller. The decoded pictures are shared across the
 * app and are separate from the pooled targets.
 */
#include "clans/screens/flags/ClanFlagTextureGenerator.h"

#include "app/GameManager.h"
#include "config/GameConfig.h"
#include "foundation/AppWide.h"
#include "foundation/StringUtils.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "services/device/BrambleDevice.h"
#include "services/screens/RenderTexturePool.h"
#include "services/screens/SpritesLibrary.h"

namespace bramble {
namespace {

using TexturePtr = std::shared_ptr<Texture>;

constexpr int kDefaultSize = 128;
constexpr int kLowPerformanceSize = 32;
constexpr Color kMissingColour{0.5f, 0.5f, 0.5f, 1};

// Every swatch and row of a list draws from the same few pictures, so they are decoded once.
struct FlagPictures {
    std::map<std::string, TexturePtr> byName;
};

TexturePtr LoadPicture(const std::string& name) {
    // The lookup adds an empty entry for a new name. A failed load leaves it empty, so the next
    // call tries again.
    TexturePtr& picture = AppWide<FlagPictures>::Get().byName[name];
    if (!picture) picture = SpritesLibrary::LoadJPGTexture("flags/" + name);
    if (picture) picture->mipmapped = true;
    return picture;
}

TexturePtr LayerOf(const std::string& spriteId) {
    const ClanFlagSprite* row = GameManager::gameConfig()->GetClanFlagSprite(spriteId);
    // Null for an unknown id as well as for a picture that fails to load; the blending functions
    // then do without that layer.
    return row ? LoadPicture(row->sprite) : nullptr;
}

Color ColourOf(const std::string& colourId) {
    const ClanFlagColor* row = GameManager::gameConfig()->GetClanFlagColor(colourId);
    // An unknown colour id gives mid grey, so the layer is still painted.
    return row ? StringUtils::GetColorFromHexString(row->color) : kMissingColour;
}

TexturePtr BlankFlag(const FlagSettings& settings, int size) {
    // FLAG_SIZE caps the side: if the pool prefers 512 for a request, the flag is 256 square,
    // while 128 stays 128.
    const int side = std::min(RenderTexturePool::GetPreferedSize(size), ClanFlagTextureGenerator::FLAG_SIZE);
    TexturePtr target = RenderTexturePool::Get(side, side, "flag_" + settings.flag + "_" + settings.flagIcon);
    // The blits use the target as their source too, so whatever an earlier use left in it would
    // feed into the new flag.
    Renderer::Get().Clear(*target, {0, 0, 0, 0});
    return target;
}

// A flag that has only one of its layers paints that one twice.
void BlendFlag(const FlagSettings& settings, Texture& target) {
    const TexturePtr shape = LayerOf(settings.flag);
    const TexturePtr emblem = LayerOf(settings.flagIcon);
    // With neither layer the target stays transparent, and the caller still gets a texture, not
    // null.
    if (!shape && !emblem) return;
    const auto material = Material::Create("FlagLayerShader");
    material->SetColor("_DecalColor", ColourOf(settings.flagColor));
    // With a shape but no emblem, the shape fills both slots, the first in `flagColor` and the
    // second in `flagIconColor`.
    material->SetTexture("_DecalTex", shape ? shape : emblem);
    material->SetColor("_DecalColor2", ColourOf(settings.flagIconColor));
    material->SetTexture("_DecalTex2", emblem ? emblem : shape);
    material->SetTexture("_ClothTex", LoadPicture("ClothBlendTexture"));
    Renderer::Get().Blit(target, target, material.get());
}

void BlendLayer(const std::string& spriteId, const std::string& colourId, Texture& target) {
    const TexturePtr layer = LayerOf(spriteId);
    if (!layer) return;
    const auto material = Material::Create("FlagLayerShaderOld");
    material->SetColor("_DecalColor", ColourOf(colourId));
    material->SetTexture("_DecalTex", layer);
    Renderer::Get().Blit(target, target, material.get());
}

}  // namespace

TexturePtr ClanFlagTextureGenerator::GenerateForClan(const FlagSettings* settings, int size) {
    // The layered path needs the feature switched on and a device that is short of neither memory
    // nor speed; failing any one of these leads to the legacy path.
    const bool layered = GameManager::gameConfig()->FeatureEnabled(FeatureFlags::ClanFlagTexture) &&
                         !BrambleDevice::IsLowMemory() && !BrambleDevice::IsLowPerformance();
    if (!layered) return GenerateForClanLegacy(settings, size);
    if (!settings) return nullptr;
    // The smaller default is not needed here, because slow devices have already gone the legacy
    // way.
    TexturePtr flag = BlankFlag(*settings, size > 0 ? size : kDefaultSize);
    BlendFlag(*settings, *flag);
    return flag;
}

TexturePtr ClanFlagTextureGenerator::GenerateForClanLegacy(const FlagSettings* settings, int size) {
    if (!settings) return nullptr;
    // A size of 0 becomes 32 on a slow device and 128 on others, including those short only of
    // memory.
    if (size < 1) size = BrambleDevice::IsLowPerformance() ? kLowPerformanceSize : kDefaultSize;
    TexturePtr flag = BlankFlag(*settings, size);
    // The order matters: the second pass reads what the first left in the target, so the emblem is
    // laid over the shape.
    BlendLayer(settings->flag, settings->flagColor, *flag);
    BlendLayer(settings->flagIcon, settings->flagIconColor, *flag);
    return flag;
}

}  // namespace bramble
