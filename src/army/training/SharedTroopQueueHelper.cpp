/*
 * Treats the player's halls as one shared queue. An order goes to the hall that will be free
 * soonest, and a removal comes out of the one with the longest queue. For a shared skip,
 * GetBalancedSkipAmountMap builds a plan that both the price and the payment start from, so they
 * choose units by the same rules. The spell hall is kept out of that plan and is priced and paid
 * for separately. No state is held here: each call reads the halls anew from the profile.
 */
#include "army/training/SharedTroopQueueHelper.h"

#include "config/TroopTemplate.h"
#include "economy/costs/PriceAlgorithms.h"
#include "economy/requirements/RequirementChecker.h"
#include "economy/requirements/RequirementFlow.h"
#include "foundation/Constants.h"
#include "platform/system/Sound.h"
#include "profile/UserProfile.h"
#include "village/production/TroopProductionComponent.h"
#include "world/TileEntity.h"

#include <algorithm>

namespace bramble {
namespace {

using Hall = TroopProductionComponent;

bool IsTraining(const Hall& hall, const std::string& troopType) {
    // IsProducing comes first because it guards the dereference of the current production.
    return hall.IsProducing() && hall.GetCurrentProduction()->GetId() == troopType;
}

// Leaves out the unit in training, so callers that want both also ask IsTraining.
int CountWaiting(const Hall& hall, const std::string& troopType) {
    const auto& queue = hall.GetQueue();
    return static_cast<int>(
        std::count_if(queue.begin(), queue.end(), [&](const ProductionItemTO& item) { return item.id == troopType; }));
}

// On equal time an idle hall beats a busy one, and otherwise the earlier hall stays.
Hall* FindSoonestFreeHall(UserProfile& profile, const TroopTemplate& troop) {
    // Pairs compare by time first, then by the flag, where false sorts before true. An idle hall
    // at (0, false) thus beats a busy one at (0, true).
    const auto load = [](const Hall& hall) { return std::pair(hall.GetTotalQueueTimeSeconds(), hall.IsProducing()); };
    Hall* best = nullptr;
    for (Hall* hall : profile.FindAllDojosNotUnderConstruction(true)) {
        if (hall->GetParent()->Template()->type != troop.dojoType() || !hall->CanQueue(troop.type)) continue;
        // The strict comparison keeps the earlier hall when both loads are equal.
        if (!best || load(*hall) < load(*best)) best = hall;
    }
    return best;
}

bool ComesFirstInPlan(const Hall* a, const Hall* b) {
    const auto key = [](const Hall* hall) {
        const TilePosition tile = hall->GetParent()->GetTilePos();
        // Capacity leads, so the sorted list begins with the smallest hall, on which the plan's
        // step size relies. The tile settles ties: x 3 and y 7 give 307. While y stays between 0
        // and 99, this orders by x and then y.
        return std::pair(hall->MaxQueueCapacity(), tile.x * 100 + tile.y);
    };
    return key(a) < key(b);
}

// Place 0 is the unit in training, place 1 the first that waits.
void PlanUnit(BalancedSkipMapResult& plan, Hall& hall, std::size_t place) {
    // With two units waiting, place 2 reads index 1 and place 3 is past the end. An idle hall adds
    // nothing.
    if (!hall.IsProducing() || place > hall.GetQueue().size()) return;
    const TroopTemplate* troop = place == 0 ? hall.GetTemplateForCurrentProduction()
                                            : hall.GetTroopTemplateForType(hall.GetQueue()[place - 1].id);
    // The unit in training counts with the time it has left, and a waiting one with its whole
    // training time.
    if (troop) plan.Add(hall, *troop, place == 0 ? std::optional(hall.GetSecondsRemaining()) : std::nullopt);
}

}  // namespace

bool SharedTroopQueueHelper::Queue(UserProfile& profile, const TroopTemplate& troop, bool skipSound) {
    // A Ref, because the check and the order below may find the hall gone by the time they run.
    const Ref<Hall> hall = FindSoonestFreeHall(profile, troop);
    if (!hall) return false;

    // The hall's world keeps the profile alive, and the profile the template.
    const auto check = [hall, &profile, &troop]() -> std::optional<RequirementResult> {
        if (!hall || hall->GetParent()->destroyed) return std::nullopt;
        return RequirementChecker::CanQueueTroopProduction(profile, troop);
    };
    return RequirementFlow::TryOperation(check, [hall, &troop, skipSound] {
        hall->QueueProductionFromId(troop.type);
        if (!skipSound) Sound::Get().PostEvent("training_start");
    });
}

void SharedTroopQueueHelper::DeQueue(UserProfile& profile, const TroopTemplate& troop) {
    Hall* busiest = nullptr;
    for (Hall* hall : profile.FindAllDojosNotUnderConstruction(true)) {
        // A hall qualifies if it is training this type or has it waiting. When no hall does, the
        // call has no effect.
        if (!IsTraining(*hall, troop.type) && CountWaiting(*hall, troop.type) == 0) continue;
        if (!busiest || hall->GetTotalQueueTimeSeconds() > busiest->GetTotalQueueTimeSeconds()) busiest = hall;
    }
    if (busiest) busiest->RemoveItemFromQueue(troop.type);
}

SharedProductionStatus SharedTroopQueueHelper::GetProductionStatus(UserProfile& profile, const TroopTemplate& troop) {
    SharedProductionStatus status;
    status.owned = profile.GetOwnedTroopCount(troop);
    int secondsLeft = 0;
    int secondsInAll = 0;
    for (const Hall* hall : profile.FindAllDojosNotUnderConstruction(true)) {
        status.queued += CountWaiting(*hall, troop.type);
        if (!IsTraining(*hall, troop.type)) continue;
        ++status.queued;
        // A finished unit without room has already been counted as queued, but it must not add to
        // the progress, as its remaining time can be negative.
        if (!hall->CanFinishCurrentItem()) continue;
        ++status.productions;
        secondsLeft += hall->GetSecondsRemaining();
        secondsInAll += hall->GetCurrentProduction()->ProductionTimeSeconds();
    }
    status.total = status.owned + status.queued;
    // Nothing owned and nothing queued would mean a division by zero below.
    if (status.total < 1) return status;

    const auto share = [](int part, int whole) { return static_cast<float>(part) / static_cast<float>(whole); };
    status.percent = share(status.owned, status.total);
    if (secondsInAll > 0) {
        // The units in training add their finished part. With 3 owned, 2 queued and one of them in
        // training with 30 of 120 seconds left, this gives 3/5 + 0.75 * 1/5 = 0.75.
        status.percent += (1.0f - share(secondsLeft, secondsInAll)) * share(status.productions, status.total);
    }
    return status;
}

int SharedTroopQueueHelper::GetMaxTimeRemaining(UserProfile& profile, bool includeSpells) {
    int longest = 0;
    for (const Hall* hall : profile.FindAllDojosNotUnderConstruction(includeSpells)) {
        if (!hall->CanFinishCurrentItem()) continue;
        // The halls work side by side, so the longest one decides and the times are not added up
        // across halls.
        longest = std::max(longest, hall->GetSecondsRemaining() + hall->GetSecondsRemainingForQueuedItems());
    }
    return longest;
}

TroopProductionComponent* SharedTroopQueueHelper::FindSpellBuilding(UserProfile& profile) {
    for (Hall* hall : profile.FindAllDojos(true)) {
        // The first match wins, and null means that there is none. Callers must also ask
        // CanFinishCurrentItem before they skip anything in it.
        if (hall->GetParent()->Template()->type == Constants::SpellBuildingTypeName) return hall;
    }
    return nullptr;
}

// Takes one unit from each hall in turn, so that the plan holds those that would have come out next.
BalancedSkipMapResult SharedTroopQueueHelper::GetBalancedSkipAmountMap(UserProfile& profile) {
    BalancedSkipMapResult plan;
    std::vector<Hall*> halls = profile.FindAllDojosNotUnderConstruction(false);
    // front() below needs at least one hall. The empty plan has a single empty step, which costs
    // nothing and skips nothing.
    if (halls.empty()) return plan;
    std::stable_sort(halls.begin(), halls.end(), ComesFirstInPlan);
    plan.SpaceLeft = profile.GetTroopSpaceAvailable();
    plan.MaxQueueCap = halls.front()->MaxQueueCapacity();

    for (std::size_t place = 0;; ++place) {
        const int spaceBefore = plan.SpaceLeft;
        for (Hall* hall : halls) PlanUnit(plan, *hall, place);
        // A round that takes up no space ends the plan, either because the queues are used up or
        // because nothing more fits. With room for 10 and two halls of 5-space units, round 0
        // takes both and round 1 ends it.
        if (plan.SpaceLeft == spaceBefore) return plan;
    }
}

int SharedTroopQueueHelper::GetTotalPremiumSkipCost(UserProfile& profile, bool includeSpells) {
    int price = 0;
    const BalancedSkipMapResult plan = GetBalancedSkipAmountMap(profile);
    // Adds up a price for each step, as Skip pays for each step by itself. One price for the
    // summed time need not come to the same amount.
    for (const DojoProdsGroup& step : plan.Steps) {
        if (const int seconds = step.GetCombinedTime(); seconds > 0)
            price += TimeCostAlgorithm::GetCostForTime(seconds);
    }
    const Hall* spellHall = includeSpells ? FindSpellBuilding(profile) : nullptr;
    if (spellHall && spellHall->CanFinishCurrentItem()) price += spellHall->GetCostToSkip();
    return price;
}

void SharedTroopQueueHelper::PayToSkipAll(UserProfile& profile, bool includeSpells) {
    // The plan is built at the moment of payment, so it follows the queues as they are now and not
    // as they were when a price was last shown.
    GetBalancedSkipAmountMap(profile).Skip();
    Hall* spellHall = includeSpells ? FindSpellBuilding(profile) : nullptr;
    // The same condition as in GetTotalPremiumSkipCost, so the spell hall is paid for under the
    // rule by which it was priced.
    if (spellHall && spellHall->CanFinishCurrentItem()) spellHall->PayToSkip(0);
}

}  // namespace bramble
