/*
 * Checks the rules of timed chests, rewarded adverts, viral offers and bundle packs against a
 * scripted server and a clock that the tests move by hand. Content is filled in before Start(),
 * and the tests then act on a component, manager or pack directly. A chest claim has two halves:
 * the request goes out first, and the prize follows when server.AnswerAll() delivers the reply or,
 * offline, after some frames. Results are read from the profile, the recorded requests and the
 * prize panels.
 */
#include "app/InitializeGameServiceStartupStep.h"
#include "economy/rewards/BundlePack.h"
#include "economy/rewards/GachaClaimDetails.h"
#include "economy/rewards/GachaComponent.h"
#include "economy/rewards/VideoGachaManager.h"
#include "economy/rewards/ViralsGameService.h"
#include "platform/system/Device.h"
#include "platform/system/VideoAdverts.h"
#include "tests/support/EconomyFixture.h"
#include "tests/support/InstantAdverts.h"

namespace bramble {
namespace {

constexpr std::int64_t kMinute = 60'000;
constexpr std::int64_t kHour = 60 * kMinute;

class RewardChest : public EconomyFixture {
protected:
    RewardChest() {
        const std::int64_t now = ServerTime::NowMs();
        // The recharge is in seconds but the window is in milliseconds. 3600 s is 60 minutes
        // inside a window of 90, so a second claim fits, while a third, due at 120 minutes, does
        // not.
        content.document.gachas = {
            {.id = "chest", .rechargeTimeSeconds = 3600, .startTimeMs = now, .endTimeMs = now + 90 * kMinute}};
        content.document.gachaRewards = {
            {.id = "gems", .gachaId = "chest", .rewardObject = "premium", .rewardQuantity = 5, .probabilityPoints = 1}};
        auto& building = content.AddBuilding("chest", 1);
        building.gachaId = "chest";
        building.entityTo->tags = "gachaBuilding";
        server.On(ReqRepType::ClaimGacha, [](const BaseReq&, BaseResp& answer) {
            answer.respClaimGacha.Ensure().gachaRewardTemplateId = "gems";
        });
        Start();
        chest = Place("BLD_chest_1", {10, 10}).FindComponentType<GachaComponent>();
        Advance(1s);
    }

    GachaComponent* chest;
};

TEST_F(RewardChest, IsClaimedOnceARechargeForAsLongAsItLasts) {
    ASSERT_TRUE(chest->IsReadyToCollect());
    // Both calls come before the reply, so the second must notice the pending claim and send
    // nothing; one request is expected below.
    chest->Claim();
    chest->Claim();
    EXPECT_FALSE(chest->CanClaim());
    server.AnswerAll();

    EXPECT_EQ(server.RequestsOf(ReqRepType::ClaimGacha).size(), 1u);
    EXPECT_EQ(panels.prizes, std::vector<std::string>{"gems"});
    EXPECT_EQ(EventsNamed("PrizeCollect").at(0).at("item_id").ToString(), "chest_premium");
    EXPECT_EQ(Held(Premium), 0);  // the server grants it
    EXPECT_FALSE(chest->IsReadyToCollect());

    clock.Advance(1h);
    ASSERT_TRUE(chest->IsReadyToCollect());
    // Claiming at about 60 minutes puts the next recharge at about 120, past the end at 90. This
    // must hold as soon as the claim is made, before the server has answered.
    chest->Claim();
    EXPECT_FALSE(chest->HaveTimeToClaimBeforeExpires());
}

// The refusal has to undo the pending state left by Claim(), or the chest would stay unready
// without having given a prize.
TEST_F(RewardChest, IsReadyAgainAfterARefusal) {
    server.Refuse(ReqRepType::ClaimGacha);
    chest->Claim();
    server.AnswerAll();
    EXPECT_TRUE(chest->IsReadyToCollect());
    EXPECT_TRUE(panels.prizes.empty());
}

TEST_F(RewardChest, KeepsItsPrizeWhenTheBuildingHasGoneBeforeTheAnswer) {
    // This component belongs to no building and is destroyed before the reply arrives, so the
    // prize must reach the profile without going through the component.
    auto shortLived = std::make_unique<GachaComponent>("chest");
    shortLived->Claim();
    shortLived.reset();
    server.AnswerAll();
    EXPECT_TRUE(profile().GetGachaClaimDetailsForId("chest")->HasClaimedPrize("gems"));
}

TEST_F(RewardChest, DrawsItsOwnPrizeOffline) {
    // With mocked comms the prize is drawn locally. The chest has a single reward, so the draw is
    // certain, and the panel comes after more than 25 frames but within 35.
    game().mockedComms = true;
    chest->Claim();
    RunFrames(25);
    EXPECT_TRUE(panels.prizes.empty());
    RunFrames(10);
    EXPECT_EQ(panels.prizes, std::vector<std::string>{"gems"});
}

class Adverts : public EconomyFixture {
protected:
    // The flag, the group and the cap of two videos in 24 hours are content and go in before
    // Start(); the player's own advert setting lives in the profile and is switched on afterwards.
    Adverts() {
        content.Enable(FeatureFlags::EnableAdNetwork);
        content.Settings().adNetworkABGroup = 1;
        content.document.videoGacha = VideoGachaTemplate{.amountOfVideos = 2, .overPeriodOfHours = 24};
        Start();
        profile().Settings().adNetworkVideoAds = true;
        InitializeGameServiceStartupStep::InitializeGameSystems();
    }

