/*
 * Defines the content's tags and a compact set that holds them as one bit each. A tag's numeric
 * value is used both as its index into the enum entries and as its bit position, which lets
 * TagName and EntityTemplateTagSet work without a search. Template text is parsed into such a set,
 * while variations keep plain texts and are compared through TagName.
 */
#pragma once

#include <bitset>
#include <string>
#include <string_view>

#include "foundation/EnumNames.h"

namespace bramble {

/// Marks in a template's `tags` text. The content gives them by name or by number, so neither may change.
BRAMBLE_NAMED_ENUM(
    EntityTemplateTags, none, jadelion, noZoom, additiveVari, isFakeSpell, targetself, inhibitHealthBarOnWalls,
    damageFalloff, buffSelf, noBuffLostFix, xmastree, diesInstantly, nowalls, spellEffectsBuffOnlyOnce, novisitinfo,
    firewall, noscaffolding, fireUpgrade, redTint, highDefenceIcon, attackFx, holdToAltSpawn, rpcDonate,
    smallTroopInfoImage, shopUseTopLvlImage, showTransportedTroopInfo, TPbase, scalePowerOverTime,
    powerScalingParameters, movementUsesIdleAnim, explosiveDeath, fireDemonDeath, showTransportedTroopName, weakToIce,
    dealsIceDamage, iceShader, iceAssassinShader, verticalBob, blueTint, greenTint, grayTint,
    showTransportedTroopExtraElementalInfo, showTransportedTroopPassiveBuffInfo, showTransportedTroopExplosiveDeathInfo,
    dontShowTransportedTroopOnCanvas, showDamageResistanceInfo, showTransportedSpellInfo, spinsInFlight,
    dropTransportedTroopsImmediately, ignoredByAttackers, blackOniShader, redOniShader, greenOniShader, blueNinjaShader,
    yellowNinjaShader, greenNinjaShader, blackNinjaShader, darkAssassinShader, chainingPreferedTarget, orangeOniShader,
    rainbowDragonShader, rainbowOniShader, heroBuilding, berserker, squishesVillagers, stunOnDeath, ghostShader,
    showRicochetInfo, hideUpgradeButtonOnBuildingInfoPanel, attackCast, castAttack, wallJump, darknessShader,
    TrackReplayStats, raisesDeadTroops, canResurrect, gachaBuilding, snowExplosionDeath, showResurrectedTroopInfo,
    dontShowBonusTroopOnCanvas, alwaysRetargetAfterAttack, targetRandomTargetOnRange, fxOnPrimaryAttack, sparklewall,
    kamiTree, offsetGroundSprite, fakeLionStatue, flyerTroop, ignoredByGroundTroops, redGhostShader, blueGhostShader,
    yellowGhostShader, rotatesWhileMoving, suppressJumps, whiteOniShader, tealOniShader, whiteYellowOniShader,
    purpleOniShader, clayBlueOniShader, indigoOniShader, limeBlueOniShader, limeOrangeOniShader, essenceCartShader,
    ingotCartShader, onyxCartShader, diamondCartShader, projectileHeightIsRenderHeight, projectileIsTroop, soloDeploy);

// Follows from soloDeploy being the last tag. A tag appended after it must take its place here, or
// the bitset has no bit for the new value.
inline constexpr int entityTemplateTagCount = static_cast<int>(EntityTemplateTags::soloDeploy) + 1;

/// The tag as the content spells it. Variations carry their tags as plain texts.
inline std::string_view TagName(EntityTemplateTags tag) {
    // Indexes by value instead of searching, so the entries must stand in value order without
    // gaps.
    return EnumEntries<EntityTemplateTags>()[static_cast<size_t>(tag)].name;
}

// Starts empty. `none` has a bit like the other tags, so adding it makes Count 1.
class EntityTemplateTagSet {
public:
    // The bitset's operator[] does not check its index, so pass only declared tags.
    bool Contains(EntityTemplateTags tag) const { return bits[static_cast<size_t>(tag)]; }
    // Setting a bit twice changes nothing. Unlike operator[], set() throws std::out_of_range for a
    // position past the end.
    void Add(EntityTemplateTags tag) { bits.set(static_cast<size_t>(tag)); }
    int Count() const { return static_cast<int>(bits.count()); }

private:
    std::bitset<entityTemplateTagCount> bits;
};

/// Reads a comma list of tag names or numbers. Any other item is skipped with a warning.
EntityTemplateTagSet ParseEnumSetFromCommaSeperatedList(const std::string& text);

}  // namespace bramble
