/*
 * Times one production item by an absolute end, which loading restores, starting computes and
 * speeding up pulls earlier, so the item needs no ticking of its own.
 */
#include "village/production/ProductionItem.h"

#include "foundation/Logger.h"
#include "foundation/Rounding.h"
#include "foundation/ServerTime.h"
#include "proto/state/Village.pb.h"

namespace bramble {

void ProductionItem::LoadFromTransferObject(const ProductionQueueTO& to) {
    endTime = DateTime::FromUnixMs(to.endTime);
    hadToWait = to.productionBlocked;
}

int ProductionItem::ProductionTimeSeconds() const {
    if (!productionSeconds) productionSeconds = CalculateProductionSeconds();
    return *productionSeconds;
}

// The comparison is strict: an item whose end equals the current time is not finished yet.
bool ProductionItem::IsFinished() const { return endTime < ServerTime::Now(); }

int ProductionItem::GetSecondsRemaining() const { return TruncateToInt((endTime - ServerTime::Now()).TotalSeconds()); }

void ProductionItem::StartProduction(DateTime startTime) {
    endTime = startTime.AddSeconds(CalculateProductionSeconds());
    Logger::LogCh(LogChannels::World, fmt::format("Start production of {} with start time {} and end time {}", id,
                                                  startTime.ToString(), endTime.ToString()));
}

// An item with 40 seconds left that is sped up by 60 ends 20 seconds in the past and so counts as
// finished.
void ProductionItem::SpeedUpProduction(int seconds) { endTime -= TimeSpan::FromSeconds(seconds); }

std::string ProductionItem::ToString() const { return id + " ending at " + endTime.ToString(); }

}  // namespace bramble
