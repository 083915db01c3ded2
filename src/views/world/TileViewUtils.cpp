/*
 * Helpers for placing, turning and animating things in the tile world. For facings,
 * GetFacingSuffix turns a screen direction into a suffix, ConvertFacingToSupportedFacing swaps it
 * for one the artwork has, and GetFacingDirectionFromSuffixAndScale combines a suffix with the
 * sign of the scale. Helpers that aren't handed a camera look to the current world view for one.
 */
#include "views/world/TileViewUtils.h"

#include <cmath>

#include "foundation/Logger.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteAnimator.h"
#include "platform/scene/MissingAssets.h"
#include "platform/text/UIFont.h"
#include "platform/widgets/LabelWidget.h"
#include "views/world/WorldView.h"

namespace bramble {
namespace {

// Falls back on the main camera when there is no world view or it has no camera. The result can
// still be null, so callers must check.
const Camera* WorldCamera() {
    const WorldView* view = WorldView::current();
    return view && view->Camera ? view->Camera.Get() : Camera::Main();
}

}  // namespace

Vector3 TileViewUtils::GetWorldGroundPositionFromScreenPoint(Vector2 screenPoint, const Camera& camera) {
    return Plane{}.Intersect(camera.ScreenRay(screenPoint));
}

// Moves along the camera's view direction; a negative amount brings the node nearer.
void TileViewUtils::PushAwayFromCamera(Node& node, float amount, const Camera& camera) {
    node.MoveBy(camera.node().Forward() * amount);
}

// Has no fallback on the main camera: without a world view camera the node stays where it is.
void TileViewUtils::PushAwayFromCamera(Node& node, float amount) {
    const WorldView* view = WorldView::current();
    if (view && view->Camera) PushAwayFromCamera(node, amount, *view->Camera);
}

void TileViewUtils::FaceToWorldCamera(Node& node) {
    if (const Camera* camera = WorldCamera()) node.LookAlong(camera->node().Forward());
}

LabelWidget& TileViewUtils::AddTextMeshComponents(Node& node, UIFont* font) {
    auto& text = node.Add<LabelWidget>();
    text.font = font;
    // Turns the text once, when it is made; it doesn't follow a camera that turns later.
    FaceToWorldCamera(node);
    return text;
}

std::string_view TileViewUtils::GetFacingSuffix(float screenX, float screenY) {
    // Handled first to avoid dividing by zero. No movement at all counts as facing front.
    if (screenY == 0) return screenX == 0 ? "_f" : "_s";
    // Left and right give the same suffix, so mirroring is up to the caller. For example, (3, 2)
    // has a slant of 1.5 and gives "_s", (1, 1) gives "_b", (0.1, 1) gives "_u", (1, -1) gives
    // "_f" and (0, -1) gives "_d".
    const float slant = std::abs(screenX / screenY);
    if (slant > 1.2f) return "_s";
    if (screenY > 0) return slant < 0.2f ? "_u" : "_b";
    return slant < 0.2f ? "_d" : "_f";
}

std::string_view TileViewUtils::GetFacingSuffixFromSupportedDirections(float screenX, float screenY,
                                                                       std::string_view supported) {
    return ConvertFacingToSupportedFacing(screenY, supported, GetFacingSuffix(screenX, screenY));
}

std::string_view TileViewUtils::ConvertFacingToSupportedFacing(float screenY, std::string_view supported,
                                                               std::string_view suffix) {
    const auto has = [supported](char letter) { return supported.find(letter) != std::string_view::npos; };
    // The order of these steps matters, as each may hand its result to the next. With "sf"
    // supported, "_u" becomes "_b" and then "_s"; with "uf", "_b" becomes "_u".
    if (suffix == "_u" && !has('u')) suffix = "_b";
    if (suffix == "_b" && !has('b')) suffix = has('u') ? "_u" : "_s";
    if (suffix == "_s" && !has('s')) {
        // With "bf" supported, a sideways step that also goes up the screen turns to "_b", and one
        // going down turns to "_f". The front is the last resort and is returned even if it isn't
        // supported.
        if (screenY > 0 && has('b')) return "_b";
        return screenY > 0 && has('u') ? "_u" : "_f";
    }
    return suffix == "_d" && !has('d') ? "_f" : suffix;
}

FacingDirections TileViewUtils::GetFacingDirectionFromSuffixAndScale(std::string_view suffix, int scale) {
    // Up and Down ignore the mirroring, and a scale of 0 counts as not mirrored.
    const bool mirrored = scale < 0;
    if (suffix == "_u") return FacingDirections::Up;
    if (suffix == "_b") return mirrored ? FacingDirections::MirrorBack : FacingDirections::Back;
    if (suffix == "_s") return mirrored ? FacingDirections::MirrorSide : FacingDirections::Side;
    if (suffix == "_f") return mirrored ? FacingDirections::MirrorFront : FacingDirections::Front;
    return suffix == "_d" ? FacingDirections::Down : FacingDirections::None;
}

void TileViewUtils::SetAnimationClipName(SpriteAnimator& animator, std::string_view name, bool fallBackToGreyBox,
                                         std::string_view fallback) {
    // Keeps the animator from starting a clip of its own over the one chosen here.
    animator.playAutomatically = false;
    if (!animator.HasClip(name) && !fallback.empty()) name = fallback;
    // Tests whichever name is left, so when both are missing the report carries the fallback's.
    // Without the grey box the animator is then left as it was.
    if (!animator.HasClip(name)) {
        MissingAssets::Report("clip", name);
        Logger::ErrorCh(LogChannels::Asset, ErrorCode::ASSET_ERROR, "Could not find animation: " + std::string(name));
        if (fallBackToGreyBox) animator.Play("default");
        return;
    }
    animator.Play(name);
}

Node& TileViewUtils::CreateTileSprite(const Atlas& collection, const std::string& spriteName) {
    return AddTileSpriteComponents(Node::Create(spriteName), collection, spriteName).node();
}

WorldSprite& TileViewUtils::AddTileSpriteComponents(Node& node, const Atlas& collection, std::string_view spriteName) {
    auto& sprite = node.Add<WorldSprite>();
    sprite.SetSprite(collection, spriteName);
    return sprite;
}

void TileViewUtils::MoveToParentZero(Node& node, Node& parent) {
    node.SetParent(&parent);
    node.SetRotation({});
    // Set after the change of parent, since a local position counts from the parent of the moment.
    node.SetLocalPosition({});
}

void TileViewUtils::SetParentKeepingLocalPosition(Node& node, Node& parent) {
    // Read before the change of parent, which may alter it. The numbers stay the same, so the node
    // moves in the world if the two parents stand apart.
    const Vector3 position = node.LocalPosition();
    node.SetParent(&parent);
    node.SetLocalPosition(position);
}

}  // namespace bramble
