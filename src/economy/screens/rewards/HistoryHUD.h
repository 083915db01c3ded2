#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ui/root/GameUiPanel.h"

namespace bramble {

class BaseRewardNotificationItem;

/// A reward that waits to be collected.
class HistoryContestRewardItem : public Component {
public:
    static void Describe(ComponentType<HistoryContestRewardItem>& type);

    void SetReward(std::shared_ptr<BaseRewardNotificationItem> shown);
    /// Closes the whole panel.
    void SetCloseCallback(std::function<void()> callback) { closeCallback = std::move(callback); }

protected:
    void FrameStep() override;

private:
    void ShowImage();
    void OnClaimClicked();
    void Claim();

    Ref<UIImageWithPathSymbol> Image;
    Ref<LabelWidget> NameLabel, DescriptionLabel, ExpiryLabel, RewardTimeLabel;
    Ref<SimpleButtonSymbol> CollectButton;
    /// Shared, because a claim takes it out of the profile's list.
    std::shared_ptr<BaseRewardNotificationItem> reward;
    std::function<void()> closeCallback;
    bool hasExpiry = false;
};

/// The rewards tab.
class HistoryContestRewardHUD : public Component {
public:
    static void Describe(ComponentType<HistoryContestRewardHUD>& type);
    void PopulateTable(const std::function<void()>& closePanel);
    /// Shows the list, or the text that says there is nothing to collect.
    void ShowHasRewards(bool any);

private:
    Ref<GridLayout> rewardTable;
};

/// The defence log and the rewards, a tab each.
class HistoryHUD : public ClosablePanel {
public:
    static constexpr char kRewardsTab[] = "TabRewards";

    static void Describe(ComponentType<HistoryHUD>& type);
    static HistoryHUD* AddToRootUI(const std::string& tabName = {});
    /// After a reward has been collected.
    void ShowRewardCount();

protected:
    void Start() override;

private:
    void OnFullyShown();

    Ref<HistoryContestRewardHUD> RewardsContent;
    Ref<SimpleButtonSymbol> RewardsTab;
};

}  // namespace bramble
