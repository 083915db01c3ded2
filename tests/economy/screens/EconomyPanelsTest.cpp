/*
 * Plays through the shop, the refusal dialogs and the reward popups as a player would, clicking
 * nodes by name and reading the texts on screen. Stores and content are set before Start(), while
 * onLaunch holds what has to happen at launch, such as the screen size or the advert presenter.
 * Panels and their rows take frames to appear, so the steps are separated by Run, Frames or one of
 * the waits. Outcomes are then checked on the screen, in the profile and in the requests or audits
 * that reached the gateway.
 */
#include "app/Navigation.h"
#include "economy/ResourceTypesUtil.h"
#include "economy/requirements/CostReasons.h"
#include "economy/requirements/RequirementChecker.h"
#include "economy/rewards/VideoGachaManager.h"
#include "economy/screens/BuyResourcePanel.h"
#include "economy/screens/EntityUnlockedPopup.h"
#include "economy/screens/RequirementNotMetDialog.h"
#include "economy/screens/rewards/GachaPanels.h"
#include "economy/screens/shop/ShopItem.h"
#include "economy/screens/shop/ShopPanel.h"
#include "economy/screens/shop/ShopPanelItems.h"
#include "platform/scene/Stage.h"
#include "platform/scene/ViewAsset.h"
#include "platform/widgets/Widget.h"
#include "tests/support/InstantAdverts.h"
#include "tests/support/screens/VillageJourney.h"
#include "ui/Ui.h"

namespace bramble {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

class ShopScreen : public VillageJourney {
protected:
    // The UI keeps the panel, so the reference is good while the shop is on screen. Waiting for
    // the panel does not promise a filled row, which is why most callers run on before they read
    // the items.
    ShopPanel& Open(ShopLocationPtr link = {}) {
        ShopPanel& shop = *ShopPanel::CreateAndAddToUI(std::move(link));
        WaitForPanel();
        return shop;
    }

