/*
 * Computes what a template costs one player once that player's perks are applied. PurchaseCost
 * feeds the plain cost through a PerkField, and the virtual CreateApplicatorInfo tells that field
 * which kind of entity it serves.
 */
#include "army/perks/PersonalPerkTemplateWrappers.h"

#include "config/GameConfig.h"
#include "profile/UserProfile.h"

namespace bramble {

Cost PersonalPerkEntityTemplateWrapper::PurchaseCost() {
    // Built on first use and not in the constructor, where the virtual CreateApplicatorInfo would
    // still resolve to the base version. Later calls reuse the field, which refreshes itself when
    // the repository's version changes.
    if (!purchaseCostPerkField) {
        const PersonalPerkRepository& repo = profile.PerkRepository();
        purchaseCostPerkField.emplace(repo.GetPerkDiffTemplates(), PerkProperty::purchasePrice, &repo,
                                      CreateApplicatorInfo());
    }
    const Cost plain = entityTemplate.purchaseCost();
    // Perks alter the amount but not the resource. With a multiplier of 0.5 and a constant of -10,
    // a cost of 100 becomes 40.
    return {purchaseCostPerkField->Calculate(plain.amount), plain.resource};
}

PerkApplicatorInfo PersonalPerkEntityTemplateWrapper::CreateApplicatorInfo() const {
    // Projectile wrappers use this one as well, since they do not override it.
    return {"TemplateWrapper", "", entityTemplate.type, entityTemplate.id};
}

PersonalPerkBuildingTemplateWrapper::PersonalPerkBuildingTemplateWrapper(const BuildingTemplate& building,
                                                                         UserProfile& profile)
    : PersonalPerkEntityTemplateWrapper(building, profile) {}

PerkApplicatorInfo PersonalPerkBuildingTemplateWrapper::CreateApplicatorInfo() const {
    return {"BuildingTemplateWrapper", PerkGroupName(PerkGroup::building), entityTemplate.type, entityTemplate.id};
}

PersonalPerkTroopTemplateWrapper::PersonalPerkTroopTemplateWrapper(const TroopTemplate& troop, UserProfile& profile)
    : PersonalPerkEntityTemplateWrapper(troop, profile), trainingTimeSec(troop.trainingTimeSec()) {}

PerkApplicatorInfo PersonalPerkTroopTemplateWrapper::CreateApplicatorInfo() const {
    return {"TroopTemplateWrapper", PerkGroupName(PerkGroup::troop), entityTemplate.type, entityTemplate.id};
}

PersonalPerkProjectileTemplateWrapper::PersonalPerkProjectileTemplateWrapper(const ProjectileTemplate& projectile,
                                                                             UserProfile& profile)
    : PersonalPerkEntityTemplateWrapper(projectile, profile) {}

}  // namespace bramble
