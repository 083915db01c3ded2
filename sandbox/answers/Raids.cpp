#include "sandbox/answers/Defences.h"

#include <random>

#include "foundation/Constants.h"
#include "foundation/Containers.h"
#include "sandbox/Answers.h"
#include "sandbox/answers/Clans.h"

// A raid stays open from its start until a saved state holds its loot. While it is open every sync hands it back to
// the client, which plays it to its end; so wherever the game dies, the raid is paid exactly once.
namespace bramble::sandbox {
namespace {

constexpr char kOffer[] = "raid/offer";
constexpr char kRival[] = "raid/rival";
constexpr char kOngoing[] = "raid/ongoing";
constexpr char kResult[] = "raid/result";
constexpr char kLastReplay[] = "raid/last-replay";

constexpr std::int64_t kRivalsInReach = 3;
// A shared replay stays as long as the clan's feed can still show it.
constexpr std::int64_t kSharedReplaysKept = 50;

std::string ReplayName(const std::string& replayId) { return "replays/" + replayId; }

PlayerRivalTO WithStakes(const PlayerStateTO& state, const ProfileTO& attacker) {
    const int handicap = std::clamp(state.profile->level - attacker.level, -5, 5);
    PlayerRivalTO rival;
    rival.playerState = state;
    rival.attackerHonourGain = 24 + 3 * handicap;
    rival.attackerhonourLoss = -(14 - 2 * handicap);
    rival.attackerWarPointGain = 12 + handicap;
    rival.attackerWarPointLoss = -4;
    rival.attackerMaximumSkillXpGain = 30;
    rival.ltRatio = rival.ltCushion = 1;
    return rival;
}

// The few rivals nearest to the player's level. Nobody meets their own clan mates.
std::vector<const PlayerStateTO*> NearestRivals(Realm& realm) {
    const std::vector<ClanMemberTO> mates = PlayersClan(realm).value_or(ClanTO()).members;
    const auto isMate = [&](const PlayerStateTO& rival) {
        return FindIf(mates, [&](const ClanMemberTO& mate) { return mate.clide == rival.profile->clide; }) != nullptr;
    };
    std::vector<const PlayerStateTO*> nearest;
    for (const PlayerStateTO& rival : realm.rivals) {
        if (!isMate(rival)) nearest.push_back(&rival);
    }
    const ProfileTO& player = *realm.player.profile;
    std::ranges::stable_sort(nearest, {},
                             [&](const auto* rival) { return std::abs(rival->profile->level - player.level); });
    if (std::ssize(nearest) > kRivalsInReach) nearest.resize(kRivalsInReach);
    return nearest;
}

// Those who raid the player take turns, counted by `turns`.
const PlayerStateTO* NextRival(Realm& realm, const std::string& turns) {
    const std::vector<const PlayerStateTO*> nearest = NearestRivals(realm);
    if (nearest.empty()) return nullptr;
    return nearest[(realm.Count(turns) - 1) % std::ssize(nearest)];
}

// A search meets a stranger: any of the nearest, drawn afresh each time, but never the one that it met last.
void OfferRival(Realm& realm, const BaseReq&, BaseResp& response) {
    RespPlayersToAttack& found = response.respPlayersToAttack.Ensure();
    std::vector<const PlayerStateTO*> nearest = NearestRivals(realm);
    const auto last = realm.Load<PlayerRivalTO>(kOffer);
    if (last && nearest.size() > 1) {
        std::erase_if(nearest, [&](const PlayerStateTO* rival) {
            return rival->profile->clide == last->playerState->profile->clide;
        });
    }
    if (nearest.empty()) return;
    std::mt19937_64 dice(static_cast<std::uint64_t>(realm.Now() + realm.Count("raid/searches")));
    const PlayerStateTO* rival = nearest[std::uniform_int_distribution<std::size_t>(0, nearest.size() - 1)(dice)];
    found.otherPlayers = {WithStakes(*rival, *realm.player.profile)};
    realm.Store(kOffer, found.otherPlayers.front());
}

// Only a raid on the player can be avenged, once.
void AnswerRevenge(Realm& realm, const BaseReq& request, BaseResp& response) {
    RespAttackPlayer& answer = response.respAttackPlayer.Ensure();
    const ReqAttackPlayer& asked = *request.reqAttackPlayer;
    BattleResultTO* defence = FindIf(realm.player.battleResults, [&](const BattleResultTO& result) {
        return result.attackerClide == asked.clide && result.sequenceTime == asked.sequenceTime && !result.revenged;
    });
    const PlayerStateTO* attacker = realm.FindPlayer(asked.clide);
    answer.canBeAttacked = defence && attacker && attacker != &realm.player;
    if (!answer.canBeAttacked) return;
    defence->revenged = true;
    answer.playerRival = WithStakes(*attacker, *realm.player.profile);
    realm.Store(kOffer, *answer.playerRival);
}

void GetReplay(Realm& realm, const BaseReq& request, BaseResp& response) {
    RespGetBattleReplay& found = response.respGetBattleReplay.Ensure();
    if (auto replay = realm.Load<BattleReplayTO>(ReplayName(request.reqGetBattleReplay->replayID)))
        found.replay = std::move(*replay);
}

void ForgetRaid(Realm& realm) {
    for (const char* name : {kRival, kOngoing, kResult}) realm.Erase(name);
}

std::optional<PlayerRivalTO> FindRival(const Realm& realm, const std::string& clide) {
    auto offer = realm.Load<PlayerRivalTO>(kOffer);
    if (offer && offer->playerState->profile->clide == clide) return offer;
    const PlayerStateTO* state = realm.FindPlayer(clide);
    return state ? std::optional(WithStakes(*state, *realm.player.profile)) : std::nullopt;
}

void OpenRaid(Realm& realm, const BaseAuditChange& change) {
    ForgetRaid(realm);
    const auto rival = FindRival(realm, change.battleStart->defenderClide);
    if (!rival) return;
    OngoingBattleTO raid;
    raid.defenderClide = change.battleStart->defenderClide;
    raid.territoryNodeId = change.battleStart->territoryNodeId;
    raid.startTime = change.auditChangeTime;
    realm.Store(kOngoing, raid);
    realm.Store(kRival, *rival);
}

void AppendInputs(Realm& realm, const BaseAuditChange& change) {
    auto raid = realm.Load<OngoingBattleTO>(kOngoing);
    if (!raid || raid->defenderClide != change.battleUpdate->defenderClide) return;
    const auto& inputs = change.battleUpdate->battleInputs;
    raid->battleInputs.insert(raid->battleInputs.end(), inputs.begin(), inputs.end());
    realm.Store(kOngoing, *raid);
}

void TakeResult(Realm& realm, const BaseAuditChange& change) {
    auto raid = realm.Load<OngoingBattleTO>(kOngoing);
    if (!raid) return;
    if (const auto& replay = change.saveBattle->battleReplay) raid->battleInputs = replay->battleInputs;
    realm.Store(kOngoing, *raid);
    realm.Store(kResult, *change.saveBattle);
}

// The replay of the player's last raid, as a clan mate would watch it.
BattleReplayTO ReplayOf(const SaveBattleAuditChange& saved, const PlayerRivalTO& rival) {
    BattleReplayTO replay = *saved.battleReplay;
    replay.defenderState = rival.playerState;
    return replay;
}

void CloseFinishedRaid(Realm& realm, const BaseAuditChange&) {
    const auto saved = realm.Load<SaveBattleAuditChange>(kResult);
    if (!saved) return;
    if (saved->battleResult && saved->battleReplay)
        realm.Store(kLastReplay, ReplayOf(*saved, realm.Load<PlayerRivalTO>(kRival).value()));
    ForgetRaid(realm);
}

// A raid that has been fought but not yet paid is the last one too.
std::optional<BattleReplayTO> LastRaid(const Realm& realm) {
    const auto saved = realm.Load<SaveBattleAuditChange>(kResult);
    const auto rival = realm.Load<PlayerRivalTO>(kRival);
    if (saved && saved->battleReplay && rival) return ReplayOf(*saved, *rival);
    return realm.Load<BattleReplayTO>(kLastReplay);
}

// Posted to the clan's feed under an id of its own, so that a later raid leaves it as it was.
void ShareLastRaid(Realm& realm, const BaseAuditChange& change) {
    std::optional<BattleReplayTO> replay = LastRaid(realm);
    if (!replay || !PlayersClan(realm)) return;
    const std::int64_t number = realm.Count("raid/shares");
    replay->replayId = "shared-" + std::to_string(number);
    realm.Store(ReplayName(replay->replayId), *replay);
    realm.Erase(ReplayName("shared-" + std::to_string(number - kSharedReplaysKept)));

    const ProfileTO& player = *realm.player.profile;
    NotificationTO news = NewNotification(realm, NotificationType::SharedBattle);
    SharedBattleTO& shared = news.sharedBattle.Ensure();
    shared.replayID = replay->replayId;
    shared.senderClide = player.clide;
    shared.senderName = player.username;
    shared.message = change.shareLastBattle->message;
    shared.timestamp = news.timestamp;
    shared.battleContentVersion = realm.content.globalSettings->battleContentVersion;
    PostToClanFeed(realm, news);
}

// The log is of raids on the player. Saves of an older sandbox kept the player's own there, and their replays.
void SyncDefences(Realm& realm, RespSyncProfile& sync) {
    const std::string& player = realm.player.profile->clide;
    const auto isOwnRaid = [&](const BattleResultTO& result) { return result.attackerClide == player; };
    for (const BattleResultTO& result : realm.player.battleResults) {
        if (isOwnRaid(result)) realm.Erase(ReplayName(result.replayID));
    }
    std::erase_if(realm.player.battleResults, isOwnRaid);
    sync.playerState->battleResults = realm.player.battleResults;
}

void HandBackOpenRaid(Realm& realm, RespSyncProfile& sync) {
    const auto raid = realm.Load<OngoingBattleTO>(kOngoing);
    if (!raid) return;
    // Its loot died with the last session. Kept, it would let this session's first save close the raid unpaid.
    realm.Erase(kResult);
    sync.playerState->profile->ongingBattle = *raid;
    sync.playerState->battleSession = realm.Load<PlayerRivalTO>(kRival).value();
}

constexpr std::size_t kDefencesInLog = 10;
// Long enough that a player who comes back the same day finds the village as they left it.
constexpr std::int64_t kAwayBeforeRaidMillis = 12 * 3'600'000;
constexpr std::array kCannedArmy{std::pair{"swordsman", 3}, std::pair{"archer", 2}};
// The rival goes home once the stores near the edge are emptied, as a raider out for loot does, and leaves the rest
// of the village standing.
constexpr int kLeaveAfterSeconds = 20;
// The edge of every village is open ground.
constexpr int kDropRow = 3;
constexpr int kFirstDropColumn = 9;

std::vector<BattleInputTO> CannedDrops() {
    std::vector<BattleInputTO> drops;
    int frame = 1;
    for (const auto& [type, count] : kCannedArmy) {
        for (int i = 0; i < count; ++i) {
            BattleInputTO& input = drops.emplace_back();
            input.type = BattleInputTypeTO::ADD_UNITS;
            AddUnitTO& drop = input.addUnit.Ensure();
            drop.frameNumber = frame;
            frame += 3;
            drop.x = kFirstDropColumn + i % 6;
            drop.y = kDropRow;
            drop.unitID = std::string("TRP_") + type + "_1";
        }
    }
    BattleInputTO& leave = drops.emplace_back();
    leave.type = BattleInputTypeTO::END_BATTLE;
    leave.endBattle.Ensure().frameNumber =
        frame + static_cast<int>(kLeaveAfterSeconds / Constants::DEFAULT_FIXED_UPDATE);
    return drops;
}

int Total(const std::vector<BuildingTheftTO>& thefts) {
    int total = 0;
    for (const BuildingTheftTO& theft : thefts) total += theft.amount;
    return total;
}

void TakeFromPlayer(Realm& realm, ResourceTypeTO kind, int amount) {
    for (ResourceTO& resource : realm.player.profile->resources) {
        if (resource.resourceType == kind) resource.amount = std::max(0, resource.amount - amount);
    }
}

}  // namespace

std::optional<DueRaid> RaidDueOnPlayer(Realm& realm) {
    const ProfileTO& player = realm.player.profile.OrDefault();
    const std::int64_t left = player.auditEndTime;
    const std::int64_t attackTime = left + kAwayBeforeRaidMillis;
    const bool hasRaided = realm.Load<BattleReplayTO>(kLastReplay).has_value();
    if (!realm.player.world || left == 0 || !hasRaided || attackTime > realm.Now()) return std::nullopt;
    const bool raidedInThisAbsence = std::ranges::any_of(
        realm.player.battleResults, [&](const BattleResultTO& defence) { return defence.attackTime > left; });
    if (raidedInThisAbsence || player.shieldExpiry > attackTime) return std::nullopt;
    const PlayerStateTO* rival = NextRival(realm, "defences/attackers");
    if (!rival) return std::nullopt;

    DueRaid raid;
    raid.attackTime = attackTime;
    raid.attacker = *rival;
    raid.attacker.troops.clear();
    for (const auto& [type, count] : kCannedArmy)
        raid.attacker.troops.push_back({.type = type, .count = count, .level = 1});
    raid.defender = WithStakes(realm.player, *rival->profile);
    raid.inputs = CannedDrops();
    return raid;
}

void RecordRaidOnPlayer(Realm& realm, const DueRaid& raid, FoughtRaid fought) {
    BattleResultTO& result = fought.result;
    result.replayID = result.sequenceTime = "defence-" + std::to_string(realm.Count("defences"));
    result.attackTime = raid.attackTime;
    result.revenged = false;
    result.clientVersion = Constants::BATTLE_CLIENT_VERSION;
    result.contentVersion = realm.content.globalSettings->battleContentVersion;
    for (const ClanTO& clan : AllClans(realm)) {
        if (!FindIf(clan.members, [&](const ClanMemberTO& member) { return member.clide == result.attackerClide; }))
            continue;
        result.attackerClanName = clan.name;
        result.attackerClanFlag = clan.clanSettings.OrDefault().flagSetting;
    }
    fought.replay.replayId = result.replayID;
    realm.Store(ReplayName(result.replayID), fought.replay);

    TakeFromPlayer(realm, ResourceTypeTO::Solid, Total(result.stolenSolid));
    TakeFromPlayer(realm, ResourceTypeTO::Liquid, Total(result.stolenLiquid));
    realm.player.profile->trophy = std::max(0, realm.player.profile->trophy + result.defendTrophiesEarned);

    std::vector<BattleResultTO>& log = realm.player.battleResults;
    log.push_back(std::move(result));
    if (log.size() <= kDefencesInLog) return;
    realm.Erase(ReplayName(log.front().replayID));
    log.erase(log.begin());
}

void AddRaidAnswers(Answers& answers) {
    answers.On(ReqRepType::PlayersToAttack, &OfferRival);
    answers.On(ReqRepType::AttackPlayer, &AnswerRevenge);
    answers.On(ReqRepType::GetBattleReplay, &GetReplay);
    answers.OnAudit(AuditChangeType::BattleStartType, &OpenRaid);
    answers.OnAudit(AuditChangeType::BattleUpdateType, &AppendInputs);
    answers.OnAudit(AuditChangeType::SaveBattleType, &TakeResult);
    answers.OnAudit(AuditChangeType::SaveProgressType, &CloseFinishedRaid);
    answers.OnAudit(AuditChangeType::ShareLastBattleType, &ShareLastRaid);
    answers.OnSync(&HandBackOpenRaid);
    answers.OnSync(&SyncDefences);
}

}  // namespace bramble::sandbox
