#pragma once

#include <memory>
#include <vector>

#include "foundation/Routine.h"

namespace bramble {

class TerritoryNode;
class TerritoryState;

/// Asks the server, a few times, to give a node to the clan that has reached its points.
class TerritoryNodeNudger {
public:
    static constexpr int MAX_NUDGE = 3;

    explicit TerritoryNodeNudger(TerritoryState& state) : territoryState(state) {}

    void NodeChanged(TerritoryNode& node);
    bool IsNodeInNudgeList(const TerritoryNode& node) const;

private:
    struct NudgableNode {
        TerritoryNode* Node;
        int NudgedCount = 0;
    };

    void InitRoutineIfRequired();
    Routine NudgerTask(std::shared_ptr<TerritoryState> keepAlive);
    void NudgeAll();

    TerritoryState& territoryState;
    std::vector<NudgableNode> NodesToNudge;
    RoutineHandle task;
};

}  // namespace bramble
