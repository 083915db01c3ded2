/*
 * Opens the log of attacks on the player's village in a small dialog and checks its rows, its
 * layout and its buttons. A test adds attacks first and then calls Open, which hands them to the
 * profile and shows the page. The log and the test share the same outcomes, so a test can still
 * change an attack while the log is open. Rows are found by names that number them from 000000,
 * newest attack first.
 */
#include <fmt/format.h>

#include "battle/BattleOutcome.h"
#include "battle_ui/results/BattleLogTableItem.h"
#include "clans/AllianceSettings.h"
#include "config/GameConfig.h"
#include "config/Lang.h"
#include "hud/village/ShieldPanels.h"
#include "platform/widgets/Widget.h"
#include "tests/support/screens/PanelFixture.h"
#include "ui/Ui.h"

namespace bramble {
namespace {

class DefenceLog : public PanelFixture {
protected:
    DefenceLog() { UseBuiltInContent(); }

    // The reference stays valid when more attacks are added, because the vector holds pointers.
    // Two hours ago means 7,200,000 milliseconds off the time. The hours also serve as the
    // sequenceTime, which the revenge request sends back.
    BattleOutcome& AddAttack(const std::string& attacker, int hoursAgo) {
        BattleOutcome& attack = *attacks.emplace_back(std::make_shared<BattleOutcome>());
        attack.attackerClide = attack.attackerName = attacker;
        // The product is taken in 64 bits; an int would overflow from 597 hours on.
        attack.attackTime -= std::int64_t{hoursAgo} * 3'600'000;
        attack.sequenceTime = std::to_string(hoursAgo);
        attack.clientVersion = "15";
        attack.contentVersion = content.Settings().battleContentVersion;
        return attack;
    }

    void Open() {
        // A test that needs the running game before the log opens may have called Start itself.
        if (!GameManager::profile()) Start();
        profile().defendedBattles = attacks;
        ViewAsset::Define("test/Log",
                          R"(<View base="UI/kit/Dialog" size="820 520"><Use asset="UI/BattleLogPage"/></View>)");
        RootUI::QueuePanelOnRoot("test/Log");
        WaitForPanel();
    }

    std::vector<std::shared_ptr<BattleOutcome>> attacks;
};

TEST_F(DefenceLog, SaysSoWhenItIsEmpty) {
    Open();
    EXPECT_TRUE(Shows(Lang::GetString("BattleLogEmpty")));
}

// Eleven kinds of troops stay in their row, clear of the stolen item and the buttons beside them.
TEST_F(DefenceLog, ALongArmyStaysClearOfTheStolenItem) {
    BattleOutcome& attack = AddAttack("Thorne Blackstoat", 2);
    for (const char* kind :
         {"swordsman", "archer", "thrower", "berserker", "ninja", "healer", "dragon", "tank", "mongol", "assassin"}) {
        attack.troopsSpent[fmt::format("TRP_{}_1", kind)] = 3;
    }
    // The donated troops add one symbol to the ten kinds above, which makes the eleven expected
    // below.
    attack.spentDonatedAttackingTroops = true;
    attack.stolenCollectable =
        RewardedCollectable{&content.document.collectableGroups.front().collectables.front(), true};
    Open();
    for (const int width : {1280, 960}) {
        Stage::Get().SetScreenSize(width, 720);
        Run(1);
        Screenshot(fmt::format("battle_log_long_army_{}x720", width));
        const Node& row = *Ref(Find("000000"));
        const Node& troops = *Ref(Find("000000/troops"));
        ASSERT_EQ(troops.Children().size(), 11u);
        // Both bounds are measured within the row, so that their x values can be compared.
        const Bounds last = Widget::BoundsOf(*troops.Children().back(), row);
        const Bounds item = Widget::BoundsOf(*Ref(Find("000000/itemMark")), row);
        EXPECT_LT(last.max.x, item.min.x);
    }
}

TEST_F(DefenceLog, ListsTheNewestFirstAndRefillsItsRows) {
    // Added out of order on purpose: 30, 2 and 5 hours ago must be listed as 2, 5 and 30.
    AddAttack("Old", 30).revenged = true;
    BattleOutcome& worst = AddAttack("Thorne Blackstoat", 2);
    worst.attackerClanName = "The Nettle Bed";
    worst.percentageComplete = 64;
    worst.castleDestroyed = worst.spentDonatedAttackingTroops = true;
    worst.defenceTrophiesEarned = -18;
    worst.defenceWarPointsEarned = -4;
    worst.AddStolenResource(ResourceTypes::Solid, 12500, 1);
    worst.troopsSpent = {{"TRP_swordsman_2", 24}, {"TRP_gone_1", 1}, {"HERO_commander_2", 300}, {"TRP_dragon_1", 3}};
    worst.stolenCollectable =
        RewardedCollectable{&content.document.collectableGroups.front().collectables.front(), true};
    AddAttack("Middle", 5).troopsSpent = {{"TRP_archer_1", 7}, {"TRP_ninja_1", 2}};
    Start();
    FlagSettings flag;
    RandomizeClanFlag(flag);
    worst.attackerClanFlag = flag.CreateTO();
    Open();
    Screenshot("battle_log");

    EXPECT_EQ(TextOf("000000/solid"), "12,500");
    EXPECT_TRUE(Find("000000/cloth") && !Find("000001/flag"));
    // A destroyed castle and 64 percent earn two of the three stars.
    EXPECT_TRUE(Find("000000/star2") && !Find("000000/star3"));
    // The first row shows two troops, the hero and the gift, the second row two troops, and the
    // last none: 4 + 2 = 6.
    EXPECT_EQ(FindAll("troops/head").size(), 6u);
    EXPECT_EQ(TextOf("000002/attacker"), "Old");
    EXPECT_FALSE(Find("000002/revenge")->Get<SimpleButtonSymbol>()->Enabled);

    // The hero's symbol keeps the name that it came with, so the grid, which orders by name, puts it after the troops
    // named by their position; the troop that the game no longer knows leaves its place empty.
    const std::vector<Node*> shown = Find("000000/troops")->Children();
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0]->name, "000000");
    EXPECT_EQ(shown[1]->name, ViewAsset::Load("UI/Symbols/BattlelogTroop")->Name());
    EXPECT_EQ(shown[2]->name, "000003");
    // The four entries of troopsSpent take the places 0 to 3, the unknown one included, so the
    // gift comes to 4.
    EXPECT_EQ(shown[3]->name, "000004") << "the gift comes after every place";
    EXPECT_GT(shown[1]->LocalPosition().x, shown[3]->LocalPosition().x);

