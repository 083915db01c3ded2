/*
 * Declares the panels for the end of a personal tournament. The lost panel stands on its own, the
 * won panel builds on PrizePopup, and the qualified panel builds on the won one. They are created
 * through their static Show functions, whose result can be null.
 */
#pragma once

#include "contests/ContestHelper.h"
#include "contests/enrolment/ActivePersonalContest.h"
#include "contests/screens/popups/ContestPopups.h"
#include "platform/scene/ComponentType.h"
#include "proto/state/WarNotifications.pb.h"
#include "ui/root/GameUiPanel.h"

namespace bramble {

/// Only its buttons close it.
class PersonalTournamentLostPanel : public GameUiPanel {
public:
    static void Describe(ComponentType<PersonalTournamentLostPanel>& type);
    static PersonalTournamentLostPanel* Show(std::shared_ptr<ActivePersonalContest> enrolment);

private:
    void ContinueClicked() { node().Destroy(); }
    void StatsClicked();
    void RoomClicked();
    // Marks the request as dealt with but does not destroy the node, so the panel stays.
    void CloseFromBackground(CloseResult& result) { result.done = true; }

    Ref<LabelWidget> headerLabel, subHeaderLabel, countdownLabel;
    Ref<UIImageWithPathSymbol> imageSymbol;
    std::shared_ptr<ActivePersonalContest> contest;
};

/// Closing it leads to the list where the prizes are claimed.
class PersonalTournamentWonPanel : public PrizePopup {
public:
    static void Describe(ComponentType<PersonalTournamentWonPanel>& type);
    static PersonalTournamentWonPanel* Show(std::shared_ptr<ActivePersonalContest> enrolment,
                                            const PersonalTournamentEndNotificationTO& note);

protected:
    // Protected because the qualified panel fills its tiles through it as well. The enrolment is
    // taken by value and moved into contest.
    void PopulateRewards(std::shared_ptr<ActivePersonalContest> enrolment, const std::vector<std::string>& rewardIds);

private:
    void RoomClicked();

    std::shared_ptr<ActivePersonalContest> contest;
};

/// A win that also admits to a further tournament.
class PersonalTournamentQualifiedPanel : public PersonalTournamentWonPanel {
public:
    static void Describe(ComponentType<PersonalTournamentQualifiedPanel>& type);
    // The next contest is only read during the call, so it need not outlive it.
    static PersonalTournamentQualifiedPanel* Show(std::shared_ptr<ActivePersonalContest> previous,
                                                  const PersonalTournamentEndNotificationTO& note,
                                                  const ContestHelper& next);

private:
    void PopulateNextContest(const ContestHelper& next);

    Ref<LabelWidget> NextHeader, NextDetail;
    // Filled by index, so the number of labels limits how many prizes are listed.
    std::vector<Ref<LabelWidget>> NextPrizes;
};

}  // namespace bramble
