/*
 * Shows the results of a league season and of a clan tournament. A feed entry comes in through
 * AddToRootUI, which queues a panel, has Populate fill it, and sets the callback that marks the
 * entry as seen on closing. The rewards come as bands of currencies and id lists, so the helpers
 * first turn them into separate contest rewards that the tiles can draw. The league panel also
 * works out whether the player moves to another league.
 */
#include "contests/screens/popups/SeasonResults.h"

#include "app/GameManager.h"
#include "config/GameConfig.h"
#include "contests/ContestRewardHelper.h"
#include "contests/leagues/LeagueHelper.h"
#include "contests/screens/ContestRewardViews.h"
#include "contests/screens/ContestScreenSupport.h"
#include "contests/screens/boards/ClanTournamentLeaderboard.h"
#include "contests/screens/boards/LeagueLeaderboard.h"
#include "economy/Cost.h"
#include "economy/ResourceTypes.h"
#include "economy/ResourceTypesUtil.h"
#include "foundation/Containers.h"
#include "foundation/StringUtils.h"
#include "profile/UserProfile.h"
#include "ui/Ui.h"

namespace bramble {
namespace {

using Prizes = std::vector<ContestRewardTemplate>;

// The tiles show contest rewards, so each thing that a band gives is dressed as one, under an id of its own.
void NameAfterBand(ContestRewardTemplate& reward, const ClanTournamentRewardTemplate& band) {
    // All prizes of one band get the same id: band "b1" gives "Generated_CTRT_b1" for its gold and
    // its buildings alike. The id therefore stands for the band, not for a single prize. There are
    // two overloads because the bands name their owner in different fields.
    reward.id = "Generated_CTRT_" + band.id;
    reward.contestId = band.clanTournamentId;
}

void NameAfterBand(ContestRewardTemplate& reward, const LeagueRewardTemplate& band) {
    reward.id = "Generated_CRT_" + band.id;
    reward.contestId = band.leagueId;
}

// The type of the band selects the NameAfterBand overload at compile time. Fields not assigned
// here keep the defaults of a new template.
template <class Band>
ContestRewardTemplate AsContestReward(const Band& band, const char* type, const std::string& object, int quantity) {
    ContestRewardTemplate reward;
    NameAfterBand(reward, band);
    reward.leaderboardPositionRange = band.leaderboardPositionRange;
    reward.rewardImage = band.rewardImage;
    reward.rewardType = type;
    reward.rewardObject = object;
    reward.rewardQuantity = quantity;
    return reward;
}

template <class Band>
Prizes CurrencyPrizes(const Band& band) {
    using enum ResourceTypes;
    Prizes prizes;
    for (const Cost& cost : CurrenciesOf(band, {Solid, Liquid, Gas, Gold, Premium})) {
        // The amount becomes the quantity and the lower-case resource name the object, so 50 of
        // one currency is one prize of quantity 50, not 50 prizes.
        prizes.push_back(AsContestReward(band, ContestRewardHelper::CURRENCY,
                                         StringUtils::ToLower(ResourceTypesUtil::GetName(cost.resource)), cost.amount));
    }
    return prizes;
}

// Currencies come first, then buildings, then tokens. A building or token always has quantity 1.
// League bands do not pass through here and yield currencies only.
Prizes AllPrizes(const ClanTournamentRewardTemplate& band) {
    Prizes prizes = CurrencyPrizes(band);
    for (const std::string& id : IdsIn(band.buildingIds))
        prizes.push_back(AsContestReward(band, ContestRewardHelper::BUILDING, id, 1));
    for (const std::string& id : IdsIn(band.tokenIds))
        prizes.push_back(AsContestReward(band, ContestRewardHelper::CONTEST_UNLOCK, id, 1));
    return prizes;
}

void AddWonTiles(const Ref<GridLayout>& grid, const Prizes& prizes) {
    for (const ContestRewardTemplate& prize : prizes)
        AddRewardTile(grid, prize, ContestRewardDisplaySymbol::RewardState::Won, true,
                      "UI/Symbols/AllianceTournamentRewardSymbol");
}

// A place may have a text of its own.
std::string FinalPositionText(int position, int score) {
    // A score below 1 counts as unranked, whatever position the feed gives.
    if (score < 1) return Lang::GetString("leagueFinishedPositionUnranked");
    const std::string place = std::to_string(position);
    const std::string key = "leagueFinishedPosition";
    // Position 1 first tries "leagueFinishedPosition1" with an empty fallback. If that yields
    // nothing, the general "leagueFinishedPosition" is used, with the place as its argument.
    return Lang::GetString(Lang::GetString(key + place, "").empty() ? key : key + place, {{"position", place}});
}

}  // namespace

BRAMBLE_COMPONENT(LeagueFinishedPanel);

void LeagueFinishedPanel::Describe(ComponentType<LeagueFinishedPanel>& type) {
    type.Field("PromotionHolder", &LeagueFinishedPanel::PromotionHolder);
    type.Field("PromotionLabel", &LeagueFinishedPanel::PromotionLabel);
    type.Field("PromotionLeagueLabel", &LeagueFinishedPanel::PromotionLeagueLabel);
    type.Handler("RoomClicked", &LeagueFinishedPanel::RoomClicked);
}

BRAMBLE_COMPONENT(ClanTournamentEndPanel);

void ClanTournamentEndPanel::Describe(ComponentType<ClanTournamentEndPanel>& type) {
    type.Field("SubTitlePrizesLabel", &ClanTournamentEndPanel::SubTitlePrizesLabel);
    type.Handler("RankingClicked", &ClanTournamentEndPanel::RankingClicked);
}

LeagueFinishedPanel* LeagueFinishedPanel::AddToRootUI(std::shared_ptr<FeedLeagueEnded> feed) {
    auto* panel = RootUI::Queue<LeagueFinishedPanel>("UI/LeagueSeasonEnd");
    if (!panel) return nullptr;
    panel->Populate(*feed);
    // Set after Populate and run on closing, so an entry whose panel could not be created is
    // neither marked as seen nor does it clear the enrolment. Capturing the shared pointer keeps
    // the entry alive until then.
    panel->OnClose = [feed] {
        GameManager::profile()->ClearLeagueEnrolment();
        feed->MarkSeen();
    };
    return panel;
}

const LeagueTemplate* LeagueFinishedPanel::FindLeagueById(const std::string& id) {
    return FindIf(GameManager::gameConfig()->leagues(), [&id](const LeagueTemplate& row) { return row.id == id; });
}

// The band decides: one that names a league in qualifiesFor promotes, and any other demotes,
// except in the bottom league, which has nothing below it. Staying in a higher league is therefore
// expressed by having no band at all. An unknown league also counts as no change.
LeaguePositionOutcome LeagueFinishedPanel::GetPromotionOutcome(const LeagueTemplate* league,
                                                               const LeagueRewardTemplate* reward) {
    using enum LeaguePositionOutcome;
    if (!league || !reward) return NoChange;
    if (!reward->qualifiesFor.empty()) return Promotion;
    return league->isBottomLeague ? NoChange : Demotion;
}

void LeagueFinishedPanel::Populate(const FeedLeagueEnded& feed) {
    // Stored before ShowPromotion, which reads it, and kept for RoomClicked. It is null if the
    // config has no such league.
    league = FindLeagueById(feed.GetLeagueId());
    const LeagueRewardTemplate* reward = LeagueHelper::GetRewardById(feed.GetRewardId());
    UIUtils::SetKey(TitleLabel, "leagueEndedTitle");
    UIUtils::SetText(SubTitleLabel, FinalPositionText(feed.GetPosition(), feed.GetScore()));
    if (reward) AddWonTiles(Grid, CurrencyPrizes(*reward));
    ShowPromotion(reward);
}

void LeagueFinishedPanel::ShowPromotion(const LeagueRewardTemplate* reward) {
    const LeaguePositionOutcome outcome = GetPromotionOutcome(league, reward);
    if (outcome == LeaguePositionOutcome::NoChange) return UIUtils::SetActiveIfExists(PromotionHolder, false);
    const bool promoted = outcome == LeaguePositionOutcome::Promotion;
    const auto isBottom = [](const LeagueTemplate& row) { return row.isBottomLeague; };
    // A demotion leads to the bottom league, not to the next one down: from the third of five
    // levels the player drops to the lowest. The reward can be dereferenced for a promotion
    // because GetPromotionOutcome does not return that without one.
    const LeagueTemplate* next =
        promoted ? FindLeagueById(reward->qualifiesFor) : FindIf(GameManager::gameConfig()->leagues(), isBottom);
    UIUtils::SetKey(PromotionLabel, promoted ? "leagueFinishedPromotedTo" : "leagueFinishedDemotedTo");
    // If the target league is not in the config, its label is emptied while the heading stays.
    UIUtils::SetText(PromotionLeagueLabel, next ? Lang::GetString(next->nameKey) : "");
}

void LeagueFinishedPanel::RoomClicked() {
    // Without a known league the click does nothing.
    if (league) LeagueLeaderboard::Show(*league);
}

ClanTournamentEndPanel* ClanTournamentEndPanel::AddToRootUI(std::shared_ptr<FeedClanTournamentEnded> feed) {
    auto* panel = RootUI::Queue<ClanTournamentEndPanel>("UI/AllianceTournamentWonPanel");
    if (!panel) return nullptr;
    panel->Populate(*feed);
    panel->OnClose = [feed] { feed->MarkSeen(); };
    return panel;
}

void ClanTournamentEndPanel::Populate(const FeedClanTournamentEnded& feed) {
    // May be null, in which case the title falls back to a text without a name and RankingClicked
    // does nothing.
    tournament = feed.GetClanTournamentTemplate();
    if (tournament) {
        UIUtils::SetKey(TitleLabel, "ClanTournamentOverHeader",
                        {{"tournamentname", Lang::GetString(tournament->nameKey)}});
    } else {
        UIUtils::SetKey(TitleLabel, "clanTournamentEndedTitle");
    }
    const int position = feed.GetClanTournamentPosition();
    UIUtils::SetKey(SubTitleLabel, OrdinalKey("clanTournamentFinishedPosition", position),
                    {{"clanname", feed.GetClanName()}, {"position", std::to_string(position)}});
    const ClanTournamentRewardTemplate* band = feed.GetClanTournamentRewardTemplate();
    // A position without a band gives an empty list, so no tiles are added and the text below is
    // made for a count of 0.
    const Prizes prizes = band ? AllPrizes(*band) : Prizes();
    AddWonTiles(Grid, prizes);
    // Counts the prizes, not their quantities: 500 gold and two buildings make 3.
    UIUtils::SetText(SubTitlePrizesLabel, RewardCountText(static_cast<int>(prizes.size())));
}

void ClanTournamentEndPanel::RankingClicked() {
    if (tournament) ClanTournamentFinishedLeaderboardPanel::Show(tournament->id);
}

}  // namespace bramble
