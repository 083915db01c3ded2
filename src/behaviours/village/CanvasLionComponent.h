#pragma once

#include "behaviours/village/CanvasUnitEntityComponent.h"

namespace bramble {

/// The jade lion's figure, which runs villagers over one after another.
class CanvasLionComponent : public CanvasUnitEntityComponent {
public:
    void Init() override;
    void HandleMessage(TileEntityMessageType msg, const MessagePayload& payload) override;

protected:
    void DoUpdate(float timeDelta) override;
    TileEntityStateType GetCongaState() const override { return TileEntityState_Celebrate; }

private:
    void Hunt();
    void GetNewTarget();

    float timeSinceRecalc = 0;
};

}  // namespace bramble
