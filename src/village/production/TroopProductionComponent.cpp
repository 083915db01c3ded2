/*
 * Trains troops and spells one after another and hands each over only when the army has room for
 * it. An order runs a start command; a finished item is checked against the free space and is
 * either marked as delayed or passed to a finish command, whose callback adds the unit to the
 * profile. The same callback feeds a second, purely visual queue, from which troops leave the hall
 * at intervals timed by the update. The parent entity must be set before orders, completions or
 * removals, because they use it unchecked.
 */
#include "village/production/TroopProductionComponent.h"

#include "app/GameManager.h"
#include "army/training/TrainingCommands.h"
#include "config/GameConfig.h"
#include "foundation/Logger.h"
#include "profile/UserProfile.h"
#include "village/production/ProductionCommands.h"
#include "world/TileEntity.h"

#include <algorithm>

namespace bramble {
namespace {

constexpr float kSecondsBetweenWalkOuts = 0.5f;
constexpr float kSecondsToCelebrate = 0.8f;

// The room left in the camps and in the spell housing.
class FreeSpace {
public:
    // Works on copies of the two numbers: booking does not change the profile, so a new object
    // starts again from the room that the profile reports.
    explicit FreeSpace(const UserProfile& profile)
        : troops(profile.GetTroopSpaceAvailable()), spells(profile.GetSpellSpaceAvailable()) {}

