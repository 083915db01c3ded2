/*
 * Follows the player's profile from the saved state through play and back into the saved state.
 * Tests fill `state`, call Start(), act on the profile and compare balances, flags, audits or the
 * new transfer object. Much of it concerns edges: caps, zero floors, the exact last moment of a
 * time limit, and saved entries whose template no longer exists. Time moves by hand through
 * `clock`, so waits can be checked to the half second.
 */
#include "army/troops/OwnedTroop.h"
#include "battle/BattleOutcome.h"
#include "economy/progress/UserXPLevel.h"
#include "profile/PlayerAniversaryUtils.h"
#include "tests/support/GameFixture.h"

namespace bramble {
namespace {

using enum ResourceTypes;
using Texts = std::vector<std::string>;
using Profile = GameFixture;

TEST_F(Profile, WhatIsReadIsWrittenBack) {
    content.AddHero("knight", 1);
    ProfileTO& to = *state.profile;
    to.trophy = 120;
    to.xp = 30;
    // Levels start at 1, so a saved 0 comes back as 1, the one value in the tuple below that
    // changes.
    to.level = 0;
    to.homeland = "dunes";
    to.shieldExpiry = 1'700'000'000'123;
    to.collectableItemIDs = {"feather"};
    to.currentLeagueId = "bronze";
    to.skillXp = 9;
    AddResource(state, Solid, 5000);
    AddResource(state, Gold, 7);
    state.profileData.Ensure().rewardTokenIds = {"token"};
    state.troops.push_back({.type = "archer", .count = 4, .level = 2});
    state.personalPerks.push_back({.type = "retired", .level = 3});
    state.donatedTroops.push_back({.donatorName = "Ann", .troopRefID = "TRP_archer_1"});
    // A used donation is not written back, which leaves Ann's as the single entry. Its missing
    // requester is filled in with the player's own id.
    state.donatedTroops.push_back({.donatorName = "Bob", .troopRefID = "TRP_archer_1", .used = true});
    Start();

    const PlayerStateTO saved = profile().CreateTO();
    EXPECT_EQ(std::tuple(saved.profile->trophy, saved.profile->xp, saved.profile->level, saved.profile->skillXp),
              std::tuple(120, 30, 1, 9));
    EXPECT_EQ(saved.profile->homeland, "dunes");
    EXPECT_EQ(saved.profile->shieldExpiry, to.shieldExpiry);
    EXPECT_EQ(saved.profile->collectableItemIDs, Texts{"feather"});
    EXPECT_EQ(saved.profile->currentLeagueId, "bronze");
    EXPECT_EQ(saved.profileData->rewardTokenIds, Texts{"token"});
    EXPECT_EQ(saved.troops, state.troops);
    EXPECT_EQ(saved.personalPerks, state.personalPerks);
    EXPECT_EQ(saved.heroes.at(0).type, "knight");
    ASSERT_EQ(saved.donatedTroops.size(), 1u);
    EXPECT_EQ(saved.donatedTroops[0].requesterClide, "player");
    EXPECT_FALSE(saved.world);

    std::vector<int> amounts;
    for (const auto& resource : saved.profile->resources) amounts.push_back(resource.amount);
    // All five resources are written, including those the state never named. Gold is no stored
    // resource and keeps its 7.
    EXPECT_EQ(amounts, (std::vector{0, 1000, 0, 0, 7})) << "Solid is cut to what the castle stores";
}

TEST_F(Profile, ASnapshotWithoutAVillageStillAnswersAndWrites) {
    // Content without Start(): the snapshot has no village behind it. Simple questions get a
    // default answer, the 50 Liquid have no storage and are written as 0, and the troop cap
    // throws.
    InstallContent();
    AddResource(state, Liquid, 50);
    const auto snapshot = UserProfile::FromTransferObject(state, true);
    EXPECT_EQ(snapshot->GetCommandCenterLevel(), 1);
    EXPECT_EQ(snapshot->toProfileTO().resources.at(0).amount, 0);
    EXPECT_TRUE(snapshot->GetSelectedHeroesAvailableForBattleWithFallback().empty());
    EXPECT_THROW(snapshot->GetTroopCap(), std::exception);
}

TEST_F(Profile, HeldBalancesCanGoNegativeButStoragesRefuse) {
    AddResource(state, Premium, 30);
    AddResource(state, Solid, 60);
    Start();
    std::vector<ResourceTypes> announced;
    map().onResourceAmountChanged.AddUnowned([&](ResourceTypes kind) { announced.push_back(kind); });

    // A plain amount stops at zero (30 - 50 gives 0), while the same call with a Cost goes below
    // it (0 - 20 gives -20).
    profile().AddResource(Premium, -50);
    EXPECT_EQ(profile().GetResource(Premium), 0);
    profile().AddResource(Cost(-20, Premium));
    EXPECT_EQ(profile().GetResource(Premium), -20);
    // With a negative balance even a price of 0 can't be paid.
    EXPECT_FALSE(profile().CanAfford(Cost(0, Premium)));
    profile().SpendResource(Cost(5, Gas));
    EXPECT_EQ(profile().GetResource(Gas), -5);
    EXPECT_EQ(announced, (std::vector{Premium, Premium, Gas}));

    // Storages refuse the whole amount when they hold too little, so the 60 stay. With the last
    // argument true they give what they have and end at 0.
    profile().AddResource(Solid, -100);
    EXPECT_EQ(profile().GetResource(Solid), 60);
    profile().AddResource(Solid, -100, true);
    EXPECT_EQ(profile().GetResource(Solid), 0);
}

TEST_F(Profile, AShieldRunsFromNowAndHasOneCooldown) {
    Start();
    const ShieldTemplate shield{.id = "day", .cooldownMinutes = 60, .shieldMinutes = 30};
    EXPECT_EQ(profile().GetTimeUntilCanBuyShield(shield), TimeSpan::Zero());
    profile().BuyShield(shield, Cost(2, Premium));
    clock.Advance(10min);
    EXPECT_EQ(profile().GetTimeUntilCanBuyShield(shield), TimeSpan(50min));

    profile().BuyShield(shield, Cost(2, Premium));
    // The new shield replaces the rest of the old one: 30 minutes, not 20 + 30. The cooldown
    // starts over too, and the purchase record is updated instead of doubled.
    EXPECT_EQ(profile().GetShieldRemaining(), TimeSpan(30min));
    EXPECT_EQ(profile().GetTimeUntilCanBuyShield(shield), TimeSpan(60min));
    EXPECT_EQ(profile().shieldPurchases.size(), 1u);
    EXPECT_EQ(profile().GetPremiumResourceAmount(), -4);
}

TEST_F(Profile, OnlyPersistentFlagsAreSavedAndOnlySessionFlagsCleared) {
    Start();
    int changes = 0;
    profile().OnFlagsChanged.AddUnowned([&] { ++changes; });

    // Negative flags are kept without being sent to the server, so no audit follows.
    profile().AddOnboardingFlags({"-1", "-999", "-1000"});
    EXPECT_TRUE(audits.empty());
    // "twelve" is no number and the second "12" is a duplicate, so a single audit carries 12 and
    // 0. Adding "12" once more changes nothing and sends nothing.
    profile().AddOnboardingFlags({"12", "twelve", "12", "0"});
    profile().AddOnboardingFlag("12");
    ASSERT_EQ(audits.size(), 1u);
    EXPECT_EQ(audits[0].SaveOnboardingFlags->flags, (std::vector{12, 0}));
    // One change per batch that added something, but one event per new flag: 3 + 2.
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(EventsNamed("OnboardingFlag").size(), 5u);

    profile().ClearSessionFlags();
    // "-1" and "-999" belong to the session and go. "-1000" is the special case: not saved, yet
    // not cleared either.
    EXPECT_EQ(profile().GetOnboardingFlags(), (Texts{"-1000", "12", "0"}));
}

TEST_F(Profile, RolesDecideWhoMayPromoteAndKickWhom) {
    using enum ClanRoleTO;
    // Columns are the player's role, the other's role, and whether promoting and kicking are
    // allowed. Both need a strictly higher role, so equals can do nothing to each other.
    const std::tuple<ClanRoleTO, ClanRoleTO, bool, bool> cases[] = {
        {Leader, Leader, false, false}, {Leader, Elder, true, true}, {Leader, None, true, true},
        {Elder, Elder, false, false},   {Elder, None, true, true},   {None, None, false, false},
    };
    Start();
    for (const auto& [mine, theirs, promote, kick] : cases) {
        profile().SetClanRole(mine);
        EXPECT_EQ(profile().CanPromote(theirs), promote);
        EXPECT_EQ(profile().CanDemoteOrKick(theirs), kick);
    }
}

TEST_F(Profile, DonationsStackByDonorTroopAndVariation) {
    content.AddTroopVariation("fire", 1, "archer");
    AddBuilding(state, "BLD_guildhall_1", {5, 5});
    Start();
    // Ann's two plain archers stack into one entry of 2, and the "fire_1" variation gets an entry
    // of its own.
    for (const char* variation : {"", "fire_1", ""})
        profile().ReceiveTroopDonation({"Ann", "a", "TRP_archer_1", variation, false, {}});
    profile().ReceiveTroopDonation({"Bob", "b", "TRP_gone_1", "", false, {}});

    const auto byDonor = profile().GetDonatedTroopsDictionary();
    ASSERT_EQ(byDonor.at("Ann").size(), 2u);
    EXPECT_EQ(byDonor.at("Ann")[0].GetCount(), 2);
    // Bob's troop has no template and is left out, but his name still has an (empty) list.
    EXPECT_TRUE(byDonor.at("Bob").empty());
    EXPECT_EQ(profile().GetFreeDonatedTroopSpace(), 7);
}

TEST_F(Profile, TheWaitBetweenTroopRequestsIncludesItsLastMoment) {
    content.Settings().troopRequestBlockMinutes = 20;
    Start();
    profile().LastTroopRequestTime = ServerTime::Now();
    // 59.5 seconds of the 20 minutes are left and are cut to 59. The next step lands on exactly 20
    // minutes, which still counts as recent.
    clock.Advance(19min + 500ms);
    EXPECT_EQ(profile().GetSecondsUntilCanRequestTroops(), 59);
    clock.Advance(59500ms);
    EXPECT_TRUE(profile().RequestedTroopsRecently());
    profile().ClearTroopRequestTime();
    EXPECT_FALSE(profile().RequestedTroopsRecently());
    EXPECT_LT(profile().GetSecondsUntilCanRequestTroops(), 0);
}

TEST_F(Profile, NamesCountCharactersAndTurnGoldAfterTwoYears) {
    content.Enable(FeatureFlags::TwoYearAniversaryNameColour);
    state.profile->createdTime = clock.Now().AddDays(-730).ToUnixMs();
    Start();
    // "é" is one character but two bytes in UTF-8. A byte count would accept it, though a name
    // needs two characters.
    EXPECT_FALSE(UserProfile::IsValidUserName("é"));
    EXPECT_TRUE(UserProfile::IsValidUserName("éa"));
    // Exactly 730 days is not enough; one second more turns the name gold.
    EXPECT_EQ(PlayerAniversaryUtils::GetUserNameWithAniversaryColours(profile()), "player");
    clock.Advance(1s);
    EXPECT_EQ(PlayerAniversaryUtils::GetUserNameWithAniversaryColours(profile()), "[FFBA00]player[-]");

    // The two creation times are an hour apart on either side of midnight, where the next cohort
    // begins.
    profile().creationTime = DateTime(2013, 7, 14, 23);
    EXPECT_EQ(profile().GetCohort(), 0);
    profile().creationTime = DateTime(2013, 7, 15);
    EXPECT_EQ(profile().GetCohort(), 1);
}

TEST_F(Profile, ARaidPaysUpToTheCapsSpendsTheTroopsAndKeepsHonourAtZero) {
    state.profile->trophy = 20;
    state.troops.push_back({.type = "archer", .count = 5, .level = 1});
    state.donatedTroops.push_back({.troopRefID = "TRP_archer_1"});
    AddResource(state, Solid, 900);
    Start();

    BattleOutcome outcome;
    outcome.AddStolenResource(Solid, 300, 1);
    outcome.AddStolenResource(Liquid, 40, 1);
    outcome.AddStolenResource(Liquid, 2, 2);
    // The unknown troop stands first, so it has to be skipped without stopping the loss of the
    // three archers: 5 - 3 leaves 2.
    outcome.troopsSpent = {{"TRP_gone_1", 1}, {"TRP_archer_1", 3}};
    outcome.spentDonatedAttackingTroops = true;
    outcome.attackTrophiesEarned = -30;
    outcome.percentageComplete = 49;
    profile().ProcessBattleOutcomeAsAttacker(outcome);

    // 900 + 300 is cut to the cap of 1000, and the two Liquid parts add up to 42. Honour stops at
    // 0 instead of 20 - 30 = -10.
    EXPECT_EQ(profile().GetResource(Solid), 1000);
    EXPECT_EQ(profile().GetResource(Liquid), 42);
    EXPECT_EQ(profile().GetTroopTypeCount("archer"), 2);
    EXPECT_TRUE(profile().GetDonatedTroops().empty());
    EXPECT_EQ(profile().honour, 0);
    EXPECT_EQ(EventsNamed("ResourceCollect").size(), 5u);
    // 49 percent destroyed is reported as a lost battle.
    EXPECT_EQ(EventsNamed("LostBattle").size(), 1u);
}

TEST_F(Profile, TheStreakMovesOnlyWhileTheLeagueRuns) {
    content.Enable(FeatureFlags::Leagues);
    LeagueTemplate& league = content.document.leagues.emplace_back();
    league.id = "bronze";
    league.durationMinutes = 60;
    league.contributesToStreak = true;
    Start();
    const LeagueStartNotificationTO start{
        .leagueId = "bronze", .leagueRoomId = "room", .leagueStartTime = ServerTime::NowMs()};
    profile().OnEnrollLeagueNotification(&start);

    // Fights a battle for the given war points and returns the current and the best streak after
    // it.
    const auto fight = [](int warPoints) {
        BattleOutcome outcome;
        outcome.attackWarPointsEarned = warPoints;
        profile().ProcessBattleOutcomeAsAttacker(outcome);
        return std::pair(profile().LeagueStreak, profile().BestLeagueStreak);
    };
    EXPECT_EQ(fight(10), std::pair(10, 10));
    // 10 - 25 is held at 0, and the best streak keeps its 10.
    EXPECT_EQ(fight(-25), std::pair(0, 10));
    // The league's 60 minutes are over to the second. The player still belongs to it, but 50 more
    // points no longer move the streak.
    clock.Advance(1h);
    EXPECT_TRUE(profile().IsInLeague());
    EXPECT_EQ(fight(50), std::pair(0, 10));
}

TEST_F(Profile, OnlyDefencesSinceTheLastVisitLeaveRuins) {
    content.Building("DEF_cannon_1").reconstructionTime = 30;
    // The time up to which the player has already seen attacks. An attack at exactly 5000 is old
    // news, one at 5001 leaves a ruin.
    state.profile->auditEndTime = 5000;
    // Keeps the id and not the returned building, because adding the next one may move the list.
    const int seenBefore = AddBuilding(state, "DEF_cannon_1", {5, 5}).id;
    const int fresh = AddBuilding(state, "DEF_cannon_1", {10, 5}).id;
    Start();

    std::vector<BattleResultTO> defences(2);
    defences[0].attackTime = 5000;
    defences[0].buildingsDestroyed = {seenBefore};
    defences[1].attackTime = 5001;
    defences[1].buildingsDestroyed = {fresh};
    profile().synchronizeDefendedBattles(defences);

    EXPECT_EQ(profile().defendedBattles.size(), 2u);
    EXPECT_EQ(world().FindTileEntityById(seenBefore)->HealthRatio(), 1);
    // Nearly zero rather than exactly zero, as rebuilding may already have begun.
    EXPECT_LT(world().FindTileEntityById(fresh)->HealthRatio(), 0.01);
}

}  // namespace
}  // namespace bramble
