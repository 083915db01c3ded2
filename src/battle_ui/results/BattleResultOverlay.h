#pragma once

#include <memory>
#include <optional>
#include <string>

#include "views/entities/BaseWorldComponent.h"

namespace bramble {

class BattleDeployTroopItem;
class BattleOutcome;
class BattleResultSkillXpSlide;
class BattleResultTerritoryWarsSlide;
class ClanWarScoresElement;
class StarsEarnedViewComp;

/// Closes every battle: stars, loot and losses, and further slides in a carousel that turns until it is touched.
class BattleResultOverlay : public BaseWorldComponent {
public:
    static constexpr float SlideAnimationDelaySecs = 4;

    static void Describe(ComponentType<BattleResultOverlay>& type);

    void DoneClicked();
    void ReplayClicked();
    void RetryClicked();
    void OnPress() { animationFinished = true; }

    int numOfSlides = 1;
    int currentSlideIndex = 0;

protected:
    void Start() override;

private:
    bool IsAtHonourNode() const;
    /// Raids count, and so does the campaign's staged one.
    bool CountsForHonour() const;
    void ShowHeadline(int stars);
    void FillFirstSlide(int stars);
    void CastleOrSkillXpLabel();
    void ShowLoot();
    void ShowWarPoints();
    void ShowTroopsSpent();
    void AddSpentTroop(const std::string& id, int count);
    void AddSpentSoloCamps();
    BattleDeployTroopItem& AddItem(std::string_view asset = "UI/BattleResultTroopItem");
    void CentreTroops();

    /// Shows or hides an optional slide. One that is shown gets the next place.
    std::optional<int> PlaceSlide(Node* slide, bool shown);
    void SetUpTerritorySlide();
    void SetUpWarSlide();
    void SetUpCollectableSlide();
    void SetUpSkillXpSlide();
    void AddNewScoresToWarEffort();

    static Routine SlideRotationRoutine(Ref<BattleResultOverlay> overlay);
    bool IsRotating() const { return shouldContinueRoutine && !animationFinished; }
    bool CanLeaveSlide() const;
    void slideToIndex(int index, float strength);
    void OnSlidesDragFinished();

    Ref<LabelWidget> resultLabel, castleLabel, honorLabel, destructionLabel, skillXpLabel, stolenCollectableLabel;
    Ref<Node> skillXpHolder, retryButton;
    Ref<CurrencyBarSymbol> LiquidBar, SolidBar;
    Ref<StarsEarnedViewComp> starsEarnedViewComp;
    Ref<LabelWithIconSymbol> WarPointsSymbol;
    Ref<GridLayout> troopsGrid;
    /// A longer row of troops is shrunk to this.
    float troopsWidth = 660;
    Ref<GridLayout> Slides;
    Ref<UIDraggablePanel> SlidesDraggablePanel;
    Ref<BattleResultTerritoryWarsSlide> TerritoryWarSlide;
    Ref<Node> WarProgressSlide, WarProgressPlaceholder, ItemCollectedSlide;
    Ref<SpriteWidget> stolenCollectableSprite;
    Ref<BattleResultSkillXpSlide> SkillXpSlide;

    Ref<BattleManager> battleManager;
    std::shared_ptr<BattleOutcome> battleOutcome;
    std::optional<int> warSlideIndex, skillXpSlideIndex;
    Ref<ClanWarScoresElement> clanWarScoreElement;
    bool animationFinished = false;
    bool shouldContinueRoutine = false;
    bool hasAddedWarScores = false;
};

}  // namespace bramble
