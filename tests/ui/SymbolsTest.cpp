/*
 * Checks the small building blocks of the UI: buttons, bars, timers, images and portraits. Most
 * tests put a piece of markup on screen with Put, which returns the first component of the wanted
 * type, then change it through its methods and read the outcome from the named nodes below it.
 * Several reuse one component for a series of values, so that anything left over from the previous
 * value shows up. The last two tests use PanelFixture directly, because they have to change the
 * content before Start, which KitFixture calls in its SetUp.
 */
#include "config/BuildingTemplate.h"
#include "config/TroopTemplate.h"
#include "economy/requirements/RequirementFailedReason.h"
#include "economy/requirements/RequirementResult.h"
#include "platform/render/Atlas.h"
#include "platform/render/Image.h"
#include "platform/render/Texture.h"
#include "platform/system/Files.h"
#include "platform/widgets/SliderWidget.h"
#include "platform/widgets/TextureWidget.h"
#include "services/screens/RenderTexturePool.h"
#include "services/screens/SpritesLibrary.h"
#include "tests/support/ScriptedWeb.h"
#include "tests/ui/KitFixture.h"
#include "ui/bars/FromTooProgressBar.h"
#include "ui/symbols/ItemPortraitSymbol.h"
#include "ui/symbols/TroopDisplaySymbol.h"
#include "ui/symbols/UIDynamicTexture.h"

