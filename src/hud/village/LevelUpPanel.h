#pragma once

#include "ui/root/GameUiPanel.h"

namespace bramble {

struct BadgeTemplate;

/// Wipes the player's old badge away to reveal the new one.
class LevelUpPanel : public ClosablePanel {
public:
    static void Describe(ComponentType<LevelUpPanel>& type);
    /// Shows nothing unless that level brings another badge.
    static void ShowForLevel(int level);

    void SetBadges(const BadgeTemplate& prevBadge, const BadgeTemplate& newBadge);

    Ref<LabelWidget> messageLabel;
    Ref<UIImageWithPathSymbol> NewLevel, OldLevel;
    Ref<SpriteWidget> OldLevelRadial, NewLevelRadial;

protected:
    void Start() override;
    void FrameStep() override;

private:
    float radialFill = 0;
    bool badgesSet = false;
};

}  // namespace bramble
