#pragma once

namespace bramble {

class ITileEntityTarget;
class TileEntity;

/// A figure that stands for one of the player's troops in a village.
class ICanvasTroop {
public:
    virtual bool IsDonation() const = 0;
    virtual void SetDonation() = 0;
    virtual bool CanBeDonated() const = 0;
    virtual void HeadToPortalForDonation() = 0;
    /// The target whose camp space is given back when the figure leaves, or none.
    const ITileEntityTarget* CurrentTarget() const { return CurrentCampTarget(); }
    virtual TileEntity* GetParent() const = 0;
    virtual void RemoveNow() = 0;

protected:
    ~ICanvasTroop() = default;
    // Under a name of its own, because a teleporter faces one target (`ITargetingEntity`) and books another.
    virtual const ITileEntityTarget* CurrentCampTarget() const = 0;
};

}  // namespace bramble
