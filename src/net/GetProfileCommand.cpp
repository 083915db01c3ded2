#include "net/GetProfileCommand.h"

#include "platform/system/Files.h"
#include "proto/codec/CodecError.h"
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

PlayerStateTO OfflinePlayer::LoadState() {
    if (const auto bytes = Files::Read(Files::DataFolder() / "progress.dat")) {
        try {
            auto saved = Decode<PlayerStateTO>(*bytes);
            if (saved.profile) return saved;
        } catch (const CodecError&) {
            // A file that holds something else counts as none.
        }
    }
    PlayerStateTO state;
    state.profile.Ensure().username = "offlineuser";
    state.profile->clide = kClide;
    state.world.Ensure();
    return state;
}

}  // namespace bramble
