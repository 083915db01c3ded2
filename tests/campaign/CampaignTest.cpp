/*
 * Checks how campaign nodes open, are fought, turn the player away and pay out, and how their
 * villages are fetched and saved. The node tests write template rows into the content before
 * Start(), since the rows are afterwards read back through the running game's config. A node made
 * from its row then acts on the profile, and the effect is looked up in the progression, the
 * audits or a dialog.
 */
#include <gmock/gmock.h>

#include "battle/BattleOutcome.h"
#include "campaign/CampaignPresenter.h"
#include "campaign/NodeProgression.h"
#include "campaign/NodeTemplateHelper.h"
#include "campaign/nodes/BattleNode.h"
#include "campaign/villages/VillageManager.h"
#include "tests/support/EconomyFixture.h"

namespace bramble {
namespace {

using testing::ElementsAre;
using Helper = NodeTemplateHelper;

struct RecordingCampaignPresenter : CampaignPresenter {
    // The closing callback is dropped, so whatever a caller wants to do after the popup does not
    // happen here.
    void ShowPremiumReward(int amount, OnClosed) override { premiums.push_back(amount); }
    void ShowClanSearch() override { ++clanSearches; }

    std::vector<int> premiums;
    int clanSearches = 0;
};

class Campaign : public EconomyFixture {
protected:
    // The predecessor list also goes into revealedBy, so a row that nothing should reveal must
    // clear that field afterwards. The reference points into the node list, which may move its
    // rows as it grows: fill in one row before adding the next.
    NodeTemplate& Add(const std::string& id, const std::string& type, const std::string& predecessor = "") {
        NodeTemplate& node = content.document.nodes.emplace_back();
        node.id = id;
        node.nodeType = type;
        node.revealedBy = node.predecessor = predecessor;
        return node;
    }
    static const NodeTemplate& Row(const std::string& id) { return *config().GetNodeTemplate(id); }
    static std::shared_ptr<CampaignNode> Make(const std::string& id) { return Helper::CreateNode(Row(id)); }
    static NodeProgression& progress() { return profile().NodeProgression(); }
    // Writes the progress entry directly, without a battle or reward. The id needs no row in the
    // content.
    static void Complete(const std::string& id) { progress().SetNodeProgress(NodeProgress{id, true}); }

    // The cast is to a reference and throws std::bad_cast if the row's type does not yield a
    // BattleNode. The swordsman is spent at two levels, 5 and then 3.
    static void Fight(const std::string& id, int stars, bool castle, int solid) {
        BattleOutcome outcome;
        outcome.stars = stars;
        outcome.castleDestroyed = castle;
        outcome.AddStolenResource(Solid, solid, 1);
        outcome.troopsSpent = {{"TRP_archer_1", 2}, {"TRP_swordsman_1", 5}, {"TRP_swordsman_2", 3}};
        dynamic_cast<BattleNode&>(*Make(id)).CompletedBattle(outcome);
    }

