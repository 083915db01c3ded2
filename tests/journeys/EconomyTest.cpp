/*
 * Plays the village's economy through its screens: buying, building, converting, collecting,
 * wishing and watching adverts. Most tests first shape the content, the saved state or the
 * resources, then start the game, act by taps and clicks, and check both sides of the bargain:
 * what the profile holds and which audits or requests were sent, at times in their order. Changes
 * to the content come before the start. The shared helpers carry an action forward without
 * checking it; whether it was refused or granted is for the test to say.
 */
#include "economy/costs/ConversionBuildingComponent.h"
#include "economy/rewards/GachaComponent.h"
#include "economy/screens/CollectionsPanel.h"
#include "economy/screens/RequirementNotMetDialog.h"
#include "economy/screens/rewards/GachaPanels.h"
#include "economy/screens/rewards/HistoryHUD.h"
#include "economy/screens/rewards/StarterPackPanel.h"
#include "economy/screens/shop/ShopItem.h"
#include "economy/screens/shop/ShopPanel.h"
#include "economy/screens/shop/ShopPanelItems.h"
#include "economy/shop/UserCollectables.h"
#include "foundation/ServerTime.h"
#include "tests/support/InstantAdverts.h"
#include "tests/support/screens/VillageJourney.h"
#include "views/camera/IsoCamera.h"
#include "views/world/WorldView.h"
#include "village/screens/CarpenterPanel.h"
#include "village/screens/editing/WorldEditor.h"

namespace bramble {
namespace {

using testing::ElementsAre;
using testing::SizeIs;

class EconomyJourney : public VillageJourney {
protected:
    // Opens the shop where the building is sold and presses its buy button, which is named after
    // the template's type: DEF_cannon_1 gives cannon/buy. It stops there, so that a caller can
    // meet a refusal.
    void PressBuy(const std::string& id) {
        ShopPanel::CreateAndAddToUI(ShopLocation::CreateForBuilding(id));
        Run(1);
        Click(config().getBuildingTemplate(id)->type + "/buy");
    }

    // Goes on to confirm the site, so it suits only a purchase that will not be refused.
    void Build(const std::string& id) {
        PressBuy(id);
        Run(2);
        Click("confirm");
    }

    void WatchAnAdvert() {
        Click("menu");
        Run(1);
        Click("advert");
        Click("continue");
        Run(1);
    }

