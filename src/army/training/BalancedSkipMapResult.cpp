/*
 * Builds up the plan of a shared skip and carries it out. Each unit added goes both into All and
 * into the current step, so the two hold the same units, grouped differently. Skipping walks
 * through the steps in order, and each one issues its own paid command before it moves its halls
 * forward. The halls are updated at the very end, once each.
 */
#include "army/training/BalancedSkipMapResult.h"

#include "army/training/TrainingCommands.h"
#include "config/TroopTemplate.h"
#include "economy/costs/PriceAlgorithms.h"
#include "foundation/Containers.h"
#include "proto/messages/Training.pb.h"
#include "village/production/TroopProductionComponent.h"
#include "world/TileEntity.h"

namespace bramble {

void DojoProd::Add(const TroopTemplate& troop, std::optional<int> seconds) {
    ++Count;
    SpaceUsed += troop.spaceUsed();
    TotalTime += seconds.value_or(troop.trainingTimeSec());
}

void DojoProdsGroup::Add(TroopProductionComponent& hall, const TroopTemplate& troop, std::optional<int> seconds) {
    SpaceUsed += troop.spaceUsed();
    GetProd(hall).Add(troop, seconds);
}

DojoProd& DojoProdsGroup::GetProd(TroopProductionComponent& hall) {
    // A linear search keeps the halls in the order they joined. The returned reference lasts until
    // the next hall is added, since emplace_back may move the entries.
    auto* known = FindIf(Prods, [&](const auto& entry) { return entry.first == &hall; });
    return (known ? *known : Prods.emplace_back(&hall, DojoProd())).second;
}

// A unit that is already overdue has a negative time. Skip leaves its hall out, so the price shown must too.
int DojoProdsGroup::GetCombinedTime() const {
    int seconds = 0;
    for (const auto& [hall, prod] : Prods) {
        if (prod.TotalTime > 0 && hall->CanFinishCurrentItem()) seconds += prod.TotalTime;
    }
    return seconds;
}

void DojoProdsGroup::Skip() const {
    std::vector<PayToSkipProduction> skips;
    for (const auto& [hall, prod] : Prods) {
        if (prod.TotalTime < 1 || !hall->CanFinishCurrentItem()) continue;
        PayToSkipProduction& skip = skips.emplace_back();
        skip.productionBuildingId = hall->GetParent()->GetId();
        skip.timeToSkip = prod.TotalTime;
    }
    if (skips.empty()) return;
    // The price is taken before any hall moves, because GetCombinedTime asks the halls for their
    // present state.
    PayToSkipSharedProductionQueueCommand(skips, TimeCostAlgorithm::GetCostForTime(GetCombinedTime())).execute();

    for (const auto& [hall, prod] : Prods) {
        if (prod.TotalTime > 0 && hall->CanFinishCurrentItem()) hall->Skip(prod.TotalTime);
    }
}

void BalancedSkipMapResult::Add(TroopProductionComponent& hall, const TroopTemplate& troop,
                                std::optional<int> seconds) {
    // A unit that is too large does not end the plan. With 3 left, a unit of 5 is passed over, and
    // a later one of 2 still fits and leaves 1.
    if (troop.spaceUsed() > SpaceLeft) return;
    SpaceLeft -= troop.spaceUsed();
    All.Add(hall, troop, seconds);
    GetOrCreateStep(troop.spaceUsed()).Add(hall, troop, seconds);
}

DojoProdsGroup& BalancedSkipMapResult::GetOrCreateStep(int spaceNeeded) {
    // With a cap of 20 and 18 used, a unit of 2 stays in the step, while one of 5 would make 23
    // and opens a new step. Steps starts with one entry, so back() is valid. A unit larger than
    // the cap leaves an empty step behind, which Skip passes over.
    return MaxQueueCap < spaceNeeded + Steps.back().SpaceUsed ? Steps.emplace_back() : Steps.back();
}

void BalancedSkipMapResult::Skip() const {
    for (const DojoProdsGroup& step : Steps) step.Skip();
    // Goes through All rather than the steps, because a hall may appear in several steps but just
    // once in All.
    for (const auto& entry : All.Prods) entry.first->Update(0.0f);
}

}  // namespace bramble
