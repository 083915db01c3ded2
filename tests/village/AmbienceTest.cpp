/*
 * Plays the congas and football matches of idle village figures in small time steps. Figures are
 * put on the map as entities, and the managers receive their canvas components through the shared
 * `figures` list. A finished match hands its winners to the map's conga manager, so the football
 * tests read their outcome there. Some tests drive a match of their own by calling Update, while
 * another lets the village's clock drive the map's match.
 */
#include "behaviours/village/CanvasUnitEntityComponent.h"
#include "tests/support/EconomyFixture.h"
#include "village/ambience/CongaManager.h"
#include "village/ambience/FootballManager.h"

namespace bramble {
namespace {

class Ambience : public EconomyFixture {
protected:
    Ambience() {
        content.AddTroop("football", 1).entityTo->hideInShop = 1;
        content.AddTroop("villager", 1).entityTo->hideInShop = 1;
        Start();
        Place("BLD_troopcamp_1", {8, 8});
    }

    // Each call starts again at tile (15, 15), so figures of different types share tiles. The
    // order of the calls fixes the indexes in `figures`.
    void AddFigures(const std::string& type, int count) {
        for (int i = 0; i < count; ++i) {
            const TileEntityPtr figure = Troop("TRP_" + type + "_1").createEntity(Owner_Defence, TileWorldMode::Canvas);
            figure->SetTilePosition({15, 15 + i}, true);
            world().AddEntity(figure);
            figures.push_back(figure->FindComponentType<CanvasUnitEntityComponent>());
        }
    }

    // Leaves archers at indexes 0 to 4, swordsmen at 5 to 9 and villagers at 10 and 11; the tests
    // pick players by these numbers.
    void AddTwoTeams() {
        AddFigures("archer", 5);
        AddFigures("swordsman", 5);
        AddFigures("villager", 2);
    }

    std::vector<CanvasUnitEntityComponent*> figures;
    FootballManager match;
};

TEST_F(Ambience, PausesDoNotUseUpACongasTime) {
    AddFigures("archer", 3);
    CongaManager conga;
    conga.StartConga(figures, 10, nullptr, false);
    EXPECT_FALSE(figures[0]->CanJoinConga());

    int steps = 0;
    for (; conga.IsActive(); ++steps) conga.Update(0.25f);
    // Ten seconds of dancing take 40 steps of 0.25 s. The other ten steps are pauses, which add
    // 2.5 s instead of eating into the ten.
    EXPECT_EQ(steps, 40 + 2 * 5);
    EXPECT_TRUE(figures[0]->CanJoinConga());
}

TEST_F(Ambience, ACongaRouteLeadsBackWithoutEverTurningRound) {
    TileEntity& start = Place("BLD_wall_1", {30, 12});
    const CongaManager::Route route = CongaManager::CalculateRoute(start);
    ASSERT_GT(route.size(), 40u);
    EXPECT_EQ(route.front(), start.GetTilePos());
    EXPECT_EQ(route.back(), start.GetTilePos());
    for (std::size_t i = 2; i < route.size(); ++i) {
        // A squared length of 1 rules out both diagonal steps and standing still; differing from
        // the tile two steps back rules out turning round.
        EXPECT_EQ((route[i] - route[i - 1]).GetSqrMagnitude(), 1.0f);
        EXPECT_NE(route[i], route[i - 2]);
    }
}

TEST_F(Ambience, FootballNeedsTwoFullTeams) {
    AddFigures("archer", 9);
    // Thirteen players would be enough in number, but the second team is one short of five.
    AddFigures("swordsman", 4);
    AddFigures("villager", 2);
    EXPECT_FALSE(match.StartMatch(figures, map()));
}

TEST_F(Ambience, AShootOutIsPlayedToAWinnerWhoDances) {
    AddTwoTeams();
    ASSERT_TRUE(match.StartMatch(figures, map()));
    int shots = 0;
    bool ballInPlay = false;
    for (int step = 0; step < 60'000 && match.Update(0.1f); ++step) {
        Advance(100ms);
        const bool wasInPlay = ballInPlay;
        ballInPlay = match.GetState() == FootballManager::MatchState::penaltyInProgress;
        // Only the change into the penalty state counts, since one shot lasts for many steps.
        if (ballInPlay && !wasInPlay) ++shots;
    }
    EXPECT_GE(shots, 10);
    EXPECT_TRUE(map().GetCongaManager()->IsActive());
    // Dancers cannot join another conga, so exactly one of the two teams must be dancing.
    EXPECT_NE(figures[0]->CanJoinConga(), figures[5]->CanJoinConga());
}

TEST_F(Ambience, AMatchStartedAgainIsAWholeShootOutOfItsOwn) {
    AddTwoTeams();
    // Plays the village's match until that many shots have been taken, or until it is over.
    const auto play = [&](int most) {
        int shots = 0;
        bool ballInPlay = false;
        for (int step = 0; step < 60'000 && map().footballManager; ++step) {
            const bool wasInPlay = std::exchange(
                ballInPlay, map().footballManager->GetState() == FootballManager::MatchState::penaltyInProgress);
            // The count goes up before the comparison, so play(9) stops with the tenth shot in the
            // air and returns 10. A match that ends sooner returns fewer.
            if (ballInPlay && !wasInPlay && ++shots > most) break;
            Advance(100ms);
        }
        return shots;
    };
    map().StartFootballMatch();
    // Nine shots: the last kickers are next, and after them every miss decides.
    ASSERT_EQ(play(9), 10);
    map().StartFootballMatch();
    ASSERT_TRUE(map().footballManager);
    // The first match was cut off in its tenth shot. Any score or kicker carried over from it
    // could end this one in fewer than ten.
    EXPECT_GE(play(60'000), 10);
}

TEST_F(Ambience, LosingAPlayerEndsTheMatchWithoutADance) {
    AddTwoTeams();
    ASSERT_TRUE(match.StartMatch(figures, map()));
    Advance(100ms);
    // Index 7 is a swordsman, so one team drops to four in mid-match. The ball must go as well,
    // not only the match.
    figures[7]->parent->Destroy();
    EXPECT_FALSE(match.Update(0.1f));
    Advance(100ms);
    EXPECT_FALSE(map().GetCongaManager()->IsActive());
    EXPECT_EQ(profile().FindEntitiesCountOfType("football"), 0);
}

}  // namespace
}  // namespace bramble
