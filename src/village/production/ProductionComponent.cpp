/*
 * Runs a building's production: one current item and a queue of waiting orders. New orders pass a
 * capacity check and a hook, and start at once if nothing is in production. On a canvas map,
 * Update hands over a finished item and starts the next, backdating it within limits so that time
 * between updates is not lost. Skipping moves the stored times into the past and then runs the
 * same update repeatedly to catch up. lastTickTime carries the timing from one update to the next.
 */
#include "village/production/ProductionComponent.h"

#include "app/GameManager.h"
#include "army/training/TrainingCommands.h"
#include "config/GameConfig.h"
#include "economy/costs/PriceAlgorithms.h"
#include "foundation/DateUtils.h"
#include "foundation/Logger.h"
#include "foundation/ServerTime.h"
#include "profile/UserProfile.h"
#include "services/notifications/Notifications.h"
#include "village/production/ProductionCommands.h"
#include "world/TileEntity.h"

#include <algorithm>

namespace bramble {
namespace {

// Waiting for room earns the next item no more of a head start than this.
constexpr TimeSpan kMaxHeadStartAfterHold = std::chrono::seconds(300);

}  // namespace

// The maximum value stands for no tick yet; TryHandOverCurrentItem clamps it to the present, so
// the first hand-over gets no head start from it.
ProductionComponent::ProductionComponent(int queueLength)
    : maxLength(queueLength), lastTickTime(DateTime::MaxValue()) {}

ProductionComponent::~ProductionComponent() = default;

std::unique_ptr<ProductionItem> ProductionComponent::CreateProductionItem(const std::string& id) const {
    return std::make_unique<ProductionItem>(id);
}

// Accepts the finished item by default. A false result keeps it as the current production, and the
// hand-over is tried again on the next update.
bool ProductionComponent::HandleProductionCompletion(ProductionItem&) { return true; }

bool ProductionComponent::HandleItemQueued(const ProductionItemTO&) { return true; }

int ProductionComponent::QueueSizeOfItem(const std::string&) const { return 1; }

ProductionQueueTO ProductionComponent::SaveAsTransferObject() const {
    ProductionQueueTO to;
    // With nothing in production the id stays empty, which LoadFromTransferObject takes to mean
    // that there is no current item.
    if (currentProduction) {
        to.id = currentProduction->GetId();
        to.endTime = currentProduction->GetEndTime().ToUnixMs();
        to.productionBlocked = currentProduction->WasProductionBlocked();
    }
    to.queuedItems = prodQueue;
    return to;
}

void ProductionComponent::LoadFromTransferObject(const ProductionQueueTO& to) {
    if (!to.id.empty()) {
        currentProduction = CreateProductionItem(to.id);
        currentProduction->LoadFromTransferObject(to);
    }
    // Passing false keeps loading from starting an order and sending a command for it.
    for (const ProductionItemTO& item : to.queuedItems) InsertItemIntoProdQueue(item, false);
}

ProductionItemTO ProductionComponent::CreateItemFromId(const std::string& type) {
    ProductionItemTO item;
    item.id = type;
    item.queuedTime = ServerTime::NowMs();
    return item;
}

void ProductionComponent::QueueProductionFromId(const std::string& id) { QueueProduction(CreateItemFromId(id)); }

void ProductionComponent::QueueProduction(const ProductionItemTO& item) {
    // The capacity check comes first, so the hook is called only for orders that fit.
    if (!CanQueue(item.id) || !HandleItemQueued(item)) return;
    InsertItemIntoProdQueue(item, true);
    Notifications::Invalidate();
}

bool ProductionComponent::CanQueue(const std::string& idToQueue) const {
    // The item in production takes up room too. With a length of 10 and 8 in use, an order of size
    // 2 fits and one of size 3 does not.
    return maxLength >= TotalQueuedUnitSize() + QueueSizeOfItem(idToQueue);
}

int ProductionComponent::TotalQueuedUnitSize() const {
    int size = currentProduction ? QueueSizeOfItem(currentProduction->GetId()) : 0;
    for (const ProductionItemTO& item : prodQueue) size += QueueSizeOfItem(item.id);
    return size;
}

// Orders of one kind stay together.
void ProductionComponent::InsertItemIntoProdQueue(const ProductionItemTO& item, bool immediateUnqueue) {
    auto position = prodQueue.end();
    if (currentProduction && currentProduction->GetId() == item.id) {
        position = prodQueue.begin();
    } else {
        const auto lastAlike = std::find_if(prodQueue.rbegin(), prodQueue.rend(),
                                            [&](const ProductionItemTO& queued) { return queued.id == item.id; });
        // This points at the last like order itself, so the new one goes in before it: A1, A2, B
        // plus A3 becomes A1, A3, A2, B. Position within a group therefore does not follow
        // queuedTime, which is why UnqueueNext compares times.
        if (lastAlike != prodQueue.rend()) position = std::prev(lastAlike.base());
    }
    prodQueue.insert(position, item);

    // UnqueueNext can still return null here, for instance outside a canvas map; the order then
    // stays in the queue.
    if (!currentProduction && immediateUnqueue) {
        currentProduction = UnqueueNext(ServerTime::Now());
        NotifyOfProductionChanges(nullptr);
    } else if (UserProfile* profile = GameManager::profile()) {
        profile->ProductionQueueChanged();
    }
}

std::shared_ptr<ProductionItem> ProductionComponent::UnqueueNext(DateTime lastEndTime) {
    if (worldMode != TileWorldMode::Canvas || prodQueue.empty()) return nullptr;

    // Each is compared with the first, not with the best so far. The server picks the same way.
    const ProductionItemTO& first = prodQueue.front();
    auto chosen = prodQueue.begin();
    // Only the leading run of like orders is considered, and the last one older than the first
    // wins. With times 50, 30 and 40, the order with 40 is chosen.
    for (auto candidate = chosen; candidate != prodQueue.end() && candidate->id == first.id; ++candidate) {
        if (candidate->queuedTime < first.queuedTime) chosen = candidate;
    }

    // The id and the time are read before the erase, which invalidates both chosen and first.
    std::shared_ptr<ProductionItem> item = CreateProductionItem(chosen->id);
    const DateTime orderedAt = DateTime::FromUnixMs(chosen->queuedTime);
    prodQueue.erase(chosen);
    // An order cannot start before it was placed, nor before the previous item made way. This must
    // precede the command, which reports the item's end time.
    item->StartProduction(std::max(orderedAt, lastEndTime));
    UnqueueNextProductionItemCommand(*this, *item).execute();
    return item;
}

void ProductionComponent::Update(float) {
    if (worldMode == TileWorldMode::Canvas) DoUpdate(false);
}

void ProductionComponent::DoUpdate(bool unqueueAll) {
    if (!currentProduction) {
        currentProduction = UnqueueNext(ServerTime::Now());
        if (currentProduction) NotifyOfProductionChanges(nullptr);
    }
    // The hand-over is tried at least once. A normal update stops after one item; after a skip the
    // loop goes on until an item is unfinished or refused, or none is left.
    while (TryHandOverCurrentItem() && unqueueAll) {
    }
    ShowActivity();
    // Set last, because the hand-over above needs the time of the previous tick.
    lastTickTime = ServerTime::Now();
}

bool ProductionComponent::TryHandOverCurrentItem() {
    // This copy keeps the finished item alive after currentProduction is replaced, so that it can
    // be passed to the notification.
    const std::shared_ptr<ProductionItem> produced = currentProduction;
    if (!produced || !produced->IsFinished() || !HandleProductionCompletion(*produced)) return false;

    const DateTime now = ServerTime::Now();
    // A last tick 2 seconds ago is used as it is, one 1000 seconds ago becomes 300 seconds ago,
    // and the initial maximum becomes now.
    const DateTime released = std::clamp(lastTickTime, now - kMaxHeadStartAfterHold, now);
    const DateTime nextStart = produced->GetStartTimeForNext(released);
    currentProduction = UnqueueNext(nextStart);
    // When several items are handed over in one go, the next round measures from here and not from
    // the present.
    lastTickTime = std::min(nextStart, now);
    NotifyOfProductionChanges(produced.get());
    return true;
}

void ProductionComponent::ShowActivity() {
    const bool working = currentProduction && !currentProduction->IsFinished();
    // Only Idle and Active are exchanged, so a building in another state keeps it.
    if (working && parent->State() == TileEntityState_Idle) parent->SetState(TileEntityState_Active);
    if (!working && parent->State() == TileEntityState_Active) parent->SetState(TileEntityState_Idle);
}

// The item is null when production has started without another item having just been completed.
void ProductionComponent::NotifyOfProductionChanges(const ProductionItem* itemJustProducted) {
    OnProductionChanged.Raise(itemJustProducted);
    if (UserProfile* profile = GameManager::profile()) profile->ProductionQueueChanged();
}

int ProductionComponent::GetCurrentProductionSecondsRemaining() const {
    return currentProduction ? currentProduction->GetSecondsRemaining() : 0;
}

int ProductionComponent::GetTotalQueueTimeSeconds() const {
    // The time left turns negative when a finished item is waiting for room; the clamp keeps that
    // from shortening the total.
    return std::max(0, GetCurrentProductionSecondsRemaining()) + GetSecondsRemainingForQueuedItems();
}

std::string ProductionComponent::GetTimeRemainingString() const {
    return DateUtils::CreateFriendlyTimeSpanString(TimeSpan::FromSeconds(GetSecondsRemaining()));
}

int ProductionComponent::GetCostToSkip() const {
    return currentProduction ? TimeCostAlgorithm::GetCostForTime(GetTotalSkippabeQueueTimeSeconds()) : 0;
}

// The extra second covers the fraction that the remaining time drops.
void ProductionComponent::PayToSkip(int timeToSkip) {
    if (!currentProduction) return;
    // A value below 1 means the whole skippable queue.
    if (timeToSkip < 1) timeToSkip = GetTotalSkippabeQueueTimeSeconds();
    const int price = TimeCostAlgorithm::GetCostForTime(timeToSkip);
    // The price and the id are worked out before the queue is moved, since GetSkipTrackingId looks
    // at the queued times that MoveQueueBack changes.
    const std::string trackingId = GetSkipTrackingId();
    MoveQueueBack(timeToSkip + 1, timeToSkip + 1);
    // Runs before DoUpdate, which may replace the current item and send commands for the ones that
    // follow.
    PayToSkipProductionQueueCommand(*this, timeToSkip + 1, price, trackingId).execute();
    DoUpdate(true);
}

// Shortens the queue without a price or a payment command. Unlike in PayToSkip, a value below 1 is
// not replaced by the whole queue.
void ProductionComponent::Skip(int timeToSkip) {
    if (!currentProduction) return;
    MoveQueueBack(timeToSkip + 1, timeToSkip);
    DoUpdate(true);
}

// Needs a current item. The queued times move too, because UnqueueNext never starts an order
// before its queuedTime: if the current end moves from 1060 to 960, an order placed at 1000 would
// otherwise wait until 1000.
void ProductionComponent::MoveQueueBack(int currentSeconds, int queuedSeconds) {
    currentProduction->SpeedUpProduction(currentSeconds);
    for (ProductionItemTO& item : prodQueue) {
        // Multiplied in 64 bits, since 3,000,000 seconds in milliseconds would overflow a 32-bit
        // int.
        if (item.queuedTime > 0) item.queuedTime -= std::int64_t{queuedSeconds} * 1000;
    }
}

// A mixed queue is reported under the building's name.
std::string ProductionComponent::GetSkipTrackingId() const {
    const std::string& id = currentProduction->GetId();
    // Orders whose queuedTime is not positive do not make the queue mixed.
    const bool mixed = std::any_of(prodQueue.begin(), prodQueue.end(),
                                   [&](const ProductionItemTO& item) { return item.queuedTime > 0 && item.id != id; });
    return mixed ? parent->Template()->id : id;
}

std::string ProductionComponent::GetLangTextForQueuedItem(const std::string& item) const {
    return GameManager::gameConfig()->GetEntityLangText(item);
}

std::string ProductionComponent::StatusText() const {
    std::string text;
    if (currentProduction) {
        const int seconds = currentProduction->GetSecondsRemaining();
        text = "Building: " + GetLangTextForQueuedItem(currentProduction->GetId()) + "\n";
        // Negative seconds belong to an item that is finished but has not been handed over.
        text += seconds < 0 ? "No Space!" : "Time Remaining: " + std::to_string(seconds) + " seconds";
    }
    text += "\nQueue:\n";
    for (const ProductionItemTO& item : prodQueue) text += GetLangTextForQueuedItem(item.id) + ", ";
    return text;
}

// Lists raw ids, where StatusText shows the display texts.
std::string ProductionComponent::DescribeQueue() const {
    std::string text;
    for (const ProductionItemTO& item : prodQueue) text += item.id + ", ";
    return text;
}

void ProductionComponent::LogQueue() const { Logger::Log("Remaining queue at dojo ", parent, ": ", DescribeQueue()); }

}  // namespace bramble
