/*
 * These journeys play the clan wars from start to finish against a sandbox gateway: joining,
 * declaring, raiding, the conquest map with its weapons, and the results. The fixture usually
 * starts the game, edits the gateway's realm to place the player in a clan, and restarts so that
 * the game loads the change. Clan choice decides the kind of war, with the river clan in a
 * conquest and the thorn clan in a classic war. Tests then act through the screens and compare the
 * profile, the war's points and the audits the gateway received. Account, troops and content are
 * set up before the start.
 */
#include "app/screens/LoadingPanel.h"
#include "battle/BattleOutcome.h"
#include "clans/Clan.h"
#include "clans/ClanMember.h"
#include "clans/screens/search/FindClanPanel3.h"
#include "clans/screens/search/WelcomeToClanPanel.h"
#include "config/FeatureFlags.h"
#include "config/Lang.h"
#include "foundation/ServerTime.h"
#include "foundation/StringUtils.h"
#include "hud/village/CanvasHUD.h"
#include "platform/input/InputFeed.h"
#include "platform/system/Resources.h"
#include "platform/widgets/LabelWidget.h"
#include "sandbox/answers/Clans.h"
#include "social/feed/FeedCollection.h"
#include "telemetry/Analytics.h"
#include "tests/battle_ui/RaidFixture.h"
#include "ui/root/RootUI.h"
#include "wars/chest/WarchestHelper.h"
#include "wars/screens/map/TerritoryMap.h"
#include "wars/screens/results/ClanWarPanels.h"
#include "wars/screens/results/TerritoryWarFinishedPanel.h"
#include "wars/screens/tabs/ClanWarTab.h"
#include "wars/territory/TerritoryNode.h"
#include "wars/territory/TerritoryState.h"

namespace bramble {
namespace {

class WarJourney : public RaidFixture {
public:
    /// A rival's grown village, which may raid, and none of the content's events.
    void PlayOswinWithoutEvents() {
        PlayAs("oswin");
        CompleteCampaignUpTo(content.globalSettings->fakePvpNode);
        // With these lists empty no event can add a page to a battle's result, which lets a test
        // count the carousel's slides exactly.
        content.contests.clear();
        content.clanTournaments.clear();
        content.armistices.clear();
    }

    void StartWithoutAClan() {
        PlayOswinWithoutEvents();
        SetResource(ResourceTypes::Solid, 5000);
        Start();
    }

    // The realm is edited after the first start, and the restart a minute later makes the game
    // load the new membership. This picks the account and the acorns itself, so a test that needs
    // its own troops uses LeadTheRiversConquest instead.
    void StartAsLeaderOf(const std::string& clanId) {
        StartWithoutAClan();
        gateway().Edit([clanId](sandbox::Realm& realm) { sandbox::JoinClan(realm, clanId, ClanRoleTO::Leader); });
        Restart(1min);
    }

    /// Asks to join as a player would, from the search, and waits for the welcome.
    void AskToJoin(const std::string& search, const std::string& clanId) {
        FindClanPanel3::AddToRootUI();
        WaitForText("Acorn Alliance");
        Click("searchTab");
        Click("searchInput");
        Type(search);
        Click("search");
        Click(clanId);
        Click("joinLeave");
        Click("ok");
        Click("close");
        // Up to 60 are allowed here, as the welcome appears only after the request has been
        // answered.
        WaitFor([] { return Current<WelcomeToClanPanel>() != nullptr; }, 60);
        Screenshot("war-welcome-" + search);
        Click("go");
        Run(1);
        // A failed assertion leaves only this helper, and the calling test goes on unless it
        // checks for the failure.
        ASSERT_EQ(profile().GetClanId(), clanId);
    }

    /// Every troop goes down at (1, 1).
    void RaidWithEverything() {
        BattleHelper::StartFindBattle(profile());
        WaitForWorld(TileWorldMode::Battle);
        TapTile({1, 1});
        for (const auto& slot : bar().slots) {
            // The bar can hold slots that are switched off, and those cannot be clicked.
            if (!slot->node().IsActiveSelf()) continue;
            Journey::Click(slot->node());
            // Holding the finger down keeps on deploying from the chosen slot, so one hold is used
            // for each slot in place of many taps.
            Hold({1, 1}, 5);
            LetGo({1, 1});
        }
    }

    // Chooses neither account nor troops, so what the test set before calling it stays in force.
    void LeadTheRiversConquest() {
        Start();
        gateway().Edit([](sandbox::Realm& realm) { sandbox::JoinClan(realm, "clan-river", ClanRoleTO::Leader); });
        Restart(1min);
    }

    /// Leads the river clan into the conquest, and wins the first field with the twelve oni, which take a keepsake.
    void WinTheFirstFieldWithAKeepsake() {
        // The assertions below end only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE
        // to stop there. It counts on the account and the troops being set beforehand.
        LeadTheRiversConquest();
        OpenMap();
        Attack("tw_b1");
        ASSERT_TRUE(battle().outcome->castleDestroyed);
        ASSERT_TRUE(battle().outcome->stolenCollectable);
    }

