/*
 * Shows a building or troop in one of two widgets: InternalUISprite for atlas sprites,
 * InternalTexture2d for loaded or rendered textures. SetTemplate records the entity and clears
 * drawn; DrawPortait then picks the source by the template's type and passes it to DrawUIImagePath
 * or SetTexture, which hide the other widget when they show their own. Textures from
 * RenderTexturePool go back through ReleaseRT when they are replaced or the symbol is destroyed.
 * The shader methods work on whichever widget is showing, so they come after the drawing.
 */
#include "ui/symbols/ItemPortraitSymbol.h"

#include "app/GameManager.h"
#include "config/BuildingTemplate.h"
#include "config/GameConfig.h"
#include "config/TroopTemplate.h"
#include "foundation/Logger.h"
#include "platform/render/Atlas.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"
#include "platform/widgets/ClipPanel.h"
#include "platform/widgets/TextureWidget.h"
#include "services/device/BrambleDevice.h"
#include "services/screens/RenderTexturePool.h"
#include "services/screens/SpritesLibrary.h"
#include "ui/Ui.h"
#include "views/shaders/EntityViewAssetTextureMaker.h"

namespace bramble {
namespace {

constexpr float secondsBeforeRegenerating = 0.1f;

}  // namespace

BRAMBLE_COMPONENT(ItemPortraitSymbol);

void ItemPortraitSymbol::Describe(ComponentType<ItemPortraitSymbol>& type) {
    type.Field("InternalTexture2d", &ItemPortraitSymbol::InternalTexture2d);
    type.Field("InternalUISprite", &ItemPortraitSymbol::InternalUISprite);
    type.Field("Width", &ItemPortraitSymbol::Width);
    type.Field("Height", &ItemPortraitSymbol::Height);
    type.Field("TemplateId", &ItemPortraitSymbol::TemplateId);
    type.Field("UseSmallTroopIcon", &ItemPortraitSymbol::UseSmallTroopIcon);
}

// Also before the first drawing, as a symbol on a hidden page is filled before it is created.
void ItemPortraitSymbol::SetUp() {
    // Runs once, from creation or from the first drawing, whichever is earlier. A second run would
    // hide a portrait that is already drawn.
    if (std::exchange(isSetUp, true)) return;
    UIUtils::SetActiveIfExists(InternalTexture2d, false);
    UIUtils::SetActiveIfExists(InternalUISprite, false);
}

void ItemPortraitSymbol::SpawnByTemplateId() {
    // SetTemplate writes TemplateId too, so Start finds the ids equal and does not redraw a
    // portrait that was filled before it.
    if (TemplateId.empty() || (activeTemplate && activeTemplate->id == TemplateId)) return;
    if (const EntityTemplate* found = GameManager::gameConfig()->FindEntityTemplateForId(TemplateId))
        return SetTemplate(found);
    Logger::Warn(ErrorCode::ASSET_ERROR, "Could not find TemplateId:" + TemplateId + " for ItemPortraitSymbol.");
}

void ItemPortraitSymbol::SetTemplate(const EntityTemplate* shown, const EntityVariationTemplateWrapper* variation,
                                     bool drawImmediately) {
    // Even the same template is drawn again after this. With drawImmediately false the screen
    // stays as it is until DrawPortait is called.
    drawn = false;
    activeTemplate = shown;
    activeVariation = variation;
    TemplateId = shown ? shown->id : "";
    if (drawImmediately) DrawPortait();
}

bool ItemPortraitSymbol::DrawPortait() {
    if (drawn || !activeTemplate) return false;
    // Set before the drawing, so a portrait whose picture is missing is not tried again until
    // SetTemplate or RegenerateTexture clears the flag.
    drawn = true;
    if (const auto* building = dynamic_cast<const BuildingTemplate*>(activeTemplate)) {
        DrawBuilding(*building);
    } else if (const auto* troop = dynamic_cast<const TroopTemplate*>(activeTemplate)) {
        DrawPath(UseSmallTroopIcon ? troop->uiImageSmall() : troop->uiImage());
    } else {
        // An entity that is neither a building nor a troop has no picture here, and the empty path
        // hides both widgets.
        DrawUIImagePath("");
    }
    return true;
}

void ItemPortraitSymbol::DrawBuilding(const BuildingTemplate& building) {
    if (!building.uiImage().empty()) return DrawUIImagePath(building.uiImage());
    const float scale =
        BrambleDevice::IsLowPerformance() ? building.Content().globalSettings().lowPerformanceSpriteScale : 1;
    // The render size comes from Width alone and affects only sharpness: a Width of 240 and a
    // scale of 0.5 give 120, which SetTexture still fits to the full Width and Height.
    const int size = FloorToInt(static_cast<float>(Width) * scale);
    if (InternalTexture2d) SetTexture(EntityViewAssetTextureMaker::GenerateFor(building, activeVariation, size, 1));
}

void ItemPortraitSymbol::DrawPath(const std::string& path) {
    if (!SpritesLibrary::IsDynamicLoadedPath(path)) return DrawUIImagePath(path);
    loadedJpgTexture.Destroy();
    // Kept in a member so that the next loaded path or WhenDestroyed can destroy it.
    loadedJpgTexture = SpritesLibrary::LoadJPGTextureWithAlpha(path);
    SetTexture(loadedJpgTexture.MainTexture);
}

void ItemPortraitSymbol::DrawUIImagePath(const std::string& path) {
    SetUp();
    // The sprite takes over from here, so a pooled render must not stay held by the hidden texture
    // widget.
    ReleaseRT();
    UIUtils::SetActiveIfExists(InternalTexture2d, false);
    UIUtils::SetActiveIfExists(InternalUISprite, !path.empty());
    if (path.empty() || !InternalUISprite) return;
    InternalUISprite->Width = Width;
    InternalUISprite->Height = Height;
    InternalUISprite->ChangeSpriteUsingPath(path);
}

void ItemPortraitSymbol::SetTexture(std::shared_ptr<Texture> texture) {
    SetUp();
    if (!texture || !InternalTexture2d) return;
    // Setting the texture that is already shown must not release it, or the pool could hand it out
    // again while it is on screen.
    if (texture != InternalTexture2d->MainTexture()) ReleaseRT();
    UIUtils::SetActiveIfExists(InternalUISprite, false);
    Node& picture = InternalTexture2d->node();
    picture.SetActive(true);
    picture.SetLocalScale(UIUtils::GetScaledToFit(static_cast<float>(texture->Width()),
                                                  static_cast<float>(texture->Height()), static_cast<float>(Width),
                                                  static_cast<float>(Height), true));
    // The whole texture, which undoes the atlas cell that ConvertUISpriteToTexture2D may have
    // left.
    InternalTexture2d->uv = {0, 0, 1, 1};
    InternalTexture2d->SetMainTexture(std::move(texture));
}

bool ItemPortraitSymbol::ConvertUISpriteToTexture2D(const std::string& shaderName) {
    const SpriteWidget* widget = InternalUISprite && InternalTexture2d ? InternalUISprite->GetSprite() : nullptr;
    const AtlasSprite* sprite = widget ? widget->GetSprite() : nullptr;
    if (!sprite) return false;
    // Comes first because SetTexture resets uv to the whole texture; the sprite's own cell and the
    // widget's size are put in afterwards.
    SetTexture(sprite->texture);
    InternalTexture2d->SetShader(Shader::Find(shaderName));
    InternalTexture2d->uv = sprite->OuterUv();
    InternalTexture2d->SetSize(widget->Size());
    return true;
}

void ItemPortraitSymbol::ApplyAlphaClipShader() {
    // A visible texture widget takes the shader directly, while a sprite has to be moved over to
    // that widget first.
    if (UIUtils::GetActiveIfExists(InternalTexture2d)) {
        InternalTexture2d->SetShader(Shader::Find("Unlit/Premultiplied Colored (AlphaClip)"));
    } else {
        ConvertUISpriteToTexture2D("Unlit/Hero Premultiplied Colored (AlphaClip)");
    }
}

void ItemPortraitSymbol::ApplyBlackAndWhite(PortraitType type) {
    const auto* panel = node().GetInParents<ClipPanel>();
    // Only a panel that does not clip drops the suffix. With type Texture the shader is "BWShader"
    // under such a panel, but "BWShader (AlphaClip)" under a clipping panel or under none.
    const std::string suffix = !panel || panel->Clips() ? " (AlphaClip)" : "";
    if (UIUtils::GetActiveIfExists(InternalTexture2d)) {
        InternalTexture2d->SetShader(
            Shader::Find((type == PortraitType::Sprite ? "BWUISpriteShader" : "BWShader") + suffix));
    } else {
        ConvertUISpriteToTexture2D("BWUISpriteShader" + suffix);
    }
}

void ItemPortraitSymbol::ReleaseRT() {
    // Textures that the pool does not count as in use are left in place, so this can be called
    // whatever the widget shows.
    if (!InternalTexture2d || !RenderTexturePool::IsInUse(InternalTexture2d->MainTexture())) return;
    RenderTexturePool::Release(InternalTexture2d->MainTexture());
    InternalTexture2d->SetMainTexture(nullptr);
}

void ItemPortraitSymbol::WhenApplicationPaused(bool pause) {
    Logger::LogCh("CLANFLAG", pause ? "On pause: True" : "On pause: False");
    if (!pause) StartRoutine(RegenerateTexture());
}

// A device may drop what was rendered while the game is in the background.
Routine ItemPortraitSymbol::RegenerateTexture() {
    co_await WaitSeconds(secondsBeforeRegenerating);
    if (!InternalTexture2d) co_return;
    const auto& shown = InternalTexture2d->MainTexture();
    // Only a pooled render can be lost this way, and one that still has its drawing is kept.
    if (!RenderTexturePool::IsInUse(shown) || shown->WasDrawnInto()) co_return;
    ReleaseRT();
    // Without this DrawPortait would return at once and the portrait would stay empty after the
    // release.
    drawn = false;
    DrawPortait();
}

void ItemPortraitSymbol::WhenDestroyed() {
    ReleaseRT();
    loadedJpgTexture.Destroy();
}

}  // namespace bramble
