/*
 * Fills the rows of the ranking lists and runs the menu that opens from a player's row. Each item
 * has a highlighted and a regular version: the outer component picks one by whether the row is the
 * player's own, and passes the data to it. A click on a player's button opens the context menu,
 * and its result travels back through callbacks, so that choosing a visit can also close the panel
 * behind it. Rows may be reused for other entries, so widgets are switched both on and off when a
 * row is filled.
 */
#include "contests/screens/boards/LeaderboardRows.h"

#include <fmt/format.h>

#include "app/GameManager.h"
#include "clans/Clan.h"
#include "clans/screens/ClanScreenSupport.h"
#include "clans/screens/details/ContextMenus.h"
#include "contests/enrolment/ActivePersonalContest.h"
#include "contests/screens/ContestScreenSupport.h"
#include "economy/progress/UserXPLevel.h"
#include "foundation/DateUtils.h"
#include "foundation/ServerTime.h"
#include "profile/UserProfile.h"
#include "social/screens/reports/ReportScreen.h"
#include "ui/Ui.h"

namespace bramble {
namespace {

// Inclusive: in SetClan rank 10 still has a flag and rank 11 has none.
constexpr int kLastRankWithFlag = 10;

}  // namespace

BRAMBLE_COMPONENT(LeaderboardPlayerContextMenu);

void LeaderboardPlayerContextMenu::Describe(ComponentType<LeaderboardPlayerContextMenu>& type) {
    type.Handler("close", &LeaderboardPlayerContextMenu::close);
    type.Handler("VisitClicked", &LeaderboardPlayerContextMenu::VisitClicked);
    type.Handler("ReportClicked", &LeaderboardPlayerContextMenu::ReportClicked);
}

BRAMBLE_COMPONENT(LeaderboardMoreInfoButtonSymbol);

void LeaderboardMoreInfoButtonSymbol::Describe(ComponentType<LeaderboardMoreInfoButtonSymbol>& type) {
    type.Field("includeReport", &LeaderboardMoreInfoButtonSymbol::includeReport);
    type.Handler("OnButtonClicked", &LeaderboardMoreInfoButtonSymbol::OnButtonClicked);
}

BRAMBLE_COMPONENT(LeaderboardSubItem);

void LeaderboardSubItem::Describe(ComponentType<LeaderboardSubItem>& type) {
    type.Field("nameLabel", &LeaderboardSubItem::nameLabel);
    type.Field("trophiesLabel", &LeaderboardSubItem::trophiesLabel);
    type.Field("tournamentScoreLabel", &LeaderboardSubItem::tournamentScoreLabel);
    type.Field("rankLabel", &LeaderboardSubItem::rankLabel);
    type.Field("clanNameLabel", &LeaderboardSubItem::clanNameLabel);
    type.Field("levelLabel", &LeaderboardSubItem::levelLabel);
    type.Field("contextButton", &LeaderboardSubItem::contextButton);
}

BRAMBLE_COMPONENT(LeaderboardItem);

void LeaderboardItem::Describe(ComponentType<LeaderboardItem>& type) {
    type.Field("highlightItem", &LeaderboardItem::highlightItem);
    type.Field("regularItem", &LeaderboardItem::regularItem);
}

BRAMBLE_COMPONENT(LeaderboardClanItem);

void LeaderboardClanItem::Describe(ComponentType<LeaderboardClanItem>& type) {
    type.Field("nameLabel", &LeaderboardClanItem::nameLabel);
    type.Field("trophiesLabel", &LeaderboardClanItem::trophiesLabel);
    type.Field("rankLabel", &LeaderboardClanItem::rankLabel);
    type.Field("clanStatusLabel", &LeaderboardClanItem::clanStatusLabel);
    type.Field("numMembersLabel", &LeaderboardClanItem::numMembersLabel);
    type.Field("countdownLabel", &LeaderboardClanItem::countdownLabel);
    type.Field("WarsWonLabel", &LeaderboardClanItem::WarsWonLabel);
    type.Field("WarStreakLabel", &LeaderboardClanItem::WarStreakLabel);
    type.Field("levelLabel", &LeaderboardClanItem::levelLabel);
    type.Field("flag", &LeaderboardClanItem::flag);
    type.Field("button", &LeaderboardClanItem::button);
    type.Field("scoreSprite", &LeaderboardClanItem::scoreSprite);
}

BRAMBLE_COMPONENT(LeaderboardClanItemContainer);

void LeaderboardClanItemContainer::Describe(ComponentType<LeaderboardClanItemContainer>& type) {
    type.Field("highlight", &LeaderboardClanItemContainer::highlight);
    type.Field("regular", &LeaderboardClanItemContainer::regular);
}

LeaderboardPlayerContextMenu* LeaderboardPlayerContextMenu::AddToRootUI(Vector3 position, const std::string& clide,
                                                                        const std::string& username,
                                                                        LeaderboardPlayerContextClosed onClosed,
                                                                        bool includeReport, bool rightAlign) {
    // Runs before the check for an empty id, so a call without a player still closes the open
    // menu.
    RemoveInstance();
    if (clide.empty()) return nullptr;
    // The right-aligned layout matters only without the report option. With includeReport set, the
    // menu has one layout and rightAlign is ignored.
    const char* plain = rightAlign ? "UI/LeaderboardPlayerContextMenuRight" : "UI/LeaderboardPlayerContextMenu";
    auto* menu = OpenMenu<LeaderboardPlayerContextMenu>(includeReport ? "UI/PlayerContextMenu" : plain, position);
    if (!menu) return nullptr;
    BringMenuForward(menu->node());
    // The id and name are copied into the menu, because the row that opened it may be refilled
    // with another player while the menu is up.
    menu->clide = clide;
    menu->username = username;
    menu->OnClosed = std::move(onClosed);
    return menu;
}

void LeaderboardPlayerContextMenu::RemoveInstance() { CloseOpenMenu<LeaderboardPlayerContextMenu>(); }

void LeaderboardPlayerContextMenu::closeAndCallback(bool shouldClose) {
    // Taking the callback out first means that it runs at most once, even if it leads back here.
    // It runs before the menu is dismissed, and its argument says whether the opener should close
    // too.
    if (const auto callback = std::exchange(OnClosed, {})) callback(shouldClose);
    DismissMenu(*this);
}

void LeaderboardPlayerContextMenu::VisitClicked() {
    // True asks the screen behind the menu to close as well, before the visit begins.
    closeAndCallback(true);
    GameManager::instance().startVisit(clide);
}

void LeaderboardPlayerContextMenu::ReportClicked() {
    close();
    ReportScreen::Show(clide, username, false, -1);
}

void LeaderboardMoreInfoButtonSymbol::SetUser(const std::string& clide, const std::string& name) {
    playerClide = clide;
    playerName = name;
    // Hidden for the player's own row and for one without an id. Setting both states brings the
    // button back when the row is reused for someone else.
    node().SetActive(!clide.empty() && !IsPlayer(clide));
}

void LeaderboardMoreInfoButtonSymbol::OnButtonClicked() {
    // SetUser hides the button in this case, but a click could also come before a user has been
    // set.
    if (playerClide.empty()) return;
    // The menu can stay open while the list changes under it, so the callback is tied to this
    // button through Guarded.
    LeaderboardPlayerContextMenu::AddToRootUI(
        node().Position(), playerClide, playerName,
        Guarded(this, [this](bool shouldClose) { OnContextMenuClosed(shouldClose); }), includeReport, false);
}

void LeaderboardMoreInfoButtonSymbol::OnContextMenuClosed(bool shouldClose) {
    // Passes the wish to close on to the owner of the row. A menu that was merely dismissed with
    // false stops here.
    if (shouldClose && closeCallback) closeCallback();
}

void LeaderboardSubItem::SetProfile(const UserProfile& player, int rank, const std::string& clanName) {
    // The profile's own clan name is not used: the caller passes it separately, as CreatePlayerRow
    // does from the page data.
    SetPlayer(player.clide, player.username(), clanName, player.Level().Level);
    UIUtils::SetText(trophiesLabel, std::to_string(player.honour));
    // The enrolment is looked at only if the layout has a tournament score label. The row then
    // shows the enrolment's points and rank text, and the rank argument goes unused. Without the
    // label or an enrolment, the rank argument decides.
    if (const ActivePersonalContest* enrolment = tournamentScoreLabel ? player.activePersonalContest.get() : nullptr) {
        UIUtils::SetText(tournamentScoreLabel, std::to_string(enrolment->GetCurrentPoints()));
        UIUtils::SetText(rankLabel, enrolment->rankText);
    } else {
        // An unranked player gets an empty label, which also clears the text of a reused row.
        UIUtils::SetText(rankLabel, rank == kUnranked ? "" : RankText(rank));
    }
}

// Tournament rows carry their data in one flat message, so no UserProfile is needed. The rank is
// written as a bare number and does not go through RankText.
void LeaderboardSubItem::SetProfile(const PlayerTournamentTO& player, int rank) {
    SetPlayer(player.clide, player.username, player.clanName, player.level);
    UIUtils::SetText(tournamentScoreLabel, std::to_string(player.score));
    UIUtils::SetText(rankLabel, std::to_string(rank));
}

// The part shared by both kinds of player row. The level and the context button are optional in a
// layout.
void LeaderboardSubItem::SetPlayer(const std::string& clide, const std::string& name, const std::string& clanName,
                                   int level) {
    UIUtils::SetText(nameLabel, name);
    UIUtils::SetText(clanNameLabel, clanName);
    if (levelLabel) levelLabel->SetXpLevel(level);
    if (contextButton) contextButton->SetUser(clide, name);
}

void LeaderboardItem::SetProfile(const UserProfile& player, int rank, const std::string& clanName, bool own) {
    // ShowOwnVariant returns the version that is now visible, or null if there is none to fill,
    // and only that one gets the data.
    if (auto* shown = ShowOwnVariant(highlightItem, regularItem, own)) shown->SetProfile(player, rank, clanName);
}

void LeaderboardItem::SetProfile(const PlayerTournamentTO& player, int rank, bool own) {
    if (auto* shown = ShowOwnVariant(highlightItem, regularItem, own)) shown->SetProfile(player, rank);
}

void LeaderboardClanItem::SetClan(const ClanLeaderboardTO& row, int rank, const ContestHelper* contest) {
    // Rank 0 stands for no rank and leaves the label empty. Being below the limit, it still shows
    // the flag.
    Fill(row, rank == 0 ? "" : RankText(rank), rank <= kLastRankWithFlag);
    // A contest that depends on wars gives the row no end time of its own, so finishAt is taken
    // from the data only for other contests.
    if (contest && !contest->IsWarDependentContest()) finishAt = row.finishAt;
    if (contest && scoreSprite) scoreSprite->SetSprite(contest->Template().contestIconPoints);
    // Comes after finishAt is set, because the countdown is worked out from that field.
    UpdateCountdown();
}

void LeaderboardClanItem::SetTournamentClan(const ClanLeaderboardTO& row, int rank) {
    // In a tournament the flag is shown at each rank, and there is neither a countdown nor a
    // contest icon to set.
    Fill(row, std::to_string(rank), true);
}

void LeaderboardClanItem::Fill(const ClanLeaderboardTO& row, const std::string& rank, bool withFlag) {
    // A clan sent without settings falls back to default values, so its name, score and members
    // still appear.
    const auto& settings = row.clanSettings.OrDefault();
    UIUtils::SetText(nameLabel, row.name);
    UIUtils::SetText(trophiesLabel, std::to_string(row.score));
    UIUtils::SetText(rankLabel, rank);
    if (levelLabel) levelLabel->SetText(std::to_string(row.level));
    UIUtils::SetText(clanStatusLabel, Clan::GetClanTypeLocalised(settings.clanType));
    // Twelve members with a limit of 50 read "12 / 50".
    UIUtils::SetText(numMembersLabel, fmt::format("{} / {}", row.memberCount, MaxMembersPerClan()));
    UIUtils::SetText(WarsWonLabel, Clan::GetWarWinTotalString(row.warsWon, row.warsFought));
    UIUtils::SetText(WarStreakLabel, Clan::GetWarStreakString(row.warStreak, row.warBestStreak));
    // Set in both directions, so a row reused for a rank with a flag gets its flag widget back.
    UIUtils::SetActiveIfExists(flag, withFlag);
    if (flag && withFlag) flag->SetClanSettingsAndId(row.id, settings.flagSetting.OrDefault());
    if (!button) return;
    button->SetClan(&row, ClanJoinType::Leaderboard);
    button->leftAligned = true;
    // The handler looks up onClose when the menu closes and not now, so a row that is reused calls
    // the function it was given last.
    button->closeCallback = Guarded(this, [this] { OnContextButtonClose(); });
}

// Whether or not the label is shown: a reused row that put it away for a clan without an end must bring it back for
// one with an end.
void LeaderboardClanItem::UpdateCountdown() {
    // Both 0 and -1 mean that the clan has no end time.
    const bool runs = finishAt != 0 && finishAt != -1;
    UIUtils::SetActiveIfExists(countdownLabel, runs);
    if (!countdownLabel || !runs) return;
    const std::int64_t left = finishAt - ServerTime::NowMs();
    // Measured against the server's clock, so a wrong device clock does not shift the end. From
    // the end time onwards the label says that the clan has finished.
    if (left < 1) return UIUtils::SetKey(countdownLabel, "ContestLeaderboardClanFinished");
    // Whole seconds only, rounded down: 61999 ms left gives 61. In the last second before the end
    // this is 0, while the text is still that of time remaining.
    const std::int64_t wholeSeconds = left / 1000;
    UIUtils::SetKey(countdownLabel, "ContestLeaderboardClanTimeRemaining",
                    {{"timeRemaining", DateUtils::CreateFriendlyTimeSpanString(static_cast<double>(wholeSeconds))}});
}

// Makes the label transparent instead of inactive. UpdateCountdown switches the label's active
// state, so hiding it that way would be undone at the next update.
void LeaderboardClanItem::HideCountDownLabel() { UIUtils::SetColor(countdownLabel, Color{0, 0, 0, 0}); }

void LeaderboardClanItem::OnContextButtonClose() {
    // Tournament rows are filled without a close function, so it may be empty.
    if (onClose) onClose();
}

void LeaderboardClanItemContainer::SetClan(const ClanLeaderboardTO& row, int rank, bool own,
                                           std::function<void()> onClose, const ContestHelper* contest) {
    auto* shown = ShowOwnVariant(highlight, regular, own);
    if (!shown) return;
    // Given only to the version that is shown, so that its context menu can close the screen that
    // holds the list.
    shown->onClose = std::move(onClose);
    shown->SetClan(row, rank, contest);
}

void LeaderboardClanItemContainer::SetTournamentClan(const ClanLeaderboardTO& row, int rank, bool own) {
    // Takes neither a close function nor a contest, unlike SetClan.
    if (auto* shown = ShowOwnVariant(highlight, regular, own)) shown->SetTournamentClan(row, rank);
}

}  // namespace bramble
