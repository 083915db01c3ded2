/*
 * Draws sprites through texture pages that are copied into one shared layered texture, and
 * compares the pixels with the same drawing done from each sprite's own page. Draw refills the
 * fixture's one DrawList, renders it to an offscreen target and returns the pixels. The list keeps
 * its batches afterwards, so a test can also ask how many there were and which texture they used,
 * but the answer concerns the latest Draw alone.
 */
#include <algorithm>

#include "platform/render/Atlas.h"
#include "platform/render/Gpu.h"
#include "platform/render/Material.h"
#include "platform/render/PageCache.h"
#include "tests/support/screens/StageFixture.h"

namespace bramble {
namespace {

/// Draws straight into a texture, with or without the shared pages.
class SharedPages : public StageFixture {
protected:
    static constexpr int kSide = 160;

    // The sprite is borrowed and has to outlive the Draw call. The material is held here because
    // the list is given a bare pointer, and a material created inside the call's braces has no
    // other owner.
    struct Placed {
        const AtlasSprite* sprite;
        Rect area;
        std::shared_ptr<Material> material = nullptr;
    };

    // The sharing switch is set before Begin, so it holds for all quads of the list. Merging comes
    // after the last quad and before drawing, as the batch counts in the tests are those of the
    // merged list. Clearing to black gives uncovered pixels the same value in both ways of
    // drawing.
    Image Draw(std::initializer_list<Placed> sprites, bool share = true) {
        list.sharePages = share;
        list.Begin({}, kSide, kSide);
        for (const Placed& each : sprites) {
            list.AddQuad({}, each.area, each.sprite->OuterUv(), Color::White(),
                         {each.sprite->texture.get(), each.material.get()});
        }
        list.MergeBatches();
        const auto target = Texture::CreateTarget(kSide, kSide);
        Gpu::Get().Clear(target.get(), Color::Black());
        Gpu::Get().Draw(list, target.get(), true);
        return target->ReadPixels();
    }

    // Gives the largest gap between two entries at the same place, so one wrong pixel is enough to
    // show. The other image must be at least as large as the first; here both come from Draw and
    // have the same size.
    static int LargestDifference(const Image& one, const Image& other) {
        int largest = 0;
        for (std::size_t i = 0; i < one.pixels.size(); ++i)
            largest = std::max(largest, std::abs(one.pixels[i] - other.pixels[i]));
        return largest;
    }

    /// A page of one sprite of that colour, as the baker would lay it out.
    static std::shared_ptr<Texture> Page(int side, Color color) {
        auto page = Texture::FromImage(Image::Filled(side, side, color));
        page->mipmapped = true;
        page->layout = std::make_shared<PageLayout>();
        // Leaves a border of 4 pixels on each side: a page of 2048 holds a sprite of 2040.
        page->layout->AddSprite({4, 4, static_cast<float>(side - 8), static_cast<float>(side - 8)}, "block_1_idle");
        return page;
    }

