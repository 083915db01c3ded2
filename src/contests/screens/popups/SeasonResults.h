/*
 * Declares two prize popups, one for a league that has ended and one for a clan tournament that
 * has ended. Each is opened through its static AddToRootUI with a shared feed item, and has a
 * plain pointer for the template it reports on.
 */
#pragma once

#include "contests/feed/ContestFeedItems.h"
#include "contests/screens/popups/ContestPopups.h"
#include "platform/scene/ComponentType.h"
#include "proto/content/Contests.pb.h"
#include "ui/UiFwd.h"

namespace bramble {

// The results that the server repeats until they have been seen. Closing either panel acknowledges its notice.

enum class LeaguePositionOutcome { Promotion, NoChange, Demotion };

class LeagueFinishedPanel : public PrizePopup {
public:
    static void Describe(ComponentType<LeagueFinishedPanel>& type);
    static LeagueFinishedPanel* AddToRootUI(std::shared_ptr<FeedLeagueEnded> feed);
    static LeaguePositionOutcome GetPromotionOutcome(const LeagueTemplate* league, const LeagueRewardTemplate* reward);
    static const LeagueTemplate* FindLeagueById(const std::string& id);

private:
    void Populate(const FeedLeagueEnded& feed);
    void ShowPromotion(const LeagueRewardTemplate* reward);
    void RoomClicked();

    Ref<Node> PromotionHolder;
    Ref<LabelWidget> PromotionLabel, PromotionLeagueLabel;
    // A plain pointer that starts null, so code that reads it has to allow for a panel without a
    // league.
    const LeagueTemplate* league = nullptr;
};

class ClanTournamentEndPanel : public PrizePopup {
public:
    static void Describe(ComponentType<ClanTournamentEndPanel>& type);
    static ClanTournamentEndPanel* AddToRootUI(std::shared_ptr<FeedClanTournamentEnded> feed);

private:
    void Populate(const FeedClanTournamentEnded& feed);
    void RankingClicked();

    Ref<LabelWidget> SubTitlePrizesLabel;
    // Null until something sets it, like the league above.
    const ClanTournamentTemplate* tournament = nullptr;
};

}  // namespace bramble
