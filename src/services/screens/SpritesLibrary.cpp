/*
 * Finds pictures by path, whether in downloaded bundles, built-in art, streamed content or the web
 * image cache, and pools those that are done with. LoadJPGTextureWithAlpha tries the pool first
 * and otherwise loads picture and mask separately, each through LoadPicture, which picks the
 * source from the path's prefix. Destroying a pair brings it back to the pool when the content
 * enables that. The last part swaps placeholder atlas pages for the real art once bundles have
 * arrived.
 */
#include "services/screens/SpritesLibrary.h"

#include <deque>
#include <map>
#include <set>
#include "app/GameManager.h"
#include "config/GameConfig.h"
#include "foundation/AppWide.h"
#include "foundation/Console.h"
#include "foundation/Logger.h"
#include "foundation/Rounding.h"
#include "foundation/StringUtils.h"
#include "platform/render/Atlas.h"
#include "platform/render/Texture.h"
#include "services/bundles/AssetBundleManager.h"
#include "services/streaming/CachedURLImageLoader.h"
#include "services/streaming/StreamingContentLoader.h"

namespace bramble {
namespace {

using TexturePtr = std::shared_ptr<Texture>;

struct Library {
    // Spare pairs by path. Returned pairs join at the back and are taken from the front; an
    // emptied list stays in the map.
    std::map<std::string, std::deque<JPGAlphaTexture>> jpgTextures;
};

auto& Pool() { return AppWide<Library>::Get().jpgTextures; }

TexturePtr FromBundles(const std::string& name) {
    // A ".png" wins over a ".jpg" of the same name.
    for (const char* kind : {".png", ".jpg"}) {
        if (const auto bytes = AssetBundleManager::Instance().LoadResource(name, kind)) return Texture::Decode(*bytes);
    }
    return nullptr;
}

// The art files a "res/" or "ab/" picture with or without the prefix that its users write; a packed picture always
// lies under "jpgs/".
TexturePtr BuiltIn(std::string_view prefix, const std::string& name) {
    if (prefix == SpritesLibrary::JPGS_RES_DIR) return Texture::Load(std::string(prefix) + name);
    TexturePtr picture = Texture::Load(name);
    return picture ? picture : Texture::Load(std::string(prefix) + name);
}

// Its user may resize it, which the others who share a built-in picture must not see.
TexturePtr OwnCopyOf(std::string_view prefix, const std::string& name) {
    // Bundled bytes are decoded anew for each request, so that texture is already the user's own.
    if (TexturePtr bundled = FromBundles(name)) return bundled;
    const TexturePtr shared = BuiltIn(prefix, name);
    if (!shared) return nullptr;
    // The copy knows its size at once but gets its pixels later. The lambda holds the shared
    // picture, keeping it alive until then.
    TexturePtr copy = Texture::Deferred(shared->Width(), shared->Height(), [shared] { return shared->ReadPixels(); });
    copy->density = shared->density;
    copy->mipmapped = shared->mipmapped;
    return copy;
}

TexturePtr Named(TexturePtr texture, const std::string& name) {
    if (texture && texture->name.empty()) texture->name = name;
    return texture;
}

/// What one request has met so far.
struct Request {
    /// Streamed ids, whose fallbacks come from the content and may lead in a circle.
    std::set<std::string> idsMet;
    /// The last picture obtained, which is still given when something fails after it.
    TexturePtr obtained;
};

TexturePtr LoadPicture(const std::string& path, Request& request);

TexturePtr Obtained(TexturePtr texture, const std::string& name, Request& request) {
    // A null result is recorded too and replaces an earlier picture.
    request.obtained = texture;
    return Named(std::move(texture), name);
}

TexturePtr LoadStreamed(const std::string& id, Request& request) {
    // If "a" falls back to "b" and "b" to "a", the second visit to "a" ends here with no picture.
    if (!request.idsMet.insert(id).second) return nullptr;
    StreamingContentLoader& loader = StreamingContentLoader::Instance();
    if (TexturePtr streamed = loader.GetTexture(id)) {
        Logger::DebugCh(LogChannels::Asset, "Found cached version of streaming asset '" + id + "'.");
        return Obtained(streamed, id, request);
    }
    Logger::DebugCh(LogChannels::Asset, "Didn't find cached version of streaming asset '" + id + "'.");
    // An id that the content does not list has no fallback either.
    const std::string fallback = loader.GetFallBackPath(id).value_or("");
    if (fallback.empty() || fallback == id) return nullptr;
    Logger::DebugCh(LogChannels::Asset, "Using streaming asset fallback '" + fallback + "' instead.");
    // The fallback is a full path of its own and may lead to any source, another streamed id
    // included.
    return LoadPicture(fallback, request);
}

TexturePtr LoadPicture(const std::string& path, Request& request) {
    using L = SpritesLibrary;
    Logger::LogCh(LogChannels::Asset, "LoadDynamicTexture: " + path);
    // Tested before the jpg prefix is removed: a plain resource path gives the shared texture,
    // while the same path behind a jpg prefix goes on to OwnCopyOf below.
    if (L::IsResPath(path)) return Obtained(L::LoadTextureResource(L::GetResPath(path)), L::GetResPath(path), request);
    const std::string rest = L::GetJpgPath(path);
    if (L::IsURLPath(rest)) {
        if (!CachedURLImageLoader::IsLoaded(rest)) return nullptr;
        return Obtained(CachedURLImageLoader::GetTexture(rest), rest, request);
    }
    if (L::IsStreamedPath(rest)) return LoadStreamed(L::GetStreamedPath(rest), request);
    // A path with no known prefix is taken to lie in the folder of packed pictures.
    const std::string_view prefix = L::IsResPath(rest)           ? L::RES_DIR_PREFIX
                                    : L::IsAssetBundlePath(rest) ? L::ASSET_BUNDLE_PREFIX
                                                                 : L::JPGS_RES_DIR;
    const std::string name = rest.starts_with(prefix) ? rest.substr(prefix.size()) : rest;
    return Obtained(OwnCopyOf(prefix, name), name, request);
}

std::optional<JPGAlphaTexture> TakeFromPool(const std::string& path) {
    const GameConfig* content = GameManager::gameConfig();
    if (!content || !content->FeatureEnabled(FeatureFlags::CacheUISprites)) return std::nullopt;
    // May empty the pool just before the search, in which case this request loads its picture
    // afresh.
    SpritesLibrary::CheckJpgTextureCount();
    const auto pairs = Pool().find(path);
    if (pairs == Pool().end() || pairs->second.empty() || !pairs->second.front().CanDestroy) return std::nullopt;
    JPGAlphaTexture pair = std::move(pairs->second.front());
    // Taken out, so that a pooled pair has one user at a time.
    pairs->second.pop_front();
    return pair;
}

}  // namespace

const Atlas& SpritesLibrary::spritesCollection() {
    const Atlas* world = Atlas::Find("WorldSprites");
    if (!world) throw std::runtime_error("The resource WorldSprites is missing.");
    return *world;
}

std::shared_ptr<Texture> SpritesLibrary::LoadTextureResource(const std::string& name) {
    TexturePtr bundled = FromBundles(name);
    return bundled ? bundled : BuiltIn(RES_DIR_PREFIX, name);
}

std::shared_ptr<Texture> SpritesLibrary::LoadJPGTexture(const std::string& path) {
    Request request;
    try {
        return LoadPicture(path, request);
    } catch (const std::exception& error) {
        Logger::ErrorCh(LogChannels::UI, ErrorCode::JPG_LOAD_ERROR,
                        "Error loading jpg at path " + path + ": " + error.what());
        // Still gives a picture that was obtained before the failure, or null if there was none.
        return request.obtained;
    }
}

JPGAlphaTexture SpritesLibrary::LoadJPGTextureWithAlpha(const std::string& path, bool noAlpha) {
    if (auto pooled = TakeFromPool(path)) return *pooled;
    JPGAlphaTexture pair;
    pair.MainTexture = LoadJPGTexture(path);
    // The mask is a picture of its own: "hero" looks for "heroAlpha". If there is none, the
    // pointer stays null.
    if (!noAlpha) pair.AlphaTexture = LoadJPGTexture(path + "Alpha");
    // Resource pictures are shared with other users, so this bars Destroy and Resize from touching
    // them.
    pair.CanDestroy = !IsResPath(path);
    pair.path = path;
    return pair;
}

void SpritesLibrary::ResizeTexture(Texture& texture, float scale) {
    if (scale == 1) return;
    // Fractions are cut off: a width of 101 at scale 0.5 becomes 50.
    texture.Resize(TruncateToInt(static_cast<float>(texture.Width()) * scale),
                   TruncateToInt(static_cast<float>(texture.Height()) * scale));
}

bool SpritesLibrary::IsDynamicLoadedPath(std::string_view path) {
    return IsJpgPath(path) || IsResPath(path) || IsStreamedPath(path) || IsAssetBundlePath(path) || IsURLPath(path);
}

std::string SpritesLibrary::Without(std::string_view prefix, std::string_view path) {
    // A path without the prefix comes back whole.
    return std::string(path.starts_with(prefix) ? path.substr(prefix.size()) : path);
}

void SpritesLibrary::AddJpgTexture(const std::string& path, const JPGAlphaTexture& pair) {
    if (!path.empty()) Pool()[path].push_back(pair);
}

void SpritesLibrary::ClearJPGTextures() {
    Logger::DebugCh(LogChannels::UI, "SpritesLibrary.ClearJPGTextures");
    Pool().clear();
}

void SpritesLibrary::CheckJpgTextureCount() {
    std::ptrdiff_t count = 0;
    for (const auto& ofPath : Pool()) count += std::ssize(ofPath.second);
    // Needs a loaded game config, which TakeFromPool checks beforehand. Pairs are counted over all
    // paths, and reaching the limit drops every one: with a limit of 20, 19 stay and 20 are
    // cleared. Pairs in use are not in the pool and keep their textures.
    if (count >= GameManager::gameConfig()->globalSettings().uiMaxImagesInCache) ClearJPGTextures();
}

void AssetBundleSpriteFixUp::UpdateWorldSpritesAfterAssetBundleLoad() {
    UpdateSpritesAfterAssetBundleLoad(Atlas::World());
}

void AssetBundleSpriteFixUp::UpdateSpritesAfterAssetBundleLoad(const Atlas& collection) {
    std::set<std::string> done;
    for (const auto& sprite : collection.sprites) {
        Texture& page = *sprite.second.texture;
        // Many sprites share a page, so each page name is handled once, and pages not named
        // "sheet..." are left alone.
        if (!page.name.starts_with("sheet") || !done.insert(page.name).second) continue;
        // The page "sheet1-placeholder" looks for "sheet1", first in the bundles and then among
        // the built-in art. The new pixels go into the existing texture, so its sprites need no
        // change.
        const std::string name = StringUtils::ReplaceAll(page.name, "-placeholder", "");
        TexturePtr real = FromBundles(name);
        if (!real) real = Texture::Load(name);
        if (real) {
            // Sprites know their place on the page in pixels, so its size must stay.
            page.SetImage(real->ReadPixels().Resized(page.Width(), page.Height()));
        } else {
            Console::Warning("Didn't find a real version of '" + name + "'.");
        }
    }
}

}  // namespace bramble
