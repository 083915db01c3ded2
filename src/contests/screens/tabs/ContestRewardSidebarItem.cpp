/*
 * Fills one rung of the reward ladder and answers its info button. Populate stores the prize,
 * draws its name, threshold and image, and then sets the two progress halves and the middle mark
 * from the clan's points. The stored prize is what InfoClicked reads later.
 */
#include "contests/screens/tabs/ContestRewardSidebarItem.h"

#include "config/BuildingTemplate.h"
#include "contests/ContestHelper.h"
#include "contests/ContestRewardHelper.h"
#include "contests/screens/ContestRewardViews.h"
#include "foundation/StringUtils.h"
#include "hud/info/BuildingInfoPanel.h"
#include "platform/widgets/SliderWidget.h"
#include "ui/Ui.h"

namespace bramble {
namespace {

// Draws the half of a rung between `from` and `to`: the complete node once the score has reached
// `to`, the bar before that, and neither when the half does not exist. From 150 to 200, a score of
// 180 sets the bar to 30 / 50 = 0.6, and a score of 120 sets it to 0.
void ShowHalf(const Ref<SliderWidget>& bar, const Ref<Node>& complete, bool exists, int from, int to, int score) {
    UIUtils::SetActiveIfExists(complete, exists && score >= to);
    UIUtils::SetActiveIfExists(bar, exists && score < to);
    // The division is reached only when from <= score < to, so the divisor is above zero.
    if (bar && exists && score < to)
        bar->SetValue(score < from ? 0 : static_cast<float>(score - from) / static_cast<float>(to - from));
}

}  // namespace

BRAMBLE_COMPONENT(ContestRewardSidebarItem);

void ContestRewardSidebarItem::Describe(ComponentType<ContestRewardSidebarItem>& type) {
    type.Field("bg1", &ContestRewardSidebarItem::bg1);
    type.Field("bg2", &ContestRewardSidebarItem::bg2);
    type.Field("PreComplete", &ContestRewardSidebarItem::PreComplete);
    type.Field("MiddleEmpty", &ContestRewardSidebarItem::MiddleEmpty);
    type.Field("MiddleComplete", &ContestRewardSidebarItem::MiddleComplete);
    type.Field("PostComplete", &ContestRewardSidebarItem::PostComplete);
    type.Field("InfoButton", &ContestRewardSidebarItem::InfoButton);
    type.Field("rewardNameLabel", &ContestRewardSidebarItem::rewardNameLabel);
    type.Field("rewardRequirementLabel", &ContestRewardSidebarItem::rewardRequirementLabel);
    type.Field("rewardImage", &ContestRewardSidebarItem::rewardImage);
    type.Field("pointsSprite", &ContestRewardSidebarItem::pointsSprite);
    type.Field("PreThresholdProgressBar", &ContestRewardSidebarItem::PreThresholdProgressBar);
    type.Field("PostThresholdProgressBar", &ContestRewardSidebarItem::PostThresholdProgressBar);
    type.Handler("InfoClicked", &ContestRewardSidebarItem::InfoClicked);
}

void ContestRewardSidebarItem::Populate(const ContestRewardTemplate* prize, int minPoints, int points, int maxPoints,
                                        int clanPoints, bool toggle) {
    // Copied, because the caller's sorted list of rewards is a local that is gone by the time the
    // info button is clicked. It must be set before PopulateReward, which reads it.
    reward = prize ? std::optional(*prize) : std::nullopt;
    UIUtils::SetActiveIfExists(bg1, toggle);
    UIUtils::SetActiveIfExists(bg2, !toggle);
    PopulateReward();
    // The bottom rung has no prize and so no half leading up to it. For a rung at 200 between 150
    // and 350, 275 points complete this half and the middle, and fill the upper bar to 75 / 150 =
    // 0.5.
    ShowHalf(PreThresholdProgressBar, PreComplete, prize != nullptr, minPoints, points, clanPoints);
    UIUtils::SetActiveIfExists(MiddleComplete, clanPoints >= points);
    UIUtils::SetActiveIfExists(MiddleEmpty, clanPoints < points);
    // kTop means there is no rung above, so the upper half is hidden.
    ShowHalf(PostThresholdProgressBar, PostComplete, maxPoints != kTop, points, maxPoints, clanPoints);
}

void ContestRewardSidebarItem::PopulateReward() {
    using Rewards = ContestRewardHelper;
    // The bottom rung too wears the points that the ladder counts.
    if (pointsSprite) pointsSprite->SetSprite(ContestHelper::GetWarIconSprite());
    UIUtils::SetActiveIfExists(pointsSprite, true);
    UIUtils::SetActiveIfExists(rewardRequirementLabel, reward.has_value());
    UIUtils::SetActiveIfExists(rewardImage, reward.has_value());
    // The button appears only for the rewards that InfoClicked can explain: a building or
    // diamonds.
    UIUtils::SetActiveIfExists(
        InfoButton, reward && (Rewards::GetBuildingForReward(*reward) || Rewards::GetDiamondsForReward(*reward) > 0));
    // The rung without a prize gets a fixed caption. Its threshold and image were hidden above, so
    // there is nothing more to fill.
    if (!reward) return UIUtils::SetKey(rewardNameLabel, "ContestBottomRung");
    UIUtils::SetText(rewardNameLabel, Rewards::GetRewardName(*reward));
    UIUtils::SetText(rewardRequirementLabel, StringUtils::AddCommasToNumber(reward->pointsThreshold));
    if (rewardImage) PopulateImageForReward(*rewardImage, *reward);
}

void ContestRewardSidebarItem::InfoClicked() {
    if (!reward) return;
    // A building goes first, so a reward with both a building and diamonds opens the building's
    // panel.
    if (const BuildingTemplate* building = ContestRewardHelper::GetBuildingForReward(*reward)) {
        BuildingInfoPanel::Create(*building);
    } else if (const int diamonds = ContestRewardHelper::GetDiamondsForReward(*reward); diamonds != 0) {
        BasicDialog::Show(Lang::GetString("UnlockDiamondsExplanation", {{"diamonds", std::to_string(diamonds)}}));
    }
}

}  // namespace bramble
