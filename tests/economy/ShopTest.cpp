/*
 * Tests what the shop sells and how it finds its way there: buildings, canvas sizes, homelands,
 * links into categories, and collectables won in battle. Content and player state are arranged
 * before the game starts, because the tests afterwards read them through config() and profile().
 * Purchases run as commands that change the profile or the map and leave a record in audits, so
 * the tests compare both sides. Links are followed by a navigator that merely writes down its
 * calls, so no screen is needed.
 */
#include "app/InitializeGameServiceStartupStep.h"
#include "battle/BattleOutcome.h"
#include "economy/shop/CollectableRewardPicker.h"
#include "economy/shop/HomelandConfigHelper.h"
#include "economy/shop/ShopCommands.h"
#include "economy/shop/UserCollectables.h"
#include "tests/support/EconomyFixture.h"
#include "village/CanvasSizeUtils.h"
#include "village/placement/EntityPlacementHelper.h"

namespace bramble {
namespace {

using Shop = EconomyFixture;

TEST_F(Shop, ConfirmingAPlaceholderBuysTheBuildingWhereItStandsOnce) {
    content.Building("DEF_cannon_1").expireTimeMilliseconds = 3'600'000;
    StartWithFunds();
    const BuildingTemplate& cannon = Building("DEF_cannon_1");
    // The placeholder is a real entity on the map but costs nothing yet: Solid is still 900 after
    // it has been moved.
    TileEntity& placeholder = *EntityPlacementHelper::StartBuyingBuilding(cannon, nullptr, profile());
    // SetTilePosition does real work inside this assertion: it moves the placeholder to the tile
    // where the bought building is looked up later.
    ASSERT_TRUE(placeholder.IsPlaceholder() && placeholder.SetTilePosition({8, 9}));
    EXPECT_EQ(Held(Solid), 900);

    BuyBuildingCommand(profile(), cannon, placeholder, true).execute();
    // A repeated confirmation must neither charge again nor add a second cannon or audit: 900 -
    // 100 leaves 800 once.
    BuyBuildingCommand(profile(), cannon, placeholder, true).execute();

    EXPECT_EQ(Held(Solid), 800);
    EXPECT_EQ(profile().FindEntitiesCountOfType("cannon"), 1);
    ASSERT_EQ(audits.size(), 1u);
    const BuildingTO& record = *audits[0].buyBuilding->building;
    EXPECT_EQ(record.id, At({8, 9}).GetId());
    // The counter holds the last id handed out, not the next free one, so after a purchase it
    // equals the id of the new building.
    EXPECT_EQ(record.id, profile()._nextItemId);
    EXPECT_TRUE(record.isBeingBuilt);
    EXPECT_EQ(record.buildFinishTime, ServerTime::NowMs() + 60'000);
    // The expiry counts from the purchase, not from the end of building: both times are offsets
    // from the same moment, 60 s and 3600 s.
    EXPECT_EQ(record.buildingDestroyTime, ServerTime::NowMs() + 3'600'000);
}

TEST_F(Shop, ALargerCanvasGrowsTheVillage) {
    // The sizes are listed largest first, so falling back to "base" for an unknown id and finding
    // "large" after it cannot come from simple list order.
    content.document.canvasSizes = {
        {.id = "large", .width = 46, .height = 46, .purchaseResource = "Liquid", .purchasePrice = 300, .level = 1},
        {.id = "base", .width = 42, .height = 42}};
    StartWithFunds();
    const CanvasSizeTemplate& current = CanvasSizeUtils::GetCanvasSize("unknown");
    ASSERT_EQ(current.id, "base");
    const CanvasSizeTemplate& next = *CanvasSizeUtils::FindNextCanvasSize(current);

    UpgradeCanvasSizeCommand(next).execute();
    EXPECT_EQ(map().size, TilePosition(46, 46));
    EXPECT_EQ(Held(Liquid), 600);
    EXPECT_EQ(audits.at(0).upgradeCanvasSize->canvasSizeTemplateId, profile().canvasSizeId);
    // Beyond the largest size there is no next one, and callers get a null pointer.
    EXPECT_EQ(CanvasSizeUtils::FindNextCanvasSize(next), nullptr);
}

TEST_F(Shop, HomelandsShowUnlessHiddenOrSecretAndOutOfReach) {
    content.document.rewardTokens = {{.id = "sold", .purchasePrice = 5, .purchaseResource = "premium"}, {.id = "won"}};
    content.document.homelands.clear();
    // Use the returned reference in the same statement, as a later emplace_back can move the
    // elements; that is why the tags are set through back().
    const auto add = [&](const char* id) -> HomelandTemplate& {
        content.document.homelands.emplace_back().id = id;
        return content.document.homelands.back();
    };
    add("default").castleLevelRequired = 9;
    add("hidden").hideInShop = 1;
    add("locked").tokensRequired = {"won"};
    add("secretSold").tokensRequired = {"sold", "won"};
    content.document.homelands.back().tags = {"hideIfNotEligible"};
    add("secretWon").tokensRequired = {"won"};
    content.document.homelands.back().tags = {"hideIfNotEligible"};
    state.profile->homeland = "default";
    Start();
    std::vector<std::string> visible;
    for (const auto* homeland : HomelandConfigHelper::GetVisibleHomelands(profile())) visible.push_back(homeland->id);
    // A missing token alone does not hide a homeland, as "locked" shows. With the
    // hideIfNotEligible tag, at least one missing token must be for sale: "secretSold" can be
    // approached through "sold", but "secretWon" needs a token without a price.
    EXPECT_EQ(visible, (std::vector<std::string>{"default", "locked", "secretSold"}));
    EXPECT_EQ(HomelandConfigHelper::FindNumberOfEligibleHomelands(profile()), 1);
    // Index 3 is "secretSold". It lacks both of its tokens, but "won" has no price, so one is left
    // to buy.
    EXPECT_EQ(HomelandConfigHelper::GetPurchasableTokensNotOwnedForHomeland(config().homelands()[3], profile()).size(),
              1u);

    profile().AddRewardToken("won");
    // The token completes "locked" and "secretWon", raising the count from 1 to 3; "secretSold"
    // still lacks "sold".
    EXPECT_EQ(HomelandConfigHelper::FindNumberOfEligibleHomelands(profile()), 3);
}

// Turns the calls a link makes into one string, so that a single comparison checks the category,
// the item and their order. Each step but GotoCategories adds a slash, and GotoCategory reports
// success.
struct ShopTrail : IShopNavigator {
    void GotoCategories() override { trail += "categories"; }
    bool GotoCategory(const std::string& category) override {
        trail += "/" + category;
        return true;
    }
    void ScrollToResource(ResourceTypes) override { trail += "/resource"; }
    void ScrollToBuilding(const BuildingTemplate& building) override { trail += "/" + building.id; }
    void ScrollToToken(const RewardTokenTemplate& token) override { trail += "/" + token.id; }
    void ScrollToViral(const ViralTemplate& viral) override { trail += "/" + viral.id; }

    std::string trail;
};

TEST_F(Shop, ALinkThatLeadsNowhereOpensTheCategories) {
    content.Building("BLD_flowers_1").shopCategory = "catDeco";
    content.document.rewardTokens = {{.id = "sold", .shopCategory = "catBlack"}, {.id = "won"}};
    content.document.virals = {{.id = "tell", .action = "share"}};
    Start();
    InitializeGameServiceStartupStep::InitializeGameSystems();
    // The wall has an empty category, so its trail is "/" followed by "/BLD_wall_1", hence the
    // double slash. An empty viral id opens the category without scrolling, whereas an id that is
    // not found falls back to the categories.
    const std::pair<ShopLocationPtr, std::string> links[] = {
        {ShopLocation::CreateForCategorySelect(), "categories"},
        {ShopLocation::CreateForResource(Gas), "/catPrem/resource"},
        {ShopLocation::CreateForBuilding("BLD_flowers_1"), "/catDeco/BLD_flowers_1"},
        {ShopLocation::CreateForBuilding("BLD_wall_1"), "//BLD_wall_1"},
        {ShopLocation::CreateForBuilding("nothing"), "categories"},
        {ShopLocation::CreateForToken("sold"), "/catBlack/sold"},
        {ShopLocation::CreateForToken("won"), "categories"},
        {ShopLocation::CreateForViral(""), "/catViral"},
        {ShopLocation::CreateForViral("tell"), "/catViral/tell"},
        {ShopLocation::CreateForViral("nothing"), "categories"},
        {ShopLocation::CreateForBlackMarket(), "/catBlack"},
    };
    for (const auto& [link, trail] : links) {
        ShopTrail shop;
        link->Goto(shop);
        EXPECT_EQ(shop.trail, trail);
    }
}

class Collectables : public EconomyFixture {
protected:
    Collectables() {
        content.document.collectableGroups = {
            {.id = "shells",
             .collectables = {{.id = "cowrie", .probability = 0.2f}, {.id = "conch", .probability = 0.3f}}},
            {.id = "stones", .collectables = {{.id = "flint"}}}};
        // The player owns everything but "conch", which makes it the one possible stake wherever
        // the pick depends on what is missing.
        state.profile->collectableItemIDs = {"cowrie", "flint"};
        Start();
    }

    // The rival's state and profile are gone when this returns, yet callers still read the
    // collectable, so the result must not point into them.
    static RewardedCollectable PickAgainst(std::vector<std::string> defenderOwns, const std::string& group = {}) {
        PlayerStateTO rival = PlayerState("rival");
        rival.profile->collectableItemIDs = std::move(defenderOwns);
        return CollectableRewardPicker::PickCollectablePreBattle(profile(),
                                                                 *UserProfile::FromTransferObject(rival, true), group);
    }
};

TEST_F(Collectables, TheStakeIsSomethingThatTheAttackerLacks) {
    const RewardedCollectable stolen = PickAgainst({"cowrie", "conch"});
    EXPECT_EQ(stolen.collectable->id, "conch");
    EXPECT_TRUE(stolen.stolen);
    // This defender owns nothing, so nothing can be stolen. Naming a group makes the search pick
    // what the attacker lacks in it, here "conch" again.
    const RewardedCollectable searched = PickAgainst({}, "shells");
    EXPECT_EQ(searched.collectable->id, "conch");
    EXPECT_FALSE(searched.stolen);

    BattleOutcome outcome;
    // The stake is paid out once the castle has fallen; a fresh outcome does not count as that.
    EXPECT_FALSE(CollectableRewardPicker::AwardCollectablePostBattle(outcome, stolen));
    outcome.castleDestroyed = true;
    EXPECT_TRUE(CollectableRewardPicker::AwardCollectablePostBattle(outcome, stolen));
}

// Weights are absolute chances and are not scaled up to 1: 0.2 + 0.3 leaves half of the draws with
// a null result. In 1000 draws the standard deviation is at most about 16, so a margin of 60
// leaves room for chance.
TEST_F(Collectables, WithNothingToStealTheWeightsDecide) {
    std::map<std::string, int> picks;
    for (int i = 0; i < 1000; ++i) {
        const Collectable* picked = CollectableRewardPicker::GetRandom(config().GetAllCollectables());
        ++picks[picked ? picked->id.Text() : "none"];
    }
    EXPECT_NEAR(picks["cowrie"], 200, 60);
    EXPECT_NEAR(picks["conch"], 300, 60);
    EXPECT_NEAR(picks["none"], 500, 60);
    // The defender's one collectable is already owned by the attacker, so there is nothing to
    // steal and the weighted draw takes over.
    EXPECT_FALSE(PickAgainst({"cowrie"}).stolen);
}

TEST_F(Collectables, ClaimingEmptiesOnlyThatGroup) {
    const CollectableGroup& shells = config().collectableGroups()[0];
    profile().Collectables().AddCollectable(shells.collectables[1]);
    EXPECT_EQ(profile().Collectables().GetNumberOfCollectablesBelongingToGroup(shells), 2);

    // The reward building is placed first and handed to the command, which empties the group and
    // records the building in the audit. "flint" belongs to another group and must survive.
    ClaimCollectableGroupRewardCommand(profile(), shells, Place("BLD_flowers_1", {5, 5})).execute();
    EXPECT_EQ(profile().toProfileTO().collectableItemIDs, std::vector<std::string>{"flint"});
    EXPECT_EQ(audits.at(0).claimCollectionReward->buildingAdded->refID, "BLD_flowers_1");
}

}  // namespace
}  // namespace bramble