    static VideoGachaManager& videos() { return *game().videoGacha(); }
    std::size_t Claims() const { return server.RequestsOf(ReqRepType::ClaimVideoAdReward).size(); }

    // Member initialisers run before the constructor body, so these adverts are installed before
    // Start() and before the game systems are set up.
    InstantAdverts& network = InstallPresenter<VideoAdverts, InstantAdverts>();
};

// Views at 0 h and 10 h use up the cap of two. At exactly 24 h the first still counts; one
// millisecond later it leaves the window, and the stored claim times shrink to the one from 10 h.
TEST_F(Adverts, TheCapIsASlidingWindow) {
    videos().PlayVideo();
    clock.Advance(10h);
    videos().PlayVideo();
    clock.Advance(14h);
    EXPECT_FALSE(videos().AreThereAnyVideosToWatch());
    clock.Advance(1ms);
    EXPECT_TRUE(videos().AreThereAnyVideosToWatch());
    EXPECT_EQ(profile().VideoGachaClaimTimes.size(), 1u);
}

TEST_F(Adverts, OnlyAFinishedOneIsClaimedAndOnlyOnce) {
    videos().EnableVideos(false);
    videos().PlayVideo();
    EXPECT_FALSE(videos().AreThereAnyVideosToWatch());

    videos().EnableVideos(true);
    // Enabling a second time must not register the manager twice, or the one finished advert below
    // would be claimed twice.
    videos().EnableVideos(true);
    network.result = VideoAdverts::ShowResult::Skipped;
    videos().PlayVideo();
    EXPECT_EQ(Claims(), 0u);
    network.result = VideoAdverts::ShowResult::Finished;
    videos().PlayVideo();
    EXPECT_EQ(Claims(), 1u);
    EXPECT_FALSE(log->Has(ErrorCode::GAME_SERVICE_GENERAL_ERROR));
}

using SharedLinks = EconomyFixture;

TEST_F(SharedLinks, TheDevicesOwnAddressComesBeforeTheCommonOne) {
    // The data is a comma-separated list of platform and key pairs, and the tests run as android.
    // A pair for the device wins over "all" wherever it stands, and a dangling last item voids the
    // whole list, even with a good pair before it.
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"all,B,android,A", "A"}, {"all,B,all,C", "B"}, {"ios,A", {}}, {"android,A,all", {}}, {"", {}}};
    for (const auto& [data, key] : cases)
        EXPECT_EQ(ViralsGameService::GetPlatformActionData({.actionData = data}), key) << data;
}

TEST_F(SharedLinks, AClaimPaysAndIsSentAtOnce) {
    struct Browser : Device {
        bool OpenAddress(std::string_view address) override { return !(opened = address).empty(); }
        std::string opened;
    };
    Browser& browser = InstallPresenter<Device, Browser>();
    content.AddText("site", "https://example.org/");
    // Two of the five are on offer: the others drop out through hideInShop, a different abGroup
    // and an action that is not known. "all,site" leads to the text under "site", which is the
    // address opened.
    content.document.virals = {
        {.id = "once", .actionData = "all,site", .rewardResource = "premium", .rewardAmount = 5, .action = "url"},
        {.id = "again", .action = "share", .repeatability = "always"},
        {.id = "hidden", .hideInShop = 1, .action = "share"},
        {.id = "otherGroup", .action = "share", .abGroup = 2},
        {.id = "unknown", .action = "dance"}};
    Start();
    InitializeGameServiceStartupStep::InitializeGameSystems();
    const auto& service = *GameServiceManager::GetService<ViralsGameService>();
    ASSERT_EQ(profile().FindNumberOfAvailableVirals(), 2);

    for (const ViralTemplate* viral : profile().FindAvailableVirals()) {
        EXPECT_TRUE(service.DoViralAction(*viral));
        service.ClaimReward(*viral);
    }
    EXPECT_EQ(browser.opened, "https://example.org/");
    EXPECT_EQ(Held(Premium), 5);
    EXPECT_EQ(server.requests.at(0).reqAuditChange->auditChanges.at(0).claimViral->viralId, "once");
    // Pointers are compared, so the list must refer to the templates in the config itself. "again"
    // stays because it is repeatable; "once" has been used up.
    EXPECT_EQ(profile().FindAvailableVirals(), std::vector<const ViralTemplate*>{&config().virals()[1]});
}

