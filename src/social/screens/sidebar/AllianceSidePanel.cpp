/*
 * Keeps the clan drawer in step with the player's clan, its standing and the contest status, which
 * FrameStep compares with the last values shown. A change of clan throws away the built pages, and
 * ActivateContent then sets up either the invitation or the tabs. Pages are built by GoToTab on
 * the first visit and kept in an array indexed by tab. A clan without members counts as not loaded
 * yet: its details are fetched, and OnFetchClanSuccess calls ActivateContent again.
 */
#include "social/screens/sidebar/AllianceSidePanel.h"

#include "app/GameManager.h"
#include "clans/screens/ClanScreenSupport.h"
#include "clans/screens/details/ClanDetails.h"
#include "clans/screens/flags/ClanFlagSymbol.h"
#include "clans/screens/search/SearchClanPanel.h"
#include "clans/screens/tabs/ClanLeaderboardTab.h"
#include "clans/screens/tabs/PerksTab.h"
#include "config/GameConfig.h"
#include "contests/ContestHelper.h"
#include "foundation/Logger.h"
#include "platform/widgets/ScreenAnchor.h"
#include "social/screens/chat/SideBarChatTab.h"
#include "ui/Ui.h"

namespace bramble {

BRAMBLE_COMPONENT(AllianceSidePanel);

void AllianceSidePanel::Describe(ComponentType<AllianceSidePanel>& type) {
    type.Field("HeaderLabel", &AllianceSidePanel::HeaderLabel);
    type.Field("ClanFlag", &AllianceSidePanel::ClanFlag);
    type.Field("ClanlessIcon", &AllianceSidePanel::ClanlessIcon);
    type.Field("TabsHolder", &AllianceSidePanel::TabsHolder);
    type.Field("ClanSettingsButton", &AllianceSidePanel::ClanSettingsButton);
    type.Field("TabBarHeight", &AllianceSidePanel::TabBarHeight);
    type.Field("ClanLevel", &AllianceSidePanel::ClanLevel);
    type.Field("ClanHonor", &AllianceSidePanel::ClanHonor);
    type.Field("xpBar", &AllianceSidePanel::xpBar);
    type.Field("Tabs", &AllianceSidePanel::Tabs);
    type.Field("alone", &AllianceSidePanel::alone);
    type.Handler("GotoChatTab", &AllianceSidePanel::GotoChatTab);
    type.Handler("GotoWarTab", &AllianceSidePanel::GotoWarTab);
    type.Handler("GotoPerksTab", &AllianceSidePanel::GotoPerksTab);
    type.Handler("GotoLeaderboardTab", &AllianceSidePanel::GotoLeaderboardTab);
    type.Handler("GotoWarchestTab", &AllianceSidePanel::GotoWarchestTab);
    type.Handler("OnSettingsClicked", &AllianceSidePanel::OnSettingsClicked);
    type.Handler("OnSearchClicked", &AllianceSidePanel::OnSearchClicked);
}

void AllianceSidePanel::Start() {
    SideBarPanel::Start();
    // The listener just raises a flag, and FrameStep does the work when the drawer is open.
    ContestHelper::OnStatusUpdate().Add(this, [this] { contestStatusInvalidated = true; });
    clan = PlayersClan();
    UpdateSideText();
}

bool AllianceSidePanel::CountsOnBadge(const BaseFeedItem& item) const {
    // In the shared form the badge counts what the chat tab would show. Alone, it counts every
    // item as long as the player has a clan.
    return alone ? PlayersClan() != nullptr : SideBarChatTab::IsFeedApplicable(item);
}

void AllianceSidePanel::OnOpenedBySlider() {
    SideBarPanel::OnOpenedBySlider();
    // Comes before ActivateContent, so that pages of a former clan are gone before a tab is
    // chosen.
    CheckCurrentClan();
    ActivateContent();
}

void AllianceSidePanel::RemoveTabContent() {
    SideBarPanel::RemoveTabContent();
    // The slots are cleared together with the content, or GoToTab would take a removed page for
    // one it can show again.
    pages = {};
}

void AllianceSidePanel::FrameStep() {
    if (!GameManager::HasInstance() || !GameManager::profile()) return;
    // In a closed drawer a new clan updates the header and badge, while the content waits for
    // OnOpenedBySlider.
    if (CheckCurrentClan() && IsOpen()) ActivateContent();
    if (clan && clan->XP != lastXp) UpdateXpAndLevel();
    if (clan && clan->GetClanHonourPoints() != lastHonour) UpdateHonour();
    // The order of the tests matters: a change that arrives while the drawer is closed keeps its
    // flag, because the flag is cleared after IsOpen has passed.
    if (IsOpen() && std::exchange(contestStatusInvalidated, false) && ActiveTab == SideBarTab::War) RefreshWarTab();
}

bool AllianceSidePanel::CheckCurrentClan() {
    if (clan == PlayersClan()) return false;
    RemoveTabContent();
    clan = PlayersClan();
    UpdateSideText();
    UpdateRooster();
    return true;
}

void AllianceSidePanel::UpdateSideText() {
    UIUtils::SetText(HeaderLabel, clan ? clan->GetName() : Lang::GetString("join_a_clan"));
    ClanFlagSymbol::ShowClanOr(ClanFlag.Get(), ClanlessIcon.Get(), clan);
}

void AllianceSidePanel::ActivateContent() {
    if (auto* stretch = Background->node().Get<ScreenStretch>()) stretch->Apply();
    // Clears the active tab, so that GotoChatTab below doesn't return early when chat was the last
    // tab open. The kept page is then shown and refreshed.
    SetTab(SideBarTab::None);
    UIUtils::SetActiveIfExists(ClanSettingsButton, clan != nullptr);
    UIUtils::SetActiveIfExists(xpBar, clan != nullptr);
    UIUtils::SetActiveIfExists(TabsHolder, clan && !clan->GetMembers().empty());
    if (!clan) return ShowInvitation();

    if (SimpleButtonSymbol* war = ButtonOf(SideBarTab::War)) war->SetIconName(WarTabIcon());
    // The tabs stay hidden until the members are known, while level, XP and honour can be shown at
    // once.
    if (clan->GetMembers().empty()) {
        FetchMoreClanDetails();
    } else {
        GotoChatTab();
    }
    UpdateXpAndLevel();
    UpdateHonour();
}

void AllianceSidePanel::ShowInvitation() {
    // Blanked so that the figures of a clan the player has left don't stay in the header.
    if (ClanLevel) ClanLevel->SetText({});
    if (ClanHonor) ClanHonor->SetText({});
    DropPage(SideBarTab::None);
    // Gets the full room, without the deduction in GetContentHeight, because the tab bar is hidden
    // here.
    PageOf(SideBarTab::None).node = AddContent("UI/sidebar/SideBarJoinClanTab", RoomForContent());
}

void AllianceSidePanel::FetchMoreClanDetails() {
    clan->LoadDetails(this, [this](const ClanPtr& updated) { OnFetchClanSuccess(updated); });
}

void AllianceSidePanel::OnFetchClanSuccess(const ClanPtr& updated) {
    // With mocked comms a clan that is already held is kept, and the answer is used just to fill a
    // missing one.
    if (!clan || !GameManager::instance().mockedComms) clan = updated;
    // Stopping here also prevents a loop, since ActivateContent would answer an empty clan with
    // another fetch.
    if (!clan || clan->GetMembers().empty())
        return Logger::Error(ErrorCode::CLAN_ERROR, "FetchMoreClanDetails returned zero members...");
    // A chat tab that was built in a closed drawer would mark its lines as read.
    if (IsOpen()) ActivateContent();
}

void AllianceSidePanel::UpdateXpAndLevel() {
    const auto complain = [](const char* text) { Logger::Error(ErrorCode::ASSET_ERROR, text); };
    if (!clan) return complain("Couldn't update the clan xp and level because clan was null.");

    if (ClanLevel) {
        ClanLevel->SetText(std::to_string(clan->Level));
    } else {
        complain("Couldn't set clan level as the ClanLevel ui element was null.");
    }
    if (!xpBar) {
        complain("Couldn't set clan xp as the XpBar ui element was null.");
    } else if (!xpBar->progressBar) {
        complain("Couldn't set clan xp as the XpBar progress bar ui element was null.");
    } else if (const auto* next = clan->NextClanLevel()) {
        // At the top level there is no next level to measure against, and the bar is left as it
        // is. Otherwise 300 XP with 1000 required is shown as 300 out of 1000.
        xpBar->progressBar->SetValue(clan->XP, next->xpRequired);
    }
    // Recorded even when a widget is missing; otherwise FrameStep would see a difference and log
    // the same errors on every frame.
    lastXp = clan->XP;
}

void AllianceSidePanel::UpdateHonour() {
    // Needs a clan, which both callers have checked.
    lastHonour = clan->GetClanHonourPoints();
    if (ClanHonor) ClanHonor->SetText(std::to_string(lastHonour));
}

void AllianceSidePanel::OnSettingsClicked() { ClanDetails::AddToRootUIWithClan(clan, ClanJoinType::Unknown); }

void AllianceSidePanel::OnSearchClicked() { SearchClanPanel::AddToRootUI(); }

void AllianceSidePanel::GotoChatTab() {
    GoToTab(SideBarTab::Chat, "UI/sidebar/SideBarChatTab", [](Node& tab) { tab.Send("RefreshTabContent"); });
    // Runs on each call, even when GoToTab returns early because chat is already showing.
    SetRoosterTimeToNow();
}

void AllianceSidePanel::GotoPerksTab() {
    GoToTab(SideBarTab::Perks, "UI/sidebar/perks/PerksTab",
            [](Node& tab) { tab.Get<PerksTab>()->Populate(PlayersClan()); });
}

void AllianceSidePanel::GotoLeaderboardTab() {
    GoToTab(SideBarTab::Leaderboard, "UI/sidebar/leaderboard/ClanLeaderboardTab",
            [](Node& tab) { tab.Get<ClanLeaderboardTab>()->Clan = PlayersClan(); });
}

// The set-up function runs once for a newly built page. A kept page is shown again and asked to
// refresh itself instead.
void AllianceSidePanel::GoToTab(SideBarTab tab, const std::string& viewAsset, const SetUpTab& setUp) {
    Page& page = PageOf(tab);
    // The war tab has several views, and holds one at a time.
    if (page.viewAsset != viewAsset) DropPage(tab);
    // DropPage empties the slot that this reference points to, so a new view for the active tab
    // has no node here and goes on to be built.
    if (tab == ActiveTab && page.node) return;
    SetTab(tab);
    PerkContextInfo::RemoveInstance();

    if (page.node) {
        page.node->SetActive(true);
        if (auto* contents = page.node->GetInChildren<ISideBarTabContents>()) contents->RefreshContents();
        return;
    }
    // If no node could be made, the slot stays without one and the next visit tries again.
    page = {AddContent(viewAsset, GetContentHeight()), viewAsset};
    if (page.node) setUp(*page.node);
}

void AllianceSidePanel::SetTab(SideBarTab tab) {
    // Hides every page, so a caller must show or build the chosen one afterwards.
    UIUtils::SetActivateAllChildren(TabContents, false);
    if (SimpleButtonSymbol* previous = ButtonOf(ActiveTab)) previous->SetEnabled(true);
    ActiveTab = tab;
    // The button of the open tab can't be pressed again until another tab is set, which enables
    // it.
    if (SimpleButtonSymbol* chosen = ButtonOf(tab)) chosen->DisableUsingPressedState();
}

void AllianceSidePanel::DropPage(SideBarTab tab) {
    // The slot is emptied before the node is destroyed, so no later lookup finds the old page.
    const Page page = std::exchange(PageOf(tab), {});
    UIUtils::SetActiveIfExists(page.node, false);
    UIUtils::Destroy(page.node);
}

SimpleButtonSymbol* AllianceSidePanel::ButtonOf(SideBarTab tab) const {
    const auto index = static_cast<std::size_t>(tab);
    // None has index 5, past the end of five buttons, so it gives null, as does a tab whose button
    // is missing from the list.
    return index < Tabs.size() ? Tabs[index].Get() : nullptr;
}

// With 900 of room and a tab bar 80 high, a page gets 820.
float AllianceSidePanel::GetContentHeight() const { return RoomForContent() - TabBarHeight->Size().y; }

}  // namespace bramble
