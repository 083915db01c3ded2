/*
 * Finds the texture and pixel region that picture what a node unlocks. The picture comes from an
 * atlas sprite named by path, a portrait rendered for a building, or a troop's small atlas image.
 * `GetWholeTexture` should be called before `GetRegion`, since a building's region is measured on
 * the rendered texture.
 */
#include "campaign/screens/MapNodeUnlockTexture.h"

#include "config/BuildingTemplate.h"
#include "config/TroopTemplate.h"
#include "platform/render/Atlas.h"
#include "platform/render/Texture.h"
#include "services/device/BrambleDevice.h"
#include "services/screens/RenderTexturePool.h"
#include "ui/layering/UIAtlasList.h"
#include "views/shaders/EntityViewAssetTextureMaker.h"

namespace bramble {
namespace {

constexpr int portraitPixels = 128;
constexpr int weakDevicePortraitPixels = 32;
constexpr float portraitZoom = 1.25f;
constexpr Rect defaultRegion{0, 0, 100, 100};

// Splits at the first dot, so "A.b.c" means sprite "b.c" in atlas "A". A path without a dot, an
// unknown atlas or an unknown sprite gives null.
const AtlasSprite* SpriteAt(const std::string& path) {
    const std::size_t dot = path.find('.');
    const Atlas* atlas = dot == std::string::npos ? nullptr : UIAtlasList::GetAtlasByName(path.substr(0, dot));
    return atlas && atlas->HasSprite(path.substr(dot + 1)) ? atlas->GetSprite(path.substr(dot + 1)) : nullptr;
}

const AtlasSprite* HeadOf(const EntityTemplate* entity) {
    const auto* troop = dynamic_cast<const TroopTemplate*>(entity);
    return troop ? SpriteAt(troop->uiImageSmall()) : nullptr;
}

}  // namespace

void MapNodeUnlockTexture::SetImagePath(const std::string& path) {
    const AtlasSprite* sprite = SpriteAt(path);
    if (!sprite) return;
    Clear();
    cachedRegion = sprite->inner;
    texture = sprite->texture;
}

std::shared_ptr<Texture> MapNodeUnlockTexture::GetWholeTexture() {
    // Returns the previous portrait to the pool before another is rendered. A texture set by path
    // stays, and is the one returned when the template is neither a building nor a troop.
    Clear();
    if (const auto* building = dynamic_cast<const BuildingTemplate*>(template_)) {
        const int size = BrambleDevice::IsLowPerformance() ? weakDevicePortraitPixels : portraitPixels;
        texture = EntityViewAssetTextureMaker::GenerateFor(*building, nullptr, size, portraitZoom);
    } else if (const AtlasSprite* head = HeadOf(template_)) {
        texture = head->texture;
    }
    return texture;
}

Rect MapNodeUnlockTexture::GetRegion() const {
    if (cachedRegion) return *cachedRegion;
    if (const AtlasSprite* head = HeadOf(template_)) return head->inner;
    // A building not yet rendered, or already cleared, has no size to report.
    if (!template_ || !texture) return defaultRegion;
    return {0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
}

void MapNodeUnlockTexture::Clear() {
    // Atlas textures are shared and not the pool's to take back, so only one the pool counts as in
    // use is released. The member is emptied in the same step, which prevents a second release.
    if (RenderTexturePool::IsInUse(texture)) RenderTexturePool::Release(std::exchange(texture, nullptr));
}

}  // namespace bramble
