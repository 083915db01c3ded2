/*
 * Works out the stats that only buildings have, on top of the shared ones. Each read starts from
 * the building template and lets either the perks or the variation change it.
 */
#include "world/parameters/BuildingEntityParameters.h"

#include "army/perks/PerkApplicator.h"
#include "army/perks/PerkField.h"
#include "config/BuildingTemplate.h"
#include "config/EntityVariationTemplateWrapper.h"

namespace bramble {

BuildingEntityParameters::BuildingEntityParameters(const BuildingTemplate* buildingTemplate)
    : EntityParameters(buildingTemplate), buildingTemplate(buildingTemplate) {}

PerkApplicatorInfo BuildingEntityParameters::CreatePerkApplicatorInfo() const {
    PerkApplicatorInfo info = EntityParameters::CreatePerkApplicatorInfo();
    // Perk fields are built from this info, so the group set here is what marks them as belonging
    // to a building.
    info.Group = PerkGroupName(PerkGroup::building);
    return info;
}

// Only perks change this one; neither variation nor boost is asked.
int BuildingEntityParameters::campSpaceGiven() const {
    return WithPerks(buildingTemplate->campSpaceGiven(), PerkProperty::campSpaceGiven);
}

const std::string& BuildingEntityParameters::projectileId() const {
    const bool replaced = variation && !variation->projectileId().empty();
    return replaced ? variation->projectileId() : buildingTemplate->projectileId();
}

float BuildingEntityParameters::radialRange() const {
    // Zero means the variation has no range of its own: template 4 with variation 0 stays 4, with
    // variation 6 it becomes 6.
    const bool replaced = variation && variation->radialRange() != 0.0f;
    return replaced ? variation->radialRange() : buildingTemplate->radialRange();
}

}  // namespace bramble
