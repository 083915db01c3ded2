#pragma once

#include "economy/Cost.h"
#include "foundation/DateTime.h"
#include "views/entities/BaseWorldComponent.h"
#include "world/ICollectMarker.h"

namespace bramble {

class GatherResourceComponent;
class ResourceCollectUI;

/// On the view of a building that gives something when it, or the bubble over it, is tapped.
class CollectTarget : public BaseWorldComponent {
public:
    static void Describe(ComponentType<CollectTarget>& type);

    /// Only the release counts.
    void OnUIPress(bool pressed);
    void OnMouseUpAsButton();
    void OnMouseUpOnIcon() { OnMouseUpAsButton(); }

protected:
    virtual void Collect() = 0;
    /// While editing, a tap collects only where the bubble can be seen.
    bool CanGatherInEditMode(const Component* bubble) const;
    /// The sound, the spray and the rising number.
    void ShowCollected(const Cost& collected) const;
};

/// On a mine at home: the bubble that appears a while after each collection.
class GatherableComponent : public CollectTarget, public ICollectMarker {
public:
    void SetOwner(GatherResourceComponent& mine);
    bool ShouldShowIcon() const;
    bool CanGatherNow() const override { return ShouldShowIcon(); }
    bool IsSelectableHandle() const { return !ShouldShowIcon(); }
    void UpdateIconShowTime();

protected:
    void Start() override;
    void FrameStep() override;

private:
    void Collect() override;
    void ShowIcon();
    void HideIcon();

    float iconShowTimeDelay = 60;
    Ref<GatherResourceComponent> owner;
    DateTime iconShowTime = DateTime::MaxValue();
    Ref<ResourceCollectUI> collectIcon;
};

}  // namespace bramble
