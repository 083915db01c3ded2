/*
 * Lets contest code open popups and leaderboards without knowing the screens behind them. The
 * methods have empty bodies, so an implementation overrides what it supports and the rest do
 * nothing.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "proto/RecordsFwd.h"

namespace bramble {

class ActiveAllianceContest;
class ActivePersonalContest;
class ContestHelper;
class FeedClanTournamentEnded;
class FeedLeagueEnded;

/// What contests, tournaments and leagues need from the screen.
class ContestPresenter {
public:
    struct BigImage {
        std::string title;
        std::string subtitle;
        std::string description;
        std::string picture;
        // May be left empty, and calling an empty std::function throws, so test it first.
        std::function<void()> onClose;
        /// Captions on the picture, for a winner's popup.
        std::string winnerCaption;
        std::string contestCaption;
    };
    using Enrolment = const std::shared_ptr<ActivePersonalContest>&;

    virtual ~ContestPresenter() = default;

    virtual void ShowBigImagePopup(BigImage) {}
    virtual void ShowContestFinished(ContestHelper&, const ContestResultTO&) {}
    // Passing the shared_ptr by value lets a popup keep the enrolment after the call returns.
    virtual void ShowContestOver(std::shared_ptr<ActiveAllianceContest>) {}
    virtual void ShowLeagueResult(std::shared_ptr<FeedLeagueEnded>) {}
    virtual void ShowClanTournamentResult(std::shared_ptr<FeedClanTournamentEnded>) {}
    virtual void ShowRoomLeaderboard(Enrolment) {}
    virtual void ShowTournamentLost(Enrolment, const PersonalTournamentEndNotificationTO&) {}
    virtual void ShowTournamentWon(Enrolment, const PersonalTournamentEndNotificationTO&) {}
    // The next contest is a reference and so must exist; a win that leads to none can't be shown
    // through this method.
    virtual void ShowTournamentQualified(Enrolment, const PersonalTournamentEndNotificationTO&,
                                         ContestHelper& /*next*/) {}
};

}  // namespace bramble
