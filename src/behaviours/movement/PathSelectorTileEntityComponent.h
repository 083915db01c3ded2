#pragma once

#include <cstddef>
#include <vector>

#include "world/TileEntityComponent.h"

namespace bramble {

class WalkCostNode;

/// The brain of an ordinary attacking ground troop: plans a route down the walk-cost map, hands it to the mover one
/// tile at a time and orders the attack once the next building on it is in range.
class PathSelectorTileEntityComponent : public TileEntityComponent {
public:
    /// How far a troop looks for defending units before it plans its first route.
    static constexpr float INITIAL_RANGE = 5.0f;

    void Init() override;
    void Update(float timeDelta) override;
    void HandleMessage(TileEntityMessageType msg, const MessagePayload& payload) override;

    TileEntity* NextTarget() const { return nextTarget; }
    /// The troop stands and thinks for `time` seconds, then plans for the new kind.
    void SetNewPreferredTarget(EntityType targetType, float time);

private:
    void Replan();
    void AttackIfInRange();
    void OnArrivedAtTile(const TileEntityMoveResult* result);
    void FindNextNode(bool dispatch);
    void CalculateRoute();
    void DropRoute();
    void SendTargetNode();
    TileEntity* GetNextTargetOnPath() const;
    bool TryPursuingDefender();
    TileEntity* FindDefensiveTroopToAttack();

    float sqrRange = 0;
    float range = 0;
    float realRange = 0;
    bool routeInvalidated = false;
    bool hasIndicatedFirstTarget = false;
    std::vector<WalkCostNode*> calculatedRoute;
    size_t nodesTaken = 0;
    TileEntity* nextTarget = nullptr;
    WalkCostNode* currentTargetNode = nullptr;
    EntityType targetEntityType{};
    float thinkingTime = 0;
    bool switchingTarget = false;
    bool hasCalculated = false;
};

}  // namespace bramble
