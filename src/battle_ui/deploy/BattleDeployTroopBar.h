#pragma once

#include <string>
#include <vector>

#include "battle/BattleManager.h"
#include "battle_ui/deploy/BattleDeployTroopItem.h"
#include "views/entities/BaseWorldComponent.h"

namespace bramble {

/// The attacker's slots, and the touches on the ground that drop what is selected: one for a tap, a stream for a hold.
/// Drops are queued on the battle, so whatever is read right after one still shows the state before it.
class BattleDeployTroopBar : public BaseWorldComponent {
public:
    static void Describe(ComponentType<BattleDeployTroopBar>& type);

    // ---- The slots (BattleDeployTroopBar.cpp) ----
    void PopulateTroopsItems();
    void SelectTroopToDeploy(BattleDeployTroopItem& slot);
    void DeselectCurrent();
    BattleDeployTroopItem* FindSlotForTroop(const std::string& troopId) const;
    void SelectSlotForTroop(const std::string& troopId);
    BattleDeployTroopItem* SelectedSlot() const { return prevSelectedSlot.Get(); }
    /// Null for the donated and the bonus troops too.
    const TroopTemplate* GetSelectedTroopTemplate() const;
    float GetDeployCooldownDuration() const;
    Vector2 GetSelectedTroopSizeOrDefault(Vector2 fallback) const;
    bool IsSelectedTroopHoldToAltSpawn() const;

    // ---- Dropping (BattleDeployTroopBarDrops.cpp) ----
    void SpawnAtPosition(Vector2 screenPoint);
    /// Halves go to the even tile. The result is recorded in the battle's inputs.
    static TilePosition TileAt(Vector3 ground);

    /// Empty slots fill the bar up to this.
    int numSlots = 8;
    /// In bar order.
    std::vector<Ref<BattleDeployTroopItem>> slots;

protected:
    void WhenCreated() override;
    void Start() override;
    void FrameStep() override;

private:
    void AddEmptySlots();
    BattleDeployTroopItem& AddSlot();
    BattleDeployTroopItem& GetNextEmptySlot();
    void AddTemplates(const BattleManager::TroopPool& pool, SpendTroopType spentAs);
    void AddTemplate(const TroopTemplate& troop, SpendTroopType spentAs);
    void AddHeroes(const UserProfile& player);
    void AddBonusCamps(const UserProfile& player);
    void OnTroopClicked(BattleDeployTroopItem& slot);
    void BattleNewTroopTypeAdded(const std::string& troopId, int count);
    void BattleTroopsAdded(const std::string& troopId);
    void SwitchToVarrowMode();
    void FitLayout();
    static bool IsSoloCamp(const CampTroops& camp);

    void UpdateMouseTroopDeployment();
    void UpdateHeldPress();
    void StartAutoDeploy();
    void PreviewDirection();
    void EndPress();
    void spawnEnemyAtMousePoint();
    bool IsAtTroopCap() const;
    // These tell whether anything was dropped.
    bool DropSelected(TilePosition tile);
    bool DropDonatedTroops(TilePosition tile);
    bool DropBonusTroops(TilePosition tile);
    bool DropHero(const TroopTemplate& troop, TilePosition tile);
    bool DropTroop(const TroopTemplate& troop, TilePosition tile);
    std::string VariationIdFor(const TroopTemplate& troop) const;

    Ref<GridLayout> troopsGrid;
    Ref<UIDraggablePanel> DraggablePanel;
    /// Its horizontal scale is the visible width.
    Ref<Node> PanelBackground;
    Ref<Node> LeftSideAlignmentAnchor;
    Ref<SimpleLabelSymbol> hudMessage;
    Ref<BattleManager> battleManager;

    Ref<BattleDeployTroopItem> prevSelectedSlot;
    /// The selected slot's id; empty for none.
    std::string unitTemplateId;
    std::string selectedHeroId;
    SpendTroopType spendType = SpendTroopType::Regular;
    bool hasSwitchedToVarrowMode = false;
    /// The layout has been fitted to the screen, and the width that it was fitted to.
    bool haveUpdatedSize = false;
    float fittedWidth = 0;

    static constexpr float notPressed = -1;
    float autoDeployDelay = 0.1f;
    float autoDeployRate = 0.1f;
    /// Pixels that a press may move before it is a drag of the camera.
    float deployThreshold = 10;
    /// Seconds that the press has lasted.
    float mouseDownDelta = notPressed;
    Vector2 mouseDownPosition;
    bool deploying = false;
    bool startedAutoDeploy = false;
    float deployCooldownRemaining = 0;
};

}  // namespace bramble
