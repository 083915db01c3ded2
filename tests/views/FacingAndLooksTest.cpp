/*
 * Checks how facings, clips, shaders and grounds are chosen, and what is used when the wanted one
 * is missing. The Facing tests call functions of TileViewUtils with plain values and need no
 * scene; the Looks tests work on live nodes, so they bring up the world with Start or ShowHome
 * first.
 */
#include "config/EntityVariationTemplateWrapper.h"
#include "platform/render/Picture.h"
#include "tests/views/WorldViewFixture.h"
#include "views/shaders/DynamicSpriteKitSprite.h"
#include "views/shaders/SpecialShaders.h"
#include "views/world/TileViewUtils.h"
#include "views/world/TileWorldBackground.h"

namespace bramble {
namespace {

TEST(Facing, TheSuffixFollowsTheDirectionOnScreen) {
    // The side takes over somewhere between 1.2 and 1.3 times as much x as y: the first still
    // gives _b, the second _s. A direction close to vertical, 0.1 to 1, gives _u, and no direction
    // at all gives _f.
    const std::tuple<float, float, const char*> cases[] = {{1, 0, "_s"},    {0, 1, "_u"},      {0, -1, "_d"},
                                                           {0.1f, 1, "_u"}, {0.5f, 1, "_b"},   {1.2f, 1, "_b"},
                                                           {1.3f, 1, "_s"}, {-0.5f, -1, "_f"}, {0, 0, "_f"}};
    for (const auto& [x, y, suffix] : cases) EXPECT_EQ(TileViewUtils::GetFacingSuffix(x, y), suffix) << x << " " << y;
    // A direction on the ground is turned to the screen first, so straight along z is _b here, not
    // _u.
    EXPECT_EQ(TileViewUtils::GetFacingSuffix(Vector3{0, 0, 1}), "_b");
    EXPECT_EQ(TileViewUtils::GetFacingScaleX(Vector3{-1, 0, -1}), -1);
}

TEST(Facing, AFacingThatWasNotDrawnGivesWayToTheNearest) {
    // The second column holds the letters of the facings that were drawn. _f can be the answer
    // without being among them, as in the last two rows.
    const std::tuple<const char*, const char*, float, const char*> cases[] = {
        {"_u", "bsf", 1, "_b"}, {"_u", "sf", 1, "_s"}, {"_u", "f", 1, "_f"},
        {"_s", "u", 1, "_u"},   {"_s", "b", -1, "_f"}, {"_d", "bs", -1, "_f"}};
    for (const auto& [wanted, drawn, y, shown] : cases) {
        EXPECT_EQ(TileViewUtils::ConvertFacingToSupportedFacing(y, drawn, wanted), shown) << wanted << " " << drawn;
    }
}

using Looks = WorldViewFixture;

TEST_F(Looks, AMissingClipFallsBackAndOnlyTheLastMissIsLogged) {
    Start();
    auto& animator = Node::Create().Add<SpriteAnimator>();
    TileViewUtils::SetAnimationClipName(animator, "nothing", true, "pea");
    EXPECT_EQ(animator.ClipName(), "pea");
    EXPECT_FALSE(log->Has(ErrorCode::ASSET_ERROR));

    TileViewUtils::SetAnimationClipName(animator, "nothing", true, "nor_this");
    EXPECT_EQ(animator.ClipName(), "default");
    EXPECT_TRUE(log->Has("Could not find animation: nor_this"));
    MissingAssets::Take();
}

TEST_F(Looks, AGhostBeatsItsVariationWhichBeatsTheFirstTagOfItsTemplate) {
    // noZoom names no shader, so the first tag that does is redOniShader; ghostShader after it is
    // passed over.
    content.Building("DEF_cannon_1").entityTo->tags = "noZoom, redOniShader, ghostShader";
    Start();
    TileEntity& cannon = Place("DEF_cannon_1", {5, 5});
    EXPECT_EQ(ShaderTagsHandler::GetShaderName(&cannon), "RedOniShader");
    cannon.SetVariation(config().GetBuildingVariation("VAR_frozenPeas_1"));
    EXPECT_EQ(ShaderTagsHandler::GetShaderName(&cannon), "IceShader");
    cannon.SetGhost(true);
    EXPECT_EQ(ShaderTagsHandler::GetShaderName(&cannon), "GhostShader");

    EXPECT_FALSE(ShaderTagsHandler::UseSpecialShader(map().commandCenter));
    // Of the listed names, none is the only one that has no shader behind it.
    for (const std::string_view name : ShaderNames::SHADER_NAMES())
        EXPECT_EQ(!Shader::Find(name), name == "none") << name;
}

TEST_F(Looks, EveryHomelandRecoloursTheGround) {
    ShowHome();
    TileWorldBackground& ground = *WorldView::Background();
    const Color summer = Screenshot().PixelAt(100, 100);
    for (const char* id : {"autumn", "dusk"}) {
        ground.Setup(config().FindHomelandById(id));
        EXPECT_NE(Screenshot(std::string("world_") + id).PixelAt(100, 100), summer) << id;
    }

    HomelandTemplate odd;
    odd.floor = "res/bg/FloorSnowThatIsMissing";
    odd.color = "FF8000";
    odd.tags = {"growsize"};
    ground.Setup(&odd);
    EXPECT_TRUE(WorldView::UsesSnowGrid());
    EXPECT_TRUE(ground.Grid->GetTexture());
    // 80 in hex is 128, and 128 / 255 = 0.502.
    EXPECT_NEAR(ground.Color().g, 0.502f, 0.001f);
    EXPECT_FLOAT_EQ(ground.node().LocalScale().x, 1.08f);
    EXPECT_EQ(ground.HexToColor("green!"), ground.DefaultColor);
    MissingAssets::Take();
}

TEST_F(Looks, ARunTimeSpriteHoldsItsPictureOnlyWhileEnabled) {
    Start();
    Node& section = Build(R"(<View><DynamicSpriteKitSprite Path="res/bg/FloorGrass"/></View>)");
    Frame();
    ASSERT_TRUE(section.Get<WorldSprite>());
    EXPECT_NEAR(section.Get<WorldSprite>()->Bounds().x, 0, 1e-4f);
    section.SetActive(false);
    EXPECT_FALSE(section.Get<WorldSprite>());
    section.SetActive(true);
    // The sprite goes at once when the node is switched off, but is given a frame to come back.
    Frame();
    EXPECT_TRUE(section.Get<WorldSprite>());
}

}  // namespace

}  // namespace bramble
