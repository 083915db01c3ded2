/*
 * Turns war actions into messages for the server. Three of the commands fill the BaseAuditChange
 * they are handed, setting its type and the one record that belongs to it; the fourth builds a
 * request of its own. Only a declaration also changes the local war and sends analytics.
 */
#include "wars/WarCommands.h"

#include "app/GameManager.h"
#include "clans/Clan.h"
#include "profile/UserProfile.h"
#include "telemetry/Analytics.h"
#include "wars/ClanWar.h"
#include "wars/TerritoryWarHelper.h"

namespace bramble {

void DeclareWarCommand::executeAndPopulateAuditForRemote(BaseAuditChange& change) {
    const Clan& clan = *GameManager::profile()->GetClan();
    // Needs a player whose clan has a war object, as neither pointer is tested here.
    clan.ClanWar->DeclaredWar(dType);

    const AnalyticsParams parameters{{"clan_id", clan.GetId()}, {"alliance_honor", clan.GetClanHonourPoints()}};
    if (dType == DeclareTypeTO::DeclareTypeTerritoryWar) {
        Analytics::TrackEvent("conquest_declared", TerritoryWarHelper::GetAnalyticParams({}, parameters));
    } else {
        Analytics::TrackEvent("war_declared", parameters);
    }
    change.type = AuditChangeType::DeclareWarType;
    change.declareWar.Ensure().declareType = dType;
}

void ValidateEndOfWarCommand::executeAndPopulateAuditForRemote(BaseAuditChange& change) {
    change.type = AuditChangeType::ValidateEndOfWarType;
    change.validateEndOfWar.Ensure();
}

void FinaliseTerritoryNodeOwnershipCommand::executeAndPopulateAuditForRemote(BaseAuditChange& change) {
    change.type = AuditChangeType::FinaliseTerritoryNodeType;
    auto& record = change.finaliseTerritoryNode.Ensure();
    record.nodeId = nodeId;
    record.warId = warId;
}

// All three ids are strings, and the constructor takes them as weapon, node, war, so a swapped
// pair would still compile.
BaseReq PlaceWarWeaponCommand::buildReq() {
    BaseReq request;
    request.type = ReqRepType::PlaceWarWeapon;
    auto& record = request.reqPlaceWarWeapon.Ensure();
    record.weaponId = weaponId;
    record.territoryWarId = territoryWarId;
    record.territoryNodeId = territoryNodeId;
    return request;
}

}  // namespace bramble
