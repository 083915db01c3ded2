/*
 * Checks where pictures come from and how textures are shared: which paths find a picture, how
 * atlas pages are swapped for those of a bundle, and how released textures are handed out again. A
 * test prepares content and settings, calls `Start`, and then adds bundles or damaged files before
 * it loads. Plain colours and texture identity are the evidence, since they tell which source a
 * picture came from.
 */
#include "foundation/Console.h"
#include "platform/render/Atlas.h"
#include "platform/render/Image.h"
#include "platform/render/Texture.h"
#include "platform/system/Files.h"
#include "platform/system/Resources.h"
#include "services/bundles/AssetBundle.h"
#include "services/bundles/AssetBundleManager.h"
#include "services/bundles/AssetBundleManifestLoader.h"
#include "services/screens/RenderTexturePool.h"
#include "services/screens/SpritesLibrary.h"
#include "services/streaming/CachedURLImageLoader.h"
#include "tests/support/screens/PanelFixture.h"

namespace bramble {
namespace {

using Pictures = PanelFixture;

/// A small picture of one colour, as the game or a bundle holds it.
std::string PngOf(Color color) {
    // The bytes take a detour through a file, because the image is saved to a path. Each call
    // overwrites that file and returns its own bytes.
    const auto file = Files::DataFolder() / "picture.png";
    Image::Filled(2, 2, color).SavePng(file);
    return Files::Read(file).value();
}

TEST_F(Pictures, APathFindsAPictureOnlyWhereItsPrefixSays) {
    // All four pictures exist in the game, so a path that finds nothing fails because of its
    // prefix and not for want of a file.
    for (const char* key : {"s3/Unlisted", "misc/Bare", "jpgs/misc/Packed", "jpgs/misc/Listed"})
        Resources::Provide(std::string("pictures/") + key, ".png", PngOf(Color::White()));
    StreamedContentTemplate& listed = content.document.streamedContent.emplace_back();
    listed.id = "Listed";
    listed.type = "jpg";
    listed.fallback = "jpgs/misc/Listed";
    Start();
    // A streamed id that the content does not list has nothing to fall back on; a packed picture lies under "jpgs/".
    const std::pair<const char*, bool> cases[] = {{"s3/Unlisted", false}, {"s3/Listed", true},
                                                  {"misc/Bare", false},   {"jpgs/misc/Bare", false},
                                                  {"misc/Packed", true},  {"jpgs/misc/Packed", true}};
    // "misc/Packed" is found as `pictures/jpgs/misc/Packed`, while "misc/Bare" misses because its
    // picture lies outside `jpgs/`. "s3/Listed" comes through its `fallback`.
    for (const auto& [path, found] : cases) EXPECT_EQ(SpritesLibrary::LoadJPGTexture(path) != nullptr, found) << path;
}

TEST_F(Pictures, OnlyPlaceholderSheetsAreReplacedAndABundleComesBeforeTheGamesOwnPicture) {
    const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    for (const char* name : {"sheet1", "sheet2", "other"})
        Resources::Provide(std::string("pictures/") + name, ".png", PngOf(blue));
    Start();
    // Registered directly, with no download. It holds red versions of two names that the game has
    // in blue.
    AssetBundleManager::Instance().RegisterAssetBundle(
        {.url = "bundle://art"},
        AssetBundle::Open(AssetBundle::Pack({{"sheet1.png", PngOf(red)}, {"other.png", PngOf(red)}})));
    Atlas collection;
    for (const char* name : {"sheet1-placeholder", "sheet2", "other", "sheet3-placeholder"}) {
        // Pages start out white, so another colour later means that the page was replaced.
        const auto page = Texture::FromImage(Image::Filled(2, 2, Color::White()));
        page->name = name;
        collection.sprites[name] = AtlasSprite{.name = name, .texture = page};
    }
    std::vector<std::string> console;
    Console::OnMessage().AddUnowned([&](const ConsoleMessage& message) { console.push_back(message.text); });

    // "sheet1-placeholder" finds sheet1 in both sources, and the bundle's red beats the game's
    // blue. "sheet2" has no suffix and still turns blue. "other" stays white though both sources
    // have it, and "sheet3-placeholder" stays white because neither does, which the console
    // reports without the suffix.
    AssetBundleSpriteFixUp::UpdateSpritesAfterAssetBundleLoad(collection);
    const auto colourOf = [&](const char* page) {
        return collection.sprites.at(page).texture->ReadPixels().PixelAt(0, 0);
    };
    EXPECT_EQ(colourOf("sheet1-placeholder"), red);
    EXPECT_EQ(colourOf("sheet2"), blue);
    EXPECT_EQ(colourOf("other"), Color::White());
    EXPECT_EQ(colourOf("sheet3-placeholder"), Color::White());
    EXPECT_THAT(console, testing::Contains("Didn't find a real version of 'sheet3'."));
}

TEST_F(Pictures, AReleasedPictureIsReusedUntilThePoolIsFull) {
    constexpr char kPath[] = "jpgs/misc/diamond";
    content.Enable(FeatureFlags::CacheUISprites);
    content.Settings().uiMaxImagesInCache = 2;
    Start();
    JPGAlphaTexture first = SpritesLibrary::LoadJPGTextureWithAlpha(kPath, true);
    const auto texture = first.MainTexture;
    first.Destroy();
    JPGAlphaTexture reused = SpritesLibrary::LoadJPGTextureWithAlpha(kPath, true);
    // `reused` has taken the one texture that was released, so this load has to bring another.
    JPGAlphaTexture fresh = SpritesLibrary::LoadJPGTextureWithAlpha(kPath, true);
    EXPECT_EQ(reused.MainTexture, texture);
    EXPECT_NE(fresh.MainTexture, texture);
    reused.Destroy();
    fresh.Destroy();
    // With two textures released at a limit of two, the next load must not give out the first one.
    // The check leaves open whether it gets the other or a new one.
    EXPECT_NE(SpritesLibrary::LoadJPGTextureWithAlpha(kPath, true).MainTexture, texture);
}

TEST_F(Pictures, ADamagedDownloadIsReportedAndGivesNoPicture) {
    StreamedContentTemplate& streamed = content.document.streamedContent.emplace_back();
    streamed.id = "Damaged";
    streamed.type = "jpg";
    streamed.version = 1;
    Start();
    struct Case {
        const char* path;
        Files::Path file;
        std::string getting;
        std::string failure;
    };
    // Each file lies where a download is stored, the streamed one under version and id as
    // `1_Damaged`, so the loader meets it like a finished download.
    const Case cases[] = {{"http://cdn/a.png", CachedURLImageLoader::GetFilePath("http://cdn/a.png"),
                           "Get Cached Image Texture: ", "Error loading cached image: "},
                          {"s3/Damaged", Files::DataFolder() / "streamed/1_Damaged",
                           "Get Streamed Texture: ", "Error loading streamed asset cache: "}};
    for (const auto& [path, file, getting, failure] : cases) {
        Files::Write(file, "not a picture");
        EXPECT_FALSE(SpritesLibrary::LoadJPGTexture(path)) << path;
        EXPECT_TRUE(log->Has(getting + file.string())) << path;
        EXPECT_TRUE(log->Has(failure + file.string() + " is no picture")) << path;
    }
    EXPECT_TRUE(log->Has(ErrorCode::STREAM_ERROR));
}

TEST_F(Pictures, ARenderTextureReleasedTwiceIsHandedOutOnce) {
    Start();
    const auto target = RenderTexturePool::Get(24, 24, "first");
    RenderTexturePool::Release(target);
    // The second release must not put the target into the pool again, or "second" and "third"
    // would share one texture. The name plays no part in the match: a target got as "first" serves
    // "second" at the same size.
    RenderTexturePool::Release(target);
    EXPECT_EQ(RenderTexturePool::Get(24, 24, "second"), target);
    EXPECT_NE(RenderTexturePool::Get(24, 24, "third"), target);
}

}  // namespace

}  // namespace bramble