    // Fills the first row again with the attack last added, which has two kinds of troops. With
    // the two of the second row that makes four heads.
    Find("000000")->Get<BattleLogTableItem>()->PopulateWithBattle(attacks.back());
    EXPECT_EQ(FindAll("troops/head").size(), 4u);
    // A ninja takes the hero's symbol, and with it the name of its place.
    EXPECT_EQ(shown[1]->name, "000001");
    EXPECT_LT(shown[0]->LocalPosition().x, shown[1]->LocalPosition().x);
    // A symbol that is no longer needed is hidden and stays in the row, so the pointers taken
    // above can still be used.
    EXPECT_FALSE(shown[2]->IsActiveSelf());
    // Nothing of the previous attack may linger, such as its war points or stolen item.
    EXPECT_FALSE(Find("war") || Find("itemMark") || Find("item/sprite"));
}

TEST_F(DefenceLog, ExplainsAReplayOfAnotherVersion) {
    BattleOutcome& attack = AddAttack("Pip", 1);
    Open();
    // The attack is compared with client version 15: 14 is older and 16 newer. With an equal
    // client, differing content counts as old, and so does a version that is not a number.
    const struct {
        const char *client, *content, *key;
    } cases[] = {{"14", "1", "BattleReplayIsOldVersion"},
                 {"16", "1", "BattleReplayIsNewVersion"},
                 {"15", "other", "BattleReplayIsOldVersion"},
                 {"beta", "1", "BattleReplayIsOldVersion"}};
    for (const auto& given : cases) {
        // Checked before each case, so the error found after the loop can come only from the last
        // one, whose version cannot be read as a number.
        EXPECT_FALSE(log->Has(ErrorCode::REPLAY_VERSION_ERROR));
        attack.clientVersion = given.client;
        attack.contentVersion = given.content;
        Click("replay");
        EXPECT_TRUE(Shows(Lang::GetString(given.key))) << given.client;
        Click("ok");
    }
    EXPECT_TRUE(log->Has(ErrorCode::REPLAY_VERSION_ERROR));
    EXPECT_FALSE(screen.covered);
}

TEST_F(DefenceLog, ARefusedRevengeEndsTheCoverEvenWithTheLogGone) {
    AddAttack("Pip", 1);
    Open();
    // Holds back the server's answer, so that the log can be closed while the request is still
    // under way.
    answerRequests = false;
    Click("revenge");
    EXPECT_TRUE(screen.covered);
    // The answer arrives after the panel is gone, and must still lift the cover and show the
    // error.
    RootUI::ClearAllPanels();
    Frames(3);
    server.AnswerAll();
    EXPECT_FALSE(screen.covered);
    EXPECT_TRUE(Shows(Lang::GetString("BattleLogHUDErrorDialog")));
}

TEST_F(DefenceLog, RevengeAsksAboutTheShieldAndThenStartsTheBattle) {
    AddAttack("Pip", 1);
    server.On(ReqRepType::AttackPlayer, [](const BaseReq& request, BaseResp& response) {
        // This is the sequenceTime that AddAttack made from one hour.
        EXPECT_EQ(request.reqAttackPlayer->sequenceTime, "1");
        RespAttackPlayer& answer = response.respAttackPlayer.Ensure();
        answer.canBeAttacked = true;
        answer.playerRival.Ensure().playerState = PlayerState("Pip");
        AddBuilding(*answer.playerRival->playerState, "BLD_castle_1", {20, 20});
    });
    state.profile->level = 8;
    Open();
    // Set after Open, because the profile does not exist until the game has started.
    profile().SetShield(60);
    Click("revenge");
    ASSERT_TRUE(Current<ShieldAreYouSurePanel>());
    // The screen stays uncovered while the question waits for its answer.
    EXPECT_FALSE(screen.covered);
    Current<ShieldAreYouSurePanel>()->OnYesClicked();
    Frames(3);
    EXPECT_EQ(GameManager::activeWorld()->ownersProfile->clide, "Pip");
    // Agreeing gives up the shield, so the remaining time falls below zero.
    EXPECT_LT(profile().GetShieldRemaining(), TimeSpan::Zero());
}

}  // namespace
}  // namespace bramble
