#include <algorithm>

#include "config/SetLanguageCommand.h"
#include "foundation/Base64.h"
#include "foundation/Compression.h"
#include "foundation/Containers.h"
#include "platform/system/Resources.h"
#include "sandbox/Answers.h"
#include "sandbox/answers/Clans.h"

namespace bramble::sandbox {
namespace {

// Whoever reaches the loopback port is the player, so neither of these guards anything.
constexpr char kTicket[] = "sandbox-ticket";
constexpr char kDeviceToken[] = "sandbox-device";

void LogIn(Realm& realm, const BaseReq&, BaseResp& response) {
    RespAllInOneLogin& login = response.respAllInOneLogin.Ensure();
    login.authenticationTicket = kTicket;
    login.orvel = kDeviceToken;
    login.clide = realm.player.profile->clide;
}

// The texts of a language that the content offers: English comes inside the content, the others are built in beside it.
std::optional<LocaleTO> LocaleOf(const GameConfigTo& content, const std::string& key) {
    const bool offered =
        std::ranges::any_of(content.localeInfo, [&](const LocaleInfoTO& info) { return info.localeKey == key; });
    if (!offered) return std::nullopt;
    if (content.defaultLocale && content.defaultLocale->localeKey == key) return *content.defaultLocale;
    const auto bytes = Resources::LoadData(SetLanguageCommand::GetResourcePath(key));
    return bytes ? std::optional(Decode<LocaleTO>(*bytes)) : std::nullopt;
}

// The client caches what it is sent, so only sending everything every time keeps it on the built-in content.
void Sync(Realm& realm, const BaseReq& request, BaseResp& response) {
    const GameConfigTo content = realm.CurrentContent();
    RespSyncProfile& sync = response.respSyncProfile.Ensure();
    ProfileTO& profile = *realm.player.profile;
    sync.serverTime = profile.lastLoginTime = realm.Now();
    // A new player keeps the language that the device chose.
    if (profile.localeKey.empty()) profile.localeKey = request.reqSyncProfile.OrDefault().localeKey;
    std::optional<LocaleTO> texts = LocaleOf(content, profile.localeKey);
    if (!texts && content.defaultLocale) {
        texts = *content.defaultLocale;
        profile.localeKey = texts->localeKey.Text();
    }
    sync.playerState = realm.player;
    sync.gameContent.Ensure().rawGameConfig = Base64::Encode(Compression::Compress(Encode(content)));
    if (texts) sync.locale = std::move(*texts);
}

// The choice is remembered for the next login; a language that the content does not offer has no texts to send.
void SetLanguage(Realm& realm, const BaseReq& request, BaseResp& response) {
    const std::string& key = request.reqSetLocaleConfig.OrDefault().localeKey;
    RespSetLocaleConfig& answer = response.respSetLocaleConfig.Ensure();
    std::optional<LocaleTO> texts = LocaleOf(realm.content, key);
    if (!texts) return;
    realm.player.profile->localeKey = key;
    answer.localeConfig = std::move(*texts);
}

void AcceptBatch(Realm& realm, const BaseReq&, BaseResp& response) {
    realm.player.profile->auditEndTime = realm.Now();
    response.respAuditChange.Ensure();
}

// What only a server writes is missing from the client's state, and must outlast it.
void KeepWhatIsOurs(const PlayerStateTO& ours, PlayerStateTO& saved) {
    ProfileTO& profile = *saved.profile;
    profile.createdTime = ours.profile->createdTime;
    profile.lastLoginTime = ours.profile->lastLoginTime;
    profile.auditEndTime = ours.profile->auditEndTime;
    profile.localeKey = ours.profile->localeKey;
    profile.permissions = ours.profile->permissions;
    profile.tags = ours.profile->tags;
    saved.battleResults = ours.battleResults;
    saved.contestResults = ours.contestResults;
    saved.playerTournamentTO = ours.playerTournamentTO;
    saved.clanWar = ours.clanWar;
    saved.territoryWarTO = ours.territoryWarTO;
}

// The war points of a war that is still on, of either kind, as the client counted them after each of its battles.
void CountWarPoints(const PlayerStateTO& sent, PlayerStateTO& saved) {
    const auto& tally = sent.clanWar;
    auto& war = saved.clanWar;
    if (!tally || !war || war->clanwarStatus != ClanWarStatusTO::InProgress || war->warId != tally->warId) return;
    for (ClanWarRivalTO& rival : war->rivals) {
        const auto* counted =
            FindIf(tally->rivals, [&](const ClanWarRivalTO& each) { return each.clanId == rival.clanId; });
        if (counted) rival.warPoints = counted->warPoints;
    }
}

// The player's clan's points on each territory of a conquest that is still on, as the client counted them after each of
// its battles. Who holds a territory is ours to say, and so are the other clans' points.
void CountSiegePoints(const PlayerStateTO& sent, const std::string& clanId, PlayerStateTO& saved) {
    const auto& tally = sent.clanWar;
    const auto& war = saved.clanWar;
    if (!tally || !war || !war->isTerritoryWar || war->clanwarStatus != ClanWarStatusTO::InProgress ||
        war->warId != tally->warId || !sent.territoryWarTO || !saved.territoryWarTO)
        return;
    for (TerritoryNodeTO& node : saved.territoryWarTO->nodes) {
        const auto* counted =
            FindIf(sent.territoryWarTO->nodes, [&](const auto& each) { return each.nodeId == node.nodeId; });
        const auto* ours =
            counted ? FindIf(counted->clans, [&](const auto& each) { return each.clanId == clanId; }) : nullptr;
        if (!ours) continue;
        auto* kept = FindIf(node.clans, [&](const auto& each) { return each.clanId == clanId; });
        if (!kept) {
            kept = &node.clans.emplace_back();
            kept->clanId = clanId;
        }
        kept->points = ours->points;
    }
}

void SavePlayer(Realm& realm, const BaseAuditChange& change) {
    const PlayerStateTO& sent = *change.saveProgress->playerState;
    PlayerStateTO saved = sent;
    if (!saved.world) throw std::runtime_error("A saved state has no village");
    KeepWhatIsOurs(realm.player, saved);
    CountWarPoints(sent, saved);
    if (const std::optional<ClanTO> clan = PlayersClan(realm)) CountSiegePoints(sent, clan->id, saved);
    saved.profile->lastActiveTime = realm.Now();
    realm.player = std::move(saved);
}

// A rival's authored state has neither dates nor a clan, and the profile card shows both.
void GiveAHistory(Realm& realm, PlayerStateTO& rival) {
    constexpr std::int64_t kMillisPerDay = 86'400'000;
    ProfileTO& profile = *rival.profile;
    profile.createdTime = realm.Now() - 3 * profile.level * kMillisPerDay;
    profile.lastLoginTime = realm.Now();
    for (const ClanTO& clan : AllClans(realm)) {
        for (const ClanMemberTO& member : clan.members) {
            if (member.clide != profile.clide) continue;
            rival.clan = clan;
            profile.clanId = clan.id;
            profile.clanName = clan.name;
            profile.clanRole = member.role;
            profile.clanJoinTime = realm.Now() - profile.level * kMillisPerDay;
        }
    }
}

void GetProfile(Realm& realm, const BaseReq& request, BaseResp& response) {
    if (const PlayerStateTO* state = realm.FindPlayer(request.reqGetProfile->clide)) {
        response.respGetProfile.Ensure().playerState = *state;
        if (state != &realm.player) GiveAHistory(realm, *response.respGetProfile->playerState);
    } else {
        response.status = ReqRepStatus::NOT_FOUND;
    }
}

// The name itself comes with the next saved state.
void SaveFullName(Realm&, const BaseReq&, BaseResp& response) { response.respSaveFullName.Ensure(); }

void ClearPersonalPerks(Realm&, const BaseReq& request, BaseResp& response) {
    if (request.reqClearPersonalPerks->diamondsAfter < 0) {
        response.status = ReqRepStatus::FORBIDDEN;
    } else {
        response.respClearPersonalPerks.Ensure();
    }
}

}  // namespace

void AddAccountAnswers(Answers& answers) {
    answers.On(ReqRepType::AllInOneLogin, &LogIn);
    answers.On(ReqRepType::SyncProfile, &Sync);
    answers.On(ReqRepType::SetLocaleConfig, &SetLanguage);
    answers.On(ReqRepType::AuditChange, &AcceptBatch);
    answers.On(ReqRepType::GetProfile, &GetProfile);
    answers.On(ReqRepType::SaveFullName, &SaveFullName);
    answers.On(ReqRepType::ClearPersonalPerks, &ClearPersonalPerks);
    answers.OnAudit(AuditChangeType::SaveProgressType, &SavePlayer);
}

}  // namespace bramble::sandbox
