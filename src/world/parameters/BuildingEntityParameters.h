/*
 * Extends the shared stats with building reads, and keeps the template under its own type so that
 * they need no cast.
 */
#pragma once

#include "world/parameters/EntityParameters.h"

namespace bramble {

class BuildingTemplate;

/// The effective stats that only buildings have.
class BuildingEntityParameters : public EntityParameters {
public:
    explicit BuildingEntityParameters(const BuildingTemplate* buildingTemplate);

    PerkApplicatorInfo CreatePerkApplicatorInfo() const override;
    int campSpaceGiven() const;
    const std::string& projectileId() const;
    float radialRange() const;

    const BuildingTemplate* buildingTemplate;
};

}  // namespace bramble
