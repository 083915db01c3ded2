#pragma once

#include <string>
#include <string_view>

#include "foundation/Vector.h"
#include "world/WorldFwd.h"

namespace bramble {

/// The cone that some troops sweep in front of them with every hit.
struct ConeDamageSettings {
    Vector2 StartPosition{};
    Vector2 FacingDirection{};
    float NearDistanceInTiles = 1.0f;
    float FarDistanceInTiles = 1.0f;
    float ArcInRadians = 0.5235988f;  ///< The whole opening angle.
    float DamageNearInPercent = 1.0f;
    float DamageFarInPercent = 0.5f;
    float Damage = 50.0f;
    std::string BuffId;
    float BuffApplyTimeInSeconds = 0.0f;
    float DamageScaleBellowPowerThreshold = 0.0f;
    float DamageScaleBellowPowerFactor = 1.0f;

    /// Reads a list such as "damage:80, farDistanceInTiles:6". What does not parse keeps its default.
    static ConeDamageSettings CreateFromCommaColonSeperatedString(std::string_view text);
    ConeDamageSettings CreateDeepCopy() const { return *this; }
};

/// Who stood within reach of an entity's last sweep, and who was hit.
struct ConeDamageDebugResults {
    ConeDamageSettings settings;
    EntityList testedEntities;
    EntityList damagedEntities;

    explicit ConeDamageDebugResults(ConeDamageSettings settings) : settings(std::move(settings)) {}
    void RecordTestedEntity(TileEntity* entity) {
        if (entity) testedEntities.push_back(entity);
    }
    void RecordDamagedEntity(TileEntity* entity) {
        if (entity) damagedEntities.push_back(entity);
    }
};

}  // namespace bramble