    /// With the twelve oni, to the result.
    void Attack(const std::string& nodeId) {
        Select(nodeId);
        Click("menu/attack");
        // The tap has to land in the battle, so this waits until the active world is no longer the
        // player's own village, and then for its scene.
        WaitFor([] { return GameManager::activeWorld() != profile().world.Get(); });
        WaitForScene();
        TapTile({1, 1});
        Journey::Click(Slot("TRP_oni_3").node());
        Hold({1, 1}, 3);
        LetGo({1, 1});
        // Set after the troops are down, so the holding time above runs at normal speed and only
        // the fight is hurried.
        battle().speedMultiplier = 4;
        WaitForResult();
    }

    /// Every keepsake but the one named has no chance of dropping.
    void OnlyDrops(const std::string& keepsakeId) {
        // The probabilities are changed in every group, so the named keepsake drops for certain
        // and no other can take its place. It has to run before the game starts, as the tests do.
        for (auto& group : content.collectableGroups) {
            for (auto& keepsake : group.collectables) keepsake.probability = keepsake.id == keepsakeId ? 1 : 0;
        }
    }

    /// Left alone for four seconds, the carousel turns from the summary to the field fought for.
    void ExpectTheFieldAfterTheSummary() {
        Run(4);
        EXPECT_EQ(result()->currentSlideIndex, 1);
        const TerritoryNode& field = Territory("tw_b1");
        // The number shown is the goal less the leading clan's points, whoever leads: a goal of
        // 100 with the leader on 40 would read 60.
        EXPECT_TRUE(
            Shows("Points still needed: " + std::to_string(field.GetPointsRequired() - field.GetHighestClanPoints())));
    }

    void OpenTactics(const std::string& nodeId) {
        Select(nodeId);
        Run(1);
        Click("tactics");
        Run(2);
    }

    // Writes the weapon straight into the profile's war, past the tactics panel, so a test can
    // begin with a weapon standing there without paying for it or sending a request.
    static void PlaceFor(const std::string& clanId, const std::string& weaponId, const std::string& nodeId) {
        ActiveWarWeaponTO weapon;
        weapon.weaponId = weaponId;
        weapon.ownerClanId = clanId;
        weapon.nodeId = nodeId;
        profile().GetClanWar()->AddDebugWeapon(weapon);
    }

    void OpenWarTab() {
        Click("clanToggle");
        Run(1);
        Click("warTab");
        Run(1.5f);
    }

    void OpenMap() {
        OpenWarTab();
        Screenshot("war-conquest-tab");
        Click("toMap");
        WaitFor([] { return TerritoryMap::Current() != nullptr; });
        WaitForScene();
        Run(2);
    }

    // Mocked communication is switched on after the start and before the map opens. No clan is
    // joined first, so the conquest shown does not come from the realm.
    void StartOfflineOnTheMap() {
        Start();
        game().mockedComms = true;
        game().GotoTerritoryMap();
        WaitFor([] { return TerritoryMap::Current() != nullptr; });
        WaitForScene();
        Run(2);
    }

    void Select(const std::string& id) {
        // Panning comes first because the click needs the node on the screen, and the second's run
        // lets the view settle.
        TerritoryMap::Current()->PanToNode(Territory(id));
        Run(1);
        Click("nodes/" + id);
        Run(1);
    }

    // Takes its own copy to stamp with the current time, then puts it in the live feed as if it
    // had just arrived. Both timestamps come from the same value, so they agree.
    void Announce(NotificationTO news) {
        NotificationsTO batch;
        news.timestamp = ServerTime::NowMs();
        news.sequencedTimestamp = std::to_string(news.timestamp);
        batch.notifications.push_back(std::move(news));
        GameManager::FeedCollection()->AddLiveFeed(batch, false);
    }

    // Copies the gateway's war and marks only the copy as finished and rewarded; the realm keeps
    // its own unchanged. The player must be in a war, since the pointer is followed unchecked.
    ClanWarTO FinishedWar() {
        ClanWarTO war;
        gateway().Edit([&war](sandbox::Realm& realm) { war = *realm.player.clanWar; });
        war.clanwarStatus = ClanWarStatusTO::Finished;
        war.rewarded = true;
        return war;
    }

