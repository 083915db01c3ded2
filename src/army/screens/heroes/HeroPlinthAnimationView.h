#pragma once

#include "views/entities/BaseWorldComponent.h"
#include "world/TileEntity.h"

namespace bramble {

/// The sparkles of a hero building, which show while it is active.
class HeroPlinthAnimationView : public BaseWorldComponent {
public:
    static void Describe(ComponentType<HeroPlinthAnimationView>& type);

    void PrepareForPortrait() { OnStateChanged(TileEntityState_Idle); }

protected:
    void Start() override;

private:
    void OnStateChanged(TileEntityStateType state);

    Ref<Node> BaseSparkle, UpwardsSparkle;
};

}  // namespace bramble