InAppPurchaseTemplate HourLongOffer() {
    InAppPurchaseTemplate offer;
    offer.id = "pack";
    offer.starterPackAvailableMinutes = 60;
    offer.starterPackAvailableQuantity = 1;
    offer.starterPackReqFlags = "1, 2";
    offer.starterPackNotFlags = "9";
    offer.cooldownTimeInMins = 300;
    offer.expiryPopUpMinutes = 10;
    return offer;
}

class Packs : public EconomyFixture {
protected:
    void Unlock(std::int64_t purchasedTime = 0) {
        pack.SetDetails({.purchasedTime = purchasedTime, .lastSessionStartTime = ServerTime::NowMs()});
    }

    // Members are built in the order of declaration, so offer must stay above pack, which is
    // constructed from it.
    const std::int64_t start = ServerTime::NowMs();
    InAppPurchaseTemplate offer = HourLongOffer();
    BundlePack pack{offer};
};

TEST_F(Packs, AnUnscheduledOneUnlocksOnceByItsFlags) {
    Start();
    profile().onboardingFlags = {"1"};
    EXPECT_FALSE(pack.MeetsFlagAndMacroConditions(profile()));
    profile().onboardingFlags = {"1", "2"};
    EXPECT_TRUE(pack.MeetsFlagAndMacroConditions(profile()) && pack.CanBeUnlocked());
    profile().onboardingFlags = {"1", "2", "9"};
    EXPECT_FALSE(pack.MeetsFlagAndMacroConditions(profile()));

    Unlock();
    EXPECT_FALSE(pack.CanBeUnlocked());
    EXPECT_EQ(pack.GetExpiryPopUpInMins(), 10);
    // The end is exclusive: the pack is valid at 59:59.999 after the unlock and no longer at
    // 60:00.000.
    clock.Advance(1h - 1ms);
    EXPECT_TRUE(pack.IsValid());
    clock.Advance(1ms);
    EXPECT_FALSE(pack.IsValid());
}

TEST_F(Packs, AScheduledOneUnlocksOnceAWindowAndCoolsDownAfterAPurchase) {
    // The schedule's own 120 minutes replace the offer's 60, so an unlock at the start runs to
    // start + 2 h, an hour beyond the window that allowed it.
    const BundlePack::Schedule first{
        .startTimeMs = start, .endTimeMs = start + kHour, .starterPackAvailableMinutes = 120};
    const BundlePack::Schedule second{.startTimeMs = start + 4 * kHour, .endTimeMs = start + 8 * kHour};
    pack.AddSchedule(first);
    pack.AddSchedule(second);
    ASSERT_TRUE(pack.CanBeUnlocked());
    Unlock();
    EXPECT_FALSE(pack.CanBeUnlocked());
    EXPECT_EQ(pack.GetValidUntilLong(), start + 2 * kHour);

    clock.Advance(90min);  // the window has closed, but the offer runs on
    EXPECT_TRUE(pack.IsValid());
    // One purchase uses up the available quantity of 1, which ends the offer with 30 minutes still
    // to run.
    pack.Details()->purchasedTime = start + kMinute;
    EXPECT_FALSE(pack.IsValid());

    // 90 + 210 minutes is 5 h, inside the second window of 4 h to 8 h. The cooldown of 300 minutes
    // counts from the purchase at minute 1, so it ends at minute 301.
    clock.Advance(210min);
    EXPECT_FALSE(pack.CanBeUnlocked());
    clock.Advance(1min);
    EXPECT_TRUE(pack.CanBeUnlocked());
}

TEST_F(Packs, AnOldRecordCarriesOnlyItsEnd) {
    // With just unlockedTime set, that field is taken as the end of the offer. The unlock is
    // worked back from it: start + 1 minute less the 60 available gives start - 59 minutes.
    pack.SetDetails({.unlockedTime = start + kMinute});
    EXPECT_TRUE(pack.IsValid());
    EXPECT_EQ(pack.GetUnlockTime(), start - 59 * kMinute);
}

}  // namespace
}  // namespace bramble
