/*
 * Ranks a clan's members by honor, donations or war points and builds one row for each member who
 * was not kicked. Changes in the clan only set invalidated, and FrameStep rebuilds the list later,
 * so several events in one frame cost one rebuild. Start and the tab buttons call Refresh
 * directly. Refresh settles which ranking is possible, updates the buttons, sorts the members and
 * adds the rows, and each row reports a kick back through onKick.
 */
#include "clans/screens/tabs/ClanLeaderboardTab.h"

#include <fmt/format.h>

#include "app/GameManager.h"
#include "clans/screens/ClanScreenSupport.h"
#include "config/GameConfig.h"
#include "contests/ContestHelper.h"
#include "contests/enrolment/ActiveAllianceContest.h"
#include "economy/progress/UserXPLevel.h"
#include "foundation/Rounding.h"
#include "foundation/ServerTime.h"
#include "profile/UserProfile.h"
#include "ui/Ui.h"
#include "ui/symbols/MoreInfoButtonSymbol.h"
#include "wars/ClanWar.h"

namespace bramble {
namespace {

// Indexed by ClanLeaderboardItemType, so the order must match that enum.
constexpr LabelWithIconType kIconOfType[] = {LabelWithIconType::Honor, LabelWithIconType::Donations,
                                             LabelWithIconType::WarPoints};

bool IsPlayer(const ClanMember& member) { return member.clide == GameManager::profile()->clide; }

}  // namespace

BRAMBLE_COMPONENT(ClanLeaderboardTab);

void ClanLeaderboardTab::Describe(ComponentType<ClanLeaderboardTab>& type) {
    type.Field("Table", &ClanLeaderboardTab::Table);
    type.Field("draggablePanel", &ClanLeaderboardTab::draggablePanel);
    type.Field("Tabs", &ClanLeaderboardTab::Tabs);
    type.Handler("SetHeight", &ClanLeaderboardTab::SetHeight);
    type.Handler("HonorTabClicked", &ClanLeaderboardTab::HonorTabClicked);
    type.Handler("DonationsTabClicked", &ClanLeaderboardTab::DonationsTabClicked);
    type.Handler("WarPointsTabClicked", &ClanLeaderboardTab::WarPointsTabClicked);
}

// Judges the player's own clan, which need not be the clan this tab shows. A war or contest the
// player takes part in is enough, and so is a finished one, but a finished contest no longer
// counts once the clan is waiting for rivals in a new war.
bool ClanLeaderboardTab::CanGoToWarTab() {
    const ClanPtr clan = PlayersClan();
    if (!clan) return false;
    const UserProfile& player = *GameManager::profile();
    const ClanWarStatusTO war = clan->ClanWar->Status;
    const bool contestFinished =
        clan->ActiveContest && clan->ActiveContest->GetContestStatus() == ContestStatusTO::CSFinished;
    const bool hasPoints = player.IsInEligibleClanWar() || player.IsInContest() || war == ClanWarStatusTO::Finished ||
                           (contestFinished && war != ClanWarStatusTO::WaitingForRivals);
    if (!hasPoints) return false;
    const ContestHelper* contest = ContestHelper::GetActive(&player);
    // A personal contest closes the tab even if one of the conditions above holds.
    return !contest || !contest->IsPersonalContest();
}

void ClanLeaderboardTab::Start() {
    // Without a clan at this point nothing is subscribed, so setting one later would leave the
    // list without updates.
    if (!Clan) return;
    Clan->OnMemberWarPointsChanged.Add(this, [this] {
        // New war points can only alter the order while the list is ranked by them.
        if (ActiveTab == ClanLeaderboardItemType::WarPoints) invalidated = true;
    });
    // The war's status can open or close the war tab, so it counts whichever ranking is on show.
    Clan->ClanWar->OnStatusChanged.Add(this, [this] { invalidated = true; });
    Refresh();
}

void ClanLeaderboardTab::FrameStep() {
    // The flag is cleared before the rebuild, so a change reported during it is kept for the next
    // frame unless Refresh itself clears it.
    if (std::exchange(invalidated, false)) Refresh();
}

void ClanLeaderboardTab::SetHeight(int height) { ExtendListTo(*draggablePanel, height); }

void ClanLeaderboardTab::RankBy(ClanLeaderboardItemType type) {
    ActiveTab = type;
    Refresh();
}

void ClanLeaderboardTab::Refresh() {
    if (!Clan) return;
    // This rebuild covers changes already reported, so FrameStep need not repeat it.
    invalidated = false;
    UIUtils::RemoveAllChildrenImmediately(Table);
    // Must come before UpdateTabs and the sort, which both go by ActiveTab. If the war ends its
    // ranking, the list falls back to honor.
    if (ActiveTab == ClanLeaderboardItemType::WarPoints && !CanGoToWarTab()) ActiveTab = ClanLeaderboardItemType::Honor;
    UpdateTabs();

    auto& members = Clan->GetMembers();
    // Sorts the clan's own member list in place, highest first. Equal members keep the order they
    // had, which may stem from the ranking shown before.
    std::stable_sort(members.begin(), members.end(), [this](const ClanMemberPtr& a, const ClanMemberPtr& b) {
        return ClanLeaderboardItem::ReadValue(*a, ActiveTab) > ClanLeaderboardItem::ReadValue(*b, ActiveTab);
    });
    int position = 0;
    for (const ClanMemberPtr& member : members) {
        // Kicked members take no position: with 500, 400 and 300 points and the second one kicked,
        // the others are placed 1 and 2.
        if (!member->WasKicked) AddRow(member, ++position);
    }
    Table->Reposition();
    draggablePanel->ResetPosition();
}

void ClanLeaderboardTab::AddRow(const ClanMemberPtr& member, int position) {
    auto* row = UIUtils::AddChild<ClanLeaderboardItem>(Table, IsPlayer(*member)
                                                                  ? "UI/sidebar/leaderboard/ClanLeaderboardItemPlayer"
                                                                  : "UI/sidebar/leaderboard/ClanLeaderboardItem");
    // Padding keeps the names in rank order when compared as text: "007" comes before "010",
    // whereas "7" would come after "10".
    row->node().name = fmt::format("{:03}", position);
    row->Populate(member, position, ActiveTab);
    // Only marks the list, because Refresh removes the rows, including the one whose callback is
    // running.
    row->onKick = Guarded(this, [this] { invalidated = true; });
    StripeRow(row->node(), position);
}

void ClanLeaderboardTab::UpdateTabs() {
    // All tabs are enabled first to undo the last selection. The war tab and the active tab are
    // disabled afterwards, as this loop would cancel that.
    for (const auto& tab : Tabs) tab->SetEnabled(true);
    SimpleButtonSymbol& warTab = *Tabs.at(static_cast<int>(ClanLeaderboardItemType::WarPoints));
    if (CanGoToWarTab()) {
        warTab.SetIconName(ContestHelper::GetWarTabIconSprite());
    } else {
        warTab.SetEnabled(false);
    }
    Tabs.at(static_cast<int>(ActiveTab))->DisableUsingPressedState();
}

// The buttons reset their looks when they start or return.
Routine ClanLeaderboardTab::UpdateTabsNextFrame() {
    // Waits until that reset is over, so that UpdateTabs has the last word.
    co_await NextFrame();
    UpdateTabs();
}

BRAMBLE_COMPONENT(ClanLeaderboardItem);

void ClanLeaderboardItem::Describe(ComponentType<ClanLeaderboardItem>& type) {
    type.Field("ActivityColors", &ClanLeaderboardItem::ActivityColors);
    type.Field("ActivityBar", &ClanLeaderboardItem::ActivityBar);
    type.Field("username", &ClanLeaderboardItem::username);
    type.Field("status", &ClanLeaderboardItem::status);
    type.Field("position", &ClanLeaderboardItem::position);
    type.Field("contextButton", &ClanLeaderboardItem::contextButton);
    type.Field("levelSymbol", &ClanLeaderboardItem::levelSymbol);
    type.Field("ValueSymbol", &ClanLeaderboardItem::ValueSymbol);
}

// Serves both the sort and the number in the row, so the two cannot disagree. Honor is the default
// case.
int ClanLeaderboardItem::ReadValue(const ClanMember& member, ClanLeaderboardItemType type) {
    switch (type) {
        case ClanLeaderboardItemType::Donations: return member.troopsDonated;
        case ClanLeaderboardItemType::WarPoints: return member.contributionPoints;
        default: return member.honourPoints;
    }
}

void ClanLeaderboardItem::Populate(ClanMemberPtr shown, int place, ClanLeaderboardItemType type) {
    member = std::move(shown);
    UIUtils::SetText(username, member->username);
    UIUtils::SetText(position, std::to_string(place));
    if (contextButton) contextButton->SetClide(member->clide);
    // The clan's record of the player lags behind the player's own.
    levelSymbol->SetText(std::to_string(IsPlayer(*member) ? GameManager::profile()->Level().Level : member->level));
    ValueSymbol->Set(kIconOfType[static_cast<int>(type)], ReadValue(*member, type));
    UpdateActivityBar();
    // Later role changes arrive through the event; the direct call below fills in the status for
    // the first time.
    member->OnRoleChanged.Add(this, [this] { MemberOnRoleChanged(); });
    MemberOnRoleChanged();
}

void ClanLeaderboardItem::MemberOnRoleChanged() {
    UIUtils::SetText(status, member->GetClanRoleName());
    // A kick also arrives as a role change. The tab sets onKick after Populate, so the call made
    // from there finds it empty.
    if (member->WasKicked && onKick) onKick();
}

void ClanLeaderboardItem::UpdateActivityBar() {
    if (!ActivityBar) return;
    const GameConfig& config = *GameManager::gameConfig();
    const std::vector<int>& steps = config.GetMemberActivityTimeSteps();
    const bool allowed =
        GameManager::instance().IsDebugUser() || config.FeatureEnabled(FeatureFlags::AllianceMemberActivity);
    // A member with no recorded activity gets no bar. The checks for empty lists matter too, as
    // the color choice below falls back on the last color.
    const bool shown = allowed && member->lastActiveTime > 0 && !ActivityColors.empty() && !steps.empty();
    ActivityBar->node().SetActive(shown);
    if (!shown) return;

    const int age = RoundHalfEvenToInt(static_cast<float>(ServerTime::NowMs() - member->lastActiveTime) * 0.001f);
    // Finds the first step that is not shorter than the age, which relies on ascending steps. With
    // steps of 60, 3600 and 86400 seconds, an age of 600 gives index 1, the second color. An age
    // beyond the last step, or an index without a color, gets the last color.
    const auto step = std::find_if(steps.begin(), steps.end(), [age](int seconds) { return seconds >= age; });
    const auto index = static_cast<std::size_t>(step - steps.begin());
    ActivityBar->color =
        step != steps.end() && index < ActivityColors.size() ? ActivityColors[index] : ActivityColors.back();
}

}  // namespace bramble