namespace bramble {
namespace {

using Symbols = KitFixture;

// The encoded bytes are obtained by saving the picture to a file and reading it back. Each call
// overwrites the same file.
std::string PngOf(Color color) {
    const auto file = Files::DataFolder() / "picture.png";
    Image::Filled(2, 2, color).SavePng(file);
    return Files::Read(file).value();
}

TEST_F(Symbols, ADisabledButtonIsGreyAndDeaf) {
    auto& button = Put<SimpleButtonSymbol>(
        R"(<SimpleButton name="go" text="Go" RoosterText="3" AutoDismissRoosterWhenClicked="true"/>)");
    int clicks = 0;
    button.OnClick.AddUnowned([&] { ++clicks; });
    // While disabled, the button ignores the click altogether: it does not call the listener, and
    // the badge with "3" stays although it is set to go when clicked. The first click that counts
    // removes it.
    button.SetEnabled(false);
    Click("go");
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(Find("go/face")->Get<SpriteWidget>()->spriteName, "button_grey");
    EXPECT_TRUE(Shows("3"));

    button.SetEnabled(true);
    Click("go");
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Find("go/face")->Get<SpriteWidget>()->spriteName, "button_green");
    EXPECT_FALSE(Find("go/capsule"));
}

TEST_F(Symbols, APriceFollowsTheRequirement) {
    auto& button = Put<CurrencyButtonSymbol>(R"(<PriceButton/>)");
    const LabelWidget& amount = *button.costLabel->costLabel;
    const Cost price(1200, ResourceTypes::Solid);

    // A failure that neither changes the button's text nor opens a popup gives a click nothing to
    // do, so the button is disabled.
    const ReasonTraits hopeless{.overwritesButtonText = false, .popup = false};
    button.SetCostAndReqResult(price, {false, std::make_shared<RequirementFailedReason>(hopeless)});
    Frames(2);
    EXPECT_FALSE(button.Button->IsEnabled());

    // Without a check the button can be pressed, but its price still takes the colour for one that
    // cannot be paid. An empty result, as below, counts as met and turns the price white.
    button.SetCostUnchecked(price);
    EXPECT_TRUE(button.Button->IsEnabled());
    EXPECT_EQ(amount.color, button.invalidColor);

    button.SetCostAndReqResult(price, {});
    EXPECT_EQ(amount.color, Color::White());
    EXPECT_EQ(amount.text, "1,200");
}

TEST_F(Symbols, ACurrencyBarCountsUpAndPulsesForAGain) {
    auto& bar = Put<CurrencyBarSymbol>(R"(<CurrencyBar maxKey="CurrencyBarMax"/>)");
    bar.AutoUpdateForProfile(&profile(), true);
    // Taken before the gain, as the size that the icon must return to once the pulse is over.
    const float iconWidth = bar.iconSprite->Size().x;
    profile().AddResource(ResourceTypes::Solid, 600);
    Run(0.25f);
    EXPECT_GT(bar.iconSprite->Size().x, iconWidth);
    // The count is on its way after a quarter of a second. Reading it with stoi works because it
    // is below 1,000; at a thousands separator stoi would stop.
    EXPECT_THAT(std::stoi(TextOf("number")), testing::AllOf(testing::Gt(0), testing::Lt(600)));
    Run(1);
    EXPECT_EQ(TextOf("number"), "600");
    EXPECT_EQ(TextOf("max"), "Max: 1,000");
    EXPECT_FLOAT_EQ(bar.iconSprite->Size().x, iconWidth);
    EXPECT_FLOAT_EQ(bar.progressBar->Slider->Value(), 0.6f);
}

TEST_F(Symbols, AProgressBarReadsItsValues) {
    auto& bar = Put<ProgressBarViewComp>("<ProgressBar/>");
    // From 0.6 up to but not including 0.8 the bar shows a text and stands at 0.6. So 79 of 100
    // reads "OK" at 0.6, while 8,000 of 10,000 is exactly 0.8 and shows its numbers again.
    bar.TextInsteadOfNumbersRanges = {{0.6, 0.8, "DialogOKButton", 0.6}};
    const struct {
        int offset;
        double value, cap;
        float fraction;
        // The offset is added to the value before the division: 5 + 10 of 30 gives 0.5. A cap of 0
        // gives an empty bar and no division by zero.
        const char* text;
    } cases[] = {{0, 30, 0, 0, "30 / 0"},
                 {5, 10, 30, 0.5f, "15 / 30"},
                 {0, 79, 100, 0.6f, "OK"},
                 {0, 8000, 10000, 0.8f, "8,000 / 10,000"}};
    for (const auto& given : cases) {
        bar.SetOffset(given.offset);
        bar.SetValue(given.value, given.cap);
        EXPECT_FLOAT_EQ(bar.Slider->Value(), given.fraction) << given.text;
        EXPECT_EQ(TextOf("number"), given.text);
    }
}

TEST_F(Symbols, FourStepsShowWhatIsPassedAndWhatIsNot) {
    // The # references name the four bars that the For element creates below, s1 to s4.
    auto& steps = Put<CompositeFromTooProgressBar>(R"(
        <CompositeFromTooProgressBar ProgressBar1="#s1" ProgressBar2="#s2" ProgressBar3="#s3" ProgressBar4="#s4"
                                     AchievedIcon="star" UnachievedIcon="star_empty"/>
        <For i="1..4"><StepBar name="s{i}"/></For>)");
    // The 2 is the step in progress, counted from zero: two steps are full, the third stands at
    // 0.4 and the fourth is empty.
    steps.Set(0, 2, 0.4f, "", Color::White());
    // The bars fill over time, so their values are read after the animation.
    Run(1.1f);
    std::vector<float> fractions;
    for (const Node* slider : FindAll("primary")) fractions.push_back(slider->Get<SliderWidget>()->Value());
    EXPECT_THAT(fractions, testing::ElementsAre(1, 1, 0.4f, 0));
    EXPECT_EQ(TextOf("s1/fromLabel"), "");
    EXPECT_EQ(TextOf("s4/tooLabel"), "4");
    // The icon belongs to the start of a step. The third step's start has been reached, the
    // fourth's has not.
    EXPECT_EQ(steps.ProgressBar3->FromIcon->spriteName, "star");
    EXPECT_EQ(steps.ProgressBar4->FromIcon->spriteName, "star_empty");
}

TEST_F(Symbols, ACountdownCompletesOnceForEachEndTime) {
    auto& timer = Put<CountdownLabel>(R"(<Timer textOnComplete="Done"/>)");
    int completions = 0;
    timer.onComplete.AddUnowned([&] { ++completions; });
    const DateTime end = ServerTime::Now().AddSeconds(2);
    timer.SetEndTime(end);
    Run(1.5f);
    EXPECT_EQ(completions, 0);
    Run(1);
    EXPECT_EQ(TextOf("time"), "Done");
    // The same end time again must not restart the timer or complete it a second time, however
    // long it runs.
    timer.SetEndTime(end);
    Run(11);
    EXPECT_EQ(completions, 1);
    // This end is new but long past, 3 seconds after the start against 13.5 elapsed, so it
    // completes within a frame.
    timer.SetEndTime(end.AddSeconds(1));
    Frames(1);
    EXPECT_EQ(completions, 2);
}

TEST_F(Symbols, AnImageShowsASpriteOrAPictureNeverBoth) {
    auto& image = Put<UIImageWithPathSymbol>(R"(<PathImage size="100 60"/>)");
    const auto render = RenderTexturePool::Get(64, 64);
    image.SetTexture(render);
    EXPECT_TRUE(Find("picture") && !Find("sprite"));
    EXPECT_EQ(image.InternalTexture2d->Size(), (Vector2{64, 64})) << "a texture handed over keeps its own size";
    // Changing to a path hands the render texture back to the pool. A picture loaded by path is
    // fitted into the 100 by 60 box, here to a width of 60, unlike the texture before it.
    image.SetPath("jpgs/Store/FillSolid1");
    EXPECT_FALSE(RenderTexturePool::IsInUse(render));
    EXPECT_TRUE(Find("picture") && !Find("sprite"));
    EXPECT_FLOAT_EQ(image.InternalTexture2d->Size().x, 60);

    const Shader* colour = &image.InternalTexture2d->GetShader();
    // Twice on purpose: the second call must not remember the grey shader as the original, or
    // removing the effect would leave the picture grey.
    image.ApplyBlackAndWhite();
    image.ApplyBlackAndWhite();
    EXPECT_NE(&image.InternalTexture2d->GetShader(), colour);
    image.RemoveBlackAndWhite();
    EXPECT_EQ(&image.InternalTexture2d->GetShader(), colour);

    image.SetPath("Icons.star");
    EXPECT_TRUE(Find("sprite") && !Find("picture"));
    image.SetPath("jpgs/nothing");
    EXPECT_TRUE(!Find("sprite") && !Find("picture"));
    image.SetPath("star");
    EXPECT_TRUE(!Find("sprite") && !Find("picture")) << "a sprite's name alone names no atlas";
}

// Sprites set by path stand at their atlas's z, which our stage sorts by before depth: a sign of the Icons atlas comes
// in front of the picture beside it, a picture keeps level with its frames and labels, and a frame sinks behind them.
TEST_F(Symbols, ASpriteSetByPathStandsAtItsAtlasesLayer) {
    const struct {
        const char* path;
        float z;
    } cases[] = {
        {"Icons.star", -1}, {"ContentIcons.berries_2", 0}, {"BrambleUICharactersArt.guide_L", 0}, {"Kit.card", 1}};
    // One image goes through all the paths, so the z of the previous atlas must be replaced each
    // time, for instance -1 by 0.
    auto& image = Put<UIImageWithPathSymbol>(R"(<PathImage size="100 60"/>)");
    for (const auto& given : cases) {
        image.SetPath(given.path);
        EXPECT_EQ(image.InternalUISprite->node().LocalPosition().z, given.z) << given.path;
    }
    const UILayeringLaw& law = UILayeringLaw::Shared();
    EXPECT_EQ(law.GetZ(UILayeringPad::Middle), 0) << "pictures";
    EXPECT_EQ(law.GetZ(UILayeringPad::Top), 0) << "a picture on a HUD button stays below its badge";
    // A lower z is nearer the front, so text stays in front even of the icons.
    EXPECT_LT(law.GetZ(UILayeringPad::Text), law.GetZ(*Atlas::Find("Icons")));
}

// A price button's text takes the middle while it shows no price; an action's name under its picture stays there.
TEST_F(Symbols, AButtonsTextMovesOnlyWhereNoPictureIsBelowIt) {
    const struct {
        // With a price, the first button's text moves up to 72 * 0.24 = 17.28 to make room, and it
        // returns to 0 when the price goes. The second keeps -30 throughout.
        const char* element;
        float pricedY, unpricedY;
    } cases[] = {{R"(<PriceButton key="DialogOKButton"/>)", 72 * .24f, 0},
                 {R"(<Use asset="UI/Symbols/HUDButtonCostSymb"/>)", -30, -30}};
    for (const auto& given : cases) {
        auto& button = Put<CurrencyButtonSymbol>(given.element);
        Frames(1);
        EXPECT_FLOAT_EQ(button.Label->node().LocalPosition().y, given.unpricedY) << given.element;
        button.SetCost(Cost(300, ResourceTypes::Solid));
        EXPECT_FLOAT_EQ(button.Label->node().LocalPosition().y, given.pricedY) << given.element;
        button.SetCost(std::nullopt);
        EXPECT_FLOAT_EQ(button.Label->node().LocalPosition().y, given.unpricedY) << given.element;
        button.node().Destroy();
        Frames(1);
    }
}

// A web picture is fetched once while it is shown, and again when it is asked for anew after a failed download.
TEST_F(Symbols, AWebPictureThatFailedIsFetchedAgainWhenItIsShownAgain) {
    constexpr char kUrl[] = "http://pictures.invalid/vole.png";
    ScriptedWeb& web = InstallPresenter<Web, ScriptedWeb>();
    // An empty page stands for a failed download. Ten frames then show that the failure is not
    // retried while the path stays the same.
    web.pages[kUrl] = "";
    auto& image = Put<UIImageWithPathSymbol>(R"(<PathImage size="100 60"/>)");
    image.SetPath(kUrl);
    Frames(10);
    EXPECT_EQ(std::ranges::count(web.urls, kUrl), 1);
    EXPECT_FALSE(Find("picture"));

    web.pages[kUrl] = PngOf(Color::White());
    // Clearing the path first makes the next SetPath a new request. With the page now in place,
    // the second fetch succeeds.
    image.SetPath("");
    image.SetPath(kUrl);
    Frames(10);
    EXPECT_EQ(std::ranges::count(web.urls, kUrl), 2);
    EXPECT_TRUE(Find("picture"));
}

TEST_F(Symbols, AReusedPortraitDropsItsRender) {
    auto& portrait = Put<ItemPortraitSymbol>("<Portrait/>");
    const auto render = RenderTexturePool::Get(64, 64);
    portrait.SetTexture(render);
    portrait.DrawUIImagePath("Icons.player");
    EXPECT_TRUE(Find("sprite") && !Find("render"));
    EXPECT_FALSE(RenderTexturePool::IsInUse(render));
    // The same object comes back for the same size, so the texture was really released for reuse
    // and not merely hidden.
    EXPECT_EQ(RenderTexturePool::Get(64, 64), render);
}

TEST_F(PanelFixture, PicturesComeBackFromThePoolUntilItIsFull) {
    content.Enable(FeatureFlags::CacheUISprites);
    content.Settings().uiMaxImagesInCache = 2;
    Start();
    // Returns the texture after releasing it, so that the caller can compare which object a later
    // load gives. Equal objects mean that the pool supplied it.
    const auto loadAndRelease = [](const char* path) {
        JPGAlphaTexture pair = SpritesLibrary::LoadJPGTextureWithAlpha(path);
        const auto picture = pair.MainTexture;
        pair.Destroy();
        return picture;
    };
    const auto first = loadAndRelease("jpgs/Store/FillSolid1");
    ASSERT_TRUE(first);
    EXPECT_EQ(loadAndRelease("jpgs/Store/FillSolid1"), first);
    // With a limit of 2, loading another picture is enough to push the first one out, so the next
    // load of it gives a new object.
    loadAndRelease("Store/FillSolid2");
    EXPECT_NE(loadAndRelease("jpgs/Store/FillSolid1"), first);
}

TEST_F(PanelFixture, TroopIconsAndPortraitsTurnGreyWhenLocked) {
    UseBuiltInContent();
    Start();
    ViewAsset::Define("test/Troops", R"(<View base="UI/kit/Dialog"><Row gap="8">
        <TroopIcon name="open"/><TroopIcon name="shut"/><Portrait name="house"/><Portrait name="greyHouse"/></Row></View>)");
    RootUI::QueuePanelOnRoot("test/Troops");
    const auto* troop = config().getTroopTemplate(content.document.troops.front().entityTo->id);
    int clicks = 0;
    const auto icons = RootUI::GetCurrentPanel()->node().GetAllInChildren<TroopDisplaySymbol>();
    for (TroopDisplaySymbol* icon : icons) {
        icon->SetTroop(troop, 12);
        icon->OnClicked.AddUnowned([&](TroopDisplaySymbol&) { ++clicks; });
    }
    // Both icons have a listener, and both are clicked below. A locked icon does not pass its
    // click on, so the count ends at 1.
    icons[1]->Lock();
    for (const char* name : {"house", "greyHouse"}) {
        Find(name)->Get<ItemPortraitSymbol>()->SetTemplate(config().getBuildingTemplate("BLD_castle_1"));
    }
    // Turns one of two otherwise equal portraits grey, so the screenshot shows them side by side.
    Find("greyHouse")->Get<ItemPortraitSymbol>()->ApplyBlackAndWhite(ItemPortraitSymbol::PortraitType::Texture);
    Screenshot("ui_portraits");

    EXPECT_EQ(TextOf("open/count"), "x12");
    EXPECT_TRUE(Find("house/render"));
    Click(icons[0]->node());
    Click(icons[1]->node());
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace bramble
