/*
 * Builds small scenes from XML, renders them in software-sized frames of 100 by 100 pixels and
 * checks single pixels, batch counts and decoded pictures. Show replaces the stage's content and
 * finds the new camera, and Screenshot then gives the pixels to look at. Other tests skip the
 * scene and use Renderer::Blit, DrawList or Texture directly. Image rows count downwards from the
 * top, whereas screen points from the camera count upwards, so a unit y of 3 is row 20 in a
 * screenshot.
 */
#include "platform/render/PolygonMesh.h"
#include "platform/render/WorldSprite.h"
#include "platform/scene/XmlTemplate.h"
#include "platform/system/Files.h"
#include "platform/system/Resources.h"
#include "tests/support/screens/StageFixture.h"

namespace bramble {
namespace {

using testing::ElementsAre;

// The pitch has a sine of 0.75 and a cosine of 0.6614; the camera tests rely on these figures.
constexpr char kWorldAngles[] = "48.59 -45 0";

// Allows each channel to be off by less than 0.03, which is 7 steps of 255, to absorb rounding.
// The actual colour is printed on failure.
MATCHER_P(Looks, expected, "") {
    *result_listener << arg.r << " " << arg.g << " " << arg.b << " " << arg.a;
    const Color off = arg - expected;
    return std::max({std::abs(off.r), std::abs(off.g), std::abs(off.b), std::abs(off.a)}) < 0.03f;
}

/// A screen of 100 by 100 pixels that shows 10 by 10 units.
class Rendering : public StageFixture {
protected:
    Rendering() { Stage::Get().SetScreenSize(100, 100); }

    // Clears the stage first, so nodes from an earlier Show must not be used afterwards. The
    // angles are also bound to the name facing, with which content can turn itself parallel to the
    // camera's view.
    Node& Show(const std::string& content, const std::string& angles = "0 0 0") {
        Stage::Get().Clear();
        Node& root = Build(R"(<View><Let facing=")" + angles +
                           R"("/><Camera name="eye" clears="true" euler="{facing}"/>)" + content + "</View>");
        camera = root.GetInChildren<Camera>();
        return root;
    }

    static std::string Square(const std::string& attributes) {
        return R"(<Sprite sprite="Basic.square" spriteScale="35" )" + attributes + "/>";
    }

    /// Red above blue.
    static std::shared_ptr<Texture> TwoBands() {
        auto texture = Texture::FromImage(Image::Filled(8, 8, Color::Blue()));
        // Row 0 is the top, so this paints rows 0 to 3 red and leaves rows 4 to 7 blue.
        texture->Write(0, 0, Image::Filled(8, 4, Color::Red()));
        return texture;
    }

    /// Saves the two bands as a picture file of the running test's own, since CTest runs the tests side by side.
    static std::filesystem::path TwoBandsFile() {
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        auto file = std::filesystem::path(kBuildFolder) / ("screenshots/two-bands-" + test + ".png");
        EXPECT_TRUE(TwoBands()->ReadPixels().SavePng(file));
        return file;
    }

