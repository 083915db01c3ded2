#pragma once

#include "world/TileEntityComponent.h"

namespace bramble {

/// Logs each hit that its entity takes from a unit with personal perks. A developer adds it by hand.
class OnDamagePerkLogger : public TileEntityComponent {
public:
    void Init() override;
    void Destroy() override;

private:
    void OnDamage(float amount, const TileEntity* attacker) const;
};

}  // namespace bramble
