#include "platform/render/Texture.h"
#include "platform/system/Files.h"
#include "services/screens/RenderTexturePool.h"
#include "services/screens/SpritesLibrary.h"
#include "services/streaming/CachedURLImageLoader.h"
#include "tests/support/screens/PanelFixture.h"

namespace bramble {
namespace {

using Pictures = PanelFixture;

TEST_F(Pictures, AReleasedPictureIsReusedUntilThePoolIsFull) {
    constexpr char kPath[] = "jpgs/misc/diamond";
    content.Enable(FeatureFlags::CacheUISprites);
    content.Settings().uiMaxImagesInCache = 2;
    Start();
    JPGAlphaTexture first = SpritesLibrary::LoadJPGTextureWithAlpha(kPath, true);
    const auto texture = first.MainTexture;
    first.Destroy();
    JPGAlphaTexture reused = SpritesLibrary::LoadJPGTextureWithAlpha(kPath, true);
    JPGAlphaTexture fresh = SpritesLibrary::LoadJPGTextureWithAlpha(kPath, true);
    EXPECT_EQ(reused.MainTexture, texture);
    EXPECT_NE(fresh.MainTexture, texture);
    reused.Destroy();
    fresh.Destroy();
    EXPECT_NE(SpritesLibrary::LoadJPGTextureWithAlpha(kPath, true).MainTexture, texture);
}

TEST_F(Pictures, ADamagedDownloadIsReportedAndGivesNoPicture) {
    Start();
    Files::Write(CachedURLImageLoader::GetFilePath("http://cdn/a.png"), "not a picture");
    EXPECT_FALSE(SpritesLibrary::LoadJPGTexture("http://cdn/a.png"));
    EXPECT_TRUE(log->Has(ErrorCode::STREAM_ERROR));
}

TEST_F(Pictures, ARenderTextureReleasedTwiceIsHandedOutOnce) {
    Start();
    const auto target = RenderTexturePool::Get(24, 24, "first");
    RenderTexturePool::Release(target);
    RenderTexturePool::Release(target);
    EXPECT_EQ(RenderTexturePool::Get(24, 24, "second"), target);
    EXPECT_NE(RenderTexturePool::Get(24, 24, "third"), target);
}

}  // namespace

}  // namespace bramble
