/*
 * Lets the clan perks tab treat perks and building unlocks alike, through one interface for name,
 * description, level and picture. Each kind answers one of the two picture getters and returns an
 * empty value from the other, so a caller can tell from the result which one to draw.
 */
#pragma once

#include "army/perks/UserPerks.h"
#include "foundation/Replacements.h"

#include <string>

namespace bramble {

class BuildingTemplate;
class EntityTemplate;

// A line of the clan perks tab: something that one clan level brings.
class IClanLevelBenefitDesc {
public:
    // Virtual so that a description can be deleted through a pointer to the interface.
    virtual ~IClanLevelBenefitDesc() = default;

    virtual std::string GetLocalisedName() const = 0;
    virtual std::string GetLocalisedDesc() const = 0;
    virtual int GetLevel() const = 0;
    // A perk has a sprite, an unlock a template.
    virtual std::string GetPerkSprite() const = 0;
    // Null for a perk, so check it before use.
    virtual const EntityTemplate* GetUnlockedTemplate() const = 0;
};

class PerkDesc : public IClanLevelBenefitDesc {
public:
    PerkDesc(ClanPerkType perkType, int clanLevel, float perkValue, std::string sprite)
        : perkType(perkType), clanLevel(clanLevel), perkValue(perkValue), sprite(std::move(sprite)) {}

    std::string GetLocalisedName() const override;
    std::string GetLocalisedDesc() const override;
    int GetLevel() const override { return clanLevel; }
    std::string GetPerkSprite() const override { return sprite; }
    const EntityTemplate* GetUnlockedTemplate() const override { return nullptr; }

    // The value in every form that a text might want.
    Replacements GetReplacements() const;

private:
    ClanPerkType perkType;
    int clanLevel;
    // A factor and not a percentage: GetReplacements multiplies it by 100 for the percent texts.
    float perkValue;
    std::string sprite;
};

class UnlockDesc : public IClanLevelBenefitDesc {
public:
    UnlockDesc(const BuildingTemplate& building, int clanLevel) : building(&building), clanLevel(clanLevel) {}

    std::string GetLocalisedName() const override;
    std::string GetLocalisedDesc() const override;
    int GetLevel() const override { return clanLevel; }
    std::string GetPerkSprite() const override { return {}; }
    const EntityTemplate* GetUnlockedTemplate() const override;

private:
    Replacements GetReplacements() const;

    // Not owned: only the address of the constructor's argument is kept, so the template must
    // outlive this description. It is never null, as it comes from a reference.
    const BuildingTemplate* building;
    int clanLevel;
};

}  // namespace bramble
