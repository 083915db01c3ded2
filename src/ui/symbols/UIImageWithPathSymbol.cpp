/*
 * Turns a path into something visible by switching between two child widgets, an atlas sprite and
 * a dynamically loaded texture, and scales the shown one by the size mode. SetPath and the
 * template setters end in Draw, which skips a path already drawn and otherwise hands over to
 * DrawPicture or DrawSprite; a texture handed in directly bypasses Draw. A picture may arrive
 * later, and then the texture widget's callback shows and sizes it. The smaller component at the
 * end only resizes the sprite on its own node to fit a box.
 */
#include "ui/symbols/UIImageWithPathSymbol.h"

#include "app/GameManager.h"
#include "config/BuildingTemplate.h"
#include "config/GameConfig.h"
#include "config/TroopTemplate.h"
#include "platform/render/Atlas.h"
#include "platform/render/Material.h"
#include "platform/widgets/ClipPanel.h"
#include "platform/widgets/UISpace.h"
#include "services/screens/SpritesLibrary.h"
#include "ui/Ui.h"
#include "ui/layering/UIAtlasList.h"
#include "ui/symbols/UIDynamicTexture.h"
#include "views/shaders/EntityViewAssetTextureMaker.h"

namespace bramble {
namespace {

constexpr std::string_view buildingPrefix = "buildingTemplate/";

Vector2 Fit(Vector2 source, Vector2 box, bool canScaleUp = true) {
    return UIUtils::GetScaledToFit(source.x, source.y, box.x, box.y, canScaleUp).XY();
}

Vector2 Fill(Vector2 source, Vector2 box) { return UIUtils::GetScaledToFill(source.x, source.y, box.x, box.y, true); }

Vector2 BoxOf(int width, int height) { return {static_cast<float>(width), static_cast<float>(height)}; }

// Width and Height matter only to NORMAL and FIT_SCALED_TO_FILL; the other modes measure against
// the screen. With FIT_SCREEN_WIDTH a 200 by 100 source on a screen 1000 wide becomes 1000 by 500,
// even if that is taller than the screen.
Vector2 SizeFor(SizeMode mode, Vector2 source, Vector2 box, Vector2 screen) {
    switch (mode) {
        case SizeMode::FIT_SCREEN_WIDTH: return {screen.x, screen.x * source.y / source.x};
        case SizeMode::FIT_SCREEN_HEIGHT: return {screen.y * source.x / source.y, screen.y};
        case SizeMode::FIT_SCREEN_PRESERVE_ASPECT: return Fit(source, screen);
        case SizeMode::FILL_SCREEN_PRESERVE_ASPECT:
        case SizeMode::FILL_SCREEN_PRESERVE_ASPECT_LEFT_ALIGNED: return Fill(source, screen);
        case SizeMode::FIT_SCALED_TO_FILL: return Fill(source, box);
        case SizeMode::NORMAL: break;
    }
    return Fit(source, box);
}

}  // namespace

BRAMBLE_COMPONENT(UIImageWithPathSymbol);
BRAMBLE_COMPONENT(ScaleToFitUISprite);

void UIImageWithPathSymbol::Describe(ComponentType<UIImageWithPathSymbol>& type) {
    type.Field("Width", &UIImageWithPathSymbol::Width);
    type.Field("Height", &UIImageWithPathSymbol::Height);
    type.Field("Layer", &UIImageWithPathSymbol::Layer);
    type.Field("NoAlpha", &UIImageWithPathSymbol::NoAlpha);
    type.Field("sizeMode", &UIImageWithPathSymbol::sizeMode);
    type.Field("InternalUISprite", &UIImageWithPathSymbol::InternalUISprite);
    type.Field("InternalTexture2d", &UIImageWithPathSymbol::InternalTexture2d);
    type.Field("Path", &UIImageWithPathSymbol::Path);
    type.Check([](const UIImageWithPathSymbol& image) {
        // A path with a slash, such as a building's, is not looked up in the atlases here.
        const bool isSprite = !image.Path.empty() && image.Path.find('/') == std::string::npos;
        if (isSprite) Atlas::SpriteAtPath(image.Path);
    });
}

void UIImageWithPathSymbol::DoSetUp() {
    // Draw and SetTexture call this too, so a path or texture given before WhenCreated still finds
    // the widgets prepared, and the later call does not hide them again.
    if (std::exchange(hasAwoken, true)) return;
    ShowSprite(false);
    if (!InternalTexture2d) return;
    InternalTexture2d->node().SetActive(false);
    InternalTexture2d->OnReapplied = Guarded(this, [this] { OnReappliedTexture(); });
    // Copied this once: a NoAlpha changed after the set-up does not reach the texture widget.
    InternalTexture2d->NoAlpha = NoAlpha;
}

void UIImageWithPathSymbol::SetPath(const std::string& path) {
    // "buildingTemplate/12" looks up the id "12". The bare prefix, or an id with no building, is
    // drawn as an ordinary path.
    if (path.starts_with(buildingPrefix) && path.size() > buildingPrefix.size()) {
        const BuildingTemplate* building =
            GameManager::gameConfig()->getBuildingTemplate(path.substr(buildingPrefix.size()));
        // Not when the building's picture is this same path, which would come back here without end.
        if (building && building->uiImage() != path) return SetStructureTemplate(building);
    }
    Path = path;
    Draw();
}

// A cast that does not match gives null, which its setter ignores, so a template of neither kind
// leaves the current image standing.
void UIImageWithPathSymbol::SetTemplate(const EntityTemplate* shown, bool useSmall) {
    SetTroopTemplate(dynamic_cast<const TroopTemplate*>(shown), useSmall);
    SetStructureTemplate(dynamic_cast<const BuildingTemplate*>(shown));
}

void UIImageWithPathSymbol::SetTroopTemplate(const TroopTemplate* troopTemplate, bool useSmall) {
    if (troopTemplate) SetPath(useSmall ? troopTemplate->uiImageSmall() : troopTemplate->uiImage());
}

void UIImageWithPathSymbol::SetStructureTemplate(const BuildingTemplate* buildingTemplate,
                                                 const EntityVariationTemplateWrapper* variation, int size) {
    if (!buildingTemplate) return;
    if (!buildingTemplate->uiImage().empty()) return SetPath(buildingTemplate->uiImage());
    if (!InternalTexture2d) return;
    // With size 0 and a Height of 128 the portrait is rendered at 128.
    auto portrait = EntityViewAssetTextureMaker::GenerateFor(*buildingTemplate, variation, size < 1 ? Height : size, 1);
    if (!portrait) return;
    SetTexture(std::move(portrait));
    OnReappliedTexture();
}

void UIImageWithPathSymbol::SetTexture(std::shared_ptr<Texture> tex) {
    DoSetUp();
    // Marks this texture as already drawn. Start reloads Path, and Draw then finds "texture" in
    // both places and leaves a texture set earlier alone. Going back to the path shown before
    // still draws, since it differs from the marker.
    _drawnPath = Path = "texture";
    ShowSprite(false);
    if (!InternalTexture2d) return;
    InternalTexture2d->node().SetActive(true);
    InternalTexture2d->SetTexture(std::move(tex), true);
}

void UIImageWithPathSymbol::Draw() {
    DoSetUp();
    // Empty until the first draw, so even an empty Path gets through once and hides both widgets.
    // Drawing the same path again does not pick up a changed Layer, box or sizeMode.
    if (std::exchange(_drawnPath, Path) == Path) return;
    ShowSprite(false);
    if (SpritesLibrary::IsDynamicLoadedPath(Path)) return DrawPicture();
    if (InternalTexture2d) {
        // Or a web image that is still on its way would come up over the sprite.
        InternalTexture2d->SetPath("");
        InternalTexture2d->node().SetActive(false);
    }
    if (!Path.empty()) DrawSprite();
}

void UIImageWithPathSymbol::DrawPicture() {
    if (!InternalTexture2d) return;
    InternalTexture2d->SetPath(Path);
    InternalTexture2d->node().SetLocalZ(UILayeringLaw::Shared().GetZ(Layer));
    // A texture that is already there is shown and sized at once. Otherwise the node is switched
    // off until OnReapplied leads to the same method.
    OnReappliedTexture();
}

void UIImageWithPathSymbol::DrawSprite() {
    if (!InternalUISprite) return;
    // Dropped before the path is resolved, so that the previous name and material do not carry
    // over to the new one.
    InternalUISprite->spriteName.clear();
    InternalUISprite->material = nullptr;
    UIAtlasList::ChangeUISpriteByPath(*InternalUISprite, Path);
    InternalUISprite->depth = UILayeringLaw::GetUIWidgetDepth(Layer);
    const AtlasSprite* sprite = InternalUISprite->GetSprite();
    // Draw has already hidden the sprite, so a path that yields none shows nothing.
    if (!sprite) return;
    ShowSprite(true);
    SetSize(InternalUISprite->node(), sprite->size);
}

void UIImageWithPathSymbol::ShowSprite(bool shown) { UIUtils::SetActiveIfExists(InternalUISprite, shown); }

// Needs InternalTexture2d: each caller checks it first, and the callback is only set when it
// exists.
void UIImageWithPathSymbol::OnReappliedTexture() {
    const bool loaded = InternalTexture2d->MainTexture() != nullptr;
    InternalTexture2d->node().SetActive(loaded);
    if (loaded) SetSize(InternalTexture2d->node(), InternalTexture2d->Size());
}

void UIImageWithPathSymbol::SetSize(Node& target, Vector2 source) const {
    const Vector2 screen = UISpace::ScreenSize();
    const Vector2 size = SizeFor(sizeMode, source, BoxOf(Width, Height), screen);
    // The size goes into the node's scale, not into the widget's own size.
    target.SetLocalScale({size.x, size.y, 1});
    if (sizeMode == SizeMode::FILL_SCREEN_PRESERVE_ASPECT_LEFT_ALIGNED) {
        // Moves a centred picture right by half its overhang, so that the left edges meet: 1600
        // wide on a screen of 1000 moves by 300, from -800 to -500. Other modes leave the position
        // as it is.
        target.SetLocalPosition({(size.x - screen.x) / 2, 0, 0});
    }
}

// The texture is asked first; null means that neither widget is active.
Widget* UIImageWithPathSymbol::Shown() const {
    if (UIUtils::GetActiveIfExists(InternalTexture2d)) return InternalTexture2d.Get();
    return UIUtils::GetActiveIfExists(InternalUISprite) ? InternalUISprite.Get() : nullptr;
}

void UIImageWithPathSymbol::ApplyAlphaClipShader() {
    if (!UIUtils::GetActiveIfExists(InternalTexture2d)) return;
    InternalTexture2d->SetShader(Shader::Find("Unlit/Premultiplied Colored (AlphaClip)"));
}

void UIImageWithPathSymbol::ApplyBlackAndWhite() {
    Widget* shown = Shown();
    if (!shown) return;
    const ClipPanel* panel = shown->Panel();
    // Without a panel the clipping shader is used; the plain one needs a panel known not to clip.
    const Shader* grey = Shader::Find(panel && !panel->Clips() ? "BWShader" : "BWShader (AlphaClip)");
    // A second call finds the grey shader already on, and storing that would lose the one to go
    // back to.
    if (&shown->GetShader() != grey) shaderBeforeApplyBlackAndWhite = &shown->GetShader();
    shown->SetShader(grey);
}

void UIImageWithPathSymbol::RemoveBlackAndWhite() {
    // Emptied on the way out, so a second call changes nothing.
    const Shader* before = std::exchange(shaderBeforeApplyBlackAndWhite, nullptr);
    if (Widget* shown = Shown(); shown && before) shown->SetShader(before);
}

void ScaleToFitUISprite::Describe(ComponentType<ScaleToFitUISprite>& type) {
    type.Field("Width", &ScaleToFitUISprite::Width);
    type.Field("Height", &ScaleToFitUISprite::Height);
    type.Field("ScaleUpToFill", &ScaleToFitUISprite::ScaleUpToFill);
}

SpriteWidget* ScaleToFitUISprite::GetSprite() const { return node().Get<SpriteWidget>(); }

void ScaleToFitUISprite::ChangeSpriteUsingPath(const std::string& path) {
    if (SpriteWidget* widget = GetSprite()) UIAtlasList::ChangeUISpriteByPath(*widget, path);
    ScaleToFit();
}

void ScaleToFitUISprite::SetSprite(const std::string& name) {
    UIUtils::SetSprite(GetSprite(), name);
    ScaleToFit();
}

void ScaleToFitUISprite::ScaleToFit() {
    SpriteWidget* widget = GetSprite();
    const AtlasSprite* sprite = widget ? widget->GetSprite() : nullptr;
    // Unlike the symbol above, this sets the widget's size and not the node's scale. With
    // ScaleUpToFill a 120 by 60 sprite grows to 240 by 120 in the default box; without it, it
    // keeps its size.
    if (sprite) widget->SetSize(Fit(sprite->size, BoxOf(Width, Height), ScaleUpToFill));
}

}  // namespace bramble
