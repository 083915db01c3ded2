/*
 * Renders the built-in content as a village, a raid and single portraits, with only coarse checks
 * on the pixels. Each scene test fills `state` or `raid` first, because showing the world logs in
 * with them, and then runs time forward before taking its screenshot. The error log is checked
 * after each test, so a scene that draws but logs an error still fails.
 */
#include "platform/render/Texture.h"
#include "services/screens/RenderTexturePool.h"
#include "tests/views/WorldViewFixture.h"
#include "views/shaders/EntityViewAssetTextureMaker.h"

namespace bramble {
namespace {

/// These meet every asset of the built-in content, and leave pictures to look at.
class WorldPictures : public WorldViewFixture {
protected:
    void TearDown() override {
        EXPECT_THAT(log->Texts(LogLevel::Error), testing::IsEmpty());
        WorldViewFixture::TearDown();
    }
};

TEST_F(WorldPictures, TheStarterVillage) {
    // The fixture's constructor swapped this village for one with a bare castle, so it has to be
    // put back before ShowHome logs in.
    state = starter;
    ShowHome();
    Advance(5min);
    Run(6);
    const Image picture = Screenshot("world_starter");
    const Color lawn = picture.PixelAt(10, 10);
    EXPECT_GT(lawn.g, lawn.r);
    EXPECT_GT(lawn.g, lawn.b);
}

TEST_F(WorldPictures, AGrownVillage) {
    state = Rival("thorne");
    ShowHome();
    Run(8);
    Screenshot("world_grown");
    LookAt({20, 20}, 21);
    Screenshot("world_grown_far");
    LookAt({20, 12}, 6);
    Screenshot("world_grown_near");
}

TEST_F(WorldPictures, ARaidWithEveryTroopAndSpellLeavesNoEffectBehind) {
    int column = 12;
    // Troops go in at frame 1 and spells at frame 190. Two passes keep the frames from going
    // backwards, as Drop requires.
    for (const bool spells : {false, true}) {
        for (const auto& troop : content.document.troops) {
            const EntityTemplateTo& unit = *troop.entityTo;
            if (unit.level != 2 || unit.hideInShop || (troop.isSpell != 0) != spells) continue;
            ++column;
            // The column goes on counting from the troops and wraps the spells onto five spots:
            // column 13 gives 3 * 4 + 12 = 24.
            if (spells) Drop(unit.id, {column % 5 * 4 + 12, 10}, 190);
            for (int copy = 0; copy < 3 && !spells; ++copy) Drop(unit.id, {column, copy});
        }
    }
    ShowRaidOn(Rival("thorne"));
    LookAt({20, 10}, 9);
    for (const char* name : {"world_raid_1", "world_raid_2", "world_raid_3", "world_raid_4"}) {
        Run(3.6f);
        Screenshot(name);
    }
    ASSERT_TRUE(RunUntil([] { return RaidStage::IsOver(*view().battleManager()); }, 240));
    Run(8);
    Screenshot("world_raid_over");
    for (const Node* node : Stage::Get().TopLevelNodes()) {
        if (node == view().GameRunner.Get() || node->name == "WallFireHolder") continue;
        // A leftover effect is a drawable on the default layer at the top of the scene. The extra
        // run above gives effects time to end by themselves.
        EXPECT_FALSE(node->GetInChildren<Drawable>() && node->layer == Layers::Default) << node->name;
    }
}

TEST_F(WorldPictures, EveryBuildingHasAPortraitThatFitsItsFrame) {
    Start();
    for (const auto& record : content.document.buildings) {
        const std::string& id = record.entityTo->id;
        const auto texture = EntityViewAssetTextureMaker::GenerateFor(*config().getBuildingTemplate(id));
        EXPECT_EQ(texture->name, "portrait_" + id);
        const Image picture = texture->ReadPixels();
        ASSERT_EQ(picture.width, 128);
        int cutOff = 0;
        int ink = 0;
        // No nearly opaque pixel may touch row 0, while the middle column needs more than 20 of
        // them, which rules out an empty picture.
        for (int i = 0; i < picture.width; ++i) {
            cutOff += picture.PixelAt(i, 0).a > 0.9f;
            ink += picture.PixelAt(64, i).a > 0.9f;
        }
        EXPECT_EQ(cutOff, 0) << id;
        EXPECT_GT(ink, 20) << id;
        RenderTexturePool::Release(texture);
    }
}

}  // namespace

}  // namespace bramble
