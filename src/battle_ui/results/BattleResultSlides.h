#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "ui/UiFwd.h"
#include "ui/bars/AnimatedNumbers.h"

namespace bramble {

class BattleOutcome;
class FromTooProgressBarSymbol;
class TerritoryContestedClanSymbol;
class TerritoryNode;
class ToggleSprite;

/// Plays back the skill experience and the points that the battle earned, each time it is activated.
class BattleResultSkillXpSlide : public Component {
public:
    /// Seconds before it starts, by when the carousel has usually come round to it.
    static constexpr int DELAY = 5;

    static void Describe(ComponentType<BattleResultSkillXpSlide>& type);

    std::shared_ptr<BattleOutcome> battleOutcome;
    bool SlideComplete = false;

protected:
    void WhenEnabled() override;

private:
    Routine Play();
    void ShowLimit();
    void PopMessage(const std::string& key, float seconds);
    void PopExperienceLine();
    void ShowIncrease(int step);
    void SetBarLabels(int total);
    void SetNextPointIcon(const std::string& icon);
    void CountRemainingXp(int total, int step);
    void AnnounceNewPoint();
    void FadeOutForStep(int step);

    Ref<FromTooProgressBarSymbol> SkillXpProgressBar;
    /// Its parent is what pops in.
    Ref<LabelWidget> ProgressLabel;
    Ref<Node> skillXpHolder;
    Ref<LabelWidget> skillXpLabel, remainingXpUntilNextSkillPoint;

    float percentageComplete = 0;
    std::optional<AnimatedIntCounter> animate;
    /// What is still to be taken off the count.
    int xpToRemove = 0;
};

/// The territory that was fought for.
class BattleResultTerritoryWarsSlide : public Component {
public:
    static void Describe(ComponentType<BattleResultTerritoryWarsSlide>& type);

    void UpdateForNode(TerritoryNode* territory);
    void SetBattleOutcome(const BattleOutcome* outcome);

private:
    /// By the territory's worth, from 1.
    std::vector<Ref<Node>> CastleSprites;
    std::vector<Ref<ToggleSprite>> TerritoryPointIcons;
    std::vector<Ref<TerritoryContestedClanSymbol>> AllianceProgress;
    Ref<LabelWidget> WarPointsRemainingLabel, NodeNameLabel;
};

}  // namespace bramble
