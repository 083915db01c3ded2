#pragma once

#include "net/RpcCommand.h"

namespace bramble {

struct PlayerStateTO;

/// Fetches any player's state; it comes back in `respGetProfile`.
class GetProfileCommand : public RpcCommand {
public:
    explicit GetProfileCommand(std::string clide) : clide(std::move(clide)) {}
    BaseReq buildReq() override;

protected:
    void HandleMocked() override;

private:
    std::string clide;
};

/// The player of offline mode.
namespace OfflinePlayer {
inline constexpr char kClide[] = "offlineuserclide";
/// A nameless newcomer with an empty village.
PlayerStateTO NewState();
/// The player state in the file "progress.dat", or else `NewState`. Throws when the file is there but cannot be read
/// or decoded, for the caller that fetches a profile to handle.
PlayerStateTO LoadState();
/// The same, but `NewState` for a file that cannot be read or decoded too: the sync that starts an offline game always
/// has a player to start with.
PlayerStateTO LoadStateOrNew();
}  // namespace OfflinePlayer

}  // namespace bramble
