/*
 * Shows the picture at Path as a world sprite on its own node and frees the texture when disabled.
 * While AutoLoad is set, every frame step calls Load, which the Loaded flag turns into a cheap
 * return. SetPath clears that flag for a different path, so the next Load replaces the old
 * picture.
 */
#include "views/shaders/DynamicSpriteKitSprite.h"

#include "app/GameManager.h"
#include "config/GameConfig.h"
#include "platform/render/Material.h"
#include "platform/render/WorldSprite.h"
#include "platform/scene/ComponentType.h"
#include "services/device/BrambleDevice.h"
#include "services/screens/SpritesLibrary.h"

namespace bramble {

BRAMBLE_COMPONENT(DynamicSpriteKitSprite);

void DynamicSpriteKitSprite::Describe(ComponentType<DynamicSpriteKitSprite>& type) {
    type.Field("Path", &DynamicSpriteKitSprite::Path);
    type.Field("AutoLoad", &DynamicSpriteKitSprite::AutoLoad);
}

void DynamicSpriteKitSprite::FrameStep() {
    if (AutoLoad) Load();
}

void DynamicSpriteKitSprite::SetPath(const std::string& path, bool loadNow) {
    if (path != Path) {
        Path = path;
        Loaded = false;
    }
    // A disabled component only remembers the path; with AutoLoad set, a frame step loads it after
    // enabling.
    if (loadNow && IsEnabled()) Load();
}

void DynamicSpriteKitSprite::Load() {
    if (Loaded || Path.empty()) return;
    Unload();
    // Has to follow Unload, which clears the flag.
    Loaded = true;
    jpgATexture = SpritesLibrary::LoadJPGTextureWithAlpha(Path, false);
    if (!jpgATexture.MainTexture) return;
    if (BrambleDevice::IsLowPerformance() && jpgATexture.CanResize()) {
        jpgATexture.Resize(GameManager::gameConfig()->globalSettings().lowPerformanceSpriteScale);
    }

    auto& sprite = node().GetOrAdd<WorldSprite>();
    sprite.SetTexture(jpgATexture.MainTexture, {0, 0});
    // A picture that was shrunk to save memory keeps its size in the world.
    sprite.scale = Vector3::One() / jpgATexture.resizedBy;
    // A picture without an alpha texture keeps the sprite's own material.
    if (!jpgATexture.AlphaTexture) return;
    sprite.material = Material::Create("AlphaShader");
    sprite.material->SetTexture("_AlphaTex", jpgATexture.AlphaTexture);
}

void DynamicSpriteKitSprite::Unload() {
    // Removed at once, so that GetOrAdd in Load can't pick up a sprite that is about to go, and
    // before the texture it draws is destroyed.
    if (auto* sprite = node().Get<WorldSprite>()) sprite->RemoveSelfNow();
    jpgATexture.Destroy();
    jpgATexture = {};
    Loaded = false;
}

}  // namespace bramble
