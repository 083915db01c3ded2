/*
 * Builds the requests of the login conversation and, for some commands, the answers used when
 * communication is mocked. Each buildReq starts from RequestOf with the matching message type and
 * fills the one payload that belongs to it. The logins with a single identity share one builder,
 * which takes what differs between them from virtual methods. The mocked answers carry the offline
 * player's clide or state and go through onResponseSuccess, as a successful answer.
 */
#include "profile/login/LoginCommands.h"

#include "foundation/ServerTime.h"
#include "net/GetProfileCommand.h"
#include "net/RequestOf.h"
#include "platform/system/Device.h"
#include "profile/login/UniqueDevice.h"
#include "proto/messages/BaseReq.pb.h"
#include "proto/messages/BaseResp.pb.h"

namespace bramble {
namespace {

// The type must be that of the request being answered; the caller then fills the payload that
// belongs to it.
BaseResp OfflineAnswer(ReqRepType type) {
    BaseResp response;
    response.type = type;
    response.status = ReqRepStatus::OK;
    return response;
}

}  // namespace

BaseReq AllInOneLoginCommand::buildReq() {
    BaseReq request = RequestOf(ReqRepType::AllInOneLogin);
    ReqAllInOneLogin& login = request.reqAllInOneLogin.Ensure();
    const DeviceInfo& device = Device::Get().info;
    login.loginBy = loginBy;
    login.deviceModel = device.model;
    login.deviceName = device.name;
    login.os = device.operatingSystem;
    login.deviceId = UniqueDevice::Id();
    // Each strategy is asked when the request is built, so the silent logins must have finished by
    // then. With three strategies of which one is logged in, the request carries the device's
    // details and what that one adds.
    for (const auto& strategy : strategies) {
        if (strategy->isLoggedIn()) strategy->addToLoginRequest(login);
    }
    return request;
}

// No conflicts are filled in, so LoginProcessAllInOne goes straight on to OnLoggedIn with this
// answer.
void AllInOneLoginCommand::HandleMocked() {
    BaseResp answer = OfflineAnswer(ReqRepType::AllInOneLogin);
    answer.respAllInOneLogin.Ensure().authenticationTicket = "";
    answer.respAllInOneLogin->clide = OfflinePlayer::kClide;
    onResponseSuccess(answer);
}

BaseReq SyncProfileCommand::buildReq() {
    BaseReq request = RequestOf(ReqRepType::SyncProfile);
    request.reqSyncProfile.Ensure().localeKey = localeKey;
    request.reqSyncProfile->localeVersion = localeVersion;
    return request;
}

void SyncProfileCommand::HandleMocked() {
    BaseResp answer = OfflineAnswer(ReqRepType::SyncProfile);
    answer.respSyncProfile.Ensure().playerState = OfflinePlayer::LoadStateOrNew();
    // Left at 0, the sync would set every timer back to 1970.
    answer.respSyncProfile->serverTime = ServerTime::NowMs();
    onResponseSuccess(answer);
}

LoginCommand::LoginCommand(std::string key, std::string orvel, bool createIfNotExist)
    : key(std::move(key)),
      orvel(std::move(orvel)),
      createIfNotExist(createIfNotExist),
      deviceModel(Device::Get().info.model),
      deviceName(Device::Get().info.name),
      os(Device::Get().info.operatingSystem) {}

// GetLoginType and Name are answered by the subclass; the rest comes from the public fields as
// they stand now, including any that a caller changed after construction.
BaseReq LoginCommand::buildReq() {
    BaseReq request = RequestOf(ReqRepType::Login);
    ReqLogin& login = request.reqLogin.Ensure();
    login.type = GetLoginType();
    login.key = key;
    login.code = code;
    login.orvel = orvel;
    login.createIfNotExist = createIfNotExist;
    login.deviceModel = deviceModel;
    login.deviceName = deviceName;
    login.os = os;
    login.name = Name();
    return request;
}

void LoginCommand::HandleMocked() {
    BaseResp answer = OfflineAnswer(ReqRepType::Login);
    answer.respLogin.Ensure().authenticationTicket = "";
    answer.respLogin->clide = OfflinePlayer::kClide;
    onResponseSuccess(answer);
}

BaseReq GetIdCommand::buildReq() {
    BaseReq request = RequestOf(ReqRepType::GetIdentity);
    ReqGetIdentity& lookup = request.reqGetIdentity.Ensure();
    lookup.type = GetLookupType();
    lookup.key = key;
    lookup.orvel = orvel;
    return request;
}

// All four arguments are strings, so a swapped pair still compiles. Here the orvel comes first,
// while in AttachGameCenterCommand it is third.
AttachDeviceOrvelTokenCommand::AttachDeviceOrvelTokenCommand(std::string orvel, std::string gcid,
                                                             std::string googlePlayId, std::string deviceToken) {
    attachment.deviceOrvelToken = std::move(orvel);
    attachment.gcid = std::move(gcid);
    attachment.googlePlayId = std::move(googlePlayId);
    attachment.deviceToken = std::move(deviceToken);
}

BaseReq AttachDeviceOrvelTokenCommand::buildReq() {
    BaseReq request = RequestOf(ReqRepType::AttachDeviceOrvelToken);
    // Copied, not moved, so the command still holds its details if the request is built again.
    request.reqAttachDeviceOrvelToken = attachment;
    return request;
}

AttachGameCenterCommand::AttachGameCenterCommand(std::string gcid, std::string deviceToken, std::string deviceOrvel,
                                                 std::string name) {
    attachment.gcid = std::move(gcid);
    attachment.deviceToken = std::move(deviceToken);
    attachment.deviceOrvel = std::move(deviceOrvel);
    attachment.fullname = std::move(name);
}

BaseReq AttachGameCenterCommand::buildReq() {
    BaseReq request = RequestOf(ReqRepType::AttachGameCenter);
    request.reqAttachGameCenter = attachment;
    return request;
}

}  // namespace bramble
