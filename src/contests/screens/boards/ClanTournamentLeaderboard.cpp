/*
 * Shows a clan tournament's leaderboard, with separator rows between the reward bands and a popup
 * that lists what a band pays. Start finds the tournament, fills in the details, gives the bands
 * to the paginator and starts the board, which then asks PopulatePlayers for pages and has the two
 * row functions build or reuse nodes. A separator remembers its band, and its prize button opens a
 * PrizeInformationWindow for it. The finished panel wraps the same leaderboard and passes it the
 * tournament's id, which must be there before Start reads it.
 */
#include "contests/screens/boards/ClanTournamentLeaderboard.h"

#include <cstdio>

#include "app/GameManager.h"
#include "clans/screens/ClanScreenSupport.h"
#include "clans/screens/details/ContextMenus.h"
#include "config/BuildingTemplate.h"
#include "config/FeatureFlags.h"
#include "config/GameConfig.h"
#include "config/GameConfigTables.h"
#include "contests/leaderboards/LeaderboardCommands.h"
#include "contests/screens/ContestScreenSupport.h"
#include "contests/screens/boards/LeaderboardRows.h"
#include "contests/screens/boards/PagedBoard.h"
#include "contests/tournaments/ClanTournamentHelper.h"
#include "economy/ResourceTypes.h"
#include "economy/shop/HomelandConfigHelper.h"
#include "foundation/ServerTime.h"
#include "platform/widgets/ClipPanel.h"
#include "platform/widgets/Layouts.h"
#include "platform/widgets/Widget.h"
#include "profile/UserProfile.h"
#include "proto/messages/BaseResp.pb.h"
#include "proto/state/Clans.pb.h"
#include "triggers/TriggersManager.h"
#include "ui/Ui.h"

