/*
 * Sets up a player and an army, launches the game into a fight, and gives tests handles on the
 * troop bar, the result and the battle's inputs. Changes to the army or content belong before
 * Raid() or FightAt(), since both call Start(). The bar and the result are looked up afresh at
 * each call, so they follow the battle now on the stage.
 */
#pragma once

#include "battle/BattleHelper.h"
#include "battle/BattleInputs.h"
#include "battle/BattleManager.h"
#include "battle_ui/deploy/BattleDeployTroopBar.h"
#include "battle_ui/results/BattleResultOverlay.h"
#include "config/FeatureFlags.h"
#include "tests/support/screens/Journey.h"

namespace bramble {

/// A player who may raid, with a small army of two kinds.
class RaidFixture : public Journey {
protected:
    /// Open ground at the edge of every village.
    static constexpr TilePosition kMeadow{12, 3};

    RaidFixture() {
        CompleteCampaignUpTo("n03");
        content.globalSettings->canBuyStarterPack = 0;
        // Tests count on exactly these numbers, such as two taps emptying the archers.
        state.troops.clear();
        SetTroops("swordsman", 12);
        SetTroops("archer", 2);
    }

    void Raid() {
        Start();
        BattleHelper::StartFindBattle(profile());
        WaitForWorld(TileWorldMode::Battle);
    }

    void FightAt(const std::string& nodeId) {
        Start();
        BattleHelper::StartBattleNode(nodeId, profile(), /*skipTroopCheck=*/true, /*returnToCanvas=*/true);
        WaitForWorld(TileWorldMode::Battle);
    }

    static BattleDeployTroopBar& bar() { return *Ref(Stage::Get().FindComponent<BattleDeployTroopBar>()); }
    // Null until the overlay is on the stage, which lets WaitFor take this function itself as its
    // condition.
    static BattleResultOverlay* result() { return Stage::Get().FindComponent<BattleResultOverlay>(); }

    /// By a troop's id, or the fixed id of the donated or the bonus slot.
    static BattleDeployTroopItem& Slot(const std::string& id) {
        for (const auto& slot : bar().slots) {
            if (slot->id == id) return *slot;
        }
        throw std::invalid_argument("The bar has no slot " + id);
    }

    /// Those applied and those still queued.
    template <class Input = AddUnitBattleInput>
    static int Drops() {
        const auto isDrop = [](const auto& input) { return dynamic_cast<Input*>(input.get()) != nullptr; };
        return static_cast<int>(std::ranges::count_if(battle().inputs, isDrop) +
                                std::ranges::count_if(battle().queuedInputs, isDrop));
    }

    // Leaves the finger down; pair it with LetGo on the same tile, as lifting elsewhere would add
    // movement.
    void Hold(TilePosition tile, float seconds) {
        InputFeed::Press(PointOfTile(tile));
        Run(seconds);
    }

    void LetGo(TilePosition tile) {
        InputFeed::Release(PointOfTile(tile));
        Frames(2);
    }

    void Retreat() {
        Click("done");
        ClickKey("RetreatAreYouSureYes");
        WaitFor(result, 0.5f);
    }

    void WaitForResult() {
        WaitFor(result, 240);
        Run(1.2f);
    }

    // The id must exist in the content, because the search result is dereferenced unchecked.
    TroopTemplateTo& Troop(const std::string& id) {
        return *std::ranges::find(content.troops, id, [](const auto& troop) { return troop.entityTo->id.Text(); });
    }
};

}  // namespace bramble
