#pragma once

#include <string>

#include "world/TileEntityComponent.h"

namespace bramble {

/// Puts a buff on its own troop, once, when its health falls below a fraction of the maximum.
class BerserkerEntityComponent : public TileEntityComponent {
public:
    static constexpr float BUFF_TIME = 9999.0f;

    void Init() override;
    void Update(float timeDelta) override;

    void GoBerserk();

private:
    std::string berserkerBuff = "berserker";
    float healthThreshold = 0.35f;
    bool hasGoneBerserk = false;
};

}  // namespace bramble