namespace bramble {
namespace {

// A homeland, else the token itself for each contest that it admits to.
std::vector<std::string> NameKeysOfToken(const std::string& token) {
    // When a token unlocks several homelands, the first one gives the name, and the contests are
    // not looked at.
    if (const auto homelands = HomelandConfigHelper::HomelandsUnlockedByToken(token); !homelands.empty())
        return {homelands.front()->name};
    const GameConfig& config = *GameManager::gameConfig();
    std::vector<std::string> keys;
    for (const ContestTemplate& contest : config.contests()) {
        // The token is looked up just for contests that require it. One required by two contests
        // yields its name twice, and one without a row in the config yields nothing.
        const auto* row = contest.contestRewardRequired == token ? config.FindRewardTokenById(token) : nullptr;
        if (row) keys.push_back(row->shopNameKey);
    }
    return keys;
}

// The entry's data must hold a ClanLeaderboardTO, as PopulatePlayers supplies; any_cast to a
// reference throws on another type. If no row can be had, the node offered for reuse is given back
// unchanged, which may be null.
Node* CreatePlayerRow(GridLayout& table, const PagedDragPanelContents& entry, Node* reused) {
    auto* row = RowFor<LeaderboardClanItemContainer>(table, reused, "UI/ContestTieredLeaderboardItem");
    if (!row) return reused;
    const auto& clan = std::any_cast<const ClanLeaderboardTO&>(entry.data);
    row->SetTournamentClan(clan, entry.index, IsPlayersClan(clan.id));
    return &row->node();
}

// A null reward is allowed: SetReward then labels the line as the separator for unranked clans.
Node* CreateRewardRow(GridLayout& table, const ClanTournamentRewardTemplate* reward, Node* reused) {
    auto* line = RowFor<ClanTournamentLeaderboardSeparator>(table, reused, "UI/ContestTieredLeaderboardSeperator");
    if (!line) return reused;
    line->SetReward(reward);
    return &line->node();
}

}  // namespace

BRAMBLE_COMPONENT(ClanTournamentPrizeItem);

void ClanTournamentPrizeItem::Describe(ComponentType<ClanTournamentPrizeItem>& type) {
    type.Field("CostLabel", &ClanTournamentPrizeItem::CostLabel);
    type.Field("RewardText", &ClanTournamentPrizeItem::RewardText);
    type.Field("RewardIcon", &ClanTournamentPrizeItem::RewardIcon);
}

BRAMBLE_COMPONENT(PrizeInformationWindow);

void PrizeInformationWindow::Describe(ComponentType<PrizeInformationWindow>& type) {
    type.Field("prizeItemViewAsset", &PrizeInformationWindow::prizeItemViewAsset);
    type.Field("prizeTable", &PrizeInformationWindow::prizeTable);
    type.Field("prizePanel", &PrizeInformationWindow::prizePanel);
    type.Field("background", &PrizeInformationWindow::background);
    type.Field("tableBuffer", &PrizeInformationWindow::tableBuffer);
    type.Handler("close", &PrizeInformationWindow::close);
}

BRAMBLE_COMPONENT(ClanTournamentLeaderboardSeparator);

void ClanTournamentLeaderboardSeparator::Describe(ComponentType<ClanTournamentLeaderboardSeparator>& type) {
    type.Field("NameLabel", &ClanTournamentLeaderboardSeparator::NameLabel);
    type.Field("PrizeButton", &ClanTournamentLeaderboardSeparator::PrizeButton);
    type.Handler("ShowPrizes", &ClanTournamentLeaderboardSeparator::ShowPrizes);
}

BRAMBLE_COMPONENT(ClanTournamentLeaderboard);

void ClanTournamentLeaderboard::Describe(ComponentType<ClanTournamentLeaderboard>& type) {
    type.Field("TournamentDesc", &ClanTournamentLeaderboard::TournamentDesc);
    type.Field("TimeRemainingLabel", &ClanTournamentLeaderboard::TimeRemainingLabel);
    type.Field("leaderboardMessage", &ClanTournamentLeaderboard::leaderboardMessage);
    type.Field("TournamentImage", &ClanTournamentLeaderboard::TournamentImage);
    type.Field("TimeRemainingCountdown", &ClanTournamentLeaderboard::TimeRemainingCountdown);
    type.Field("loadingSpinner", &ClanTournamentLeaderboard::loadingSpinner);
    type.Field("InfoButton", &ClanTournamentLeaderboard::InfoButton);
    type.Field("paginator", &ClanTournamentLeaderboard::paginator);
    type.Handler("OnInfoClicked", &ClanTournamentLeaderboard::OnInfoClicked);
}

BRAMBLE_COMPONENT(ClanTournamentFinishedLeaderboardPanel);

void ClanTournamentFinishedLeaderboardPanel::Describe(ComponentType<ClanTournamentFinishedLeaderboardPanel>& type) {
    type.Field("Title", &ClanTournamentFinishedLeaderboardPanel::Title);
    type.Field("ClanTournamentPanel", &ClanTournamentFinishedLeaderboardPanel::ClanTournamentPanel);
}

// A line shows either an amount or a named reward. Both setters switch the parts through
// ShowAsCost first, so a line can change from one kind to the other without leaving the old part
// visible.
void ClanTournamentPrizeItem::SetCost(const Cost& cost) {
    ShowAsCost(true);
    if (CostLabel) CostLabel->SetCost(cost);
}

void ClanTournamentPrizeItem::SetRewardText(const std::string& key) {
    ShowAsCost(false);
    UIUtils::SetKey(RewardText, key);
}

void ClanTournamentPrizeItem::ShowAsCost(bool isCost) {
    UIUtils::SetActiveIfExists(CostLabel, isCost);
    UIUtils::SetActiveIfExists(RewardText, !isCost);
    UIUtils::SetActiveIfExists(RewardIcon, !isCost);
}

PrizeInformationWindow* PrizeInformationWindow::AddToRootUI(Vector3 position,
                                                            const ClanTournamentRewardTemplate& reward) {
    auto* window = OpenMenu<PrizeInformationWindow>("UI/PrizesPopup", position);
    if (!window) return nullptr;
    Node& popup = window->node();
    // Shifts the window by -2 from the depth at which OpenMenu placed it, so this has to come
    // after opening.
    popup.SetLocalZ(popup.LocalPosition().z - 2);
    window->Populate(reward);
    return window;
}

// Works without an instance at hand by closing whichever window of this type is open, whereas
// close dismisses the very window it is called on.
void PrizeInformationWindow::RemoveInstance() { CloseOpenMenu<PrizeInformationWindow>(); }
void PrizeInformationWindow::close() { DismissMenu(*this); }

// Lines appear in the order in which they are added: currencies, then buildings, then tokens. The
// background is fitted last, because its height comes from the finished lines.
void PrizeInformationWindow::Populate(const ClanTournamentRewardTemplate& reward) {
    if (!prizeTable) return;
    // An asset already set on the component takes precedence; the path is the fallback.
    if (!prizeItemViewAsset) prizeItemViewAsset = ViewAsset::Load("UI/PrizesPopupEntry");
    using enum ResourceTypes;
    // The braces give the order of display. CurrenciesOf leaves out amounts that are not above
    // zero, so these get no line.
    for (const Cost& cost : CurrenciesOf(reward, {Premium, Gas, Gold, Solid, Liquid})) {
        if (auto* line = AddLine()) line->SetCost(cost);
    }
    for (const std::string& id : IdsIn(reward.buildingIds)) {
        const BuildingTemplate* building = GameManager::gameConfig()->getBuildingTemplate(id);
        // The building is looked up before a line is made, so an unknown id leaves no blank line
        // in the table.
        auto* line = building ? AddLine() : nullptr;
        if (line) line->SetRewardText(building->GetNameKey());
    }
    for (const std::string& token : IdsIn(reward.tokenIds)) {
        for (const std::string& key : NameKeysOfToken(token)) {
            if (auto* line = AddLine()) line->SetRewardText(key);
        }
    }
    prizeTable->Reposition();
    FitBackground();
}

// Named in order, for the table sorts its lines by name.
ClanTournamentPrizeItem* PrizeInformationWindow::AddLine() {
    if (!prizeItemViewAsset) return nullptr;
    Node& line = prizeItemViewAsset->InstantiateUnder(prizeTable->node());
    char name[32];
    // The zeros make the order by name match the order by number: unpadded, "prizeItem10" would
    // sort before "prizeItem2". Nine letters, up to ten digits and the terminator fit well within
    // the 32 bytes.
    std::snprintf(name, sizeof name, "prizeItem%09d", lines++);
    line.name = name;
    // Inactive nodes are searched too, so a line whose asset starts out switched off is still
    // found.
    return line.GetInChildren<ClanTournamentPrizeItem>(Search::IncludeInactive);
}

// Stretches the background to the height of the lines plus tableBuffer, while its top edge stays
// put. Two lines of 40 and a buffer of 20 give 100; a background at y 0 with scale 60 has its top
// at 30, so it moves to 0 + 30 - 50 = -20, and -20 + 50 is 30 again. The y scale is used directly
// as the height, which relies on a background one unit high.
void PrizeInformationWindow::FitBackground() {
    // With no lines, or none with any height, the window keeps the size it was laid out with.
    if (lines == 0) return;
    float sum = 0;
    for (const Node* line : prizeTable->node().Children())
        sum += Widget::BoundsOf(*line).Size().y * line->LocalScale().y;
    if (sum <= 0 || !background) return;
    const float height = sum + tableBuffer;
    const Vector3 scale = background->LocalScale();
    const Vector3 at = background->LocalPosition();
    background->SetLocalScale({scale.x, height, scale.z});
    background->SetLocalY(at.y + scale.y * 0.5f - height * 0.5f);
    if (prizePanel) {
        Vector4& clip = prizePanel->clipRange;
        clip.w = height - background->LocalPosition().y;
    }
}

// The band is kept as a pointer for ShowPrizes, so the template has to outlive this row or be
// replaced by another call, as happens when the row is reused. Null stands for the unranked part
// of the board.
void ClanTournamentLeaderboardSeparator::SetReward(const ClanTournamentRewardTemplate* band) {
    reward = band;
    const std::string key = band ? std::string(band->rewardNameKey) : "leagueFinishedUnrankedSeparator";
    // An empty key clears the label without a lookup.
    UIUtils::SetText(NameLabel, key.empty() ? key : Lang::GetString(key));
    // The button is hidden for a band that has nothing to list, so the player is not offered an
    // empty window.
    UIUtils::SetActiveIfExists(PrizeButton, ClanTournamentHelper::RewardHasContent(band));
}

void ClanTournamentLeaderboardSeparator::ShowPrizes() {
    // Mirrored across the middle, so that the window opens on the far side from the row's prize button.
    if (!reward) return;
    Vector3 at = node().Position();
    at.x = -at.x;
    PrizeInformationWindow::AddToRootUI(at, *reward);
}

void ClanTournamentLeaderboard::Start() {
    // An empty id falls back to the last tournament for the details and the reward bands.
    const auto* tournament = clanTournamentId.empty() ? ClanTournamentHelper::GetLastClanTournament()
                                                      : ClanTournamentHelper::GetClanTournamentById(clanTournamentId);
    // With no tournament the board is never started, so no page is requested, and the info button
    // is hidden because there is nothing to explain.
    if (!tournament) return UIUtils::SetActiveIfExists(InfoButton, false);
    PopulateDetails(*tournament);
    // The bands are handed over before the board starts, so that they are known when the first
    // rows arrive.
    paginator->SetUpRewardsSeperators(ClanTournamentHelper::GetRewardsForClanTournamentId(tournament->id),
                                      CreateRewardRow);
    StartBoard(paginator.Get(), loadingSpinner, std::bind_front(&ClanTournamentLeaderboard::PopulatePlayers, this),
               CreatePlayerRow);
}

void ClanTournamentLeaderboard::WhenDestroyed() {
    // The command is null until the first page has been requested, for instance when Start found
    // no tournament. Cancelling keeps a late answer from reaching a board that is gone.
    if (rpcCommand) rpcCommand->Cancel();
}

void ClanTournamentLeaderboard::PopulateDetails(const ClanTournamentTemplate& tournament) {
    aveTemplate = ClanTournamentHelper::GetAVETemplate(GameManager::profile(), tournament.trackedAveId);
    // Hidden when the tournament names a tracked contest that cannot be found. Showing it would
    // let OnInfoClicked fall through to the general prompt, which is meant for tournaments that
    // name none.
    UIUtils::SetActiveIfExists(InfoButton, tournament.trackedAveId.empty() || aveTemplate);
    UIUtils::SetKey(TournamentDesc, tournament.descKey);
    UIUtils::SetImage(TournamentImage, tournament.sideImage);
    // Measured on the server's clock, in milliseconds, so a wrong device clock does not end the
    // tournament early. At the exact end time it still counts as running.
    const bool ended = tournament.endTime < ServerTime::NowMs();
    // Once the tournament is over, the label that introduced the countdown carries the
    // tournament's name instead, and the countdown is hidden.
    UIUtils::SetKey(TimeRemainingLabel, ended ? std::string(tournament.nameKey) : "LeagueTimeRemaining");
    UIUtils::SetActiveIfExists(TimeRemainingCountdown, !ended);
    if (TimeRemainingCountdown) TimeRemainingCountdown->SetEndTime(DateTime::FromUnixMs(tournament.endTime));
}

// Fetches one page for the paginator. With the feature off nothing is sent, and neither callback
// nor done is called; hiding the spinner is all that happens.
void ClanTournamentLeaderboard::PopulatePlayers(int count, int startIndex, PopulatedMoreCallback callback,
                                                std::function<void()> done) {
    if (!GameManager::gameConfig()->FeatureEnabled(FeatureFlags::ClanTournamentLeaderboards))
        return UIUtils::SetActiveIfExists(loadingSpinner, false);
    // Kept in a member so that WhenDestroyed can cancel it; the next page's request takes its
    // place.
    rpcCommand = std::make_shared<GetClanTournamentLeaderboardCommand>(clanTournamentId, startIndex, count);
    rpcCommand->Send(
        [=](const BaseResp& answer) {
            // An answer without the leaderboard part is read as a default one, that is, a page
            // with no clans. The start index goes along so that the ranks carry on from the
            // earlier pages, and the rows are delivered before done is called.
            callback(RankedPage(answer.respGetClanTournamentLeaderboard.OrDefault().topClans, startIndex,
                                &ClanLeaderboardTO::id));
            done();
        },
        Guarded(this, [this](const BaseResp&) {
            UIUtils::SetLabel(leaderboardMessage, Lang::GetString("RoomLeaderboardFailure"));
        }));
}

void ClanTournamentLeaderboard::OnInfoClicked() {
    // The template set by PopulateDetails decides: news about the tracked contest if there is one,
    // else the general prompt.
    if (aveTemplate) return ShowContestNews(*aveTemplate);
    GameManager::Triggers()->ShowPrompt("legendsOfWarSlide");
}

ClanTournamentFinishedLeaderboardPanel* ClanTournamentFinishedLeaderboardPanel::Show(const std::string& tournamentId) {
    auto* panel = RootUI::Open<ClanTournamentFinishedLeaderboardPanel>("UI/ClanTournamentFinishedLeaderboardPanel");
    if (!panel) return nullptr;
    // Passed on even if the config does not know the id; in that case the title alone is left as
    // it was.
    panel->ClanTournamentPanel->SetClanTournamentId(tournamentId);
    if (const auto* tournament = ClanTournamentHelper::GetClanTournamentById(tournamentId)) {
        UIUtils::SetKey(panel->Title, "ClanTournamentResultsHeader",
                        {{"tournamentname", Lang::GetString(tournament->nameKey)}});
    }
    return panel;
}

}  // namespace bramble