    DrawList list;
};

TEST_F(SharedPages, ASpriteLooksAsOnItsPageAtEverySize) {
    const Atlas& world = Atlas::World();
    const AtlasSprite* sprites[] = {world.GetSprite("swordsman_1_idle_f_001"), world.GetSprite("cannon_1_idle_f_001"),
                                    Atlas::SpriteAtPath("Basic.disc")};
    for (const AtlasSprite* sprite : sprites) {
        ASSERT_NE(sprite, nullptr);
        // From the whole sprite down to an eighth, which the smallest mipmap serves.
        for (const float scale : {1.0f, 0.6f, 0.4f, 0.25f, 0.13f}) {
            const Rect area{3, 5, sprite->outer.width * scale, sprite->outer.height * scale};
            const Image shared = Draw({{sprite, area}});
            const Image own = Draw({{sprite, area}}, false);
            // The software renderer rounds its own mipmaps alike; another driver might differ by a step.
            EXPECT_LE(LargestDifference(shared, own), 1) << sprite->name << " at " << scale;
        }
    }
}

// Both sprites cover the whole target, so their order decides what is seen. Sharing puts them in
// one batch, where only the order of the quads can keep the later one on top.
TEST_F(SharedPages, OverlappingSpritesOfDifferentPagesKeepTheirOrderInOneBatch) {
    const AtlasSprite* disc = Atlas::SpriteAtPath("Basic.disc");
    const AtlasSprite* troop = Atlas::World().GetSprite("swordsman_1_idle_f_001");
    ASSERT_NE(troop->texture, disc->texture);
    const Rect whole{0, 0, kSide, kSide};
    const Image discOnTop = Draw({{troop, whole}, {disc, whole}});
    EXPECT_EQ(list.Batches().size(), 1u);
    const Image troopOnTop = Draw({{disc, whole}, {troop, whole}});
    EXPECT_EQ(list.Batches().size(), 1u);

    EXPECT_EQ(LargestDifference(discOnTop, Draw({{troop, whole}, {disc, whole}}, false)), 0);
    EXPECT_EQ(LargestDifference(troopOnTop, Draw({{disc, whole}, {troop, whole}}, false)), 0);
    EXPECT_EQ(list.Batches().size(), 2u);
    // Had the two orders looked alike, the comparisons above would prove nothing.
    EXPECT_GT(LargestDifference(discOnTop, troopOnTop), 100);
}

TEST_F(SharedPages, LooksThatReadTheirPageElsewhereStayOnIt) {
    const AtlasSprite* disc = Atlas::SpriteAtPath("Basic.disc");
    const Rect area{0, 0, 64, 64};
    // This material's AlphaCoord refers to places on the sprite's own page, so its batch must keep
    // that texture, while the plain grey look may move to the shared one.
    const auto cut = Material::Create("BunkerShader");
    cut->SetVector("AlphaCoord", {0.5f, 0.5f, 1, 1});
    Draw({{disc, area}, {disc, area, cut}, {disc, area, Material::Create("BWShader")}});
    ASSERT_EQ(list.Batches().size(), 3u);
    EXPECT_EQ(list.Batches()[1].paint.texture, disc->texture.get());
    EXPECT_NE(list.Batches()[2].paint.texture, disc->texture.get());

    // Points that leave the sprite's cell would show its neighbours.
    list.Begin({}, kSide, kSide);
    const Rect beyond{disc->OuterUv().x, disc->OuterUv().y, 0.9f, 0.9f};
    list.AddQuad({}, area, beyond, Color::White(), {disc->texture.get(), nullptr});
    // A coordinate far beyond the range of an integer must be turned away like any other that
    // leaves the cell. Both quads then use the same page and share a batch without a merge.
    list.AddQuad({}, area, {1e30f, 0, 1, 1}, Color::White(), {disc->texture.get(), nullptr});
    ASSERT_EQ(list.Batches().size(), 1u);
    EXPECT_EQ(list.Batches()[0].paint.texture, disc->texture.get());
}

TEST_F(SharedPages, EarlierSpritesSurviveWhenTheLayersGrow) {
    const Color colors[] = {Color::Red(), Color::Green(), Color::Blue()};
    std::vector<std::shared_ptr<Texture>> pages;
    for (const Color color : colors) pages.push_back(Page(2048, color));
    // The cache may already hold layers from earlier drawing, so growth is measured from here.
    const int before = PageCache::Get().LayerCount();

    std::vector<Atlas> atlases(pages.size());
    const Rect area{0, 0, kSide, kSide};
    for (std::size_t i = 0; i < pages.size(); ++i) {
        atlases[i] = *Atlas::OfTexture(pages[i], {0, 0});
        AtlasSprite sprite = atlases[i].sprites.begin()->second;
        sprite.outer = {4, 4, 2040, 2040};
        // Each fills a layer of its own, so every one makes the array grow.
        EXPECT_EQ(Draw({{&sprite, area}}).PixelAt(80, 80), colors[i]);
    }
    EXPECT_EQ(PageCache::Get().LayerCount(), before + 3);
    // Draws the first pages again after the array has grown for the last one. Their colours must
    // still be there, and the batch must use the grown texture, not the smaller one that was
    // current when the page was first drawn.
    for (std::size_t i = 0; i < pages.size(); ++i) {
        AtlasSprite sprite = atlases[i].sprites.begin()->second;
        sprite.outer = {4, 4, 2040, 2040};
        EXPECT_EQ(Draw({{&sprite, area}}).PixelAt(80, 80), colors[i]) << i;
        EXPECT_EQ(list.Batches()[0].paint.texture->LayerCount(), before + 3);
    }
}

}  // namespace
}  // namespace bramble
