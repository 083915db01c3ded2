#pragma once

#include <optional>
#include <utility>
#include <vector>

namespace bramble {

class TroopProductionComponent;
class TroopTemplate;

// What one hall contributes to a group.
struct DojoProd {
    // Without seconds the unit counts with its whole training time.
    void Add(const TroopTemplate& troop, std::optional<int> seconds);

    int SpaceUsed = 0;
    int Count = 0;
    int TotalTime = 0;
};

struct DojoProdsGroup {
    void Add(TroopProductionComponent& hall, const TroopTemplate& troop, std::optional<int> seconds);
    DojoProd& GetProd(TroopProductionComponent& hall);
    // Over the halls that can finish now.
    int GetCombinedTime() const;
    // Pays for the group and moves its halls on.
    void Skip() const;

    int SpaceUsed = 0;
    // In the order the halls joined, which is the order of the record.
    std::vector<std::pair<TroopProductionComponent*, DojoProd>> Prods;
};

// The plan of a shared skip: the units that fit into the army, cut into steps no larger than the smallest hall's queue.
// Each step is priced and recorded by itself. A plan is built, used once and dropped.
struct BalancedSkipMapResult {
    // Leaves out a unit that the army has no room for.
    void Add(TroopProductionComponent& hall, const TroopTemplate& troop, std::optional<int> seconds);
    DojoProdsGroup& GetOrCreateStep(int spaceNeeded);
    void Skip() const;

    int SpaceLeft = 0;
    int MaxQueueCap = 0;
    DojoProdsGroup All;
    std::vector<DojoProdsGroup> Steps = {DojoProdsGroup()};
};

}  // namespace bramble
