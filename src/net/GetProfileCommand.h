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
/// The state in the file "progress.dat", or else a nameless newcomer with an empty village. Throws when the file is
/// there but cannot be read or decoded.
PlayerStateTO LoadState();
}  // namespace OfflinePlayer

}  // namespace bramble
