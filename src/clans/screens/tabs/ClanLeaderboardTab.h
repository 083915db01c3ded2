#pragma once

#include "clans/Clan.h"
#include "foundation/Color.h"
#include "platform/scene/Component.h"
#include "social/screens/ISideBarTabContents.h"
#include "ui/UiFwd.h"

namespace bramble {

class ChildLayout;
class LabelWithIconSymbol;
class MoreInfoButtonSymbol;
class UIDraggablePanel;

/// What members are ranked by, in the order of the tab buttons.
enum class ClanLeaderboardItemType { Honor, Donations, WarPoints };

/// The members tab of the side bar.
class ClanLeaderboardTab : public Component, public ISideBarTabContents {
public:
    static void Describe(ComponentType<ClanLeaderboardTab>& type);
    /// Whether the player's clan has war points to rank by.
    static bool CanGoToWarTab();

    void Refresh();
    void SetHeight(int height);
    /// It follows the clan by itself.
    void RefreshContents() override {}

    /// Set it before the first frame.
    ClanPtr Clan;
    ClanLeaderboardItemType ActiveTab = ClanLeaderboardItemType::Honor;

protected:
    void Start() override;
    void WhenEnabled() override { StartRoutine(UpdateTabsNextFrame()); }
    void FrameStep() override;

private:
    void HonorTabClicked() { RankBy(ClanLeaderboardItemType::Honor); }
    void DonationsTabClicked() { RankBy(ClanLeaderboardItemType::Donations); }
    void WarPointsTabClicked() { RankBy(ClanLeaderboardItemType::WarPoints); }
    void RankBy(ClanLeaderboardItemType type);
    void AddRow(const ClanMemberPtr& member, int position);
    void UpdateTabs();
    Routine UpdateTabsNextFrame();

    Ref<ChildLayout> Table;
    Ref<UIDraggablePanel> draggablePanel;
    std::vector<Ref<SimpleButtonSymbol>> Tabs;
    bool invalidated = false;
};

class ClanLeaderboardItem : public Component {
public:
    static void Describe(ComponentType<ClanLeaderboardItem>& type);
    static int ReadValue(const ClanMember& member, ClanLeaderboardItemType type);

    void Populate(ClanMemberPtr shown, int place, ClanLeaderboardItemType type);

    std::function<void()> onKick;

private:
    void UpdateActivityBar();
    void MemberOnRoleChanged();

    ClanMemberPtr member;
    /// The most recently active first.
    std::vector<Color> ActivityColors;
    Ref<SpriteWidget> ActivityBar;
    Ref<LabelWidget> username, status, position;
    Ref<MoreInfoButtonSymbol> contextButton;
    Ref<SimpleLabelSymbol> levelSymbol;
    Ref<LabelWithIconSymbol> ValueSymbol;
};

}  // namespace bramble
