/*
 * Builds the texts for what a clan level brings by looking up a language key and filling in named
 * replacements. A perk's keys are its type name with _Name or _Desc added, while unlocks share two
 * fixed keys and differ only in building name and level.
 */
#include "army/perks/ClanLevelBenefitDesc.h"

#include "config/BuildingTemplate.h"
#include "config/Lang.h"
#include "foundation/EnumNames.h"
#include "foundation/NumberFormat.h"
#include "proto/content/Clans.pb.h"

namespace bramble {

std::string PerkDesc::GetLocalisedName() const {
    return Lang::GetString(EnumText(perkType) + "_Name", GetReplacements());
}

std::string PerkDesc::GetLocalisedDesc() const {
    return Lang::GetString(EnumText(perkType) + "_Desc", GetReplacements());
}

Replacements PerkDesc::GetReplacements() const {
    // The value is a factor: 1.25 gives percent 125 and percentExtra 25, and 0.75 gives percent 75
    // and percentDeduction 25.
    const float percent = perkValue * 100.0f;
    return {{"val", NumberFormat::Fixed(perkValue, 1)},
            {"value", NumberFormat::General(perkValue)},
            {"percent", NumberFormat::Fixed(percent, 0)},
            {"percentExtra", NumberFormat::Fixed(percent - 100.0f, 0)},
            {"percentDeduction", NumberFormat::Fixed(100.0f - percent, 0)}};
}

std::string UnlockDesc::GetLocalisedName() const { return Lang::GetString("ClanLevelUnlockName", GetReplacements()); }

std::string UnlockDesc::GetLocalisedDesc() const { return Lang::GetString("ClanLevelUnlockDesc", GetReplacements()); }

// Defined here because the conversion to the base class pointer needs the full BuildingTemplate.
const EntityTemplate* UnlockDesc::GetUnlockedTemplate() const { return building; }

Replacements UnlockDesc::GetReplacements() const {
    return {{"unlock", building->GetLocalName()}, {"level", std::to_string(clanLevel)}};
}

}  // namespace bramble
