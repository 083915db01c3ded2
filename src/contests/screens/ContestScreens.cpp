/*
 * Connects the contest logic to its user interface by implementing ContestPresenter with calls
 * that open the matching panel or popup. InstallContestScreens registers this implementation, so
 * it has to run before anything asks for the presenter and expects these screens. The class has no
 * fields; whatever a screen needs comes in through the arguments.
 */
#include "contests/screens/ContestScreens.h"

#include "contests/ContestHelper.h"
#include "contests/ContestPresenter.h"
#include "contests/enrolment/ActiveAllianceContest.h"
#include "contests/feed/ContestFeedItems.h"
#include "contests/screens/boards/RoomLeaderboard.h"
#include "contests/screens/popups/ContestPopups.h"
#include "contests/screens/popups/PersonalTournamentResults.h"
#include "contests/screens/popups/SeasonResults.h"
#include "foundation/Presenter.h"
#include "proto/state/Contests.pb.h"
#include "proto/state/WarNotifications.pb.h"
#include "ui/Ui.h"
#include "ui/dialogs/BigImagePopup.h"

namespace bramble {
namespace {

using Notice = const PersonalTournamentEndNotificationTO&;

// Sits in the unnamed namespace, so other code reaches it through the ContestPresenter interface
// alone. A new kind of contest screen needs a method there and its override here.
class ContestScreens : public ContestPresenter {
    void ShowBigImagePopup(BigImage shown) override {
        auto* popup = BigImagePopup::Show(shown.title, shown.subtitle, shown.description, shown.picture,
                                          std::move(shown.onClose));
        // The contest caption decides for both texts: a winner caption without one is not shown.
        if (popup && !shown.contestCaption.empty()) popup->SetImageTexts(shown.winnerCaption, shown.contestCaption);
    }
    void ShowContestFinished(ContestHelper& contest, const ContestResultTO& result) override {
        ContestFinishedPanel::AddToRootUI(contest, result);
    }
    void ShowContestOver(std::shared_ptr<ActiveAllianceContest> contest) override {
        ContestOverPopup::Show(contest.get());
    }
    // The caller's share in the feed item is moved on to the panel, which can then keep the item
    // alive.
    void ShowLeagueResult(std::shared_ptr<FeedLeagueEnded> feed) override {
        LeagueFinishedPanel::AddToRootUI(std::move(feed));
    }
    void ShowClanTournamentResult(std::shared_ptr<FeedClanTournamentEnded> feed) override {
        ClanTournamentEndPanel::AddToRootUI(std::move(feed));
    }
    void ShowRoomLeaderboard(Enrolment contest) override { RoomLeaderboardPanel::Show(contest); }
    // The notice is left unnamed because the panel for a loss is opened from the enrolment alone.
    void ShowTournamentLost(Enrolment contest, Notice) override { PersonalTournamentLostPanel::Show(contest); }
    void ShowTournamentWon(Enrolment contest, Notice note) override { PersonalTournamentWonPanel::Show(contest, note); }
    void ShowTournamentQualified(Enrolment contest, Notice note, ContestHelper& next) override {
        PersonalTournamentQualifiedPanel::Show(contest, note, next);
    }
};

}  // namespace

void InstallContestScreens() { InstallPresenter<ContestPresenter, ContestScreens>(); }

}  // namespace bramble
