/*
 * Builds a ranked table of a clan's members by contribution points, with one header above the
 * leaders and another above everyone else. Show opens the panel and hands it the clan. Populate
 * then has the members sorted and walks them once, adding header and member rows to the grid and
 * letting each row fill its own labels. One running row number names the rows and stripes them, so
 * headers and members have to share it.
 */
#include "wars/screens/contributions/WarContributionLeaderboardPanel.h"

#include "app/GameManager.h"
#include "clans/Clan.h"
#include "clans/ClanMember.h"
#include "clans/screens/ClanScreenSupport.h"
#include "config/GameConfig.h"
#include "economy/ResourceTypes.h"
#include "foundation/NumberFormat.h"
#include "foundation/StringUtils.h"
#include "profile/UserProfile.h"
#include "social/screens/UserContextPopupHandle.h"
#include "ui/Ui.h"
#include "ui/symbols/MoreInfoButtonSymbol.h"
#include "wars/WarInfoProvider.h"
#include "wars/screens/tabs/RivalSymbols.h"

namespace bramble {

BRAMBLE_COMPONENT(WarContributionHeader);

void WarContributionHeader::Describe(ComponentType<WarContributionHeader>& type) {
    type.Field("leftLabel", &WarContributionHeader::leftLabel);
    type.Field("rightLabel", &WarContributionHeader::rightLabel);
    type.Field("rightObject", &WarContributionHeader::rightObject);
    type.Field("prizeIcons", &WarContributionHeader::prizeIcons);
}

// The header above the other members returns early with its reward parts hidden. For the leaders,
// the multiplier is written only when showReward is set, while the prize icons show either way.
void WarContributionHeader::Populate(bool leader, bool showReward, ResourceTypes rewardType) {
    UIUtils::SetKey(leftLabel, leader ? "WarContributionLeader" : "WarContributionOther");
    UIUtils::SetActiveIfExists(rightObject, leader && showReward);
    UIUtils::SetActiveIfExists(prizeIcons, leader);
    if (!leader) return;
    if (showReward)
        UIUtils::SetText(rightLabel,
                         NumberFormat::General(GameManager::gameConfig()->globalSettings().warLeaderMultiplier));
    if (prizeIcons) prizeIcons->UpdateRewardType(rewardType);
}

BRAMBLE_COMPONENT(WarContributionItem);

void WarContributionItem::Describe(ComponentType<WarContributionItem>& type) {
    type.Field("Position", &WarContributionItem::Position);
    type.Field("Name", &WarContributionItem::Name);
    type.Field("RoleName", &WarContributionItem::RoleName);
    type.Field("InfoButton", &WarContributionItem::InfoButton);
    type.Field("level", &WarContributionItem::level);
    type.Field("pointsLabel", &WarContributionItem::pointsLabel);
}

void WarContributionItem::SetMember(const ClanMember& member, int position) {
    UIUtils::SetText(Position, std::to_string(position));
    UIUtils::SetText(Name, member.username);
    UIUtils::SetText(RoleName, member.GetClanRoleName());
    if (pointsLabel) pointsLabel->Set(LabelWithIconType::WarPoints, member.contributionPoints);
    if (level) level->SetXpLevel(member.level);
    // The player's own row gets no info button, so the popup setup below is skipped for it.
    UIUtils::SetActiveIfExists(InfoButton, member.clide != GameManager::profile()->clide);
    if (!UIUtils::GetActiveIfExists(InfoButton)) return;
    UserContextPopupHandle& popup = InfoButton->popupHandle();
    popup.leftAligned = true;
    InfoButton->SetUser(member.clide, member.username);
}

BRAMBLE_COMPONENT(WarContributionLeaderboardPanel);

void WarContributionLeaderboardPanel::Describe(ComponentType<WarContributionLeaderboardPanel>& type) {
    type.Field("tableObject", &WarContributionLeaderboardPanel::tableObject);
}

WarContributionLeaderboardPanel* WarContributionLeaderboardPanel::Show(const ClanPtr& clan, bool shouldShowReward,
                                                                       int leaderBonus) {
    auto* panel = RootUI::Open<WarContributionLeaderboardPanel>("UI/WarContributionLeaderboard");
    // leaderBonus only decides whether a bonus shows at all; the figure in the header comes from
    // the game config. Without a clan the panel opens with no rows.
    if (panel && clan) panel->Populate(*clan, shouldShowReward && leaderBonus != 0);
    return panel;
}

const Clan::Members& WarContributionLeaderboardPanel::RankMembers(Clan& clan) {
    // Being stable, the sort leaves members with equal points in the order they had: 5, 9, 5
    // becomes 9 followed by the two fives as they stood.
    std::ranges::stable_sort(clan.GetMembers(), std::greater(), &ClanMember::contributionPoints);
    return clan.GetMembers();
}

void WarContributionLeaderboardPanel::Populate(Clan& clan, bool showBonus) {
    const int leaders = GameManager::gameConfig()->globalSettings().warNumLeaders;
    const ResourceTypes rewardType = ClanWarInfoProvider().GetResourceType(&clan);
    int row = 0;
    const auto addHeader = [&](bool leader) {
        auto* header = UIUtils::AddChild<WarContributionHeader>(tableObject, "UI/WarContributionHeader");
        header->node().name = StringUtils::PrefixZeroes(row++, 3);
        header->Populate(leader, showBonus, rewardType);
    };
    int position = 0;
    for (const auto& member : RankMembers(clan)) {
        // With 3 leaders and 5 members the rows are header, ranks 1 to 3, header, ranks 4 and 5.
        // With 3 members or fewer the second header is never added, and an empty clan gets none.
        if (position == 0) addHeader(true);
        if (position == leaders) addHeader(false);
        auto* item = UIUtils::AddChild<WarContributionItem>(tableObject, "UI/WarContributionItem");
        item->node().name = StringUtils::PrefixZeroes(row, 3);
        // Raised before it is passed, so the first member is shown as 1 while the header checks
        // above still count from 0.
        item->SetMember(*member, ++position);
        StripeRow(item->node(), row++);
    }
    tableObject->Reposition();
}

}  // namespace bramble