    // Gives the node names in row order, which are also the first part of the paths passed to
    // Click. A row that has not been built yet gives an empty list.
    static std::vector<std::string> ItemsOf(const ShopPanel& shop) {
        std::vector<std::string> names;
        for (const auto& item : shop.Items()->shopItems) names.push_back(item->node().name);
        return names;
    }
};

TEST_F(ShopScreen, EveryCategoryOpensAndTheBackKeyLeadsOutOneStepAtATime) {
    SetResource(Solid, 100);
    Start();
    ShopPanel& shop = Open();
    int closings = 0;
    // The callback captures a local by reference, so the shop has to close before this test ends.
    shop.onClosed.AddUnowned([&] { ++closings; });
    Screenshot("shop");

    for (const std::string category :
         {"catResource", "catArmy", "catDefence", "catDeco", "catPrem", "catShield", "catViral", "catBlack"}) {
        Click(category + "/button");
        // The cards of a category arrive some frames after it opens, so the row cannot be read
        // straight after the click.
        Frames(5);
        EXPECT_EQ(shop.activeCategory, category);
        EXPECT_THAT(ItemsOf(shop), Not(IsEmpty())) << category;
        Screenshot("shop_" + category);
        EXPECT_EQ(TextOf("back"), "") << "the round back button has no words, and its badge stays empty";
        // Escape inside a category goes back to the categories and clears activeCategory; the shop
        // itself stays open. Another press, after the loop, closes it.
        Hit(Key::Escape);
        EXPECT_FALSE(shop.activeCategory);
    }
    Hit(Key::Escape);
    Frames(2);
    EXPECT_FALSE(Current<ShopPanel>());
    EXPECT_EQ(closings, 1);
}

TEST_F(ShopScreen, ALinkScrollsToItsBuildingOnceTheRowIsBuilt) {
    Start();
    const ShopPanel& shop = Open(ShopLocation::CreateForBuilding("DEF_chime_1"));
    // Time for the row to be built and scrolled; the click below needs the card to be in place.
    Run(1);
    EXPECT_EQ(shop.activeCategory, "catDefence");
    Screenshot("shop_link");
    Click("chime/buy");
    // Reaching the card does not mean it can be bought: the press is answered with the unmet
    // requirement.
    EXPECT_TRUE(Current<RequirementNotMetDialog>());
}

TEST_F(ShopScreen, FillsLeaveOutTinyAmountsAndAreRebuiltAfterAPurchase) {
    SetResource(Liquid, 1'000'000);
    Start();
    // Leaves room for exactly 301, and has to follow Start() because the storage limit is read
    // from the profile. Liquid is full, so no fills for it appear in the row.
    profile().AddResource(Solid, profile().GetAmountOfResourceRequiredToFillStorage(Solid) - 301);
    const int acorns = profile().GetResource(Solid);
    const int berries = profile().GetResource(Premium);
    const ShopPanel& shop = Open(ShopLocation::CreateForResource(Solid));
    EXPECT_THAT(ItemsOf(shop), ElementsAre("FillSolid1", "FillSolid2"));

    // The price is read before the purchase because the card disappears with it; the premium spent
    // must match what the card showed.
    const int price = std::stoi(TextOf("FillSolid1/buy/amount"));
    Click("FillSolid1/buy");
    ASSERT_TRUE(Current<BuyResourcePanel>());
    EXPECT_EQ(TextOf("store/barName"), ResourceTypesUtil::GetLocalizedResourceName(Solid));
    EXPECT_EQ(TextOf("store/number"),
              UIUtils::FormatCurrency(acorns) + " / " + UIUtils::FormatCurrency(profile().GetResourceCap(Solid)));
    Screenshot("buy_resource");
    Click("buy");
    // 150 is half of the free 301, rounded down.
    EXPECT_EQ(profile().GetResource(Solid), acorns + 150);
    EXPECT_EQ(profile().GetResource(Premium), berries - price);

    Run(1);
    // 151 are still free. Half of that would be 75, too little to be offered, so just the full
    // fill remains.
    EXPECT_THAT(ItemsOf(shop), ElementsAre("FillSolid2"));
}

// With nothing to fill, the supplies say why; with room for one resource, its first fill stands over that word.
TEST_F(ShopScreen, FullStoresLeaveTheSuppliesSayingSoAndTheFirstFillCoversIt) {
    SetResource(Solid, 1'000'000);
    SetResource(Liquid, 1'000'000);
    for (const int width : {1280, 960}) {
        SCOPED_TRACE(width);
        // The size is set at launch, so the screens are laid out for it from the beginning. The
        // width is captured by value because the function runs later, inside Restart().
        onLaunch = [width] { Stage::Get().SetScreenSize(width, 720); };
        Restart();
        const ShopPanel& shop = Open(ShopLocation::CreateForCategory("catPrem"));
        Run(1);
        EXPECT_THAT(ItemsOf(shop), IsEmpty());
        EXPECT_TRUE(Shows("Your stores are full"));
        Screenshot(fmt::format("shop_stores_full_{}x720", width));
        // The shop of this round has to go before the next restart, and before the shop opened
        // after the loop.
        RootUI::ClearAllPanels();
        Frames(2);
    }

    // Halving Solid makes room in one store while Liquid stays full, so the first card in the row
    // is a fill for Solid.
    profile().AddResource(Solid, -profile().GetResource(Solid) / 2);
    const ShopPanel& shop = Open(ShopLocation::CreateForCategory("catPrem"));
    Run(1);
    ASSERT_THAT(ItemsOf(shop), Not(IsEmpty()));
    const Bounds note = Widget::WorldBoundsOf(*Find("nothingToFill"));
    const Bounds first = Widget::WorldBoundsOf(*Find(ItemsOf(shop).front()));
    // The four comparisons require the note's box to lie wholly within the card's box, so that no
    // edge of the words sticks out beside it.
    EXPECT_LE(first.min.x, note.min.x);
    EXPECT_GE(first.max.x, note.max.x);
    EXPECT_LE(first.min.y, note.min.y);
    EXPECT_GE(first.max.y, note.max.y);
    Screenshot("shop_supplies_with_room");
}

// A row whose cards come a frame or two after it opens is empty meanwhile, and must not say that the stores are full.
TEST_F(ShopScreen, ARowStillBeingFilledSaysNothingOfFullStores) {
    Start();
    ShopPanel& shop = Open();
    WaitForPanel();
    Hands::Click(*Find("catArmy/button"));
    // The state is checked before each frame is run, so a flash of a single frame is caught. Words
    // together with an empty row are the failure; either of them alone is allowed.
    for (int frame = 0; frame < 30; ++frame) {
        const auto texts = Texts();
        const bool words = std::ranges::find(texts, Lang::GetString("Shop_storesFull")) != texts.end();
        EXPECT_FALSE(words && ItemsOf(shop).empty()) << "at frame " << frame;
        Frames(1);
    }
    // The row must really have been filled in the end; otherwise the loop could pass on a category
    // that never got its cards.
    ASSERT_THAT(ItemsOf(shop), Not(IsEmpty()));
}

// The gifts have their own word for an empty row, and the word of the supplies does not show through it.
TEST_F(ShopScreen, NoGiftToShareSaysSoOverTheEmptyRow) {
    content.virals.clear();
    Start();
    const ShopPanel& shop = Open(ShopLocation::CreateForCategory("catViral"));
    Run(1);
    EXPECT_THAT(ItemsOf(shop), IsEmpty());
    EXPECT_TRUE(Shows(Lang::GetString("Shop_noVirals")));
    Screenshot("shop_no_virals");
}

TEST_F(ShopScreen, AFillFractionThatIsNoNumberIsLeftOutAndTheOthersKeepTheirPlaces) {
    // The bad tier is logged as an error, which this test expects and therefore has to allow
    // before the shop reads the tiers.
    AllowError(ErrorCode::CMS_ERROR);
    content.globalSettings->buyResourceTiers = "0.5, half, 1";
    SetResource(Liquid, 1'000'000);
    Start();
    profile().AddResource(Solid, profile().GetAmountOfResourceRequiredToFillStorage(Solid) - 301);
    const ShopPanel& shop = Open(ShopLocation::CreateForResource(Solid));
    // The number in a name is the tier's place in the list, not a count of the cards. "half" at
    // place 1 is skipped and the last fill keeps the 2.
    EXPECT_THAT(ItemsOf(shop), ElementsAre("FillSolid0", "FillSolid2"));
    EXPECT_TRUE(log->Has("A shop tier is not a number: 'half' in buyResourceTiers '0.5, half, 1'"));
}

TEST_F(ShopScreen, AShieldIsSentAtOnceAndThenCountsDown) {
    Start();
    Open(ShopLocation::CreateForCategory("catShield"));
    Click("shield_1/buy");
    Click("ok");
    Run(0.5f);
    EXPECT_FALSE(Current<ShopPanel>());
    // The audit has arrived within half a second, without anything else in the test prompting it
    // to be sent.
    EXPECT_THAT(Received(AuditChangeType::BuyShieldType), testing::SizeIs(1));

    Open(ShopLocation::CreateForCategory("catShield"));
    // The banner shows the time left, so a shield of three hours reads 2h 59m as soon as it has
    // begun to run.
    EXPECT_THAT(TextOf("shield_1/bannerBottom"), testing::StartsWith("2h 59m"));
    // A second purchase while the shield is running is turned down with a dialog.
    Click("shield_1/buy");
    Screenshot("refusal_one_button");
    EXPECT_TRUE(Current<RequirementNotMetDialog>());
}

TEST_F(ShopScreen, ATokenThatHasBeenBoughtIsNoLongerListed) {
    Start();
    // The link opens the token's own category, and the half second lets its card appear before the
    // click.
    Open(ShopLocation::CreateForToken("tk_firework"));
    Run(0.5f);
    Click("tk_firework/buy");
    Click("ok");
    Run(0.5f);
    EXPECT_TRUE(profile().HasRewardToken("tk_firework"));
    EXPECT_THAT(ItemsOf(Open(ShopLocation::CreateForCategory("catDeco"))), Not(Contains("tk_firework")));
}

TEST_F(ShopScreen, PressingAnOfferTwicePaysOnce) {
    Start();
    const int berries = profile().GetResource(Premium);
    Open(ShopLocation::CreateForViral("viral_share"));
    Click("viral_share/buy");
    // The second press comes before the thanks have appeared, so the offer must already count as
    // taken: 20 berries are paid, not 40.
    Click("viral_share/buy");
    WaitForText("Thank you");
    Click("ok");
    // Time for a second thank-you to turn up, which would betray a second claim.
    Run(2);
    EXPECT_FALSE(Current<BasicDialog>());
    EXPECT_EQ(profile().GetResource(Premium), berries + 20);
}

using Refusal = VillageJourney;

TEST_F(Refusal, ALackOfPremiumOffersNothingButCanBeClosed) {
    Start();
    int cancels = 0;
    // The price is more than the player holds, so the success callback fails the test if it ever
    // runs. With no ok or cancel button, the close button has to stand in for cancelling.
    RequirementFlow::TryOperation(
        RequirementChecker::PriceCheck(profile(), {9999, Premium}), {}, {}, [] { FAIL(); }, [&] { ++cancels; });
    Screenshot("refusal_premium");
    EXPECT_EQ(game().navigation->Context, StateContext::reqnotmet);
    EXPECT_FALSE(Find("ok"));
    EXPECT_FALSE(Find("cancel"));
    Click("close");
    EXPECT_EQ(cancels, 1);
}

TEST_F(Refusal, ALackOfDewForTroopsOffersItInBatches) {
    SetResource(Liquid, 0);
    Start();
    const TroopTemplate& troop = *config().getTroopTemplate("TRP_swordsman_1");
    // The reason carries the troop as well as its cost, which lets the dialog offer Liquid for
    // several troops at a time.
    RequirementFlow::Show(std::make_shared<CantAffordCostForTroopReason>(troop.purchaseCost(), profile(), troop,
                                                                         PurchaseAnalyticContext::TrainTroop, ""),
                          true, {});
    Screenshot("refusal_troop");
    Click("offer1/ok");
    Click("buy");
    // The store began at 0 and now holds the price of ten troops, so "offer1" is a batch of ten
    // and nothing has been spent on training yet.
    EXPECT_EQ(profile().GetResource(Liquid), 10 * troop.purchaseCost().amount);
}

// A refusal whose text depends on the time left, which the test sets by hand through the field
// left. ShouldUpdateDialog keeps the dialog reading the replacements again, and reaching 0 asks it
// to hide.
struct Countdown : RequirementFailedReason {
    Countdown() : RequirementFailedReason({.prefix = "TW_NotEnoughEnergy", .viewAsset = "UI/ReqNotMetExt"}) {}
    Replacements GetReplacements() const override {
        return {{"timeRemaining", std::to_string(left) + "m 0s"},
                {"energyName", "Vigour"},
                {"energyQuantity", "1"},
                {"energyRechargeTime", "1h"},
                {"energyMaximum", "5"}};
    }
    std::string GetImagePath(int) const override { return "s3/OutOfEnergy"; }
    bool ShouldUpdateDialog() const override { return true; }
    bool ShouldHideDialog() const override { return left == 0; }
    int left = 2;
};

TEST_F(Refusal, OneThatPassesWithTimeCountsDownAndClosesAsCancelled) {
    Start();
    // The test shares ownership of the reason with the dialog, so it can change the remaining
    // minutes while the dialog is open.
    const auto reason = std::make_shared<Countdown>();
    int cancels = 0;
    RequirementFlow::Show(reason, true, {.cancelCallback = [&] { ++cancels; }});
    Screenshot("refusal_countdown");
    reason->left = 1;
    EXPECT_EQ(TextOf("header"), "More in 1m 0s");
    reason->left = 0;
    // The dialog notices the 0 during a frame and closes without a click. That counts as
    // cancelling, so the waiting caller still hears back once.
    Frames(3);
    EXPECT_FALSE(RootUI::HasPanels());
    EXPECT_EQ(cancels, 1);
}

using RewardPanels = VillageJourney;

TEST_F(RewardPanels, AWatchedAdvertBringsItsPrize) {
    // The presenter is swapped at launch, so the video manager finds an advert that finishes
    // without any real playback.
    onLaunch = [] { InstallPresenter<VideoAdverts, InstantAdverts>(); };
    SetFlag(FeatureFlags::EnableAdNetwork, true);
    Start();
    game().videoGacha()->DisplayDialog();
    Screenshot("advert");
    Click("continue");
    WaitFor([] { return Current<GachaPrizePanel>(); });
    Screenshot("advert_won");
    // One advert watched must lead to exactly one claim, even though both the dialog and the prize
    // panel are involved.
    EXPECT_THAT(gateway().Requests(ReqRepType::ClaimVideoAdReward), testing::SizeIs(1));
}

TEST_F(RewardPanels, APrizeWhoseSymbolHasNoNameLabelIsStillNamed) {
    onLaunch = [] { InstallPresenter<VideoAdverts, InstantAdverts>(); };
    SetFlag(FeatureFlags::EnableAdNetwork, true);
    Start();
    AllowError(ErrorCode::VIEW_ASSET_SETUP_ERROR);
    // Redefines the symbol without its label, before the prize panel is built from it. The missing
    // label is logged as an error, hence the allowance above.
    ViewAsset::Define("UI/Symbols/AllianceTournamentRewardSymbol", "<View><ContestRewardDisplaySymbol/></View>");
    game().videoGacha()->DisplayDialog();
    Click("continue");
    WaitFor([] { return Current<GachaPrizePanel>(); });
    const std::string lead = "You have won: ";
    const auto texts = Texts();
    const auto won = std::ranges::find_if(texts, [&](const std::string& text) { return text.starts_with(lead); });
    ASSERT_NE(won, texts.end());
    // A text longer than the lead means that a name follows it, so the sentence does not break off
    // even though the symbol could not supply a label.
    EXPECT_GT(won->size(), lead.size());
    EXPECT_TRUE(log->Has("The prize symbol has no bottom label"));
}

TEST_F(RewardPanels, AnUnlockRunsItsActionOnceAndAnUnknownTokenShowsNothing) {
    Start();
    // An unknown token is reported by the return value, and no popup is left behind to get in the
    // way of the next ones.
    EXPECT_FALSE(EntityUnlockedPopup::Show(std::string("tk_nothing"), {}, true));
    int closings = 0;
    const auto count = [&] { ++closings; };

    EntityUnlockedPopup::Show(config().getTroopTemplate("TRP_archer_1"), count, true);
    Screenshot("unlocked_troop");
    Click("ok");
    EntityUnlockedPopup::Show(config().getBuildingTemplate("DEF_mortar_1"), count, true);
    Screenshot("unlocked_building");
    Click("ok");
    EntityUnlockedPopup::ShowDiamonds(25, count, true);
    Screenshot("unlocked_berries");
    // The explanation opens on top of the popup, so two presses of ok are needed: the first closes
    // the explanation, the second the popup. The action runs for the popup alone, which makes
    // three in all.
    Click("info");
    EXPECT_TRUE(Shows("Berries hurry"));
    Click("ok");
    Click("ok");
    EXPECT_EQ(closings, 3);
}

}  // namespace
}  // namespace bramble
