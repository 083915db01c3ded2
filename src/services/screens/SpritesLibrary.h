#pragma once

#include <memory>
#include <string>
#include <string_view>
#include "services/screens/JPGAlphaTexture.h"

namespace bramble {

class Atlas;

/// The world's sprites, and pictures by path. A path says where its picture comes from: "res/" and "ab/" a bundle or
/// else the built-in pictures, "s3/" the streamed content, "http" the web image cache, "jpgs/" or nothing a packed
/// file.
struct SpritesLibrary {
    static constexpr std::string_view JPGS_RES_DIR = "jpgs/";
    static constexpr std::string_view RES_DIR_PREFIX = "res/";
    static constexpr std::string_view STREAMED_DIR_PREFIX = "s3/";
    static constexpr std::string_view ASSET_BUNDLE_PREFIX = "ab/";
    static constexpr std::string_view HTTP_PREFIX = "http://";
    static constexpr std::string_view HTTPS_PREFIX = "https://";
    static constexpr char defaultAnimationName[] = "default";

    /// Throws when the world's sprites are missing.
    static void PreloadSpriteCollection() { spritesCollection(); }
    static const Atlas& spritesCollection();
    static const Atlas& animationsCollection() { return spritesCollection(); }

    /// Null for a missing picture. Nothing is downloaded here.
    static std::shared_ptr<Texture> LoadJPGTexture(const std::string& path);
    /// Also loads the mask, path + "Alpha", unless told not to.
    static JPGAlphaTexture LoadJPGTextureWithAlpha(const std::string& path, bool noAlpha = false);
    /// A texture resource by name: from the first bundle that holds it, else the built-in one, which is shared.
    static std::shared_ptr<Texture> LoadTextureResource(const std::string& name);
    static void ResizeTexture(Texture& texture, float scale);

    static bool IsJpgPath(std::string_view path) { return path.starts_with(JPGS_RES_DIR); }
    static bool IsResPath(std::string_view path) { return path.starts_with(RES_DIR_PREFIX); }
    static bool IsStreamedPath(std::string_view path) { return path.starts_with(STREAMED_DIR_PREFIX); }
    static bool IsAssetBundlePath(std::string_view path) { return path.starts_with(ASSET_BUNDLE_PREFIX); }
    static bool IsURLPath(std::string_view path) {
        return path.starts_with(HTTP_PREFIX) || path.starts_with(HTTPS_PREFIX);
    }
    /// Any of the above, as opposed to the path of an atlas sprite.
    static bool IsDynamicLoadedPath(std::string_view path);
    // Without the prefix.
    static std::string GetJpgPath(std::string_view path) { return Without(JPGS_RES_DIR, path); }
    static std::string GetResPath(std::string_view path) { return Without(RES_DIR_PREFIX, path); }
    static std::string GetStreamedPath(std::string_view path) { return Without(STREAMED_DIR_PREFIX, path); }
    static std::string GetAssetBundlePath(std::string_view path) { return Without(ASSET_BUNDLE_PREFIX, path); }

    // The pool of pairs that their users have let go of.
    static void AddJpgTexture(const std::string& path, const JPGAlphaTexture& pair);
    static void ClearJPGTextures();
    static void CheckJpgTextureCount();

private:
    static std::string Without(std::string_view prefix, std::string_view path);
};

struct AssetBundleSpriteFixUp {
    /// Replaces each placeholder page of the world's sprites, named "sheet…", by the picture of its name without
    /// "-placeholder": from a bundle, else the built-in one.
    static void UpdateWorldSpritesAfterAssetBundleLoad();
    static void UpdateSpritesAfterAssetBundleLoad(const Atlas& collection);
};

}  // namespace bramble