    Ref<Camera> camera;
};

// Traces the point 3, 1, 2. Along the camera's right axis it lies at 0.7071 * (3 + 2), which is
// 3.54 units or 35.4 pixels right of the centre. Its height uses 0.7071 * 0.75 = 0.5303 and its
// depth 0.7071 * 0.6614 = 0.4677, both times 2 - 3. The way back goes through a point on the
// ground, because a screen point alone gives a ray and not a depth.
TEST_F(Rendering, TheWorldCameraMapsTilesToDiamondsAndBack) {
    Show("", kWorldAngles);
    const Vector3 seen = camera->WorldToScreen({3, 1, 2});
    EXPECT_NEAR(seen.x, 50 + 10 * 0.7071 * 5, 0.01);
    EXPECT_NEAR(seen.y, 50 + 10 * (0.5303 * -1 + 0.6614), 0.01);
    EXPECT_NEAR(seen.z, 0.4677 * -1 - 0.75, 0.01);
    const Vector3 ground = Plane{}.Intersect(camera->ScreenRay(camera->WorldToScreen({3, 0, 2}).XY()));
    EXPECT_LT(Vector3::Distance(ground, {3, 0, 2}), 1e-3f);
}

TEST_F(Rendering, SpritesOverlapInTheRightOrderUnderTheWorldCamera) {
    // The node is turned to face the camera, so shifting a sprite by x and y inside it does not
    // change its depth. That is what makes the parts in two of the cases tie.
    const auto view = [](const std::string& at, const std::string& sprites) {
        return R"(<Node euler="{facing}" at=")" + at + R"(">)" + sprites + "</Node>";
    };
    const std::string red = Square(R"(color="1 0 0")");
    const std::string blue = Square(R"(color="0 0 1")");
    // Both squares cover the centre in each case, and red must win there. For the nearer tile,
    // depth is 0.4677 * (z - x): red at 0.5, -0.5 gets -0.47 and blue at -0.5, 0.5 gets 0.47, so
    // red is in front although blue comes later.
    const std::pair<const char*, std::string> redOnTop[] = {
        {"the nearer tile", view("0.5 0 -0.5", red) + view("-0.5 0 0.5", blue)},
        {"a bias beats the tile", view("-1 0 1", Square(R"(color="1 0 0" z="-20")")) + view("1 0 -1", blue)},
        {"parts tie, so the later wins", view("0.3 0 0.1", blue + Square(R"(color="1 0 0" at="0.7 1.3")"))},
        {"and in the other corner too", view("0.3 0 0.1", blue + Square(R"(color="1 0 0" at="-0.7 -1.3")"))},
        {"depth breaks a tie", view("0 0 0", Square(R"(color="1 0 0" depth="1")") + blue)},
        {"a background goes first", view("0 0 0", red + Square(R"(color="0 0 1" z="-50" background="true")"))},
        {"another layer is not seen", view("0 0 0", red + Square(R"(color="0 0 1" layer="Still")"))},
    };
    for (const auto& each : redOnTop) {
        Show(each.second, kWorldAngles);
        EXPECT_THAT(Screenshot().PixelAt(50, 50), Looks(Color::Red())) << each.first;
    }
}

// The 50 squares in a row share one paint and make one batch; the last grey square makes the
// second. The square at 90 lies outside the 10 units in view and another has no alpha, so neither
// adds vertices: 51 squares of 4 remain.
TEST_F(Rendering, NeighboursWithOnePaintShareABatchAndHiddenOnesCostNothing) {
    Show(R"(<For i="1..50">)" + Square(R"(at="{i / 20} 0")") + "</For>" + Square(R"(at="90 0" shader="BWShader")") +
         Square(R"(alpha="0" shader="BWShader")") + Square(R"(shader="BWShader")"));
    DrawList list;
    camera->Collect(list);
    EXPECT_EQ(list.Batches().size(), 2u);
    EXPECT_EQ(list.Vertices().size(), 51u * 4);
}

TEST_F(Rendering, BatchesMergeOnlyAcrossWhatTheyDoNotOverlap) {
    // Draws blue, grey and red in that order, with the grey one at the given place. Blue and red
    // share a paint, so they could be one batch if nothing between them is in the way. Red must
    // end on top in both cases.
    const auto batchesWithGreyAt = [this](const std::string& at) {
        Show(Square(R"(color="0 0 1" scale="0.2")") + Square(R"(shader="BWShader" scale="0.2" at=")" + at + "\"") +
             Square(R"(color="1 0 0" scale="0.2")"));
        EXPECT_THAT(Screenshot().PixelAt(50, 50), Looks(Color::Red()));
        return Renderer::Get().BatchCount();
    };
    // Here grey lies between the two, and joining red to blue would put red under it. Moved to 4,
    // 4 it touches neither, and the merge saves a batch.
    EXPECT_EQ(batchesWithGreyAt("0 0"), 3);
    EXPECT_EQ(batchesWithGreyAt("4 4"), 2);
}

TEST_F(Rendering, TintsBlendAndSaturate) {
    // The tint of 50 has to be limited to 1 before it is blended. Multiplied by the alpha of 0.5
    // first, it would be 25 and end as full red, not as the expected half.
    const std::pair<const char*, Color> cases[] = {
        {R"(color="1 0 0 0.5")", {0.5f, 0, 0.5f}},
        {R"(color="50 0 0 0.5")", {0.5f, 0, 0.5f}},
        {R"(color="1 0 0" shader="Additive")", {1, 0, 1}},
    };
    for (const auto& each : cases) {
        Show(Square(R"(color="0 0 1")") + Square(each.first));
        EXPECT_THAT(Screenshot().PixelAt(50, 50), Looks(each.second)) << each.first;
    }
}

