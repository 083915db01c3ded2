/*
 * Keeps the player's clan war, its territory map and the clans' war chests. The war and map live
 * on the player's state, while chests and the clan that owns the war are stored by name. Syncs and
 * clan joins first match the war to the clan of the moment, which may drop it or open a new one.
 * Declarations, captures, donations and weapons then change that state, and the next sync copies
 * war and map to the client.
 */
#include "foundation/Containers.h"
#include "sandbox/Answers.h"
#include "sandbox/answers/Clans.h"

// Two of the authored clans go to war as the player joins them, and any declaration finds rivals at once. The rivals
// never move, and no war is won or lost here: one that has run out is simply over.
namespace bramble::sandbox {
namespace {

// Holds the whole clan as it was at the last match, though only its id is compared.
constexpr char kWarOwner[] = "wars/clan";
constexpr std::int64_t kWarMillis = 48 * 3'600'000;
// The client counts a member from the moment that it has fetched the clan, a little after the approval. A war that
// began at the approval would count the newcomer as too late for it.
constexpr std::int64_t kMarchAfterJoinMillis = 60'000;

// Does not store the starting amounts it makes up. A clan has a saved chest only once Donate has
// written one, and until then each call builds the same chest anew.
WarChestTO ChestOf(Realm& realm, const std::string& clanId) {
    if (const auto stored = realm.Load<WarChestTO>("wars/chest/" + clanId)) return *stored;
    WarChestTO chest;
    for (const auto& [resource, amount] :
         {std::pair{ResourceTypeTO::Solid, 12'000}, std::pair{ResourceTypeTO::Liquid, 9'000},
          std::pair{ResourceTypeTO::Premium, 400}}) {
        ResourceChestTO& entry = chest.resources.emplace_back();
        entry.resourceType = resource;
        entry.amount = amount;
    }
    return chest;
}

// Each clan holds its own corner, and has begun on the first territory beside it.
TerritoryWarTO OpeningMap(const Realm& realm, const ClanWarTO& war) {
    TerritoryWarTO map;
    map.territoryWarTemplateId = war.territoryWarTemplateId;
    // Every node is added before the first lookup. The lookup returns pointers into this vector,
    // and later growth would leave them dangling.
    for (const TerritoryNodeTemplate& row : realm.content.territoryNodes) map.nodes.emplace_back().nodeId = row.id;
    const auto record = [&](const std::string& id) {
        return FindIf(map.nodes, [&](const auto& node) { return node.nodeId == id; });
    };
    for (const TerritoryNodeTemplate& row : realm.content.territoryNodes) {
        // The owner is a position in the war's rivals counted from 1, so 0 means unowned and a 3
        // in a war of two clans is passed over.
        if (row.ownerClan < 1 || row.ownerClan > std::ssize(war.rivals) || row.neighbours.empty()) continue;
        record(row.id)->ownedClanId = war.rivals[row.ownerClan - 1].clanId;
        // The neighbour must be the id of another row in the same content, because the lookup's
        // result is used unchecked.
        TerritoryNodeClanTO& siege = record(row.neighbours.front())->clans.emplace_back();
        siege.clanId = war.rivals[row.ownerClan - 1].clanId;
        // The first clan opens with 8 points and the second with 12.
        siege.points = 4 + 4 * row.ownerClan;
    }
    return map;
}

// Replaces whatever war the player had. A declared war starts one millisecond from now and a
// joined one after a minute, and both end 48 hours after their own start.
void BeginWar(Realm& realm, const ClanTO& ours, bool conquest, std::int64_t delayMillis = 1) {
    ClanWarTO war;
    war.warId = "war-" + std::to_string(realm.Count("wars"));
    war.clanwarStatus = ClanWarStatusTO::InProgress;
    war.starttime = realm.Now() + delayMillis;
    war.endtime = war.starttime + kWarMillis;
    war.isTerritoryWar = conquest;
    if (conquest) war.territoryWarTemplateId = realm.content.globalSettings->activeTerritoryWarTemplateId;

    std::vector<ClanTO> clans = AllClans(realm);
    // The player's clan has to come first, as OpeningMap gives the corner marked 1 to the first
    // rival. The stable form keeps the other clans in their order, so their corners stay the same
    // from war to war.
    std::ranges::stable_partition(clans, [&](const ClanTO& clan) { return clan.id == ours.id; });
    for (const ClanTO& clan : clans) {
        ClanWarRivalTO& rival = war.rivals.emplace_back();
        rival.clanId = clan.id;
        rival.clanName = clan.name;
        rival.level = clan.level;
        rival.clanFlagSetting = clan.clanSettings.OrDefault().flagSetting;
        // In a conquest the clan's level takes the place of its trophies.
        rival.startTrophies = conquest ? clan.level : clan.trophies;
        rival.warPoints = OpeningWarPoints(clan.level, conquest);
        rival.chestInWar = ChestOf(realm, clan.id);
    }
    // The map is built from the war's rivals, so this must come before the war is moved away on
    // the next line.
    realm.player.territoryWarTO = conquest ? Box(OpeningMap(realm, war)) : nullptr;
    realm.player.clanWar = std::move(war);
}

// A war goes with the clan that fights it.
void MatchWarToClan(Realm& realm) {
    const std::optional<ClanTO> clan = PlayersClan(realm);
    const auto& war = realm.player.clanWar;
    // Being among the rivals is not proof enough of ownership, since BeginWar enters every clan it
    // is given by AllClans. A player who changes clans would still find the new one in the old
    // war, so the stored owner is compared as well.
    const bool isOurs = clan && war && FindIf(war->rivals, [&](const auto& rival) { return rival.clanId == clan->id; });
    // The clan is read only when isOurs holds, which already implies that there is one. With no
    // owner stored yet, the clan is compared with itself and the war stays.
    if (!isOurs || realm.Load<ClanTO>(kWarOwner).value_or(*clan).id != clan->id) {
        realm.player.clanWar = nullptr;
        realm.player.territoryWarTO = nullptr;
        // The river clan opens with a territory war and the thorn clan with a plain one. Members
        // of other clans have no war until they declare it.
        if (clan && (clan->id == "clan-river" || clan->id == "clan-thorn"))
            BeginWar(realm, *clan, clan->id == "clan-river", kMarchAfterJoinMillis);
    }
    // Must follow the comparison above, or a change of clan would go unnoticed.
    if (clan) realm.Store(kWarOwner, *clan);
}

// Matching comes first, so that the client is not handed the war of a clan the player has left.
void SyncWar(Realm& realm, RespSyncProfile& sync) {
    MatchWarToClan(realm);
    if (auto& clan = sync.playerState->clan) clan->warChest = ChestOf(realm, clan->id);
    sync.playerState->clanWar = realm.player.clanWar;
    sync.playerState->territoryWarTO = realm.player.territoryWarTO;
}

void Declare(Realm& realm, const BaseAuditChange& change) {
    const std::optional<ClanTO> clan = PlayersClan(realm);
    if (!clan) return;
    const bool conquest = change.declareWar->declareType == DeclareTypeTO::DeclareTypeTerritoryWar;
    BeginWar(realm, *clan, conquest);
    // The war has to begin before this, as the notification takes its copy from the player's
    // state.
    NotificationTO start =
        NewNotification(realm, conquest ? NotificationType::TerritoryWarStarted : NotificationType::WarStarted);
    if (conquest) {
        start.territoryWarStarted.Ensure().clanWar = realm.player.clanWar;
        start.territoryWarStarted->territoryWar = realm.player.territoryWarTO;
    } else {
        start.warStarted = realm.player.clanWar;
    }
    PostToClanFeed(realm, start);
}

// The finished war is kept and not cleared. Without one, the next sync would have MatchWarToClan
// open a fresh war for the river or thorn clan.
void EndWar(Realm& realm, const BaseAuditChange&) {
    if (!realm.player.clanWar) return;
    realm.player.clanWar->clanwarStatus = ClanWarStatusTO::Finished;
    realm.player.clanWar->rewarded = true;
    realm.player.territoryWarTO = nullptr;
}

// Nobody but the player fights here, so whatever has fallen has fallen to them.
void GrantNode(Realm& realm, const BaseAuditChange& change) {
    const std::optional<ClanTO> clan = PlayersClan(realm);
    if (!clan || !realm.player.territoryWarTO) return;
    auto* node = FindIf(realm.player.territoryWarTO->nodes,
                        [&](const auto& each) { return each.nodeId == change.finaliseTerritoryNode->nodeId; });
    // A node that has an owner keeps it, so the corners given out by OpeningMap cannot change
    // hands and a repeated report brings no second notification.
    if (!node || !node->ownedClanId.empty()) return;
    node->ownedClanId = clan->id;
    NotificationTO capture = NewNotification(realm, NotificationType::TerritoryNodeClanChange);
    auto& news = capture.territoryNodeClanChange.Ensure();
    news.clanId = clan->id;
    news.nodeId = node->nodeId;
    news.owned = true;
    realm.Notify(capture);
}

// Adds the gift to the entry of the same resource and saves the chest. The first 500 Solid given
// to an untouched chest make it 12'500.
void Donate(Realm& realm, const BaseReq& request, BaseResp& response) {
    RespDonateWarChest& answer = response.respDonateWarChest.Ensure();
    const std::optional<ClanTO> clan = PlayersClan(realm);
    answer.result = clan ? WarChestDonationResult::donateSuccess : WarChestDonationResult::donateNotInClan;
    if (!clan) return;
    const ResourceTO& gift = *request.reqDonateWarChest->resourceToDonate;
    WarChestTO chest = ChestOf(realm, clan->id);
    for (ResourceChestTO& entry : chest.resources) {
        if (entry.resourceType == gift.resourceType) entry.amount += gift.amount;
    }
    realm.Store("wars/chest/" + clan->id, chest);
    answer.resourceTaken = gift;
    answer.latestWarChest = chest;
}

void PlaceWeapon(Realm& realm, const BaseReq& request, BaseResp& response) {
    RespPlaceWarWeapon& answer = response.respPlaceWarWeapon.Ensure();
    const std::optional<ClanTO> clan = PlayersClan(realm);
    answer.placementResult =
        clan && realm.player.clanWar ? WarWeaponPlaceResult::success : WarWeaponPlaceResult::warNotFound;
    if (answer.placementResult != WarWeaponPlaceResult::success) return;
    // One pass both places the weapon and gathers the weapons of all rivals. The new one is added
    // before its rival's list is copied, so the answer already includes it.
    for (ClanWarRivalTO& rival : realm.player.clanWar->rivals) {
        if (rival.clanId == clan->id) {
            ActiveWarWeaponTO& placed = rival.placedWeapons.emplace_back();
            placed.weaponId = request.reqPlaceWarWeapon->weaponId;
            placed.nodeId = request.reqPlaceWarWeapon->territoryNodeId;
            placed.ownerClanId = clan->id;
        }
        answer.activeWarWeapons.insert(answer.activeWarWeapons.end(), rival.placedWeapons.begin(),
                                       rival.placedWeapons.end());
    }
}

}  // namespace

// Joining a clan matches the war at once, without waiting for the next sync.
void AddWarAnswers(Answers& answers) {
    answers.OnSync(&SyncWar);
    answers.OnAudit(AuditChangeType::RequestJoinClanType,
                    [](Realm& realm, const BaseAuditChange&) { MatchWarToClan(realm); });
    answers.OnAudit(AuditChangeType::DeclareWarType, &Declare);
    answers.OnAudit(AuditChangeType::ValidateEndOfWarType, &EndWar);
    answers.OnAudit(AuditChangeType::FinaliseTerritoryNodeType, &GrantNode);
    answers.On(ReqRepType::DonateWarChest, &Donate);
    answers.On(ReqRepType::PlaceWarWeapon, &PlaceWeapon);
}

}  // namespace bramble::sandbox
