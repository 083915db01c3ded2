#pragma once

#include <string>
#include <string_view>

#include "foundation/EnumNames.h"
#include "foundation/Vector.h"

namespace bramble {

class Atlas;
class Camera;
class LabelWidget;
class Node;
class SpriteAnimator;
class UIFont;
class WorldSprite;

BRAMBLE_NAMED_ENUM(FacingDirections, Up, Back, MirrorBack, Side, MirrorSide, Front, MirrorFront, Down, None);

/// Helpers for the isometric view, in which screen right runs along x + z and screen up along z - x.
struct TileViewUtils {
    using FacingDirections = bramble::FacingDirections;

    static Vector3 GetWorldGroundPositionFromScreenPoint(Vector2 screenPoint, const Camera& camera);
    /// Changes only what it is drawn in front of.
    static void PushAwayFromCamera(Node& node, float amount, const Camera& camera);
    /// The same for the camera of the shown world, if there is one.
    static void PushAwayFromCamera(Node& node, float amount);
    static void FaceToWorldCamera(Node& node);
    static LabelWidget& AddTextMeshComponents(Node& node, UIFont* font);

    /// "_u", "_b", "_s", "_f" or "_d", from up the screen to down it.
    static std::string_view GetFacingSuffix(float screenX, float screenY);
    static std::string_view GetFacingSuffix(Vector3 v) { return GetFacingSuffix(v.x + v.z, v.z - v.x); }
    /// `supported` holds the letters of the facings that were drawn; the front always was.
    static std::string_view GetFacingSuffixFromSupportedDirections(float screenX, float screenY,
                                                                   std::string_view supported);
    static std::string_view GetFacingSuffixFromSupportedDirections(Vector3 v, std::string_view supported) {
        return GetFacingSuffixFromSupportedDirections(v.x + v.z, v.z - v.x, supported);
    }
    static std::string_view ConvertFacingToSupportedFacing(float screenY, std::string_view supported,
                                                           std::string_view suffix);
    static FacingDirections GetFacingDirectionFromSuffixAndScale(std::string_view suffix, int scale);

    /// Art faces right, and is mirrored by a scale of -1.
    static int GetFacingScaleX(float screenX) { return screenX < 0 ? -1 : 1; }
    static int GetFacingScaleX(Vector3 v) { return GetFacingScaleX(v.x + v.z); }
    static Vector3 GetFacingScale(float screenX) { return {static_cast<float>(GetFacingScaleX(screenX)), 1, 1}; }
    static Vector3 GetFacingScale(Vector3 v) { return GetFacingScale(v.x + v.z); }

    /// Plays the clip, or else `fallback`. With neither it logs an error and, if asked, shows the grey box.
    static void SetAnimationClipName(SpriteAnimator& animator, std::string_view name, bool fallBackToGreyBox = true,
                                     std::string_view fallback = {});

    static Node& CreateTileSprite(const Atlas& collection, const std::string& spriteName);
    static WorldSprite& AddTileSpriteComponents(Node& node, const Atlas& collection, std::string_view spriteName);
    static void MoveToParentZero(Node& node, Node& parent);
    static void SetParentKeepingLocalPosition(Node& node, Node& parent);
};

}  // namespace bramble