// Half the pixels per unit makes the 8 pixel picture 4 units, or 40 pixels, in size. Anchored at
// its lower left corner and mirrored in x, it covers columns 10 to 50 and rows 10 to 50, up and to
// the left of the centre, with red still above blue.
TEST_F(Rendering, ASpriteHangsFromItsAnchorAndMirrorsAboutIt) {
    auto& sprite = Show("").AddChild().Add<WorldSprite>();
    sprite.SetTexture(TwoBands(), {0, 0});
    sprite.scale = {-pixelsPerUnit / 2, pixelsPerUnit / 2, 1};
    const Image image = Screenshot();
    EXPECT_THAT(image.PixelAt(30, 15), Looks(Color::Red()));
    EXPECT_THAT(image.PixelAt(30, 45), Looks(Color::Blue()));
    EXPECT_THAT(image.PixelAt(70, 45), Looks(Color::Black()));
}

TEST_F(Rendering, ACameraDrawsIntoATextureUprightAndWithoutAFrame) {
    Show(Square(R"(at="0 3" color="1 0 0 0.5")"));
    // The target shows the same 10 units in 20 pixels, so a height of 3 units is 6 pixels above
    // the middle, at row 4. Over a clear background the red must come back undarkened with its
    // alpha of 0.5.
    camera->target = Texture::CreateTarget(20, 20);
    camera->clearColor = Color::Clear();
    camera->RenderNow();
    const Image image = camera->target->ReadPixels();
    EXPECT_THAT(image.PixelAt(10, 4), Looks(Color{1, 0, 0, 0.5f}));
    EXPECT_THAT(image.PixelAt(10, 16), Looks(Color::Clear()));

    // Back on the screen, red at half strength becomes grey: 0.5 times a weight of about 0.3 for
    // red gives 0.15.
    camera->target = nullptr;
    camera->fullScreenPass = Material::Create("BWShader");
    EXPECT_THAT(Screenshot().PixelAt(50, 20), Looks(Color{0.15f, 0.15f, 0.15f}));
}

TEST_F(Rendering, ShaderInputsMeanWhatCallersExpect) {
    const auto drawn = [](const char* shader, const std::function<void(Material&)>& setUp) {
        const auto texture = TwoBands();
        const auto material = Material::Create(shader);
        setUp(*material);
        // The picture is source and target at once, so the expected pixels come out only if the
        // shader reads it as it was before the blit. The inputs are set before that.
        Renderer::Get().Blit(*texture, *texture, material.get());
        return texture->ReadPixels();
    };
    // Row 1 is red in the picture but must come out blue, as the lower part chosen by the input is
    // spread over the whole target.
    const Image lowerHalf = drawn("Unlit/Hero Premultiplied Colored (AlphaClip)", [](Material& m) {
        m.SetVector("ClipCoord", {0, 0, 1, 0.4f});
    });
    EXPECT_THAT(lowerHalf.PixelAt(4, 1), Looks(Color::Blue()));

    // Pixel 4, 1 has its middle at 0.56 across and 0.81 up, inside the square that starts at 0.5,
    // 0.5. Pixel 4, 6 is only 0.19 up and is cut away.
    const Image cut = drawn("BunkerShader", [](Material& m) { m.SetVector("AlphaCoord", {0.5f, 0.5f, 1, 1}); });
    EXPECT_THAT(cut.PixelAt(4, 1), Looks(Color::Red()));
    EXPECT_THAT(cut.PixelAt(4, 6), Looks(Color::Clear()));

    // The mask is opaque throughout, so its colour must decide: red lets the picture show and blue
    // hides it.
    const Image masked = drawn("AlphaShader", [](Material& m) { m.SetTexture("_AlphaTex", TwoBands()); });
    EXPECT_THAT(masked.PixelAt(4, 1), Looks(Color::Red()));
    EXPECT_THAT(masked.PixelAt(4, 6), Looks(Color::Clear()));

    const Image flag = drawn("FlagLayerShaderOld", [](Material& m) { m.SetColor("_DecalColor", Color::Green()); });
    EXPECT_THAT(flag.PixelAt(4, 6), Looks(Color::Green()));
}

TEST_F(Rendering, EveryShaderCompilesFrozenOrNot) {
    const XmlSource catalogue("catalogue", *Resources::Load("shaders/catalogue", ".xml"));
    const auto target = Texture::CreateTarget(4, 4);
    // Each shader is also drawn with once, so that one which is found but fails in use is noticed
    // too.
    for (const pugi::xml_node entry : catalogue.Root().children()) {
        for (const std::string prefix : {"", "Frost_"}) {
            const Shader* shader = Shader::Find(prefix + entry.attribute("name").value());
            ASSERT_NE(shader, nullptr);
            EXPECT_NO_THROW(Renderer::Get().Blit(*TwoBands(), *target, Material::Create(shader).get()));
        }
    }
    EXPECT_EQ(Shader::Find("Frost_NoSuchShader"), nullptr);
}

