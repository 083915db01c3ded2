/*
 * Applies a starter pack change to the local profile and describes the same change in the audit
 * record. Each command sets the record's type and fills the part that belongs to that type with
 * the pack's id.
 */
#include "economy/rewards/StarterPackCommands.h"

#include "profile/UserProfile.h"
#include "proto/content/Shop.pb.h"
#include "proto/messages/BaseAuditChange.pb.h"
#include "telemetry/Analytics.h"

namespace bramble {

void UnlockStarterPackCommand::executeAndPopulateAuditForRemote(BaseAuditChange& change) {
    Analytics::TrackEvent("starter_pack_unlocked", {{"starter_pack_id", pack.id}});
    profile.DoUnlockStarterPack(pack);
    // The type and the part filled below must be changed together, or the record would contradict
    // itself.
    change.type = AuditChangeType::UnlockStarterPackType;
    change.unlockStarterPack.Ensure().starterPackId = pack.id;
}

void ExpiryPopPackCommand::executeAndPopulateAuditForRemote(BaseAuditChange& change) {
    profile.DoUpdatePackLastPopUpTime(pack);
    change.type = AuditChangeType::SetPackLastPopUpTimeType;
    change.setPackLastPopUpTime.Ensure().starterPackId = pack.id;
}

}  // namespace bramble
