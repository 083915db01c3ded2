/*
 * Turns a contest's template into what the player sees: texts, icons, a map position and popups.
 * Most texts are language keys that go through TextOf, while the static icon and point getters
 * read the active contest and fall back to the ordinary war look. The popup methods gather these
 * pieces and hand them to the ContestPresenter, choosing the screen by the kind of contest and by
 * the rewards won.
 */
#include "app/GameManager.h"
#include "config/GameConfig.h"
#include "config/Lang.h"
#include "contests/ContestHelper.h"
#include "contests/ContestPresenter.h"
#include "contests/ContestRewardHelper.h"
#include "contests/enrolment/ActivePersonalContest.h"
#include "foundation/Containers.h"
#include "foundation/DateUtils.h"
#include "foundation/Presenter.h"
#include "foundation/ServerTime.h"
#include "foundation/StringUtils.h"
#include "profile/UserProfile.h"
#include "services/WWWUtils.h"
#include "services/streaming/CachedURLImageLoader.h"
#include "triggers/conditions/MacroCondition.h"

namespace bramble {
namespace {

// An empty key comes back as an empty string without a lookup, so a text left out of the config
// shows nothing and callers can test for it with empty().
std::string TextOf(const std::string& key, const Replacements& replacements = {}) {
    return key.empty() ? key : Lang::GetString(key, replacements);
}

// A time in the past makes the span negative, so a caller that may be late has to check first, as
// GetFriendlyTimeStringUntilContestEnds does.
std::string TimeUntil(DateTime time) { return DateUtils::CreateFriendlyTimeSpanString(time - ServerTime::Now()); }

// Takes a pointer to the template field to read. No active contest and an unset field both give an
// empty string, so callers need a single fallback for the two cases.
std::string OfActiveContest(std::string ContestTemplate::*field) {
    const ContestTemplate* active = ContestHelper::GetActiveContestTemplate();
    return active ? active->*field : std::string();
}

// Paths that are not web addresses are passed over, as there is nothing to download for them.
void CacheGraphic(const std::string& path) {
    if (WWWUtils::IsWebAddress(path)) CachedURLImageLoader::Instance().Load(path);
}

}  // namespace

std::string ContestHelper::GetContestName() const { return TextOf(contest->name); }
// Upper case is applied to the translated name, not to the key.
std::string ContestHelper::GetContestNameInCaps() const { return Lang::ToUpper(GetContestName()); }
std::string ContestHelper::GetPreContestName() const { return TextOf(contest->comingSoonHeader); }
std::string ContestHelper::GetPreContestDescription() const { return TextOf(contest->comingSoonBody); }
std::string ContestHelper::GetEnrolContestName() const { return TextOf(contest->declareHeader); }
std::string ContestHelper::GetEnrolContestDesc() const { return TextOf(contest->declareBody); }
std::string ContestHelper::GetContestOverHeader() const { return TextOf(contest->overHeader); }
std::string ContestHelper::GetContestOverDesc() const { return TextOf(contest->overBody); }
std::string ContestHelper::GetLoseText() const { return TextOf(contest->loseTextKey); }
std::string ContestHelper::GetContestVictoryHeader() const { return TextOf(contest->victoryHeader); }
std::string ContestHelper::GetLeaderboardText() const { return TextOf(contest->leaderboardText); }

std::string ContestHelper::GetContestShortName() const {
    const std::string name = TextOf(contest->shortName);
    // The full name stands in when the template has no short name or its key gives an empty text.
    return name.empty() ? GetContestName() : name;
}

std::string ContestHelper::GetWinnerName(const ContestResultTO& result) const {
    if (IsPersonalContest()) return result.playerName;
    return result.clanName;
}

std::string ContestHelper::GetFriendlyTimeStringUntilEnrolmentStarts() const {
    return TimeUntil(GetRegistrationStartTime());
}
std::string ContestHelper::GetFriendlyTimeStringUntilEnrolmentEnds() const {
    return TimeUntil(GetRegistrationEndTime());
}

// An empty string means the contest is over; GetContestTimeRemainingString relies on that to
// choose its text.
std::string ContestHelper::GetFriendlyTimeStringUntilContestEnds() const {
    return GetPostContestTime() > ServerTime::Now() ? TimeUntil(GetPostContestTime()) : "";
}

std::string ContestHelper::GetContestTimeRemainingString() const {
    const std::string time = GetFriendlyTimeStringUntilContestEnds();
    return time.empty() ? TextOf("ContestOver") : TextOf("ContestRemaining", {{"time", time}});
}

std::string ContestHelper::GetWarTabIconSprite() {
    const std::string key = OfActiveContest(&ContestTemplate::contestIconTab);
    // The template field is a language key here, so the sprite name is looked up, whereas the
    // fallback is already a sprite name and must not go through TextOf.
    return key.empty() ? "Icon_BattleTab" : TextOf(key);
}

std::string ContestHelper::GetWarIconSprite() {
    const std::string sprite = OfActiveContest(&ContestTemplate::contestIconPoints);
    // Unlike the tab icon, this field holds the sprite name itself and is used without a lookup.
    return sprite.empty() ? "Icon_WarPoint" : sprite;
}

std::string ContestHelper::GetWarPointText() {
    const std::string key = OfActiveContest(&ContestTemplate::contestIconTxt);
    // The fallback is a key too, so both cases are translated.
    return TextOf(key.empty() ? "Text_warPoint" : key);
}

Vector2 ContestHelper::GetContestMapLocation() const {
    // "120,45" gives {120, 45}. A missing or third number, or a part that is not a number, falls
    // through to the error below and a default position.
    if (const auto numbers = StringUtils::SplitByComma(contest->mapNodePosition); numbers.size() == 2) {
        const auto x = NumberFormat::TryParseFloat(numbers[0]);
        const auto y = NumberFormat::TryParseFloat(numbers[1]);
        if (x && y) return {*x, *y};
    }
    Logger::ErrorCh(LogChannels::Config, ErrorCode::CMS_ERROR,
                    "Contest template map node position not good: " + contest->id + " " + contest->mapNodePosition);
    return {};
}

bool ContestHelper::ShouldShowInMap(UserProfile& profile) const {
    if (!MacroCondition::TestMultiLineMacro(&profile, contest->mapNodeDisplayCondition)) return false;
    // A contest without a position stays off the map here, which also keeps GetContestMapLocation
    // from logging an error for an empty text. The contest appears from the very millisecond its
    // pre-contest time begins.
    return !contest->mapNodePosition.empty() && ServerTime::NowMs() >= GetPreContestTimeLong();
}

// Null when there is no profile or it holds no result for this contest.
const ContestResultTO* ContestHelper::GetContestResult(const UserProfile* profile) const {
    if (!profile) return nullptr;
    return FindIf(profile->ContestResults,
                  [this](const ContestResultTO& result) { return result.contestId == contest->id; });
}

void ContestHelper::ShowPreContestPopup() const {
    Presenter<ContestPresenter>().ShowBigImagePopup(
        {.title = GetPreContestName(),
         .subtitle = TextOf("ContestBeginsIn", {{"time", GetFriendlyTimeStringUntilEnrolmentStarts()}}),
         .description = GetPreContestDescription(),
         .picture = contest->infoGraphic});
}

void ContestHelper::ShowPostContestPopup(const ContestResultTO& result) {
    if (IsWarContest()) return Presenter<ContestPresenter>().ShowContestFinished(*this, result);
    // A personal tournament is won by a player, who has no clan to name.
    const std::string winner = GetWinnerName(result);
    // The title text names the winner through "name", the other two through "clan". All get the
    // same string, so in a personal contest "clan" is filled with the player's name.
    Presenter<ContestPresenter>().ShowBigImagePopup(
        {.title = TextOf(contest->victoryHeader, {{"name", winner}}),
         .subtitle = TextOf(contest->victorySubHeader, {{"clan", winner}}),
         .description = TextOf(contest->victoryBody, {{"clan", winner}}),
         .picture = contest->postPopupGraphic.empty() ? contest->infoGraphic : contest->postPopupGraphic,
         .winnerCaption = winner,
         .contestCaption = GetContestName()});
}

void ContestHelper::ShowPostContestPopup(const PersonalTournamentEndNotificationTO& note) {
    // A throwaway enrolment that exists to carry the contest and room to the screen; it is not
    // stored in the profile.
    const auto enrolment = std::make_shared<ActivePersonalContest>();
    enrolment->PopulateFromPersonalTournamentEndNotificationTO(note);
    // The constructor starts with the active contest's helper, but populating replaces it by the
    // one the note names, so null here means that the config does not know that contest.
    if (!enrolment->helper) return Logger::WarnCh(LogChannels::Contests, "Missing contest config " + note.contestId);

    auto& screen = Presenter<ContestPresenter>();
    // The order matters: no rewards means lost, a reward that opens another contest means
    // qualified, and any other reward is a plain win.
    if (note.rewardIds.empty()) return screen.ShowTournamentLost(enrolment, note);
    if (ContestHelper* next = FindContestUnlockedByResult(note))
        return screen.ShowTournamentQualified(enrolment, note, *next);
    screen.ShowTournamentWon(enrolment, note);
}

// Walks the rewards in the order of the note. Unknown rewards and those that unlock no contest are
// skipped, and null tells the caller to show an ordinary win.
ContestHelper* ContestHelper::FindContestUnlockedByResult(const PersonalTournamentEndNotificationTO& note) {
    const GameConfig& config = *GameManager::gameConfig();
    for (const std::string& rewardId : note.rewardIds) {
        const ContestRewardTemplate* reward = config.FindContestRewardById(rewardId);
        if (!reward || !ContestRewardHelper::IsContestUnlock(*reward)) continue;
        const auto isUnlockedByIt = [reward](const ContestTemplate& other) {
            // The link between the two is the reward object: a reward whose rewardObject is
            // "gold_cup" opens the contest whose contestRewardRequired is "gold_cup".
            return other.contestRewardRequired == reward->rewardObject;
        };
        // The first match ends the search, so a second unlocking reward in the same note is not
        // looked at.
        if (const ContestTemplate* unlocked = FindIf(config.contests(), isUnlockedByIt)) return FindById(unlocked->id);
    }
    return nullptr;
}

// Covers the active contest alone and does nothing without one. Loading ahead lets the popups and
// the leaderboard find their graphics in the cache.
void ContestHelper::PreloadNearbyContestImages() {
    const ContestTemplate* active = GetActiveContestTemplate();
    if (!active) return;
    for (const std::string& path : {active->infoGraphic, active->declareGraphic, active->ComingSoonGraphic,
                                    active->postPopupGraphic, active->leaderboardGraphic}) {
        CacheGraphic(path);
    }
}

}  // namespace bramble
