#pragma once

#include <array>
#include <functional>
#include <optional>

#include "clans/Clan.h"
#include "social/screens/sidebar/SideBarPanel.h"

namespace bramble {

class ClanFlagSymbol;
class ContestHelper;
class PlainProgressBarSymbol;
struct ArmisticeTemplate;
struct ConquestInProgressTemplate;

/// In the order of the tab buttons.
enum class SideBarTab { Chat, War, Perks, Leaderboard, Warchest, None };

/// The clan's page in both forms of the drawer: its name and standing over five tabs, or the invitation to join one.
class AllianceSidePanel : public SideBarPanel {
public:
    static void Describe(ComponentType<AllianceSidePanel>& type);
    /// The rest between two territory wars is shown as an armistice too.
    static std::optional<ArmisticeTemplate> CalculateArmisticeOrTwCooldown();

    AllianceSidePanel() : SideBarPanel(RoosterType::Chat) {}

    void OnOpenedBySlider() override;
    void RemoveTabContent() override;
    void RefreshWarTabRequest(float delay);

    void GotoChatTab();
    void GotoWarTab();
    void GotoPerksTab();
    void GotoLeaderboardTab();
    void GotoWarchestTab();

    SideBarTab ActiveTab = SideBarTab::None;

protected:
    void Start() override;
    void FrameStep() override;

private:
    using SetUpTab = std::function<void(Node& tab)>;
    /// A tab that has been visited is kept, hidden, for a quick return.
    struct Page {
        Ref<Node> node;
        std::string viewAsset;
    };

    bool CountsOnBadge(const BaseFeedItem& item) const override;
    bool IsShowingChat() const override { return IsOpen() && ActiveTab == SideBarTab::Chat; }

    /// True when the player's clan has changed.
    bool CheckCurrentClan();
    void UpdateSideText();
    void ActivateContent();
    void ShowInvitation();
    void FetchMoreClanDetails();
    void OnFetchClanSuccess(const ClanPtr& updated);
    void UpdateXpAndLevel();
    void UpdateHonour();
    void OnSettingsClicked();
    void OnSearchClicked();

    void GoToTab(SideBarTab tab, const std::string& viewAsset, const SetUpTab& setUp);
    void SetTab(SideBarTab tab);
    void DropPage(SideBarTab tab);
    Page& PageOf(SideBarTab tab) { return pages[static_cast<std::size_t>(tab)]; }
    SimpleButtonSymbol* ButtonOf(SideBarTab tab) const;
    float GetContentHeight() const;

    // AllianceSidePanelWars.cpp
    std::string WarTabIcon() const;
    void RefreshWarTab();
    Routine RefreshWarTabAfter(float delay);
    void DisplayWarTab();
    void DisplayArmistice(const ArmisticeTemplate& armistice);
    void DisplayConquestInProgress(const ConquestInProgressTemplate& conquest);
    void DisplayContest(const ContestHelper& contest);

    Ref<LabelWidget> HeaderLabel;
    /// The player's clan's flag in the header, or without a clan the icon that stands for none.
    Ref<ClanFlagSymbol> ClanFlag;
    Ref<Node> ClanlessIcon;
    Ref<Node> TabsHolder, ClanSettingsButton;
    Ref<Widget> TabBarHeight;
    Ref<SimpleLabelSymbol> ClanLevel, ClanHonor;
    Ref<PlainProgressBarSymbol> xpBar;
    std::vector<Ref<SimpleButtonSymbol>> Tabs;
    /// It has the drawer to itself, so its badge stands for everything in the feed.
    bool alone = false;

    ClanPtr clan;
    /// The last holds the invitation.
    std::array<Page, static_cast<std::size_t>(SideBarTab::None) + 1> pages;
    int lastXp = 0;
    int lastHonour = -1;
    bool contestStatusInvalidated = false;
};

}  // namespace bramble
