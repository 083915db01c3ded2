/*
 * Wraps one `TroopTemplateTo` content record behind read-only getters, adds the values derived
 * from it, and creates entities from it. `CopyFrom` binds the record, and the getters then read
 * straight through the pointer. Lists and boulder figures are parsed on demand into mutable
 * caches. The entity factory combines these settings with owner, world mode and variation to
 * choose components.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "behaviours/buffs/BuffImmunities.h"
#include "config/EntityTemplate.h"
#include "proto/content/Troops.pb.h"
#include "world/WorldFwd.h"
#include "world/WorldTypes.h"

namespace bramble {

/// One level of a troop, spell, hero or village figure, and the factory of its entities.
class TroopTemplate : public EntityTemplate {
public:
    // Leaves `tto` null, so no record getter may be called until `CopyFrom` has run.
    explicit TroopTemplate(const GameConfig& content) : EntityTemplate(content) {}

    /// Binds the wrapper. A record without its `entityTo` leaves it without an id.
    void CopyFrom(TroopTemplateTo& record);

    // Not owned. The getters below dereference it without a check and return strings by reference
    // into the record, so those references last no longer than the record's strings.
    TroopTemplateTo* tto = nullptr;

    const std::string& uiImage() const { return tto->uiImage; }
    const std::string& uiImageSmall() const { return tto->uiImageSmall; }
    const std::string& smithType() const { return tto->smithType; }
    const std::string& dojoType() const { return tto->dojoType; }
    // When not empty, the factory adds a secondary attack, whatever the kind of troop.
    const std::string& secondaryAttackProjectile() const { return tto->secondaryAttackProjectile; }
    // The value "Ally" does more than choose a target: the factory then leaves out the main
    // attack, and an attacker gets ally-following movement unless an earlier movement rule
    // applies.
    const std::string& targetPref() const { return tto->targetPref; }
    const std::string& projectileUsed() const { return tto->projectileUsed; }
    const std::string& allyBuffType() const { return tto->allyBuffType; }
    const std::string& buffImunity() const { return tto->buffImunity; }
    // May be empty; `GetLocalUpgradeDesc` then uses its general text.
    const std::string& upgradeKey() const { return tto->upgradeKey; }
    const std::string& spellEffect() const { return tto->spellEffect; }
    const std::string& spellTargetType() const { return tto->spellTargetType; }
    const std::string& deathFrame() const { return tto->deathFrame; }
    const std::string& ConeDamageProperties() const { return tto->coneDamageProperties; }
    const std::string& attackFxOnEnemy() const { return tto->attackFxOnEnemy; }
    const std::string& supportedFacingDirections() const { return tto->supportedFacingDirections; }
    const std::string& hudMessage() const { return tto->hudMessage; }
    // The dying component is chosen from the entity's parameters of this name, not from this
    // getter.
    const std::string& explosiveDeathProperties() const { return tto->explosiveDeathProperties; }
    const std::string& powerScalingProperties() const { return tto->powerScalingProperties; }
    const std::string& resurrectTroopId() const { return tto->resurrectTroopId; }
    const std::string& effects() const { return tto->effects; }

    int spaceUsed() const { return tto->spaceUsed; }
    int spellSpacedUsed() const { return tto->spellSpacedUsed; }
    int trainingTimeSec() const { return tto->trainingTimeSec; }
    int upgradeTimeSec() const { return tto->upgradeTimeSec; }
    int smithLevelToUpgrade() const { return tto->smithLevelToUpgrade; }
    // Second key of `Sort`, after the sort order.
    int smithLevelToBuild() const { return tto->smithLevelToBuild; }
    int allyBuffCap() const { return tto->allyBuffCap; }
    // Compared with 1 when an attacker's movement is chosen.
    int prefersStraightLines() const { return tto->prefersStraightLines; }
    // A number rather than a flag, and its readers differ: the factory wants exactly 1, while
    // `IsSpellOrFakeSpell` accepts 1 or more. A value of 2 is a spell to the latter but not to the
    // former.
    int isSpell() const { return tto->isSpell; }
    int spellEffectRepetitions() const { return tto->spellEffectRepetitions; }
    int donationXpValue() const { return tto->donationXpValue; }
    // Must be 0 for an attacker with default movement to pursue opposing troops.
    int ignoreOpposingTroops() const { return tto->ignoreOpposingTroops; }
    // At 1 it selects teleporting movement where no earlier rule applies, and it also removes
    // knockback from an attacker.
    int teleportsToTarget() const { return tto->teleportsToTarget; }
    int honourRequired() const { return tto->honourRequired; }
    int numberOfProjectiles() const { return tto->numberOfProjectiles; }
    int salvoAttacksCount() const { return tto->salvoAttacksCount; }
    int teleportToLeftOffsetX() const { return tto->teleportToLeftOffsetX; }
    int teleportToAboveOffsetY() const { return tto->teleportToAboveOffsetY; }
    int numberOfSecondaryProjectiles() const { return tto->numberOfSecondaryProjectiles; }
    int resurrectTroopCap() const { return tto->resurrectTroopCap; }

    float allyBuffRange() const { return tto->allyBuffRange; }
    float allyBuffTime() const { return tto->allyBuffTime; }
    float allyBuffDelay() const { return tto->allyBuffDelay; }
    float allyBuffCooldown() const { return tto->allyBuffCooldown; }
    float allyBuffCastStopTime() const { return tto->allyBuffCastStopTime; }
    float spellEffectDuration() const { return tto->spellEffectDuration; }
    float spellEffectDelay() const { return tto->spellEffectDelay; }
    float spellEffectRepeatTime() const { return tto->spellEffectRepeatTime; }
    float knockbackMultiplier() const { return tto->knockbackMultiplier; }
    float preTeleportTime() const { return tto->preTeleportTime; }
    float postTeleportTime() const { return tto->postTeleportTime; }
    float delayBetweenAttacks() const { return tto->delayBetweenAttacks; }
    float salvoCooldown() const { return tto->salvoCooldown; }
    float teleportRange() const { return tto->teleportRange; }
    float MinimumAttackDuration() const { return tto->minimumAttackDuration; }
    float deployCooldown() const { return tto->deployCooldown; }
    float resurrectTroopTileRange() const { return tto->resurrectTroopTileRange; }

    // Reads the record's number. The factory picks flying movement by the `flyerTroop` tag
    // instead, so the two are independent.
    bool isFlying() const { return tto->isFlying == 1; }
    // Splits the record's comma-separated `icon`. The reference points into this template's cache.
    const std::vector<std::string>& icons() const;
    bool IsImmuneToBuff(const std::string& buffId) const;

    float GiantBoulderJumpHeight() const { return Boulder().height; }
    float GiantBoulderJumpDuration() const { return Boulder().duration; }
    float GiantBoulderJumpCollisionRange() const { return Boulder().collisionRange; }
    // The setters change the parsed copy, not the record. `Boulder()` parses first if need be, so
    // setting one figure keeps the content's values for the other two.
    void SetGiantBoulderJumpHeight(float value) { Boulder().height = value; }
    void SetGiantBoulderJumpDuration(float value) { Boulder().duration = value; }
    void SetGiantBoulderJumpCollisionRange(float value) { Boulder().collisionRange = value; }

    // Accepts null, which counts as no spell. A troop with the `isFakeSpell` tag qualifies
    // whatever its `isSpell` number.
    static bool IsSpellOrFakeSpell(const TroopTemplate* troop);

    /// Display order: negative when this troop comes first, 0 on a tie.
    int Sort(const TroopTemplate& other) const;

    /// Describes the upgrade to this level.
    std::string GetLocalUpgradeDesc() const;

    // Taken from the global settings, so it doesn't depend on the troop.
    float GetScaleForThisEntityType() const override;
    std::string GetViewObjectViewAsset(const EntityVariationTemplateWrapper* variation = nullptr) const override;

    /// Builds the entity with the components for its kind, world mode and side. Null for a spell in a village.
    TileEntityPtr createEntity(OwnerType owner, TileWorldMode mode, bool varrowMode = false,
                               const EntityVariationTemplateWrapper* variation = nullptr) const;
    // Public and usable on an entity without troop parameters; the tag alone then decides on an
    // explosive death.
    void AddDyingEntityComponent(TileEntity& entity) const;

private:
    // These defaults hold for a figure the content doesn't mention. One that is mentioned but
    // can't be parsed becomes 0 instead.
    struct BoulderJump {
        float height = 3;
        float duration = 1.5f;
        float collisionRange = 1.5f;
    };

    // Parses on first use, then returns the same object, which the setters write to.
    BoulderJump& Boulder() const;
    // Starts again from the defaults, so calling it anew would discard figures set by hand.
    void UpdateGiantBoulderProperties() const;

    // Empty until first needed. Const getters fill these members, so even read access changes the
    // object and needs care across threads.
    mutable std::optional<BoulderJump> boulder;
    mutable std::optional<BuffImmunities> immunities;
    mutable std::optional<std::vector<std::string>> iconPaths;
};

}  // namespace bramble