    // Books the unit whether or not it fits, and tells whether all that is booked does. A type that the content has
    // dropped takes no room, so that it cannot block the hall for ever.
    bool Book(const TroopTemplate* troop) {
        if (troop) {
            troops -= troop->spaceUsed();
            spells -= troop->spellSpacedUsed();
        }
        return troops >= 0 && spells >= 0;
    }

private:
    int troops;
    int spells;
};

int TrainingSeconds(const TroopTemplate* troop) { return troop ? troop->trainingTimeSec() : 0; }

}  // namespace

int TroopProductionItem::CalculateProductionSeconds() const {
    return TrainingSeconds(GameManager::profile()->GetCurrentTroopTemplate(GetId()));
}

TroopProductionComponent::TroopProductionComponent(int /*maxTroopLevel*/, int queueLength)
    : ProductionComponent(queueLength), gameConfig(GameManager::instance().sharedGameConfig()) {}

std::unique_ptr<ProductionItem> TroopProductionComponent::CreateProductionItem(const std::string& id) const {
    return std::make_unique<TroopProductionItem>(id);
}

const TroopTemplate* TroopProductionComponent::GetTroopTemplateForType(const std::string& troopType) const {
    return gameConfig->FindTroopByTypeAndLevel(troopType, GameManager::profile()->GetTroopTypeUpgradeLevel(troopType));
}

const TroopTemplate* TroopProductionComponent::GetTroopTemplateForItem(const ProductionItem& item) const {
    return GetTroopTemplateForType(item.GetId());
}

const TroopTemplate* TroopProductionComponent::GetTemplateForCurrentProduction() const {
    return currentProduction ? GetTroopTemplateForItem(*currentProduction) : nullptr;
}

std::string TroopProductionComponent::GetLangTextForQueuedItem(const std::string& item) const {
    const TroopTemplate* troop = GetTroopTemplateForType(item);
    return troop ? troop->GetLocalName() : item;
}

int TroopProductionComponent::QueueSizeOfItem(const std::string& idToQueue) const {
    // The size is read from the level 1 template whatever level the player has researched, and an
    // unknown id counts as one place.
    const TroopTemplate* troop = gameConfig->FindTroopByTypeAndLevel(idToQueue, 1);
    if (!troop) {
        Logger::ErrorCh(LogChannels::World, ErrorCode::TROOP_PRODUCTION_ERROR,
                        fmt::format("Couldn't find template id {} when trying to get queue size, total Queue: {}",
                                    idToQueue, DescribeQueue()));
        return 1;
    }
    return TroopTemplate::IsSpellOrFakeSpell(troop) ? troop->spellSpacedUsed() : troop->spaceUsed();
}

int TroopProductionComponent::GetSpaceForTroopType(const std::string& troopType) const {
    const TroopTemplate* troop = GetTroopTemplateForType(troopType);
    return troop ? troop->spaceUsed() : 0;
}

int TroopProductionComponent::GetTotalSpaceQueued() const {
    int space = currentProduction ? GetSpaceForTroopType(currentProduction->GetId()) : 0;
    for (const ProductionItemTO& item : prodQueue) space += GetSpaceForTroopType(item.id);
    return space;
}

int TroopProductionComponent::GetQueueQuantity() const {
    return static_cast<int>(prodQueue.size()) + (IsProducing() ? 1 : 0);
}

int TroopProductionComponent::GetSecondsRemainingForQueuedItems() const {
    int seconds = 0;
    for (const ProductionItemTO& item : prodQueue) seconds += TrainingSeconds(GetTroopTemplateForType(item.id));
    return seconds;
}

// Adds up training time in queue order until the booked units outgrow the room. With troop room
// for 10, a current troop of size 4 and waiting ones of 5 and 2, the room goes 6, 1, -1: the first
// two count and the last does not. If the current item does not fit, its booking keeps the room
// negative, so the loop stops at the first waiting item and the result is 0, even if a smaller
// unit waits behind.
int TroopProductionComponent::GetTotalSkippabeQueueTimeSeconds() const {
    FreeSpace space(*GameManager::profile());
    int seconds = space.Book(GetTemplateForCurrentProduction()) ? GetCurrentProductionSecondsRemaining() : 0;
    for (const ProductionItemTO& item : prodQueue) {
        const TroopTemplate* troop = GetTroopTemplateForType(item.id);
        if (!space.Book(troop)) break;
        seconds += TrainingSeconds(troop);
    }
    return seconds;
}

// Tests this one item against the room there is now, ignoring what waits behind it. A building
// under construction holds back even an item that would fit.
bool TroopProductionComponent::CanCompleteItem(const ProductionItem& item) const {
    return FreeSpace(*GameManager::profile()).Book(GetTroopTemplateForItem(item)) &&
           parent->State() != TileEntityState_Underconstruction;
}

bool TroopProductionComponent::CanFinishCurrentItem() const {
    return currentProduction && CanCompleteItem(*currentProduction);
}

bool TroopProductionComponent::HandleItemQueued(const ProductionItemTO& item) {
    const TroopTemplate* troop = GetTroopTemplateForType(item.id);
    // Refusing before the command runs means that a type without a template at the player's level
    // leaves no order behind.
    if (!troop) return false;
    StartTrainingTroopCommand(parent->GetId(), *troop, item).execute();
    return true;
}

bool TroopProductionComponent::HandleProductionCompletion(ProductionItem& item) {
    if (!CanCompleteItem(item)) {
        // The mark makes GetStartTimeForNext return its base time instead of this item's end. An
        // item that ended at 12:00 and is followed from a base time of 12:30 gives the next one no
        // credit for the blocked half hour.
        item.SetHadToWait();
        return false;
    }
    // The callback captures the item by reference, so it may run only while the item is alive.
    FinishTrainingTroopCommand(parent->GetId(), item.GetId(), [&] { AddTrainedTroop(item.GetId()); }).execute();
    return true;
}

void TroopProductionComponent::AddTrainedTroop(const std::string& troopType) {
    GameManager::profile()->AddTroop(troopType);
    // Spells join the army but do not walk out, so they skip the visual queue.
    if (!TroopTemplate::IsSpellOrFakeSpell(GetTroopTemplateForType(troopType))) visualQueue.push_back(troopType);
    timeSinceSpawn = 0.0f;
    parent->SetState(TileEntityState_Celebrate);
}

void TroopProductionComponent::RemoveItemFromQueue(const std::string& troopType) {
    // A copy, because the caller's text may be that of the very item that goes.
    const std::string type = troopType;  // NOLINT(performance-unnecessary-copy-initialization)
    UserProfile* profile = GameManager::profile();
    // The unit must leave the queue before the command is run, so a type that is not found leads
    // to no refund.
    if (!TakeOneOut(type)) {
        Logger::WarnCh(LogChannels::World, ErrorCodeDetails(ErrorCode::GAMELOGIC_ERROR),
                       "Couldn't find troop type " + type + " in queue to remove");
    } else if (const TroopTemplate* troop = profile ? GetTroopTemplateForType(type) : nullptr) {
        RemoveItemFromProductionQueueCommand(parent->GetId(), type, *profile, troop->purchaseCost()).execute();
    }
    NotifyOfProductionChanges(nullptr);
}

bool TroopProductionComponent::TakeOneOut(const std::string& troopType) {
    // Searching the waiting items first lets a unit of the same type that is already in training
    // keep its progress.
    const auto queued = std::find_if(prodQueue.begin(), prodQueue.end(),
                                     [&](const ProductionItemTO& item) { return item.id == troopType; });
    if (queued != prodQueue.end()) {
        prodQueue.erase(queued);
        return true;
    }
    if (!currentProduction || currentProduction->GetId() != troopType) return false;
    currentProduction.reset();
    return true;
}

void TroopProductionComponent::Update(float deltaTime) {
    if (worldMode == TileWorldMode::Canvas) UpdateWalkOut(deltaTime);
    ProductionComponent::Update(deltaTime);
}

// One timer serves both the gap between troops and the end of the celebration. A single finished
// troop walks out after just over 0.5 seconds, which resets the timer, and the hall turns idle
// more than 0.8 seconds later. While the building looks destroyed, the waiting troops stay in the
// visual queue.
void TroopProductionComponent::UpdateWalkOut(float deltaTime) {
    timeSinceSpawn += deltaTime;
    if (visualQueue.empty() || parent->ShouldLookDestroyed()) {
        if (timeSinceSpawn > kSecondsToCelebrate && parent->State() == TileEntityState_Celebrate) {
            parent->SetState(TileEntityState_Idle);
        }
    } else if (timeSinceSpawn > kSecondsBetweenWalkOuts) {
        timeSinceSpawn = 0.0f;
        SpawnVisualTroopFromQueue();
    }
}

void TroopProductionComponent::SpawnVisualTroopFromQueue() {
    if (visualQueue.empty()) return;
    // The text is moved out first because the pop destroys the element.
    const std::string type = std::move(visualQueue.front());
    visualQueue.pop_front();
    parent->SpawnLowestLevelVisualTroop(type);
}

int TroopProductionComponent::RemoveQueuedVisualTroop(const std::string& type, int count) {
    int removed = 0;
    // Walks from the back, so the troops next in line keep their places: taking two A from A, B,
    // A, A leaves A, B. Erasing invalidates deque iterators, so the loop goes on from the one that
    // erase returns.
    for (auto entry = visualQueue.end(); entry != visualQueue.begin() && removed < count;) {
        if (*--entry != type) continue;
        entry = visualQueue.erase(entry);
        ++removed;
    }
    return removed;
}

}  // namespace bramble
