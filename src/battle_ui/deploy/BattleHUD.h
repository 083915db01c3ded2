#pragma once

#include <vector>

#include "battle/BattleManager.h"
#include "views/entities/BaseWorldComponent.h"

namespace bramble {

class BasicDialog;
class StarsEarnedViewComp;

/// The overlay of a live battle: the opponent, the stakes, the clock and the destruction. It chooses the music, and
/// opens the result when the battle is over.
class BattleHUD : public BaseWorldComponent {
public:
    static void Describe(ComponentType<BattleHUD>& type);

    /// Goes back before the battle, and asks about a retreat during it.
    void endBattle();
    void OnNextButtonClick();
    void PromptClosed();
    void SpeedUp();
    void SpeedDown();

protected:
    void WhenCreated() override;
    void Start() override;
    void FrameStep() override;

private:
    // What is shown once.
    void ShowDefender();
    void SetUpCampaignBattle(const NodeTemplate& campaignNode);
    void AnnounceBattle();
    void SetUpDeveloperControls();
    void UpdateHonorChangeText();
    void UpdateWarPointsText();
    void UpdateSkillXp();
    void UpdateNextButton();
    void UpdateCollectableLabel();
    void UpdateTopLeftPanelPositions();

    // What follows the battle.
    void UpdateResources(bool animated);
    void UpdateDestructionPercent(float percentage);
    void updateMusicFromState();
    void SetDoneText(const std::string& key);
    void OnBattleStarted();
    void OnBattleFinished();
    float PostBattleWait() const;
    void DisplayPostBattleHUD();
    void OnVarrowStarted();
    void OnVarrowTransitionEnded();

    void CancelRetreatQuestion();
    void OnRetreatDialogClosed(bool clickedOK);
    void DoFindNext();
    void OnFindBattleCancelCallback() { battleManager->Pause(false); }
    void AboutToFindBattleCallback() { battleManager->QuitBeforeStart(); }
    static void OnFindBattleFailCallback();

    Ref<LabelWidget> lblOpponentName, lblDefenderName, lblDefenderClanName;
    Ref<PlayerLevelSymbol> lblDefenderLevel;
    Ref<Node> WarRivalGO;
    Ref<Node> HonorSectionGO, honorChangesGo;
    Ref<LabelWidget> honorTextLabel, lblHonorWin, lblHonorLose;
    Ref<Node> WarPointsSectionGO, WarPointsBonusSprite;
    Ref<ScaleToFitUISprite> WarPointsSprite;
    Ref<LabelWidget> lblWarPointsWin, lblWarPointsLose, lblWarPointsBonus;
    Ref<Node> SkillXpSectionGO;
    Ref<CurrencyLabelSymbol> SkillXpBar;
    /// The places of the three sections above, by the order of those that are shown.
    std::vector<Ref<Node>> SlotLayoutMarkers;
    /// The attacker's own stores.
    Ref<CurrencyBarSymbol> LiquidBar, SolidBar;
    /// The loot that is still to be had.
    Ref<CurrencyLabelSymbol> LiquidStolenSymb, SolidStolenSymb;
    Ref<LabelWidget> lblCollectable, lblTimeMessage, lblClock;
    Ref<Node> lblComplete, btnDone;
    Ref<StarsEarnedViewComp> starsComp;
    Ref<CurrencyButtonSymbol> NextButton;
    std::vector<Ref<Node>> ButtonsHiddenOnProd;
    Ref<LabelWidget> DebugTextHiddenOnProd;

    Ref<BattleManager> battleManager;
    BattleState battleState = BattleState_PreBattle;
    int lastTotalAmountStolen = -1;
    /// Seconds since the battle ended.
    float postBattleTime = 0;
    Ref<BasicDialog> retreatDialog;
};

}  // namespace bramble
