/*
 * Pairs a template with a player's profile so that callers can ask for the cost that this player
 * pays. The base class does the calculation, and the building and troop variants differ in how
 * they describe themselves to the perk code.
 */
#pragma once

#include "army/perks/PerkField.h"
#include "economy/Cost.h"

#include <optional>

namespace bramble {

class BuildingTemplate;
class EntityTemplate;
class ProjectileTemplate;
class UserProfile;

// A template seen through one player's perks. Short-lived: it must not outlive the profile.
class PersonalPerkEntityTemplateWrapper {
public:
    PersonalPerkEntityTemplateWrapper(const EntityTemplate& entityTemplate, UserProfile& profile)
        : entityTemplate(entityTemplate), profile(profile) {}
    virtual ~PersonalPerkEntityTemplateWrapper() = default;

    Cost PurchaseCost();
    virtual PerkApplicatorInfo CreateApplicatorInfo() const;

protected:
    // Held by reference, so the template must outlive the wrapper too.
    const EntityTemplate& entityTemplate;

private:
    UserProfile& profile;
    // Empty until the first PurchaseCost call; it then points at the profile's repository.
    std::optional<PerkField> purchaseCostPerkField;
};

class PersonalPerkBuildingTemplateWrapper : public PersonalPerkEntityTemplateWrapper {
public:
    PersonalPerkBuildingTemplateWrapper(const BuildingTemplate& building, UserProfile& profile);
    PerkApplicatorInfo CreateApplicatorInfo() const override;
};

class PersonalPerkTroopTemplateWrapper : public PersonalPerkEntityTemplateWrapper {
public:
    PersonalPerkTroopTemplateWrapper(const TroopTemplate& troop, UserProfile& profile);
    PerkApplicatorInfo CreateApplicatorInfo() const override;

    // Copied from the template at construction, without any perk applied.
    int trainingTimeSec = 0;
};

class PersonalPerkProjectileTemplateWrapper : public PersonalPerkEntityTemplateWrapper {
public:
    PersonalPerkProjectileTemplateWrapper(const ProjectileTemplate& projectile, UserProfile& profile);
};

}  // namespace bramble
