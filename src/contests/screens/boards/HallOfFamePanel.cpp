/*
 * Lists the winners of past contests from the results in the player's profile, filtered by the
 * chosen tab. Opening the panel, changing the tab and asking for more all end in PopulateContests,
 * which removes the rows and builds them again up to the current limit. The results are sorted in
 * place, so the order of the profile's own list changes too. A separate component adds made-up
 * results to that same list, and they then take the normal path through sorting and lookup.
 */
#include "contests/screens/boards/HallOfFamePanel.h"

#include <fmt/format.h>
#include <algorithm>

#include "app/GameManager.h"
#include "clans/screens/ClanScreenSupport.h"
#include "config/GameConfig.h"
#include "contests/screens/ContestScreenSupport.h"
#include "economy/requirements/FeatureEnabledRequirment.h"
#include "foundation/Console.h"
#include "profile/UserProfile.h"
#include "proto/content/Contests.pb.h"
#include "ui/Ui.h"

namespace bramble {
namespace {

// Oldest first, after those whose contest has left the content.
void SortHallOfFame(std::vector<ContestResultTO>& results) {
    // The empty braces keep the default less-than, and the lambda supplies the sort key. A missing
    // contest gets the smallest 64-bit value and so lands at the front. Stability keeps contests
    // with the same start in their earlier relative order, so rebuilding the list does not shuffle
    // them.
    std::ranges::stable_sort(results, {}, [](const ContestResultTO& result) {
        const ContestTemplate* contest = GameManager::gameConfig()->FindContestById(result.contestId);
        return contest ? contest->registrationStart : std::numeric_limits<std::int64_t>::min();
    });
}

std::string ShortDate(std::int64_t unixMs) {
    // The content holds milliseconds while time_t counts seconds here: 86400000 becomes 86400,
    // which is 2 January 1970. gmtime_r reads it as UTC, so the day does not depend on the
    // device's time zone.
    const std::time_t seconds = unixMs / 1000;
    std::tm date{};
    gmtime_r(&seconds, &date);
    std::array<char, 64> text{};
    // strftime returns the number of characters written, without the terminator, and that becomes
    // the string's length. If the text did not fit it would return 0, giving an empty string. The
    // %x form follows the current C locale.
    return {text.data(), std::strftime(text.data(), text.size(), "%x", &date)};
}

}  // namespace

BRAMBLE_COMPONENT(HallOfFameItem);

void HallOfFameItem::Describe(ComponentType<HallOfFameItem>& type) {
    type.Field("winnerLabel", &HallOfFameItem::winnerLabel);
    type.Field("contestNameLabel", &HallOfFameItem::contestNameLabel);
    type.Field("contestDateLabel", &HallOfFameItem::contestDateLabel);
    type.Field("flag", &HallOfFameItem::flag);
    type.Field("contestHeaderImage", &HallOfFameItem::contestHeaderImage);
}

BRAMBLE_COMPONENT(HallOfFamePanel);

void HallOfFamePanel::Describe(ComponentType<HallOfFamePanel>& type) {
    type.Field("allButton", &HallOfFamePanel::allButton);
    type.Field("clanButton", &HallOfFamePanel::clanButton);
    type.Field("individualButton", &HallOfFamePanel::individualButton);
    type.Field("allGrid", &HallOfFamePanel::allGrid);
    type.Field("allDragArea", &HallOfFamePanel::allDragArea);
    type.Field("moreButton", &HallOfFamePanel::moreButton);
    type.Field("emptyLabel", &HallOfFamePanel::emptyLabel);
    type.Handler("AllClicked", &HallOfFamePanel::AllClicked);
    type.Handler("ClansClicked", &HallOfFamePanel::ClansClicked);
    type.Handler("IndividualsClicked", &HallOfFamePanel::IndividualsClicked);
    type.Handler("MoreClicked", &HallOfFamePanel::MoreClicked);
}

BRAMBLE_COMPONENT(FakeHallOfFame);

void HallOfFameItem::SetContestResult(const ContestResultTO& result, const ContestHelper& contest) {
    UIUtils::SetKey(winnerLabel, "halloffame_winner", {{"name", contest.GetWinnerName(result)}});
    UIUtils::SetText(contestNameLabel, contest.GetContestName());
    // The date shown is the end of registration, while the rows are ordered by its start.
    UIUtils::SetText(contestDateLabel, ShortDate(contest.Template().registrationEnd));
    SetLeaderboardImage(contestHeaderImage, &contest);
    // A result without a flag, like the made-up champion below, hides the widget and leaves it
    // unfilled. The next line tests the widget as well, since a layout may have none.
    UIUtils::SetActiveIfExists(flag, static_cast<bool>(result.flag));
    if (flag && result.flag) flag->SetClanSettingsAndId(result.clanId, *result.flag);
}

HallOfFamePanel* HallOfFamePanel::Show(std::function<void()> onClosed, HallOfFameSelection startTab) {
    auto* panel = RootUI::Queue<HallOfFamePanel>("UI/HallOfFamePanel");
    if (!panel) return nullptr;
    panel->onClosed = std::move(onClosed);
    // Forced because selectedTab already starts as All: without it, opening on All would return
    // early and leave the grid unfilled.
    panel->GoToTab(startTab, true);
    return panel;
}

void HallOfFamePanel::Choose(HallOfFameSelection tab) {
    // A true answer means that the feature is unavailable and the dialog is up, so the tab stays
    // as it was.
    if (!FeatureEnabledRequirment::CheckAndShowDialog(Features::CONTEST_LEADERBOARD)) GoToTab(tab);
}

void HallOfFamePanel::GoToTab(HallOfFameSelection tab, bool force) {
    // Pressing the current tab again does nothing, which also keeps the scroll position.
    if (tab == selectedTab && !force) return;
    selectedTab = tab;
    // The order must match HallOfFameSelection, because the tab's value is the index: Individual
    // is 2 and picks individualButton.
    const std::array buttons{allButton, clanButton, individualButton};
    // All are released before one is pressed, otherwise the button of the previous tab would stay
    // disabled.
    for (const auto& button : buttons) button->SetEnabled(true);
    buttons.at(static_cast<std::size_t>(tab))->DisableUsingPressedState();
    PopulateContests();
    // A new tab starts at the top. MoreClicked leaves the scroll position alone, so the player
    // keeps their place when the list grows.
    if (allDragArea) allDragArea->ResetPosition();
}

void HallOfFamePanel::MoreClicked() {
    // The raised limit lasts as long as the panel: after one press it is 20, and a tab opened
    // later also shows up to 20 rows.
    maxCount += kBatch;
    PopulateContests();
}

void HallOfFamePanel::PopulateContests() {
    UIUtils::RemoveAllChildren(allGrid);
    // A reference and not a copy, so the sort below works on the profile's own list.
    auto& results = GameManager::profile()->ContestResults;
    SortHallOfFame(results);
    int count = 0;
    // The list is sorted oldest first, so walking it backwards gives the newest first. The limit
    // counts rows that were built, not results looked at: results of another tab or without a
    // contest use up none of it.
    for (auto result = results.rbegin(); result != results.rend() && count < maxCount; ++result) {
        const ContestHelper* contest = ContestHelper::FindById(result->contestId);
        if (!contest) continue;
        const auto kind = contest->IsPersonalContest() ? HallOfFameSelection::Individual : HallOfFameSelection::Clans;
        if (selectedTab != HallOfFameSelection::All && selectedTab != kind) continue;
        if (auto* row = UIUtils::AddChild<HallOfFameItem>(allGrid, "UI/HallOfFameItem")) {
            row->SetContestResult(*result, *contest);
            // The stripe uses the count before it goes up, so rows are striped as 0, 1, 2 with no
            // gaps for skipped results.
            StripeRow(row->node(), count++);
        }
    }
    allGrid->Reposition();
    // The button follows a full list: with a limit of 10, ten rows show it and seven hide it.
    UIUtils::SetActiveIfExists(moreButton, count >= maxCount);
    UIUtils::SetActiveIfExists(emptyLabel, count == 0);
}

void HallOfFamePanel::Close() {
    // The callback is taken out of the field before it runs, so closing again from inside it
    // cannot run it twice.
    if (const auto callback = std::exchange(onClosed, {})) callback();
    node().Destroy();
}

void FakeHallOfFame::WhenCreated() {
    Console::Log("Fake hall of fame");
    // Returns a reference into the profile's vector. The next emplace_back may move the elements,
    // so each result has to be filled in before another one is added.
    const auto add = [](const char* contestId) -> ContestResultTO& {
        ContestResultTO& result = GameManager::profile()->ContestResults.emplace_back();
        result.contestId = contestId;
        result.score = 90000;
        return result;
    };
    for (const char* contestId : {"AVE1", "WB1", "WB2"}) {
        ContestResultTO& result = add(contestId);
        result.clanId = fmt::format("fakeclan{}", contestId);
        result.clanName = fmt::format("Champions of {}", contestId);
        auto& flag = result.flag.Ensure();
        flag.flag = "FlagBasic01";
        flag.flagColor = "red";
        flag.flagIcon = "EmblemMachine";
        flag.flagIconColor = "green";
    }
    // This one has a player and neither clan nor flag, which exercises the row without a flag.
    ContestResultTO& champion = add("PT1_GOLD");
    champion.clide = "fakechampion";
    champion.playerName = "Sorrel";
}

}  // namespace bramble