TEST_F(Rendering, ChangingASharedMaterialChangesOnlyOneDrawable) {
    Node& original = *Show(Square(R"(name="a" shader="BWShader")")).FindChild("a");
    // The clone starts with the look of the original, and changing its shader must not reach back
    // to the node it was copied from.
    original.Clone().Get<WorldSprite>()->SetShader(Shader::Find("IceShader"));
    EXPECT_EQ(original.Get<WorldSprite>()->GetShader().name, "BWShader");
}

TEST_F(Rendering, AConcavePolygonIsFilledOnlyInsideWhicheverWayItRuns) {
    // The two outlines run in opposite directions, and the second has an extra point in the middle
    // of its straight lower edge. Both have a notch that reaches down to 0, -2. Pixel 50, 40 is
    // the point 0, 1 inside the notch, while row 80 is a height of -3, below its tip, where the
    // shape is filled from side to side.
    for (const std::string points : {"-4 -4, 4 -4, 4 4, 0 -2, -4 4", "-4 4, 0 -2, 4 4, 4 -4, 0 -4, -4 -4"}) {
        Show(R"(<Mesh name="region" color="0 1 0" points=")" + points + R"("/>)");
        const Image image = Screenshot();
        EXPECT_THAT(image.PixelAt(50, 40), Looks(Color::Black()));
        for (const int x : {15, 50, 85}) EXPECT_THAT(image.PixelAt(x, 80), Looks(Color::Green()));
    }
}

TEST_F(Rendering, PicturesDecodeAndResizeAndRubbishDoesNot) {
    const auto file = TwoBandsFile();
    Resources::Provide("pictures/test/Bands", ".png", Files::Read(file));
    const auto texture = Texture::Load("test/Bands");
    ASSERT_NE(texture, nullptr);
    ASSERT_EQ(texture->Width(), 8);
    texture->Resize(1, 2);
    EXPECT_THAT(texture->ReadPixels().PixelAt(0, 1), Looks(Color::Blue()));
    // 40 bytes keep the PNG signature and header but no complete image data, so the size is
    // readable and decoding must still fail as a whole.
    EXPECT_EQ(Texture::Decode(Files::Read(file)->substr(0, 40)), nullptr);
    EXPECT_EQ(Texture::Load("test/None"), nullptr);
}

TEST_F(Rendering, PicturesFirstDrawnTogetherAreDecodedTogetherAsFarAsTheBoundAllows) {
    const auto file = TwoBandsFile();
    std::vector<std::shared_ptr<Texture>> pictures;
    for (const std::string name : {"A", "B", "C"}) {
        Resources::Provide("pictures/test/" + name, ".png", Files::Read(file));
        pictures.push_back(Texture::Load("test/" + name));
    }
    // Its loader may touch anything, so it runs where the picture is drawn.
    bool copied = false;
    const auto copy = Texture::Deferred(8, 8, [&copied] {
        copied = true;
        return Image::Filled(8, 8, Color::Red());
    });
    const std::vector<Texture*> drawn{pictures[0].get(), copy.get(), pictures[1].get(), pictures[0].get(),
                                      pictures[2].get()};
    // The bound is 512 bytes, room for two pictures of 8 by 8 pixels at 4 bytes each.
    const std::size_t twoPictures = 2 * 8 * 8 * 4;

    // The first call takes A and B, passes over the deferred copy, does not count the repeated A
    // and stops before C. The second finds A and B done and has room for C.
    EXPECT_THAT(Texture::LoadTogether(drawn, twoPictures), ElementsAre(pictures[0].get(), pictures[1].get()));
    EXPECT_THAT(Texture::LoadTogether(drawn, twoPictures), ElementsAre(pictures[2].get()));
    EXPECT_FALSE(copied);
    for (const auto& picture : pictures) {
        const Image pixels = picture->ReadPixels();
        EXPECT_THAT(pixels.PixelAt(0, 0), Looks(Color::Red()));
        EXPECT_THAT(pixels.PixelAt(7, 7), Looks(Color::Blue()));
    }
}

}  // namespace
}  // namespace bramble
