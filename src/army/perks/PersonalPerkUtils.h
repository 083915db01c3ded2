#pragma once

#include "army/perks/PersonalPerkTemplateWrappers.h"

#include <string>
#include <string_view>

namespace bramble {

enum class OwnerType;
struct PerkDefinition;

class PersonalPerkUtils {
public:
    PersonalPerkUtils() = delete;

    static bool IsFeatureEnabled();
    static bool IsPerkListNullOrEmpty(const PerkList& perks) { return perks.empty(); }
    static bool IsPerkFieldRequired(const PerkList& perks) { return !perks.empty() && IsFeatureEnabled(); }

    // For stats that belong to no map (info panels): the profile behind that side of the world on screen.
    static UserProfile* GetUserProfileForOwnerType(OwnerType owner);

    static PersonalPerkEntityTemplateWrapper WithTemplateForUser(const EntityTemplate& entity, UserProfile& profile);
    static PersonalPerkTroopTemplateWrapper WithTemplateForUser(const TroopTemplate& troop, UserProfile& profile);
    static PersonalPerkBuildingTemplateWrapper WithTemplateForUser(const BuildingTemplate& building,
                                                                   UserProfile& profile);
    static PersonalPerkProjectileTemplateWrapper WithTemplateForUser(const ProjectileTemplate& projectile,
                                                                     UserProfile& profile);

    // About the local player: 0 and "" for a perk that is not owned.
    static int GetCurrentLevelOfPerkByType(std::string_view perkType);
    static std::string FindIdOfPerkByPerkType(std::string_view perkType);

    // About the content.
    static int FindMaxLevelOfPerkTypeType(std::string_view perkType);
    static const PersonalPerkDiffTemplate* GetPerkDiffAtLevel(std::string_view perkType, int level);

    // Buys the next level; false at the top level or when the requirement dialog took over.
    static bool UpgradePerkByType(const PerkDefinition& perk);
    static Cost GetCostToResetAllPerks(UserProfile& profile);
};

}  // namespace bramble
