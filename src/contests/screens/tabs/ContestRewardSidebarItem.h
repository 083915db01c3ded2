#pragma once

#include "platform/scene/ComponentType.h"
#include "proto/content/Contests.pb.h"
#include "ui/UiFwd.h"

namespace bramble {

/// One rung of a contest's reward ladder: a prize, with a bar leading up to it and one leading on.
class ContestRewardSidebarItem : public Component {
public:
    static void Describe(ComponentType<ContestRewardSidebarItem>& type);
    static constexpr int kTop = std::numeric_limits<int>::max();

    /// The rung reaches from `minPoints` through the prize at `points` to `maxPoints`. The lowest has no prize.
    void Populate(const ContestRewardTemplate* prize, int minPoints, int points, int maxPoints, int clanPoints,
                  bool toggle);

private:
    void PopulateReward();
    void InfoClicked();

    Ref<Node> bg1, bg2, PreComplete, MiddleEmpty, MiddleComplete, PostComplete, InfoButton;
    Ref<LabelWidget> rewardNameLabel, rewardRequirementLabel;
    Ref<UIImageWithPathSymbol> rewardImage;
    Ref<ScaleToFitUISprite> pointsSprite;
    Ref<SliderWidget> PreThresholdProgressBar, PostThresholdProgressBar;
    std::optional<ContestRewardTemplate> reward;
};

}  // namespace bramble
