/*
 * Lists the rewards a player has yet to collect and lets each row claim its own. HistoryHUD::Start
 * sets the tab's count and has PopulateTable build the rows, giving each one a callback that
 * closes the whole panel. A row checks for space and overflow, starts the claim, then has the HUD
 * recount and removes itself. The profile's unclaimed rewards are the shared state: the count is
 * read from there again after each claim that leaves the panel open.
 */
#include "economy/screens/rewards/HistoryHUD.h"

#include "app/GameManager.h"
#include "app/Navigation.h"
#include "contests/screens/ContestRewardViews.h"
#include "economy/ResourceTypesUtil.h"
#include "economy/notifications/BaseRewardNotificationItem.h"
#include "foundation/DateUtils.h"
#include "foundation/ServerTime.h"
#include "foundation/StringUtils.h"
#include "profile/UserProfile.h"
#include "ui/Ui.h"
#include "ui/widgets/SmallWidgets.h"
#include "ui/widgets/TabPanel.h"

namespace bramble {
namespace {

constexpr float kNameDropWithoutDescription = 30;
constexpr float kSecondsUntilRowsCloseUp = 0.2f;

}  // namespace

BRAMBLE_COMPONENT(HistoryContestRewardItem);

void HistoryContestRewardItem::Describe(ComponentType<HistoryContestRewardItem>& type) {
    type.Field("Image", &HistoryContestRewardItem::Image);
    type.Field("NameLabel", &HistoryContestRewardItem::NameLabel);
    type.Field("DescriptionLabel", &HistoryContestRewardItem::DescriptionLabel);
    type.Field("ExpiryLabel", &HistoryContestRewardItem::ExpiryLabel);
    type.Field("RewardTimeLabel", &HistoryContestRewardItem::RewardTimeLabel);
    type.Field("CollectButton", &HistoryContestRewardItem::CollectButton);
    type.Handler("OnClaimClicked", &HistoryContestRewardItem::OnClaimClicked);
}

void HistoryContestRewardItem::SetReward(std::shared_ptr<BaseRewardNotificationItem> shown) {
    reward = std::move(shown);
    const std::string description = reward->GetRewardDesc();
    UIUtils::SetLabel(NameLabel, reward->GetRewardName());
    UIUtils::SetLabel(DescriptionLabel, description);
    // Moves the name into the gap that the empty description leaves. The move is relative to the
    // current position, so a row is meant to be filled once.
    if (description.empty())
        NameLabel->node().SetLocalY(NameLabel->node().LocalPosition().y - kNameDropWithoutDescription);
    ShowImage();
    CollectButton->node().SetActive(!reward->Claimed);

    const TimeSpan lasts = reward->GetRewardTimespan();
    // A reward without a duration gives a zero timespan and an empty label.
    UIUtils::SetLabel(RewardTimeLabel, lasts > TimeSpan::Zero() ? DateUtils::CreateFriendlyTimeSpanString(lasts) : "");
    // Decided once, when the row is filled. FrameStep does nothing for a reward that has no expiry
    // or was already past it by then.
    hasExpiry = reward->Expires && reward->ExpiryTime > ServerTime::Now();
    UIUtils::SetActiveIfExists(ExpiryLabel, hasExpiry);
}

void HistoryContestRewardItem::ShowImage() {
    const RewardImage picture = reward->GetImage();
    // The first source present wins: contest reward, then building, then path. With none of them
    // the image keeps what the asset gave it.
    if (picture.contestReward) {
        PopulateImageForReward(*Image, *picture.contestReward);
    } else if (picture.building) {
        Image->SetStructureTemplate(picture.building);
    } else if (!picture.path.empty()) {
        Image->SetPath(picture.path);
    }
}

void HistoryContestRewardItem::FrameStep() {
    if (!hasExpiry) return;
    const TimeSpan left = reward->ExpiryTime - ServerTime::Now();
    // A reward that runs out while it is on show closes the whole panel, not just its row. With
    // exactly zero left the label is still updated. The callback must have been set by then, which
    // PopulateTable does straight after SetReward.
    if (left < TimeSpan::Zero()) return closeCallback();
    UIUtils::SetKey(ExpiryLabel, "rewardExpiryTime", {{"time", DateUtils::CreateFriendlyTimeSpanString(left)}});
}

void HistoryContestRewardItem::OnClaimClicked() {
    // Ignores a further click once the reward has been claimed.
    if (reward->Claimed) return;
    // False ends the attempt with the message about space, before any claim is started.
    if (!reward->GenerateBuildingReward()) {
        BasicDialog::Show(Lang::GetString("NoSpaceForClaimedReward"));
        return;
    }
    const std::optional<ResourceOverflowWarning> overflow = reward->GetOverflowWarning();
    // Nothing would be lost, so no question is asked.
    if (!overflow) return Claim();

    // With room for 200 and a reward of 500, the claimable amount is 200 and the reward amount
    // 500, and the player decides whether to go on.
    const Replacements amounts{
        {"claimableAmount", ResourceTypesUtil::GetLocalizedResourceAmount(overflow->type, overflow->space)},
        {"rewardAmount", ResourceTypesUtil::GetLocalizedResourceAmount(overflow->type, overflow->rewardAmount)}};
    BasicDialog::Show(Lang::GetString("RewardResourceOverflowWarning", amounts),
                      Lang::GetString("RewardResourceOverflowWarningConfirm"),
                      Lang::GetString("RewardResourceOverflowWarningCancel"), Guarded(this, [this](bool ok) {
                          if (ok) Claim();
                      }));
}

void HistoryContestRewardItem::Claim() {
    // Has to come before the recount below, since the claim takes the reward out of the profile's
    // list.
    reward->StartClaim();
    // Such a reward closes the panel, so there is no need to recount or close up the rows.
    if (reward->RewardNeedsToCloseTab()) return closeCallback();
    if (auto* history = node().GetInParents<HistoryHUD>()) history->ShowRewardCount();
    node().Destroy();
    if (auto* table = node().GetInParents<GridLayout>()) {
        // Bound to the table and not to this row, which is being destroyed and would not be there
        // to run it.
        UIUtils::WaitForSeconds(kSecondsUntilRowsCloseUp, Guarded(table, [table] { table->Reposition(); }));
    }
}

BRAMBLE_COMPONENT(HistoryContestRewardHUD);

void HistoryContestRewardHUD::Describe(ComponentType<HistoryContestRewardHUD>& type) {
    type.Field("rewardTable", &HistoryContestRewardHUD::rewardTable);
}

void HistoryContestRewardHUD::PopulateTable(const std::function<void()>& closePanel) {
    std::vector<std::shared_ptr<BaseRewardNotificationItem>> rewards;
    for (const auto& [key, reward] : GameManager::profile()->unclaimedRewards) {
        if (reward->IsNotExpired() && reward->IsNotBroken()) rewards.push_back(reward);
    }
    // Rewards with equal sort values keep the order in which the profile's container gave them.
    std::stable_sort(rewards.begin(), rewards.end(),
                     [](const auto& a, const auto& b) { return a->SortCompare() < b->SortCompare(); });

    int index = 0;
    for (const auto& reward : rewards) {
        auto* row = UIUtils::AddChild<HistoryContestRewardItem>(rewardTable, "UI/Symbols/HistoryRewardItem");
        row->SetReward(reward);
        row->SetCloseCallback(closePanel);
        // The stripes count from 0, while the names below count from 1 because of the increment
        // there.
        if (auto* stripes = row->node().Get<CellBackgroundAlternater>()) stripes->SetListIndex(index);
        // Padding to four digits makes the names sort as text in number order: Reward0002 comes
        // before Reward0010, while Reward2 would come after Reward10.
        row->node().name = "Reward" + StringUtils::PrefixZeroes(++index, 4);
    }
    ShowHasRewards(!rewards.empty());
    rewardTable->sorted = true;
    rewardTable->Reposition();
}

void HistoryContestRewardHUD::ShowHasRewards(bool any) {
    if (auto* switcher = node().GetInChildren<NoContentSwitcher>()) switcher->SetHasContent(any);
}

BRAMBLE_COMPONENT(HistoryHUD);

void HistoryHUD::Describe(ComponentType<HistoryHUD>& type) {
    type.Field("RewardsContent", &HistoryHUD::RewardsContent);
    type.Field("RewardsTab", &HistoryHUD::RewardsTab);
    type.Handler("OnFullyShown", &HistoryHUD::OnFullyShown);
}

HistoryHUD* HistoryHUD::AddToRootUI(const std::string& tabName) {
    auto* panel = RootUI::Queue<HistoryHUD>("UI/BattleLogPanel");
    // An empty name leaves the panel on whichever tab it opens with.
    if (panel && !tabName.empty()) panel->node().Get<TabPanel>()->GoToTabByName(tabName);
    return panel;
}

void HistoryHUD::Start() {
    const int waiting = GameManager::profile()->GetValidUnclaimedRewards();
    // The badge is only touched if there is something to count; ShowRewardCount also clears it.
    if (RewardsTab && waiting > 0) RewardsTab->SetRooster(std::to_string(waiting));
    if (RewardsContent) RewardsContent->PopulateTable(Guarded(this, [this] { Close(); }));
}

// The tab lists what the profile still holds, so a collected reward leaves both the count and the list.
void HistoryHUD::ShowRewardCount() {
    const int listed = GameManager::profile()->GetValidUnclaimedRewards();
    // An empty string stands in for a count of zero, so that no "0" is shown.
    if (RewardsTab) RewardsTab->SetRooster(listed > 0 ? std::to_string(listed) : "");
    if (RewardsContent) RewardsContent->ShowHasRewards(listed > 0);
}

void HistoryHUD::OnFullyShown() { GameManager::instance().navigation->SetContext(StateContext::history); }

}  // namespace bramble
