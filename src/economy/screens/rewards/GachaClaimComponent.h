#pragma once

#include "village/screens/GatherableComponent.h"

namespace bramble {

class GachaCollectUI;
class GachaComponent;
class IconWithTextUI;

/// On a reward chest at home: the bubble while it is ready, the countdown while it is not, and the tap that opens it.
class GachaClaimComponent : public CollectTarget {
public:
    bool ShouldShowIcon() const;
    bool CanGatherNow() const { return ShouldShowIcon(); }
    bool IsSelectableHandle() const { return !ShouldShowIcon(); }

    Ref<GachaComponent> owner;

protected:
    void FrameStep() override { ShouldShowIcon() ? ShowIcon() : HideIcon(); }

private:
    void Collect() override;
    void ShowIcon();
    void HideIcon();
    void CreateCountdown();
    void SpawnFirework() const;

    Ref<GachaCollectUI> collectIcon;
    Ref<IconWithTextUI> countdownTimer;
};

}  // namespace bramble
