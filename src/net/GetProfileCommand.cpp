#include "net/GetProfileCommand.h"

#include <stdexcept>

#include "platform/system/Files.h"
#include "proto/messages/BaseReq.pb.h"
#include "proto/messages/BaseResp.pb.h"

namespace bramble {

BaseReq GetProfileCommand::buildReq() {
    BaseReq request;
    request.type = ReqRepType::GetProfile;
    request.reqGetProfile.Ensure().clide = clide;
    return request;
}

void GetProfileCommand::HandleMocked() {
    BaseResp envelope;
    envelope.status = ReqRepStatus::OK;
    envelope.respGetProfile.Ensure().playerState = OfflinePlayer::LoadState();
    onResponseSuccess(envelope);
}

PlayerStateTO OfflinePlayer::NewState() {
    PlayerStateTO state;
    state.profile.Ensure().username = "offlineuser";
    state.profile->clide = kClide;
    state.world.Ensure();
    return state;
}

PlayerStateTO OfflinePlayer::LoadState() {
    const Files::Path file = Files::DataFolder() / "progress.dat";
    if (!Files::Exists(file)) return NewState();
    const auto bytes = Files::Read(file);
    if (!bytes) throw std::runtime_error("Cannot read the offline progress in " + file.string());
    auto saved = Decode<PlayerStateTO>(*bytes);
    // A state without a profile would leave the offline game with no player at all.
    return saved.profile ? saved : NewState();
}

PlayerStateTO OfflinePlayer::LoadStateOrNew() {
    try {
        return LoadState();
    } catch (const std::runtime_error&) {
        // The file cannot be read, or its bytes do not decode (a codec error is one too).
        return NewState();
    }
}

}  // namespace bramble