    // Follows the helper's result unchecked, so the id has to belong to a war that is already
    // loaded.
    static TerritoryNode& Territory(const std::string& id) { return *TerritoryWarHelper::FindNode(id); }
};

TEST_F(WarJourney, ADeclaredWarStartsRunsOutAndIsValidatedOnce) {
    StartAsLeaderOf("clan-acorn");
    OpenWarTab();
    Screenshot("war-tab");
    Click("declare");
    Run(1);
    Screenshot("war-choice");
    Click("classic");
    ClickKey("DeclareWarPopupButton");
    WaitFor([&] { return Current<ClanWarStartedPanel>() != nullptr; }, 60);
    Run(1);
    Screenshot("war-started");
    Click("onward");
    Click("row1/more");
    Run(1);
    Screenshot("war-board");
    ClickKey("WarContributions");
    Run(1);
    Screenshot("war-contributions");
    RootUI::CloseCurrentPanel();

    Advance(49h);
    // Each refresh after the war has run out could ask for validation. Two in a row check that the
    // second sends nothing more.
    for (int i = 0; i < 2; ++i) RootUI::FindRootUI()->node().GetInChildren<ClanWarTab>()->RefreshContents();
    Run(5);
    EXPECT_EQ(gateway().Audits(AuditChangeType::ValidateEndOfWarType).size(), 1u);
    // The test supplies the end of the war itself, as the news the clan would receive, since
    // advancing the clock only brings the request for validation.
    NotificationTO end;
    end.notificationType = NotificationType::WarFinished;
    end.warFinished.Ensure().clanwar = FinishedWar();
    Announce(end);
    WaitForText("The war is over");
    Run(1);
    Screenshot("war-finished");
    Click("ok");
    EXPECT_TRUE(Shows("Order of the Thorn won the war"));
    Click("ok");
    Run(1);
    // Once the war is over the tab is at peace again: the valley's picture, and the next war to declare.
    Screenshot("war-tab-after-war");
    EXPECT_TRUE(Find("picture/image"));
    EXPECT_TRUE(Find("peace"));
    EXPECT_TRUE(Find("declare"));
}

TEST_F(WarJourney, AStarredRaidScoresInTheWarAndEnrolsInALeague) {
    StartAsLeaderOf("clan-thorn");
    const auto points = [] { return profile().GetClanWar()->FindRival("clan-thorn")->warPoints; };
    const int before = points();
    // Rules out a league from before, so that the check after the raid can only be met by
    // enrolling through it.
    ASSERT_FALSE(profile().IsInLeague());
    RaidWithEverything();
    WaitFor([] { return battle().GetStarsEarned() > 0; }, 180);
    WaitForResult();
    WaitForText("Riverbank Rovers", 30);
    Run(2);
    Screenshot("war-raid");
    EXPECT_GT(points(), before);
    EXPECT_TRUE(profile().IsInLeague());
    Run(2.5f);
    Screenshot("war-raid-scores");
    EXPECT_EQ(FindAll("warSlide/scores/barName").size(), 3u);
}

// The gateway keeps what each battle earned, as a server would, so that a restart brings the whole tally back.
TEST_F(WarJourney, AClassicWarKeepsWhatTheRaidsEarnedAcrossARestart) {
    StartAsLeaderOf("clan-thorn");
    // Looks the rival up again at each call. A pointer kept from here would not be fit to use
    // after the restart, when the profile is loaded anew.
    const auto points = [] { return profile().GetClanWar()->FindRival("clan-thorn")->warPoints; };
    const int before = points();
    RaidWithEverything();
    WaitFor([] { return battle().GetStarsEarned() > 0; }, 180);
    WaitForResult();
    const int earned = battle().outcome->attackWarPointsEarned;
    ASSERT_GT(earned, 0);
    Click("returnHome");
    WaitForVillage();
    // Required before the restart, so that a later mismatch points to what was kept and not to how
    // the raid was scored.
    ASSERT_EQ(points(), before + earned);

    Restart(1min);
    EXPECT_EQ(points(), before + earned);
    OpenWarTab();
    Screenshot("war-board-after-restart");
    EXPECT_TRUE(Shows(std::to_string(before + earned)));

    // The clan's points are its members': the player's are what the raid earned, and the rest the others'.
    int shared = 0;
    for (const ClanMemberPtr& member : profile().GetClan()->GetMembers()) {
        shared += member->contributionPoints;
        if (member->clide == profile().clide)
            EXPECT_EQ(member->contributionPoints, earned);
        else
            EXPECT_GT(member->contributionPoints, 0) << member->username;
    }
    // The members' shares have to add up to the clan's tally, so points lost or counted twice in
    // the split show up here.
    EXPECT_EQ(shared, before + earned);
    Click("row1/more");
    Run(1);
    ClickKey("WarContributions");
    Run(1);
    Screenshot("war-leaders");
    EXPECT_TRUE(Shows(std::to_string(earned)));
}

// The same for a conquest: the clan's points on the field that the battle won come back after a restart, as do the war
// points that place the clan and the player's share of them, and the energy that the attack spent.
TEST_F(WarJourney, AConquestKeepsThePointsThatItsBattlesWonAcrossARestart) {
    PlayOswinWithoutEvents();
    // Twelve at level 3, which is the slot "TRP_oni_3" that Attack looks for in the bar.
    SetTroops("oni", 12, 3);
    LeadTheRiversConquest();
    const auto points = [] { return Territory("tw_b1").GetPointsForClanId("clan-river"); };
    OpenMap();
    const int before = points();
    const int energy = profile().GetEnergyCountForCurrentWar();
    Attack("tw_b1");
    const int earned = battle().outcome->attackWarPointsEarned;
    ASSERT_GT(earned, 0);
    // The attack must fall short of the goal. Otherwise the field would change hands, and the
    // check after the restart that it has no owner would make no sense.
    ASSERT_LT(before + earned, Territory("tw_b1").GetPointsRequired()) << "the field still stands";
    Click("returnHome");
    WaitFor([] { return TerritoryMap::Current() != nullptr; });
    ASSERT_EQ(points(), before + earned);
    const auto warPoints = [] { return profile().GetClanWar()->FindRival("clan-river")->warPoints; };
    const auto share = [] { return profile().GetClan()->FindMember(profile().clide)->contributionPoints; };
    // The field may hold points from before, but the clan's war points and the player's share
    // start at zero, so these equal what was earned with nothing added.
    ASSERT_EQ(warPoints(), earned);
    ASSERT_EQ(share(), earned);

    Restart(1min);
    EXPECT_EQ(points(), before + earned);
    EXPECT_FALSE(Territory("tw_b1").HasOwner());
    EXPECT_EQ(warPoints(), earned);
    EXPECT_EQ(share(), earned);
    for (const ClanMemberPtr& member : profile().GetClan()->GetMembers()) {
        // Only the player has fought in this conquest, unlike the classic war, where the other
        // members bring points of their own.
        if (member->clide != profile().clide) EXPECT_EQ(member->contributionPoints, 0) << member->username;
    }
    // One attack costs one energy, and the restart must not give it back.
    EXPECT_EQ(profile().GetEnergyCountForCurrentWar(), energy - 1);
    OpenMap();
    Select("tw_b1");
    Screenshot("war-conquest-after-restart");
}

// Every clan's name fits its row, so that none is drawn smaller than the others.
TEST_F(WarJourney, TheConquestTabNamesEveryClanAtOneSize) {
    StartAsLeaderOf("clan-river");
    OpenWarTab();
    const auto height = [this](int row) {
        return Find("row" + std::to_string(row) + "/name")->Get<LabelWidget>()->PrintedSize().y;
    };
    // The first row is the yardstick. A name that had to shrink to fit would be printed lower than
    // it.
    for (int row = 2; row <= 3; ++row) EXPECT_FLOAT_EQ(height(row), height(1)) << TextOf("row" + std::to_string(row));
    Screenshot("war-conquest-names");
}

// The same on the territory map's bar of the war's clans, where the longest name has as much room as the others.
TEST_F(WarJourney, TheTerritoryMapsBarNamesEveryClanAtOneSize) {
    StartAsLeaderOf("clan-river");
    OpenMap();
    const auto name = [this](int slot) { return Find("bottomBar/clan" + std::to_string(slot) + "/name"); };
    // Stops the test if the third name is missing, before the loop follows the pointer to its
    // label.
    ASSERT_TRUE(name(3)) << "a war of three clans";
    for (int slot = 2; slot <= 3; ++slot) {
        EXPECT_FLOAT_EQ(name(slot)->Get<LabelWidget>()->PrintedSize().y, name(1)->Get<LabelWidget>()->PrintedSize().y)
            << TextOf("bottomBar/clan" + std::to_string(slot) + "/name");
    }
    Screenshot("war-map-clans");
}

TEST_F(WarJourney, AGiftToTheChestIsThereWhenTheConquestIsWeighedUp) {
    StartAsLeaderOf("clan-acorn");
    const int before = profile().GetResource(ResourceTypes::Solid);
    // Read before anything is donated, because it is compared with both sides of the gift. Index 0
    // belongs to the button clicked below as "Solid1".
    const int gift = WarchestHelper::CalculateAmountForButton(0, ResourceTypes::Solid).amount;
    OpenWarTab();
    Click("warchestTab");
    Run(1);
    Screenshot("war-chest-tab");
    Click("info");
    Run(1);
    Screenshot("war-chest-prompt");
    // The feature flag decides which of two prompts appears, so the test accepts either setting
    // but requires that only the matching one is there.
    const bool berries = config().FeatureEnabled(FeatureFlags::WarchestPremium);
    EXPECT_TRUE(Find(berries ? "threeWeapons" : "twoWeapons"));
    EXPECT_FALSE(Find(berries ? "twoWeapons" : "threeWeapons"));
    Tap(Vector2{640, 500});
    // The prompt closes on a tap, and the donate button is used only once both variants are gone.
    WaitFor([] { return !Find("threeWeapons") && !Find("twoWeapons"); });
    Click("donate");
    Run(1);
    Screenshot("war-donate");
    Click("Solid1");
    Click("ok");
    WaitForText("thanks you");
    EXPECT_EQ(profile().GetResource(ResourceTypes::Solid), before - gift);
    // The chest holds 12,000 to begin with, so the gift has to arrive on top of that, and the
    // player must have paid the same amount.
    EXPECT_EQ(WarchestHelper::GetMyWarchest(ResourceTypes::Solid), 12'000 + gift);
    EXPECT_FALSE(world().IsPaused());

    RootUI::ClearAllPanels();
    ClanWarTab::DeclareWar({});
    Click("conquest");
    WaitForText("Buys 1 of 3 stockades");
    Run(1);
    Screenshot("war-confirm");
}

TEST_F(WarJourney, ATunnelOpensADistantTerritoryAndEnoughPointsTakeIt) {
    StartAsLeaderOf("clan-river");
    OpenMap();
    Screenshot("war-map");
    Select("tw_a1");
    Screenshot("war-map-selected");
    Select("tw_n");
    EXPECT_TRUE(Shows("Out of reach"));
    Click("tactics");
    Run(2);
    Screenshot("war-tactics");
    Click("buy3");
    ClickKey("TW_WeaponConfirmYes");
    WaitFor([] { return !RootUI::HasPanels(); });
    // The tunnel takes the last of the chest's premium stock. Reaching zero shows that the price
    // was charged once it was placed.
    EXPECT_EQ(WarchestHelper::GetMyWarchest(ResourceTypes::Premium), 0);
    EXPECT_FALSE(Shows("Out of reach"));
    Run(1);
    Screenshot("war-map-weapon");
    EXPECT_TRUE(Shows("Riverbank Rovers has tunnelled in"));

    // Adds the points directly in place of fighting for them, then waits for the node to find its
    // new owner.
    Territory("tw_n").AddClanPoints("clan-river", 60);
    WaitFor([] { return Territory("tw_n").HasOwner(); });
    Run(2);
    EXPECT_TRUE(Shows("Held by"));
    Screenshot("war-map-captured");
}

// The leading clan's points against the goal: below three tenths the field stands whole, from there it looks harmed,
// and from seven tenths it lies in ruins.
TEST_F(WarJourney, AFieldLooksHarmedFromThreeTenthsOfItsGoal) {
    StartAsLeaderOf("clan-river");
    OpenMap();
    TerritoryNode& field = Territory("tw_c2");
    const int goal = field.GetPointsRequired();
    // A goal divisible by ten keeps goal * 3 / 10 and goal * 7 / 10 exact in whole numbers, so the
    // cases on either side of each limit are one point apart.
    ASSERT_EQ(goal % 10, 0);
    ASSERT_EQ(field.Template.territoryPoints, 5);
    TerritoryMap::Current()->PanToNode(field);
    int held = 0;
    for (const auto& [points, icon] : {std::pair{goal * 3 / 10 - 1, "i50"},
                                       {goal * 3 / 10, "i51"},
                                       {goal * 7 / 10 - 1, "i51"},
                                       {goal * 7 / 10, "i52"}}) {
        // AddClanPoints adds to what is there, so only the step from the last total is passed, and
        // exchange stores the new one. With a goal of 100 the totals 29, 30, 69 and 70 are reached
        // by adding 29, 1, 39 and 1.
        field.AddClanPoints("clan-thorn", points - std::exchange(held, points));
        Run(1);
        EXPECT_TRUE(Find("nodes/tw_c2/" + std::string(icon))) << points;
        const auto& icons = Find("nodes/tw_c2/icons")->Children();
        // The wanted icon being there is not enough: the one for the former state has to be
        // switched off as well.
        EXPECT_EQ(std::ranges::count_if(icons, [](const Node* each) { return each->IsActiveSelf(); }), 1) << points;
        if (points == goal * 3 / 10) Screenshot("war-map-harmed");
    }
}

TEST_F(WarJourney, APlacementIsTrackedBeforeItsWaitIsShown) {
    StartAsLeaderOf("clan-river");
    OpenMap();
    Select("tw_n");
    const Tracked listener;
    std::vector<bool> waitingWhenTracked;
    Analytics::OnEventLogged().Add(&listener, [&](const std::string& name, const AnalyticsParams&) {
        // The callback runs at the moment the event is logged, so it notes whether the loading
        // panel was already up. The expected list of a single false means that there was one event
        // and no panel yet.
        if (name == "Clan.ItemUsed") waitingWhenTracked.push_back(LoadingPanel::shared() != nullptr);
    });
    Click("tactics");
    Run(2);
    Click("buy3");
    ClickKey("TW_WeaponConfirmYes");
    EXPECT_THAT(waitingWhenTracked, testing::ElementsAre(false));
}

TEST_F(WarJourney, TheChestPaysOnlyForAWeaponThatWasPlaced) {
    StartAsLeaderOf("clan-river");
    OpenMap();
    Select("tw_n");
    const auto berries = WarchestHelper::GetMyWarchest(ResourceTypes::Premium);
    // The first answer carries no placement result and the second says that one was placed
    // recently. Without a result the panels simply close; with one, a message stays open. The
    // chest's stock is the same after both.
    for (const bool withRecord : {false, true}) {
        gateway().On(ReqRepType::PlaceWarWeapon, [withRecord](sandbox::Realm&, const BaseReq&, BaseResp& response) {
            if (withRecord) response.respPlaceWarWeapon.Ensure().placementResult = WarWeaponPlaceResult::placedRecently;
        });
        Click("tactics");
        Run(2);
        Click("buy3");
        ClickKey("TW_WeaponConfirmYes");
        Run(2);
        EXPECT_EQ(RootUI::HasPanels(), withRecord);
        EXPECT_EQ(WarchestHelper::GetMyWarchest(ResourceTypes::Premium), berries);
    }
    EXPECT_TRUE(Shows(Lang::GetString("TW_PlaceWeaponFail_placedRecently")));
}

TEST_F(WarJourney, TheTacticsPanelRefusesWhatTheRulesForbidBeforeAsking) {
    StartAsLeaderOf("clan-river");
    OpenMap();
    Run(2);
    struct Refusal {
        const char* nodeId;
        const char* button;
        const char* weaponId;
        const char* key;
    };
    // Stands on the field before the loop, so that the second case meets a stockade already there.
    // The first case fails on distance alone.
    PlaceFor("clan-thorn", "stockade_0", "tw_b1");
    for (const auto& [nodeId, button, weaponId, key] :
         {Refusal{"tw_n", "buy1", "rally_0", "TW_WeaponOutOfReach"},
          Refusal{"tw_b1", "buy2", "stockade_0", "TW_WeaponAlreadyOnNode"}}) {
        OpenTactics(nodeId);
        Click(button);
        Run(1);
        Screenshot(std::string("war-refused-") + nodeId);
        // Fills the weapon's and the territory's names into the message, so the check covers the
        // whole text shown to the player.
        const Replacements names{
            {"weapon", TerritoryWarHelper::GetLocalisedWeaponName(TerritoryWarHelper::FindWarWeaponById(weaponId))},
            {"node", Lang::GetString(Territory(nodeId).Template.name)}};
        EXPECT_TRUE(Shows(Lang::GetString(key, names))) << nodeId;
        // The confirmation must never have been offered, and below, no record of a placement may
        // have reached the gateway.
        EXPECT_FALSE(Shows(Lang::GetString("TW_WeaponConfirmYes")));
        ClickText("OK");
        Click("close");
        Run(1);
    }
    EXPECT_TRUE(gateway().Audits(AuditChangeType::FinaliseTerritoryNodeType).empty());

    // A kind that has been placed as often as it may be is offered no more.
    PlaceFor("clan-river", "far_1", "tw_a1");
    OpenTactics("tw_a1");
    Screenshot("war-refused-spent");
    // The far weapon was placed on this very node, yet what is checked is the kind's allowance:
    // its buy button is gone and a message stands in its place.
    EXPECT_TRUE(Shows(Lang::GetString("SpentAllfar")));
    EXPECT_FALSE(Find("buy3"));
}

// Each clan at war takes a newcomer in, and its war counts them from its start.
TEST_F(WarJourney, ANewcomerToAClanAtWarFightsInTheWar) {
    StartWithoutAClan();
    AskToJoin("thorn", "clan-thorn");
    ASSERT_TRUE(profile().GetClanWar());
    EXPECT_FALSE(profile().GetClanWar()->IsTerritoryWar());
    // Eligible although the player joined after the war began, where a member whose saved
    // membership is dated later is turned away in another test. The restart below checks that the
    // saved record says the same.
    EXPECT_TRUE(profile().IsInEligibleClanWar());
    OpenWarTab();
    Screenshot("war-newcomer-board");
    EXPECT_FALSE(Shows(Lang::GetString("JoinedClanAfterWarStartedWarning")));

    Restart(1h);
    EXPECT_TRUE(profile().IsInEligibleClanWar()) << "as the saved membership has it";
}

// The first raid after joining scores in the war, and its result turns to the war's page.
TEST_F(WarJourney, ANewcomersFirstRaidInTheWarShowsTheWarsPage) {
    StartWithoutAClan();
    AskToJoin("thorn", "clan-thorn");
    RaidWithEverything();
    WaitFor([] { return battle().GetStarsEarned() > 0; }, 180);
    WaitForResult();
    ASSERT_GT(battle().GetOutcome()->attackWarPointsEarned, 0);
    WaitForText("Riverbank Rovers", 30);
    EXPECT_EQ(FindAll("warSlide/scores/barName").size(), 3u);
    Screenshot("war-newcomer-raid");
}

TEST_F(WarJourney, ANewcomerToAClanAtAConquestAttacksATerritory) {
    StartWithoutAClan();
    AskToJoin("river", "clan-river");
    ASSERT_TRUE(profile().IsInActiveTerritoryWar());
    EXPECT_TRUE(profile().IsInEligibleClanWar());
    OpenMap();
    EXPECT_FALSE(Shows(Lang::GetString("TW_ConquestInProgressText")));
    Select("tw_b1");
    Screenshot("war-newcomer-map");
    Click("menu/attack");
    WaitFor([] { return GameManager::activeWorld() != profile().world.Get(); });
    WaitForScene();
    EXPECT_EQ(profile().TerritoryNodeSelection, "tw_b1");
    TapTile(kMeadow);
    // The energy goes from five to four once a troop has been put down, so the wait follows the
    // tap and not the opening of the battle.
    WaitFor([] { return profile().GetEnergyCountForCurrentWar() == 4; }, 10);
    Screenshot("war-newcomer-attack");
    Retreat();
    Run(1);
    Screenshot("war-newcomer-result");
}

// The conquest board counts what each clan won in its earlier conquests and the territory that it holds, where the
// clans board counts honour.
TEST_F(WarJourney, TheConquestBoardRanksTheClansByTheTerritoryTheyHold) {
    StartAsLeaderOf("clan-river");
    std::string honour;
    gateway().Edit([&](sandbox::Realm& realm) {
        for (TerritoryNodeTO& node : realm.player.territoryWarTO->nodes) {
            if (node.nodeId == "tw_b1" || node.nodeId == "tw_a1") node.ownedClanId = "clan-river";
        }
        for (const ClanTO& clan : sandbox::AllClans(realm)) {
            // The other clan's honour serves as a marker: its number must be on the clans board
            // and gone from the conquest board.
            if (clan.id == "clan-thorn") honour = std::to_string(clan.trophies);
        }
    });
    CanvasHUD::ShowRankingDialog("players");
    WaitForText("01");
    Click("clansTab");
    Run(1);
    ASSERT_TRUE(Shows(honour));
    Click("conquestTab");
    Run(1);
    Screenshot("war-conquest-board");
    EXPECT_FALSE(Shows(honour));
    EXPECT_TRUE(Shows("Riverbank Rovers"));
    // The corner counts 1, as it does for the other clan below, so the field and the meadow given
    // above bring the remaining 3.
    EXPECT_TRUE(Shows(std::to_string(sandbox::EarlierConquestPoints("clan-river") + 4)))
        << "its earlier conquests, its corner, a field and a meadow";
    EXPECT_TRUE(Shows(std::to_string(sandbox::EarlierConquestPoints("clan-thorn") + 1)))
        << "its earlier conquests and its corner";
}

TEST_F(WarJourney, AMemberWhoJoinedDuringTheWarIsToldThatTheyCannotScore) {
    StartAsLeaderOf("clan-thorn");
    // The game is closed before the stored membership is changed and started again afterwards, so
    // that it reads the new date.
    Quit();
    gateway().Edit([](sandbox::Realm& realm) {
        auto membership = *realm.Load<MembershipTO>("clans/membership");
        // The war's start is in milliseconds, so this dates the membership one minute after it,
        // just late enough not to count.
        membership.timestamp = realm.player.clanWar->starttime + 60'000;
        realm.Store("clans/membership", membership);
    });
    Start();
    ASSERT_FALSE(profile().IsInEligibleClanWar());
    OpenWarTab();
    Screenshot("war-board-late");
    EXPECT_TRUE(Shows(Lang::GetString("JoinedClanAfterWarStartedWarning")));
}

TEST_F(WarJourney, OfflineTheMapShowsAConquestOfItsOwn) {
    StartOfflineOnTheMap();
    Screenshot("war-map-offline");
    ASSERT_TRUE(TerritoryMap::Current());
    // Without a gateway the map still has nodes with owners, and the name checked below is one
    // made up for this case.
    EXPECT_TRUE(Territory("tw_nw").HasOwner());
    EXPECT_TRUE(Shows("Territory clan 0"));
}

TEST_F(WarJourney, AMapWhoseViewLeavesOutTheNodesHolderOpensWithoutNodes) {
    onLaunch = [] {
        const std::string view = Resources::Load("views/territory/TerritoryMapUI", ".xml").value();
        // Takes the attribute out of the real view at launch, before the map is opened, so the
        // rest of the layout stays as it is. If the attribute were written differently nothing
        // would be replaced, and the missing node expected below would turn up.
        ViewAsset::Define("territory/TerritoryMapUI", StringUtils::ReplaceAll(view, R"( NodesHolder="#nodes")", ""));
    };
    StartOfflineOnTheMap();
    ASSERT_TRUE(TerritoryMap::Current());
    EXPECT_FALSE(Find("nodes/tw_nw"));
}

TEST_F(WarJourney, AnArmisticeTakesTheWarTabsPlace) {
    StartAsLeaderOf("clan-acorn");
    // The reference points into the list, so it is filled in here before anything else is added
    // that might move the entries.
    ArmisticeTemplate& truce = config().armistices().emplace_back();
    truce.headerTextKey = "TwCooldownHeader";
    truce.sideBarTextKey = "TwCooldownDesc";
    truce.sideBarImage = "s3/ConquestEnrol";
    truce.startTime = ServerTime::NowMs();
    // One hour in milliseconds. Opening the tab takes a little of it, so the countdown reads 59
    // minutes.
    truce.endTime = truce.startTime + 3'600'000;
    OpenWarTab();
    Screenshot("war-armistice");
    EXPECT_FALSE(Find("declare"));
    EXPECT_TRUE(Shows("59m"));
}

TEST_F(WarJourney, OneRecordCarriesSeveralPeriodsOfRecharge) {
    StartAsLeaderOf("clan-river");
    ASSERT_EQ(profile().GetEnergyCountForCurrentWar(), 5);
    // Spends all five, so the count afterwards is purely what came back.
    for (int i = 0; i < 5; ++i) profile().SpendEnergyForWar(profile().GetClanWar()->id);
    // Three whole periods of an hour, with a minute to spare so that the third is surely over.
    // They give back three energy, and one record has to account for all of them.
    Advance(3h + 1min);
    Run(5);
    Screenshot("war-hud");
    EXPECT_EQ(profile().GetEnergyCountForCurrentWar(), 3);
    EXPECT_EQ(gateway().Audits(AuditChangeType::RechargeEnergyType).size(), 1u);
}

// The finger left from a pinch lifts where it first touched, over a territory: that is no tap on it.
TEST_F(WarJourney, APinchThatEndsOverATerritoryDoesNotSelectIt) {
    StartAsLeaderOf("clan-river");
    OpenMap();
    TerritoryMap::Current()->PanToNode(Territory("tw_b1"));
    Run(2);
    const Vector2 territory = PointOf(*Find("nodes/tw_b1"));
    const Vector2 apart{territory.x + 200, territory.y};
    // Finger 0 goes down on the territory and stays there while finger 1 starts 200 to its right
    // and moves out to 300 in five steps.
    InputFeed::Press(territory, 0);
    Frames(2);
    InputFeed::Press(apart, 1);
    Frames(2);
    for (int step = 1; step <= 5; ++step) {
        InputFeed::Move({apart.x + 20.f * static_cast<float>(step), apart.y}, 1);
        Frames(1);
    }
    InputFeed::Release({apart.x + 100, apart.y}, 1);
    Frames(2);
    // It lifts exactly where it went down, so distance alone would make this a tap. The second
    // finger in between is what has to rule it out.
    InputFeed::Release(territory, 0);
    Run(1);
    EXPECT_FALSE(Find("menu/attack"));

    // A plain click on the same spot does open the menu, which shows that the check above did not
    // pass merely because the point missed the territory.
    Click("nodes/tw_b1");
    Run(1);
    EXPECT_TRUE(Find("menu/attack"));
}

TEST_F(WarJourney, ANeighbourIsAttackedFromTheMap) {
    StartAsLeaderOf("clan-river");
    OpenMap();
    Select("tw_b1");
    Click("menu/attack");
    WaitFor([] { return GameManager::activeWorld() != profile().world.Get(); });
    WaitForScene();
    EXPECT_EQ(profile().TerritoryNodeSelection, "tw_b1");
    // The map has to be gone during the battle, not just hidden behind it.
    EXPECT_FALSE(TerritoryMap::Current());

    TapTile(kMeadow);
    WaitFor([] { return profile().GetEnergyCountForCurrentWar() == 4; }, 10);
    Retreat();
    Run(6);
    Screenshot("war-attack");
}

// Left alone, the carousel turns from the summary to the field fought for, and on to the keepsake.
TEST_F(WarJourney, AConquestWonWithAKeepsakeShowsTheFieldAndThenTheKeepsake) {
    PlayOswinWithoutEvents();
    // Together with the events cleared above, this keeps further pages out of the result, leaving
    // exactly three: the summary, the field and the keepsake.
    SetFlag(FeatureFlags::EarningSkillXP, false);
    SetTroops("oni", 12, 3);
    OnlyDrops(content.collectableGroups.front().collectables.front().id);
    ASSERT_NO_FATAL_FAILURE(WinTheFirstFieldWithAKeepsake());
    ASSERT_EQ(result()->numOfSlides, 3);

    ExpectTheFieldAfterTheSummary();
    Screenshot("war-conquest-result-field");
    Run(4);
    EXPECT_EQ(result()->currentSlideIndex, 2);
    EXPECT_TRUE(Shows(Lang::GetString("BattleResultItemTitle")));
    Screenshot("war-conquest-result-keepsake");
    Click("returnHome");
    // A conquest battle returns to the territory map, where a classic raid goes back to the
    // village.
    WaitFor([] { return TerritoryMap::Current() != nullptr; });
}

// With the game's own contests, tournaments and skills, a conquest won with another keepsake still shows the field.
TEST_F(WarJourney, AConquestWonWithTheWrenFeatherShowsTheField) {
    PlayAs("oswin");
    CompleteCampaignUpTo(content.globalSettings->fakePvpNode);
    SetTroops("oni", 12, 3);
    OnlyDrops("feather_2");
    ASSERT_NO_FATAL_FAILURE(WinTheFirstFieldWithAKeepsake());
    EXPECT_TRUE(battle().outcome->TerritoryNode);
    // Events and skills are left on here and may add pages, so only a minimum is asked for. The
    // field must still come straight after the summary.
    EXPECT_GE(result()->numOfSlides, 3);
    ExpectTheFieldAfterTheSummary();
    Screenshot("war-conquest-wren-feather");
}

TEST_F(WarJourney, TheEndOfAConquestClosesTheMapAndShowsThePlacing) {
    StartAsLeaderOf("clan-river");
    OpenMap();
    NotificationTO end;
    end.notificationType = NotificationType::TerritoryWarFinished;
    // Refers to the part inside the notification, so all that is filled in below travels with it
    // when it is announced.
    auto& result = end.territoryWarFinished.Ensure();
    result.clanWar = FinishedWar();
    result.rewards.push_back(Cost(150, ResourceTypes::Gas).ToResourceTransferObject());
    result.territoryWarFinishedResults.Ensure().maxTerritoryPoints = 30;
    for (const auto& [id, position] : {std::pair{"clan-river", 2}, {"clan-thorn", 1}, {"clan-acorn", 3}}) {
        auto& entry = result.territoryWarFinishedResults->clanResults.emplace_back();
        entry.clanId = id;
        entry.finishPosition = position;
        // Gives 30 points to the first, 15 to the second and 10 to the third. The player's river
        // clan is second, which is the placing that the panel must name.
        entry.territoryPoints = 30 / position;
    }
    Announce(end);
    WaitForText("Second place");
    // Nothing here closes the map: the arrival of the news has to do it.
    EXPECT_FALSE(TerritoryMap::Current());
    Run(2);
    Screenshot("war-conquest-finished");
}

}  // namespace
}  // namespace bramble