    RecordingCampaignPresenter& popups = InstallPresenter<CampaignPresenter, RecordingCampaignPresenter>();
};

// The player's group 3 is in a's list "1, 3" but not in b's "2". Going through joined's list, gone
// has no row and is logged, b is passed over for its group, and a is returned; the blanks and the
// last comma do not matter.
TEST_F(Campaign, AnyPredecessorOpensANodeButOnlyOneOfThePlayersGroupLeadsToIt) {
    Add("a", "battle").abGroups = "1, 3";
    Add("b", "battle").abGroups = "2";
    Add("joined", "battle", "gone, b , a,");
    Add("secret", "battle").hidden = 1;
    Start();
    profile().nodeABGroup = 3;

    EXPECT_EQ(Helper::GetNodePredecessorWithCurrentABGroup(Row("joined")), "a");
    EXPECT_TRUE(log->Has("invalid node in pred list: gone"));
    EXPECT_FALSE(Helper::IsNodeActiveForCurrentAbGroup(Row("b")));
    EXPECT_FALSE(Helper::IsNodeActiveForCurrentAbGroup(Row("secret")));
    EXPECT_FALSE(Make("joined")->CanStart(profile()));
    // CanStart accepts b although it lies outside the player's group. HasCompletedNodePredecessor
    // looks at the group's own predecessor, a, which is not completed.
    Complete("b");
    EXPECT_TRUE(Make("joined")->CanStart(profile()));
    EXPECT_FALSE(progress().HasCompletedNodePredecessor(Row("joined")));
}

// The count "many" is no number and "nobody" is no troop, so both entries are dropped. An unknown
// third part costs an entry just its variation: it is kept with a null one, which readers of the
// list must expect.
TEST_F(Campaign, ABadTroopIsSkippedAndTheRestOfItsListKept) {
    Start();
    const auto troops =
        Helper::GetTroopList("TRP_archer_1: 5, TRP_archer_1:many, nobody:1, TRP_swordsman_1:2:unknown\n,", "n");
    ASSERT_EQ(troops.size(), 2u);
    EXPECT_EQ(troops[0].count, 5);
    EXPECT_EQ(troops[1].troopTemplate->type, "swordsman");
    EXPECT_EQ(troops[1].variation, nullptr);
    EXPECT_TRUE(log->Has(ErrorCode::CMS_ERROR));
}

// Blanks (the space character) and line feeds go; a tab, a carriage return or a no-break space stays in the item that
// holds it, which is skipped with its error.
TEST_F(Campaign, OnlyBlanksAndLineFeedsAreRemovedFromATroopList) {
    Start();
    struct Case {
        const char* text;
        std::vector<std::string> troops;
        int errors;
    };
    const Case cases[] = {
        {" TRP_archer_1 : 5 ,\n TRP_swordsman_1:2\n", {"TRP_archer_1", "TRP_swordsman_1"}, 0},
        {"TRP_archer_1:5,\tTRP_swordsman_1:2", {"TRP_archer_1"}, 1},
        {"TRP_archer_1:5,\r\nTRP_swordsman_1:2", {"TRP_archer_1"}, 1},
        {"TRP_archer_1\u00a0:5,TRP_swordsman_1:2", {"TRP_swordsman_1"}, 1},
        {"TRP_archer_1\v:5,\fTRP_swordsman_1:2", {}, 2},
    };
    for (const auto& [text, ids, errors] : cases) {
        log->Clear();
        std::vector<std::string> parsed;
        for (const auto& troop : Helper::GetTroopList(text, "n")) parsed.push_back(troop.troopTemplate->id);
        EXPECT_EQ(parsed, ids) << text;
        const auto lines = log->Lines(LogLevel::Error);
        EXPECT_EQ(std::ranges::count_if(lines, [](const auto& line) { return line.text.starts_with("Error parsing"); }),
                  errors)
            << text;
    }
}

// Before root is done there is no target, although root has no predecessor, because nothing
// reveals it. Afterwards unannounced has the highest sortOrder, 20, but its empty revealedBy rules
// it out; far and tie share 10, and the row added first wins.
TEST_F(Campaign, TheNextNodeIsTheFurthestOpenOneThatSomethingRevealed) {
    Add("root", "none");
    Add("near", "battle", "root").sortOrder = 5;
    Add("far", "battle", "root").sortOrder = 10;
    Add("tie", "battle", "root").sortOrder = 10;
    NodeTemplate& unannounced = Add("unannounced", "battle", "root");
    unannounced.sortOrder = 20;
    unannounced.revealedBy = "";
    Start();
    EXPECT_EQ(progress().FindNextNodeToPanTo(), nullptr);
    Complete("root");
    EXPECT_EQ(progress().FindNextNodeToPanTo(), &Row("far"));
    Complete("near");
    // This id has no row, so it is passed over when the highest completed node is looked for.
    Complete("withdrawn");
    EXPECT_EQ(progress().GetHighestNodeCompleted(), "near");
}

TEST_F(Campaign, LootAddsUpOverBattlesAndOnlyTheFirstWinIsRewarded) {
    NodeTemplate& fort = Add("fort", "battle");
    fort.battleResourcesSolid = 1000;
    fort.diamondReward = 10;
    fort.rewardTokenId = "token";
    Start();

    Fight("fort", 1, false, 400);
    EXPECT_FALSE(progress().HasCompletedNode("fort"));
    EXPECT_EQ(Held(Solid), 400);
    EXPECT_EQ(Held(Premium), 0);
    EXPECT_EQ(dynamic_cast<BattleNode&>(*Make("fort")).GetSolidResourceRemaining(&profile()), 600);

    // The second battle wins and pays out. The third is lost and must neither pay again nor undo
    // the win, while its loot still counts.
    Fight("fort", 3, true, 100);
    Fight("fort", 0, false, 50);
    EXPECT_EQ(Held(Premium), 10);
    EXPECT_TRUE(profile().HasRewardToken("token"));
    EXPECT_EQ(EventsNamed("PvE_fort").size(), 1u);

    // The audit carries the running state: 400 + 100 + 50 = 550 stolen, and the 3 stars of the win
    // outlast the 0 of the loss. The three troop entries shrink to one for each type.
    const CompleteNodeAuditChange& sent = *audits.back().completeNode;
    EXPECT_TRUE(sent.nodeProgress->completed);
    EXPECT_EQ(sent.nodeProgress->stars, 3);
    EXPECT_EQ(sent.nodeProgress->solidResourceStolen, 550);
    ASSERT_EQ(sent.troopsSpent.size(), 2u);
    EXPECT_EQ(sent.troopsSpent[1].troopType, "swordsman");
    EXPECT_EQ(sent.troopsSpent[1].quantity, 3) << "the later level replaces the count";
}

// One star with the castle standing leaves a plain battle unfinished, but completes a node of this
// type.
TEST_F(Campaign, OneStarWinsTheStagedRaid) {
    Add("raid", "honorbattle");
    Start();
    Fight("raid", 1, false, 0);
    EXPECT_TRUE(progress().HasCompletedNode("raid"));
}

TEST_F(Campaign, GatesExplainWhatIsMissing) {
    NodeTemplate& toll = Add("toll", "resources");
    toll.resourceType = "Liquid";
    toll.resourceCost = 5000;
    Add("stile", "honorgate").honorRequiredToPass = 300;
    Add("ford", "alliance");
    content.AddText("SpendResourceStartNodeCantAfford", "[cost] does not fit");
    content.AddText("HonorGateCannotAffordBattle", "too poor");
    content.AddText("HonorGateMoreHonorNeeded", "[honorNeeded] more");
    Start();
    profile().honour = 250;
    // Returns the newest dialog's text, so if StartNode raised none, the refusal before it would
    // be repeated.
    const auto refusal = [this](const std::string& id) {
        Make(id)->StartNode(profile(), false);
        return screen.dialogs.back().message;
    };

    EXPECT_EQ(refusal("toll"), "5000 does not fit");
    EXPECT_EQ(refusal("stile"), "too poor");
    // The stile checks the means for a battle before the honour, so the shortfall appears once
    // these are held: 300 required minus 250 is 50.
    SetHeld(Solid, 500);
    SetHeld(Liquid, 500);
    EXPECT_THAT(refusal("stile"), testing::StartsWith("50 more\n"));
    refusal("ford");
    screen.CloseDialog();
    EXPECT_EQ(popups.clanSearches, 1);
    EXPECT_EQ(progress().GetNumNodesCompleted(), 0);
}

TEST_F(Campaign, APremiumRewardIsAnnouncedOnlyOnceItIsWon) {
    NodeTemplate& stile = Add("stile", "honorgate");
    stile.honorRequiredToPass = 10;
    stile.diamondReward = 7;
    Start();
    int calledBack = 0;
    // With nothing won there is no popup to wait for, so the callback has to run at once.
    Make("stile")->ShowNodeResultUI(
        profile(), [&] { ++calledBack; }, false);
    EXPECT_EQ(calledBack, 1);
    EXPECT_FALSE(Make("stile")->TryToAutoComplete(profile()));

    profile().honour = 10;
    EXPECT_TRUE(Make("stile")->TryToAutoComplete(profile()));
    EXPECT_FALSE(Make("stile")->TryToAutoComplete(profile()));
    Make("stile")->ShowNodeResultUI(profile(), {}, false);
    EXPECT_THAT(popups.premiums, ElementsAre(7));
}

// The built-in village needs no server, so four lookups make three requests, the second remote
// included. The name with a path in it is not matched to the built-in village; the server answers
// without one, and the callback gets null.
TEST_F(Campaign, AVillageThatIsNotBuiltInIsAskedForEveryTime) {
    server.On(ReqRepType::GetNodeWorld, [](const BaseReq& request, BaseResp& response) {
        auto& answer = response.respGetNodeWorld.Ensure();
        if (request.reqGetNodeWorld->nodeName == "remote") answer.village.Ensure().name = "remote";
    });
    Start();
    std::vector<std::string> found;
    for (const char* name : {"molehill_meadow", "remote", "remote", "../villages/molehill_meadow"}) {
        VillageManager::GetInstance().GetVillage(name,
                                                 [&](const Village* v) { found.push_back(v ? v->name : "none"); });
        RunFrames(2);
    }
    EXPECT_THAT(found, ElementsAre("molehill_meadow", "remote", "remote", "none"));
    EXPECT_EQ(server.RequestsOf(ReqRepType::GetNodeWorld).size(), 3u);
    EXPECT_FALSE(screen.loadingText);
}

// The entity with the unknown id is read, which is why the cannon has index 2, but it is lost when
// the world is built. Saving that world gives back the first and third entries.
TEST_F(Campaign, AVillageSurvivesBeingBuiltAndSavedAgain) {
    Start();
    EXPECT_FALSE(Village::FromJson(R"({"name": "no entities"})"));
    const auto village = Village::FromJson(R"({"name": "v", "entities": [
        {"id": "BLD_castle_1", "x": 3, "y": 4, "trigger": "keep", "flag": "-5", "variationId": null},
        {"id": "unknown"},
        {"id": "DEF_cannon_1", "x": 9, "y": 9, "macros": "offense"}]})");
    const auto field = std::make_shared<GameWorld>(WorldSetup(TileWorldMode::Battle));
    village.value().PopulateWorld(*field);

    EXPECT_EQ(field->tilemap->getAllEntitiesByOwnerType(Owner_Offence).size(), 1u);
    const auto saved = Village::FromJson(Village("v", *field).ToJson());
    EXPECT_THAT(saved.value().entities, ElementsAre(village->entities[0], village->entities[2]));
}

}  // namespace
}  // namespace bramble
