/*
 * Builds the server requests about clans and makes up answers for offline mode. Each command's
 * buildReq tags a BaseReq with its type and fills the part that goes with that type from the
 * command's own fields. The HandleMocked overrides take the place of the server: they fill the
 * matching part of an OK answer with invented clans and pass it to onResponseSuccess, so the
 * caller's success path runs as it would online. Commands without an override keep what RpcCommand
 * does.
 */
#include "clans/ClanRequests.h"

#include "clans/ClanHandler.h"
#include "foundation/Logger.h"
#include "foundation/NonBattleRandomGenerator.h"
#include "net/RequestOf.h"
#include "proto/messages/BaseReq.pb.h"
#include "proto/messages/BaseResp.pb.h"
#include "telemetry/Analytics.h"

namespace bramble {
namespace {

BaseResp OkAnswer() {
    BaseResp answer;
    answer.status = ReqRepStatus::OK;
    return answer;
}

// The registry goes by id, so a made-up clan has its name for one.
ClanTO MadeUpClan(const std::string& name, int honour, int level) {
    ClanTO clan;
    clan.id = name;
    clan.name = name;
    clan.trophies = honour;
    clan.level = level;
    return clan;
}

// The running number keeps the names apart, and so the ids. With the prefix "Fox" and a count of 2
// this gives Fox0 with 9990 trophies and Fox1 with 9991. A count of zero gives an empty list.
std::vector<ClanTO> MadeUpClans(const std::string& namePrefix, int count) {
    std::vector<ClanTO> clans;
    for (int n = 0; n < count; ++n) {
        const int level = NonBattleRandomGenerator::GetInstance().Range(1, 20);
        clans.push_back(MadeUpClan(namePrefix + std::to_string(n), 9990 + n, level));
    }
    return clans;
}

// Ten members with 0, 100 and so on up to 900 trophies, so a list sorted by honour shows them in
// reverse. Each member's name doubles as the clide, which keeps the clides distinct.
ClanTO FakeClan() {
    AllianceSettings settings;
    settings.clanDescription = "Fake Description";
    settings.clanMotD = "A message of the day";
    settings.clanWebsite = "www.example.com";
    settings.flagSetting.PopulateFromString("FlagBasic01,blue,EmblemSword,red");

    ClanTO clan = MadeUpClan("Fake Clan", 1000, 3);
    clan.xp = 11;
    clan.clanSettings = settings.GetTO();
    for (int n = 0; n < 10; ++n) {
        ClanMemberTO& member = clan.members.emplace_back();
        member.name = "Member " + std::to_string(n);
        member.clide = member.name;
        member.trophies = 100 * n;
    }
    return clan;
}

}  // namespace

// The two texts are joined with nothing between them, so `what` has to end in its own separator.
void LogFailedClanRequest(const char* what, const BaseResp& response) {
    Logger::Error(ErrorCodeDetails(static_cast<int>(response.status)), what + response.errorMessage);
}

BaseReq GetClan::buildReq() {
    BaseReq request = RequestOf(ReqRepType::GetClan);
    request.reqGetClan.Ensure().clanId = clanId;
    return request;
}

ClanPtr GetClan::GenerateFakeClan() { return ClanHandler::GetDettachedClan(FakeClan()); }

void GetClan::HandleMocked() {
    BaseResp answer = OkAnswer();
    answer.respGetClan.Ensure().clan = FakeClan();
    onResponseSuccess(answer);
}

BaseReq CreateAndJoinClan::buildReq() {
    // Counted when the request is built, before the server has accepted the clan.
    Analytics::TrackEvent("Clan.Created");
    BaseReq request = RequestOf(ReqRepType::CreateClan);
    request.reqCreateClan.Ensure().name = name;
    // The arrow relies on Ensure in the line above having created this part. Without settings,
    // clanSettings is left as it was made.
    if (settings) request.reqCreateClan->clanSettings = settings->GetTO();
    return request;
}

void CreateAndJoinClan::HandleMocked() {
    BaseResp answer = OkAnswer();
    answer.respCreateClan.Ensure().clan = MadeUpClan(name, 9, 1);
    onResponseSuccess(answer);
    CreatedClan = std::make_shared<Clan>(name, name);
    // The made-up answer carries no settings, so the chosen ones are put on the local clan
    // directly.
    if (settings) CreatedClan->PopulateClanSettingsFrom(&*settings);
}

BaseReq LeaveClan::buildReq() {
    BaseReq request = RequestOf(ReqRepType::LeaveClan);
    request.reqLeaveClan.Ensure().clanId = clanId;
    return request;
}

BaseReq RecommandClanCommand::buildReq() {
    BaseReq request = RequestOf(ReqRepType::RecommendClan);
    request.reqRecommendClan.Ensure();
    return request;
}

void RecommandClanCommand::HandleMocked() {
    BaseResp answer = OkAnswer();
    answer.respRecommendClan.Ensure().clans = MadeUpClans("The heros of alabama", 10);
    onResponseSuccess(answer);
}

BaseReq ClanSearchCommand::buildReq() {
    BaseReq request = RequestOf(ReqRepType::SearchClan);
    request.reqSearchClan.Ensure().clanname = clanName;
    return request;
}

void ClanSearchCommand::HandleMocked() {
    BaseResp answer = OkAnswer();
    answer.respSearchClan.Ensure().clans = MadeUpClans(clanName, 2);
    onResponseSuccess(answer);
}

BaseReq GetFriendClansCommand::buildReq() {
    BaseReq request = RequestOf(ReqRepType::GetFriendClans);
    request.reqGetFriendClans.Ensure().clides = clides;
    return request;
}

BaseReq GetFriendsCommand::buildReq() {
    BaseReq request = RequestOf(ReqRepType::GetFriends);
    request.reqGetFriends.Ensure().clides = clides;
    return request;
}

}  // namespace bramble
