#pragma once

namespace bramble {

class ITileEntityTarget;

/// A component that is after something. Views turn the entity towards it.
class ITargetingEntity {
public:
    virtual const ITileEntityTarget* CurrentTarget() const = 0;

protected:
    ~ITargetingEntity() = default;
};

}  // namespace bramble
