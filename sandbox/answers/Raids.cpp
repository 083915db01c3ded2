#include "foundation/Constants.h"
#include "sandbox/Answers.h"

// A raid stays open from its start until a saved state holds its loot. While it is open every sync hands it back to
// the client, which plays it to its end; so wherever the game dies, the raid is paid exactly once.
namespace bramble::sandbox {
namespace {

constexpr char kOffer[] = "raid/offer";
constexpr char kRival[] = "raid/rival";
constexpr char kOngoing[] = "raid/ongoing";
constexpr char kResult[] = "raid/result";

constexpr std::int64_t kRivalsInRotation = 3;
constexpr std::size_t kRaidsInLog = 10;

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

// The rivals nearest to the player's level take turns.
void OfferRival(Realm& realm, const BaseReq&, BaseResp& response) {
    RespPlayersToAttack& found = response.respPlayersToAttack.Ensure();
    std::vector<const PlayerStateTO*> nearest;
    for (const PlayerStateTO& rival : realm.rivals) nearest.push_back(&rival);
    if (nearest.empty()) return;

    const ProfileTO& player = *realm.player.profile;
    std::ranges::stable_sort(nearest, {},
                             [&](const auto* rival) { return std::abs(rival->profile->level - player.level); });
    const auto turn =
        (realm.Count("raid/searches") - 1) % std::min<std::int64_t>(kRivalsInRotation, std::ssize(nearest));
    found.otherPlayers = {WithStakes(*nearest[turn], player)};
    realm.Store(kOffer, found.otherPlayers.front());
}

void RefuseRevenge(Realm&, const BaseReq&, BaseResp& response) {
    response.respAttackPlayer.Ensure().canBeAttacked = false;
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

// Nobody attacks a sandbox, so the log lists the player's own raids: it is the one way to their replays.
void AddToLog(Realm& realm, const SaveBattleAuditChange& saved, const PlayerRivalTO& rival) {
    BattleResultTO result = *saved.battleResult;
    result.replayID = result.sequenceTime = std::to_string(realm.Count("raid/replays"));
    result.attackerName = "Raid on " + rival.playerState->profile->username.Text();
    result.revenged = true;
    result.clientVersion = Constants::BATTLE_CLIENT_VERSION;
    result.contentVersion = realm.content.globalSettings->battleContentVersion;
    // A later one would be news of an attack on the player's village, and leave that in ruins.
    result.attackTime = std::min(result.attackTime, realm.player.profile->auditEndTime);

    BattleReplayTO replay = *saved.battleReplay;
    replay.replayId = result.replayID;
    replay.defenderState = rival.playerState;
    realm.Store(ReplayName(result.replayID), replay);

    std::vector<BattleResultTO>& log = realm.player.battleResults;
    log.push_back(std::move(result));
    if (log.size() <= kRaidsInLog) return;
    realm.Erase(ReplayName(log.front().replayID));
    log.erase(log.begin());
}

void CloseFinishedRaid(Realm& realm, const BaseAuditChange&) {
    const auto saved = realm.Load<SaveBattleAuditChange>(kResult);
    if (!saved) return;
    if (saved->battleResult && saved->battleReplay) AddToLog(realm, *saved, realm.Load<PlayerRivalTO>(kRival).value());
    ForgetRaid(realm);
}

void HandBackOpenRaid(Realm& realm, RespSyncProfile& sync) {
    const auto raid = realm.Load<OngoingBattleTO>(kOngoing);
    if (!raid) return;
    // Its loot died with the last session. Kept, it would let this session's first save close the raid unpaid.
    realm.Erase(kResult);
    sync.playerState->profile->ongingBattle = *raid;
    sync.playerState->battleSession = realm.Load<PlayerRivalTO>(kRival).value();
}

}  // namespace

void AddRaidAnswers(Answers& answers) {
    answers.On(ReqRepType::PlayersToAttack, &OfferRival);
    answers.On(ReqRepType::AttackPlayer, &RefuseRevenge);
    answers.On(ReqRepType::GetBattleReplay, &GetReplay);
    answers.OnAudit(AuditChangeType::BattleStartType, &OpenRaid);
    answers.OnAudit(AuditChangeType::BattleUpdateType, &AppendInputs);
    answers.OnAudit(AuditChangeType::SaveBattleType, &TakeResult);
    answers.OnAudit(AuditChangeType::SaveProgressType, &CloseFinishedRaid);
    answers.OnSync(&HandBackOpenRaid);
}

}  // namespace bramble::sandbox