    // Without a lifetime the expiry is left unset. autoConsume is off, so the reward waits to be
    // collected by hand.
    void PushReward(Cost gift, TimeSpan lasts = {}) {
        NotificationTO reward;
        reward.notificationType = NotificationType::ResourceReward;
        reward.resourceRewardNotification.Ensure().resource = gift.ToResourceTransferObject();
        reward.resourceRewardNotification->autoConsume = false;
        if (lasts > TimeSpan::Zero()) reward.expiry = (ServerTime::Now() + lasts).ToUnixMs();
        // Counted before the push, so that the wait ends on growth even when other rewards are
        // already waiting.
        const std::size_t waiting = profile().unclaimedRewards.size();
        gateway().Push(reward);
        WaitFor([&] { return profile().unclaimedRewards.size() > waiting; });
    }
};

TEST_F(EconomyJourney, ALackOfDewIsBoughtExactlyAndTheBuildingIsPlaced) {
    SetResource(Liquid, 7);
    Start();
    Building("liquidmine").ImmediateDestroy();
    const int price = config().getBuildingTemplate("RES_solidmine_1")->purchaseCost().amount;

    PressBuy("RES_solidmine_1");
    Screenshot("refusal_cost");
    Click("ok");
    Run(2);
    EXPECT_FALSE(Current<ShopPanel>());
    Click("confirm");

    EXPECT_EQ(Held(Liquid), 0);
    EXPECT_THAT(OrderOf({Audit::BuyResourceType, Audit::BuyBuildingType}),
                ElementsAre(Audit::BuyResourceType, Audit::BuyBuildingType));
    // Only the shortfall is bought: at a price of 100, say, the 7 held would leave 93 to buy, and
    // paying then leaves nothing.
    EXPECT_EQ(Received(Audit::BuyResourceType).at(0).buyResource->amountToBuy, price - 7);
}

TEST_F(EconomyJourney, FinishingOneSiteLetsTheBlockedPurchaseGoOn) {
    // An hour for each building keeps the first two sites unfinished, so both carpenters are busy
    // when the cannon is asked for.
    for (auto& building : content.buildings) building.buildSec = 3600;
    Start();
    Build("RES_solidmine_1");
    Build("RES_liquidmine_1");

    PressBuy("DEF_cannon_1");
    ASSERT_TRUE(Current<CarpenterPanel>());
    Screenshot("carpenters_busy");
    const int berries = Held(Premium);
    const int price = std::stoi(TextOf("builder1/amount"));
    Click("builder1/action");
    Click("ok");
    Run(1);

    EXPECT_EQ(Held(Premium), berries - price);
    EXPECT_FALSE(RootUI::HasPanels());
    // Buy was pressed only once for the cannon: finishing the site took the refused purchase up
    // again, as far as choosing its place.
    ASSERT_TRUE(WorldEditor::Current()->IsPlacingNewBuilding());
    EXPECT_EQ(Ref(WorldEditor::Current()->CurrentSelection())->Building().Template()->type, "cannon");
}

TEST_F(EconomyJourney, ABuildingAtItsLimitComesLateAndLeadsToTheCastle) {
    Start();
    const ShopPanel& shop = *ShopPanel::CreateAndAddToUI(ShopLocation::CreateForCategory("catArmy"));
    Run(1);
    const auto isOnSale = [](const Ref<ShopItem>& item) { return item->node().FindChild("onSale")->IsActiveSelf(); };
    const auto& items = shop.Items()->shopItems;
    EXPECT_TRUE(std::is_partitioned(items.begin(), items.end(), isOnSale));
    EXPECT_TRUE(Find("blacksmith/offSale"));
    Click("close");

    // Puts the camera at a known place, so that the closing check speaks of where the refusal's
    // button took it.
    WorldView::current()->isoCamera->PanToPosition(8, 8, false);
    PressBuy("BLD_blacksmith_1");
    Screenshot("refusal_castle");
    Click("ok");
    Run(2);
    EXPECT_FALSE(RootUI::HasPanels());
    EXPECT_LT(Vector2::Distance(WorldView::current()->isoCamera->GetCurrentPan(),
                                Building("castle").GetFullTilePositionForCentre()),
              1);
}

TEST_F(EconomyJourney, AConversionIsSkippedOrWaitedFor) {
    PlayAs("oswin");
    AddBuilding("BLD_onyxConverter_1");
    SetResource(Liquid, 5000);
    SetResource(Solid, 5000);
    SetResource(Premium, 100);
    Start();
    auto& converter = *Building("onyxConverter").FindComponentType<ConversionBuildingComponent>();
    // The gas must stay level after the early tap, grow by one batch after the wait and by a
    // second after the skip.
    const int truffles = Held(Gas), batch = converter.GetClaimAmount()->amount;

    converter.StartConversion();
    TapEntity(Building("onyxConverter"));
    EXPECT_EQ(Held(Gas), truffles);
    Advance(converter.GetTimeToConvert() + 1s);
    TapEntity(Building("onyxConverter"));
    EXPECT_EQ(Held(Gas), truffles + batch);

    Run(1);
    ClickKey("StartConverting");
    Run(1);
    ClickKey("ConversionSkipNow");
    Click("ok");
    EXPECT_EQ(Held(Gas), truffles + 2 * batch);

    const Audit start = Audit::StartConversionType, skip = Audit::SkipConversionType,
                claim = Audit::ClaimConversionType;
    // The tap that came too early appears nowhere here, and a skipped conversion is still claimed
    // after its skip.
    EXPECT_THAT(OrderOf({start, skip, claim}), ElementsAre(start, claim, start, skip, claim));
}

TEST_F(EconomyJourney, ARewardAboveTheCapWarnsAndIsCollectedOnce) {
    Start();
    // Pushed first but without an expiry, this one is listed second, as Reward0002; the five
    // berries that spoil in an hour go before it.
    PushReward({50'000, Solid});
    PushReward({5, Premium}, 1h);
    HistoryHUD::AddToRootUI(HistoryHUD::kRewardsTab);
    Screenshot("rewards_tab");
    EXPECT_EQ(TextOf("TabRewards/badgeText"), "2");
    EXPECT_EQ(TextOf("Reward0001/name"), "5 Berries") << "what spoils comes first";

    Click("Reward0002/collect");
    EXPECT_TRUE(Shows("room for only"));
    Click("cancel");
    // Cancelling must send nothing and leave the reward in place, for the same button is pressed
    // again below.
    EXPECT_THAT(Received(Audit::ProcessQueuedNotificationType), SizeIs(0));
    Click("Reward0002/collect");
    Click("ok");
    EXPECT_THAT(Received(Audit::ProcessQueuedNotificationType), SizeIs(1));
    EXPECT_EQ(Held(Solid), profile().GetResourceCap(Solid));

    Advance(2h);
    EXPECT_FALSE(Current<HistoryHUD>());
}

TEST_F(EconomyJourney, CollectingTheLastRewardEmptiesTheTabAndItsBadge) {
    Start();
    // Given no expiry, so that collecting it is the only thing here that can empty the tab.
    PushReward({20, Premium});
    Click("battlelog");
    Click("TabRewards");
    Run(0.5f);
    EXPECT_EQ(TextOf("TabRewards/badgeText"), "1");
    EXPECT_FALSE(Shows("No rewards are waiting."));

    Click("Reward0001/collect");
    Run(0.5f);
    EXPECT_FALSE(Find("Reward0001"));
    EXPECT_EQ(TextOf("TabRewards/badgeText"), "") << "nothing is left to count";
    EXPECT_FALSE(Find("TabRewards/badge/capsule")) << "shown only with a number";
    EXPECT_TRUE(Shows("No rewards are waiting. Contests and tournaments are the way to win some."));
    Screenshot("rewards_tab_collected");
}

TEST_F(EconomyJourney, AFullCollectionIsTradedForItsPrize) {
    // All six shells make a full group, while the single feather shows that a claim takes from its
    // own group and leaves the other alone.
    for (int i = 1; i <= 6; ++i) state.profile->collectableItemIDs.push_back("shell_" + std::to_string(i));
    state.profile->collectableItemIDs.emplace_back("feather_2");
    Start();
    CollectionsPanel::AddToRootUI();
    Screenshot("collections");
    EXPECT_FALSE(Find("claim"));

    Click("tab2");
    EXPECT_FALSE(Find("search"));
    Click("claim");
    EXPECT_EQ(Received(Audit::ClaimCollectionRewardType).at(0).claimCollectionReward->collectionId, "shells");
    EXPECT_EQ(Ref(WorldEditor::Current()->CurrentSelection())->GetTileEntity(), &Building("prizecannon"));
    EXPECT_EQ(profile().GetQuantityOfCollectablesOwnedFromGroup(*config().GetCollectableGroupById("shells")), 0);
    EXPECT_EQ(profile().GetQuantityOfCollectablesOwnedFromGroup(*config().GetCollectableGroupById("feathers")), 1);
}

TEST_F(EconomyJourney, AClaimAfterTheHonourFellBelowEveryPrizeKeepsTheCollection) {
    for (auto& group : content.collectableGroups) {
        // With the bar raised by 100, a prize that asked for 0 asks for 100: an honour of 150
        // reaches it and 0 does not.
        for (auto& reward : group.rewards) reward.minHonorRequired += 100;
    }
    for (int i = 1; i <= 6; ++i) state.profile->collectableItemIDs.push_back("shell_" + std::to_string(i));
    Start();
    profile().honour = 150;
    CollectionsPanel::AddToRootUI();
    Click("tab2");
    ASSERT_TRUE(Find("claim"));

    // The honour drops while the panel still shows the button, so the claim has to be judged
    // afresh at the tap.
    profile().honour = 0;
    Click("claim");
    EXPECT_TRUE(Received(Audit::ClaimCollectionRewardType).empty());
    EXPECT_EQ(profile().GetQuantityOfCollectablesOwnedFromGroup(*config().GetCollectableGroupById("shells")), 6);
    EXPECT_FALSE(Find("claim"));
}

TEST_F(EconomyJourney, AWishIsGrantedOnceForEachRecharge) {
    // All the weight lies on the premium prizes, so the draw is certain and the 15 berries below
    // can be counted on.
    for (auto& prize : content.gachaRewards) prize.probabilityPoints = prize.rewardObject == "premium" ? 1 : 0;
    AddBuilding("BLD_gacha_1");
    Start();
    const int berries = Held(Premium);

    TapEntity(Building("gacha"));
    Click("ok");
    WaitFor([] { return Current<GachaPrizePanel>(); });
    Screenshot("gacha_won");
    Click("prizes");
    Screenshot("gacha_prizes");
    Click("continue");
    Click("continue");
    WaitFor([&] { return Held(Premium) == berries + 15; });

    // A second tap before the recharge opens nothing and sends no further claim.
    TapEntity(Building("gacha"));
    EXPECT_FALSE(RootUI::HasPanels());
    EXPECT_THAT(gateway().Requests(ReqRepType::ClaimGacha), SizeIs(1));
}

// The packs are sold for money, which nothing here takes: the game's own content offers none, even after a long day.
TEST_F(EconomyJourney, NoPackIsOfferedThatNoTapCouldBuy) {
    gateway().Edit([this](const sandbox::Realm& realm) {
        content.globalSettings->canBuyStarterPack = realm.content.globalSettings->canBuyStarterPack;
    });
    // With the conditions emptied, none of them can be the reason that a pack stays hidden.
    for (auto& pack : content.inAppPurchases) pack.macroConditions = "";
    Start();
    Restart(13h);
    Run(2);
    EXPECT_FALSE(Current<StarterPackPanel>());
    EXPECT_FALSE(Find("specialOffer/offer"));
    EXPECT_THAT(Received(Audit::UnlockStarterPackType), testing::IsEmpty());
}

TEST_F(EconomyJourney, AdvertsSwitchedOffAndOnAgainAreStillClaimedOnceEach) {
    // Installed through the launch hook and not once after Start, because the restart below makes
    // the services again and would drop a single installation.
    onLaunch = [] { InstallPresenter<VideoAdverts, InstantAdverts>(); };
    SetFlag(FeatureFlags::EnableAdNetwork, true);
    Start();
    Click("menu");
    Run(1);
    Click("settings");
    Click("videos");
    EXPECT_FALSE(profile().Settings().adNetworkVideoAds);
    Click("videos");
    EXPECT_TRUE(profile().Settings().adNetworkVideoAds);
    Click("close");
    WaitFor([] { return !RootUI::HasPanels(); });

    WatchAnAdvert();
    EXPECT_THAT(gateway().Requests(ReqRepType::ClaimVideoAdReward), SizeIs(1));
    // The next start makes the services anew, with none left over from this one.
    Restart(1min);
    WatchAnAdvert();
    // The count carries over the restart, so two stands for one claim per advert.
    EXPECT_THAT(gateway().Requests(ReqRepType::ClaimVideoAdReward), SizeIs(2));
}

}  // namespace
}  // namespace bramble
