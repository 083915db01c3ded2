#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/UiFwd.h"

namespace bramble {

class BattleOutcome;
class ClanFlagSymbol;
struct BaseResp;

/// One attack in the defence log, with its replay and the revenge.
class BattleLogTableItem : public Component {
public:
    static void Describe(ComponentType<BattleLogTableItem>& type);

    void PopulateWithBattle(std::shared_ptr<BattleOutcome> outcome);
    void OnReplayClicked();
    void OnRevengeClicked();

private:
    void ShowAttacker();
    void ShowLosses();
    void ShowStolenCollectable();
    void ShowStars();
    void ShowTroops();
    void ShowTroop(TroopDisplaySymbol& symbol, const TroopTemplate& troop, int count) const;
    TroopDisplaySymbol& TakeSymbol(std::size_t position, bool nameByPosition = true);
    bool CanBeReplayed() const;

    // The row may be gone by the time that these run.
    static void TakeRevenge(const BattleOutcome& attack);
    static void onAttackPlayerResp(const BaseResp& response);
    static void OnError(const BaseResp& response);

    Ref<SimpleButtonSymbol> btnRevenge, btnReplay;
    Ref<LabelWidget> attackerName, attackerClanName, damage, solidStolen, liquidStolen, honour, warPointLabel;
    Ref<LabelWidget> stolenItemLabel, timeLabel;
    Ref<UIImageWithPathSymbol> lootSymbol;
    Ref<Node> WarPointsHolder, lootIcon, star1, star2, star3;
    Ref<GridLayout> troopGrid;
    Ref<ClanFlagSymbol> ClanFlag;

    std::shared_ptr<BattleOutcome> battle;
    /// Reused when the row shows another attack.
    std::vector<Ref<TroopDisplaySymbol>> troopItems;
};

}  // namespace bramble
