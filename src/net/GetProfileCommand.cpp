#include "net/GetProfileCommand.h"

#include <optional>
#include <stdexcept>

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

namespace {

Files::Path ProgressFile() { return Files::DataFolder() / "progress.dat"; }

// Bytes that do not decode hold no player state, and nor does a state without a profile, which would leave the
// offline game with no player at all.
std::optional<PlayerStateTO> PlayerIn(const std::string& bytes) {
    try {
        auto saved = Decode<PlayerStateTO>(bytes);
        if (saved.profile) return saved;
    } catch (const CodecError&) {
    }
    return std::nullopt;
}

}  // namespace

PlayerStateTO OfflinePlayer::NewState() {
    PlayerStateTO state;
    state.profile.Ensure().username = "offlineuser";
    state.profile->clide = kClide;
    state.world.Ensure();
    return state;
}

PlayerStateTO OfflinePlayer::LoadState() {
    const Files::Path file = ProgressFile();
    if (!Files::Exists(file)) return NewState();
    const auto bytes = Files::Read(file);
    if (!bytes) throw std::runtime_error("Cannot read the offline progress in " + file.string());
    return PlayerIn(*bytes).value_or(NewState());
}

PlayerStateTO OfflinePlayer::LoadStateOrNew() {
    const auto bytes = Files::Exists(ProgressFile()) ? Files::Read(ProgressFile()) : std::nullopt;
    return bytes ? PlayerIn(*bytes).value_or(NewState()) : NewState();
}

}  // namespace bramble
