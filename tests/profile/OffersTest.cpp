/*
 * Checks which starter pack the profile advertises and when, and how claims on gacha chests are
 * kept. Offers are added to the content before Start(); after that the tests move the clock or the
 * settings and ask again. Several also read the transfer object, because the saved purchase
 * records are what later sessions are built from.
 */
#include "economy/rewards/BundlePack.h"
#include "economy/rewards/GachaClaimDetails.h"
#include "tests/support/GameFixture.h"

namespace bramble {
namespace {

class ProfileOffers : public GameFixture {
protected:
    ProfileOffers() { content.Settings().canBuyStarterPack = 1; }

    // The returned reference points into the list of purchases, so a further AddOffer() may leave
    // it dangling. Set the fields before adding the next one.
    InAppPurchaseTemplate& AddOffer(const std::string& id) {
        InAppPurchaseTemplate& offer = content.document.inAppPurchases.emplace_back();
        offer.id = offer.nameKey = id;
        offer.starterPackAvailableMinutes = 60;
        offer.starterPackAvailableQuantity = 1;
        return offer;
    }

    static std::string Advertised() {
        const auto* offer = profile().GetActivePackTemplate();
        return offer ? offer->id.Text() : "";
    }
};

TEST_F(ProfileOffers, AFlagUnlocksAnOfferWhichRunsOutAndDoesNotComeBack) {
    InAppPurchaseTemplate& offer = AddOffer("starter");
    offer.starterPackReqFlags = "-5";
    offer.expiryPopUpMinutes = 10;
    Start();
    EXPECT_EQ(Advertised(), "");

    profile().AddOnboardingFlag("-5");
    EXPECT_EQ(audits.size(), 1u);
    EXPECT_EQ(Advertised(), "starter");
    EXPECT_TRUE(profile().PackWasUnlockedThisSession(offer));
    EXPECT_EQ(profile().GetTimeToPurchaseStarterPack(offer), TimeSpan(60min));
    // The offer lasts 60 minutes and pops up 10 minutes before its end, so at 50. Once that pop-up
    // is noted, the next time is the end itself.
    EXPECT_EQ(profile().GetTimeUntilPackPop(offer), ServerTime::Now() + 50min);
    profile().UpdatePackPopUpTime(offer);
    EXPECT_EQ(profile().GetTimeUntilPackPop(offer), ServerTime::Now() + 60min);

    clock.Advance(61min);
    EXPECT_EQ(Advertised(), "");
    // The record outlives the offer, which is how an expired pack is known and not offered afresh.
    EXPECT_EQ(profile().CreateTO().profileData->starterPacks.at(0).inAppPurchaseId, "starter");
}

TEST_F(ProfileOffers, NothingIsOfferedSoonAfterAPurchaseOrWithOffersOff) {
    AddOffer("starter");
    content.Settings().globalPackCooldownInMins = 30;
    // A purchase right now starts the 30-minute cooldown.
    state.profile->lotteryPackTime = clock.Now().ToUnixMs();
    Start();
    EXPECT_EQ(Advertised(), "");

    clock.Advance(30min);
    // The cooldown has just ended, so the setting alone holds the offer back here. Switching it on
    // again shows that the last moment of the cooldown already counts as over.
    config().globalSettings().canBuyStarterPack = 0;
    EXPECT_EQ(Advertised(), "");
    config().globalSettings().canBuyStarterPack = 1;
    EXPECT_EQ(Advertised(), "starter");
}

TEST_F(ProfileOffers, UnlockingAgainKeepsThePurchasesAndARivalHasNoOffers) {
    // A copy and not a reference, since the next AddOffer() may move the elements of the list.
    const InAppPurchaseTemplate offer = AddOffer("starter");
    AddOffer("sold out").starterPackAvailableQuantity = 0;
    state.profileData.Ensure().starterPacks = {
        {.inAppPurchaseId = "starter", .purchasedQuantity = 1, .lastPopUpTime = 5}, {.inAppPurchaseId = "sold out"}};
    Start();
    profile().DoUnlockStarterPack(offer);

    const auto saved = profile().CreateTO().profileData->starterPacks;
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].purchasedQuantity, 1);
    EXPECT_EQ(saved[0].lastPopUpTime, 0);
    // Despite its name the field holds the end of the offer: now plus the 60 available minutes.
    // Unlocking again restarts it and clears the pop-up time but leaves the purchase count.
    EXPECT_EQ(saved[0].unlockedTime, (ServerTime::Now() + 60min).ToUnixMs());
    EXPECT_TRUE(UserProfile::FromTransferObject(state, true)->bundlePacks.empty());
}

TEST_F(ProfileOffers, ClaimedPrizesBelongToTheirChest) {
    // "new" has a chest template, "old" is known by its saved claim, and "unknown" by neither, so
    // it gets no record and two claims remain.
    content.document.gachas.push_back({.id = "new", .endTimeMs = clock.Now().AddDays(1).ToUnixMs()});
    GachaRewardTemplate& prize = content.document.gachaRewards.emplace_back();
    prize.id = "hat";
    prize.gachaId = "old";
    state.profileData.Ensure().gachaClaimTimes = {{.gachaTemplateId = "old", .lastClaimedTime = 1}};
    // Saved as a flat list of prizes. The link to "old" comes from the prize's template, so it
    // must not turn up under "new".
    state.profileData->claimedGachaRewardIds = {"hat"};
    Start();
    for (const char* chest : {"old", "new", "unknown"}) profile().UpdateGachaClaimTime(chest);

    ASSERT_EQ(profile().gachaClaims.size(), 2u);
    EXPECT_EQ(profile().GetGachaClaimDetailsForId("old")->GetLastClaimedTime(), ServerTime::NowMs());
    EXPECT_TRUE(profile().GetGachaClaimDetailsForId("old")->HasClaimedPrize("hat"));
    EXPECT_FALSE(profile().GetGachaClaimDetailsForId("new")->HasClaimedPrize("hat"));
}

}  // namespace
}  // namespace bramble
