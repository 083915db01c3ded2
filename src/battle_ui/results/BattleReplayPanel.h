#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/symbols/SymbolDefinition.h"
#include "views/entities/BaseWorldComponent.h"

namespace bramble {

class EntityStats;
class StarsEarnedViewComp;

/// What one kind of troop has done so far in a replay.
class TroopStatSymbol : public SymbolDefinition {
public:
    static void Describe(ComponentType<TroopStatSymbol>& type);

    /// `id` is a troop's, or the name of the donated or the bonus troops.
    void SetStats(const std::string& id, std::shared_ptr<EntityStats> stats);
    const std::shared_ptr<EntityStats>& GetStat() const { return stat; }
    void SetStat(std::shared_ptr<EntityStats> stats) { stat = std::move(stats); }

protected:
    void FrameStep() override;

private:
    Ref<UIImageWithPathSymbol> TroopHead;
    Ref<LabelWidget> DeployLabel, AliveLabel, UnitKillsLabel, BuildingKillsLabel, TotalDamageLabel;
    /// The battle's own record, which goes on changing.
    std::shared_ptr<EntityStats> stat;
};

/// The screen over a replay. One that finishes an interrupted raid cannot be hurried or left before its end.
class BattleReplayPanel : public BaseWorldComponent {
public:
    static void Describe(ComponentType<BattleReplayPanel>& type);

    void SpeedUp();
    void SpeedDown();
    void RestartBattle();
    void ShareReplay();
    void OnShareReplay();
    void endBattle();

protected:
    void Start() override;
    void FrameStep() override;

private:
    void SetUpCampaignReplay();
    void ShowDetails();
    void UpdateDestruction(float percentage);
    void UpdateLootLeft();
    void UpdateStatRows();

    Ref<Node> DragArea, Table;
    Ref<GridLayout> Grid;
    Ref<StarsEarnedViewComp> starsComp;
    Ref<LabelWidget> lblComplete, lblTimeMessage, lblClock;
    Ref<Node> timeRemainingBG;
    Ref<LabelWidget> playerName, clanName, honourWin, honourLose;
    Ref<PlayerLevelSymbol> playerLevel;
    Ref<CurrencyLabelSymbol> solid, liquid;
    Ref<Node> honourContainer;
    Ref<Node> shareButton, QuitButton, SpeedUpButton, SpeedDownButton;

    Ref<BattleManager> battleManager;
    /// The loot left that `liquid` and `solid` show.
    int liquidStolen = 0, solidStolen = 0;
    std::vector<Ref<TroopStatSymbol>> troopStatSymbols;
    bool canShare = false;
    bool shouldShowStats = false;
};

}  // namespace bramble
