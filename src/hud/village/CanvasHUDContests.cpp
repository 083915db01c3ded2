/*
 * Decides what the HUD shows about contests and clan wars: the contest button, the league button,
 * and the countdown with its name. The button's look is first chosen as a plain value and then
 * applied in one go. For the countdown, CalculateContestOrWarTime asks the war first and turns to
 * contests only if the war leaves the matter open. A running war's countdown calls it again on
 * completion, so the display moves on by itself.
 */
#include "config/FeatureFlags.h"
#include "contests/ContestKinds.h"
#include "contests/enrolment/ActivePersonalContest.h"
#include "contests/tournaments/ClanTournamentHelper.h"
#include "foundation/ServerTime.h"
#include "hud/village/CanvasHUD.h"
#include "profile/UserProfile.h"
#include "social/feed/BaseFeedItem.h"
#include "ui/Ui.h"
#include "wars/ClanWar.h"

namespace bramble {
namespace {

// The defaults describe a hidden button, which is the result when nothing applies. LookFor sets no
// icon and so keeps the default one.
struct ContestButtonLook {
    bool shown = false;
    std::string text{};
    const char* icon = "Icon_PersonalTournament";
};

ContestButtonLook LookFor(const ContestHelper& contest, bool shown) {
    return {shown, shown ? contest.GetHudButtonText() : ""};
}

// The order is a priority. An enrollable contest that wants a button settles the matter even
// outside its enrol phase, when the button is hidden and the war isn't considered. Next comes an
// active territory war, and last the player's own contest.
ContestButtonLook ChooseContestButton(const UserProfile& player) {
    const ContestHelper* open = ContestHelper::GetEnrollable(&player);
    if (open && open->ShouldHaveHudButton()) return LookFor(*open, open->IsInEnrollPhase());
    if (player.IsInActiveTerritoryWar() && player.IsInEligibleClanWar())
        return {true, Lang::GetString("TW_HudButton"), "_IconConquest"};
    const ContestHelper* last =
        player.activePersonalContest ? player.activePersonalContest->PersonalContestHelper() : nullptr;
    return last ? LookFor(*last, last->ShouldHaveHudButton() && last->IsBetweenPreAndPost()) : ContestButtonLook{};
}

std::string Headline(const std::string& key, const std::string& fallbackKey = {}) {
    return Lang::ToUpper(Lang::GetString(key.empty() ? fallbackKey : key));
}

}  // namespace

void CanvasHUD::UpdateContestButton() {
    if (!ContestButton) return;
    const ContestButtonLook look = ChooseContestButton(*userProfile);
    // Text and icon are set even when the button is hidden, so nothing from an earlier look
    // lingers.
    ContestButton->node().SetActive(look.shown);
    ContestButton->SetText(look.text);
    ContestButton->SetIconName(look.icon);
}

void CanvasHUD::UpdateLeagueButton() {
    UIUtils::SetActiveIfExists(LeagueButton, userProfile->IsInLeague() || IsOn(FeatureFlags::LeagueEnrolling) ||
                                                 IsOn(FeatureFlags::LeagueDisabledPopup));
}

void CanvasHUD::OnWarStartedOrFinishedNotification(const BaseFeedItem& item) {
    if (item.notificationType == NotificationType::WarStarted || item.notificationType == NotificationType::WarFinished)
        CalculateContestOrWarTime();
}

void CanvasHUD::CalculateContestOrWarTime() {
    if (!userProfile) return;
    // Three answers are possible: true shows the war, false hides the info altogether, and an
    // empty optional hands the decision to ShowContestCountdown.
    const std::optional<bool> showsWar = ShowWarCountdown();
    UIUtils::SetActiveIfExists(TournamentInfo, showsWar ? *showsWar : ShowContestCountdown());
}

void CanvasHUD::CountDownTo(DateTime time, const std::string& name) {
    if (ContestTime) ContestTime->SetEndTime(time);
    UIUtils::SetText(ContestName, name);
}

std::optional<bool> CanvasHUD::ShowWarCountdown() {
    const ClanWar* war = userProfile->GetClanWar();
    if (!war) return std::nullopt;
    if (war->Status == ClanWarStatusTO::WaitingForRivals) {
        UIUtils::SetKey(ContestName, war->IsTerritoryWar() ? "TerritoryWarDeclaredTopHUD" : "WarDeclaredTopHUD");
        // There is no end time to count to while rivals are awaited, so the completion text is
        // blanked and just the name speaks.
        if (ContestTime) ContestTime->SetTextOnComplete("");
        return true;
    }
    if (war->Status != ClanWarStatusTO::InProgress) return std::nullopt;
    // False, not empty: during a running war that the player isn't part of, contests aren't
    // consulted either.
    if (!userProfile->IsInEligibleClanWar()) return false;

    // Removed before the early return and before adding it again, so repeated calls leave at most
    // one handler and a finished war leaves none.
    if (ContestTime) ContestTime->onComplete.Remove(this);
    if (war->EndTime <= ServerTime::Now()) return false;
    CountDownTo(war->EndTime, Lang::GetString(war->IsTerritoryWar() ? "ConquestTopHUD" : "WarTopHUD"));
    if (ContestTime) ContestTime->onComplete.Add(this, [this] { CalculateContestOrWarTime(); });
    return true;
}

bool CanvasHUD::ShowContestCountdown() {
    if (const ActiveContest* enrolment = ActiveContest::GetActiveEnrollment(userProfile.Get())) {
        const DateTime end = enrolment->GetEndTimeForMe();
        // MinValue stands for no end time. An active enrolment is final either way, so the
        // contests below aren't tried.
        if (end == DateTime::MinValue() || !enrolment->helper) return false;
        CountDownTo(end, enrolment->helper->GetContestShortName());
        return true;
    }

    bool shown = false;
    const ContestHelper* contest = ContestHelper::GetActive(userProfile.Get());
    // Contests that require a clan are passed over for a player without one.
    if (contest && (userProfile->GetClan() || !contest->DoesContestRequireClan())) {
        const ContestTemplate& texts = contest->Template();
        shown = contest->IsInPreEventPhase() || contest->IsInEnrollPhase();
        if (contest->IsInPreEventPhase()) {
            // Counts to the opening of registration before it starts and to its close once it
            // runs. The contest's name steps in where the template has no text of its own.
            CountDownTo(contest->GetRegistrationStartTime(), Headline(texts.preContestHudCountdownText, texts.name));
        } else if (shown) {
            CountDownTo(contest->GetRegistrationEndTime(), Headline(texts.enrollContestHudCountdownText, texts.name));
        }
    }
    if (!ClanTournamentHelper::UserIsElligibleForTournament(userProfile.Get()) ||
        !ClanTournamentHelper::HasActiveLegendsOfWarTournament())
        return shown;
    // The tournament's name replaces any contest name set above, and the info is shown even if no
    // contest phase asked for it.
    UIUtils::SetText(ContestName, Headline(ClanTournamentHelper::GetActiveClanTournment()->nameKey));
    return true;
}

}  // namespace bramble
