#pragma once

#include "world/TileEntityComponent.h"

namespace bramble {

/// Carried by every troop and figure: marks it for a troop view and makes it sway on the spot while stunned.
class TroopTileEntityComponent : public TileEntityComponent {
public:
    void Update(float timeDelta) override;
    void HandleMessage(TileEntityMessageType msg, const MessagePayload& payload) override;

private:
    /// The phase of the sway; 0 while the troop is not swaying.
    float stunSwayTime = 0;
};

}  // namespace bramble
