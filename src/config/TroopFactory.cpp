// Components run in the order they are added, so that order is part of every stored replay.

#include "behaviours/Components.h"
#include "config/EntityVariationTemplateWrapper.h"
#include "config/TroopTemplate.h"
#include "foundation/Constants.h"
#include "foundation/Logger.h"
#include "world/TileEntity.h"
#include "world/parameters/TroopEntityParameters.h"

namespace bramble {
namespace {

using Tag = EntityTemplateTags;

/// Fits out one troop. A step that fails on bad content is logged and left out; the troop still takes the field.
class TroopBuilder {
public:
    // An entity made from a troop template always has troop parameters.
    TroopBuilder(const TroopTemplate& troop, TileEntity& entity)
        : troop(troop), entity(entity), stats(*entity.TroopParameters()) {}

    /// False for a troop that has no figure in this kind of world.
    bool Build(TileWorldMode mode, bool varrowMode) {
        // Runs before the kind is chosen, so a troop of any kind that names a secondary projectile
        // gets this component, ahead of the components of its kind.
        Add("secondary projectile", [&] {
            if (!troop.secondaryAttackProjectile().empty())
                entity.AddComponent<ProjectileSecondaryAttackTileEntityComponent>(mode);
        });
        // The first match wins, and both ids are tested before the world mode: a villager on the
        // canvas still gets the villager set, not the village figure.
        if (troop.type == Constants::VILLAGER_ID) {
            Add("villager component", [&] { MakeVillager(); });
        } else if (troop.type == Constants::RESOURCE_CARRIER_ID) {
            Add("resource carrier component", [&] { MakeResourceCarrier(); });
        } else if (varrowMode && !stats.projectileUsed().empty()) {
            // Takes troops with a main projectile. In varrow mode a troop without one falls
            // through and is fitted out by world mode instead.
            Add("varrow mode component", [&] { MakeVarrowShooter(); });
        } else if (mode == TileWorldMode::Canvas || mode == TileWorldMode::Visiting) {
            // Tested outside `Add`, because the refusal has to reach `createEntity`, which then
            // returns null.
            if (IsSpell()) return false;
            Add("canvas components", [&] { MakeVillageFigure(); });
        } else if (IsSpell()) {
            Add("spell component", [&] { MakeSpell(); });
        } else {
            // Not wrapped in `Add` here: `MakeFighter` wraps its steps one by one, so that a
            // failure in one doesn't cost the troop the others.
            MakeFighter();
        }
        return true;
    }

private:
    // Runs one step and turns a `std::exception` from it into a log entry. Nothing is rolled back:
    // what the step did before the throw stays, and the rest of that step is skipped. If the
    // movement component fails in `MakeVillager`, the dying component and the entity type are
    // skipped with it.
    template <class Step>
    void Add(const char* what, Step step) {
        try {
            step();
        } catch (const std::exception& error) {
            Logger::ErrorCh(LogChannels::World, ErrorCode::TROOP_PARAM_INIT,
                            std::string("Error adding ") + what + " to " + entity.ToString() +
                                " -  parameters: " + stats.ToString() + " error: " + error.what());
        }
    }

    // Exactly 1, unlike `IsSpellOrFakeSpell`.
    bool IsSpell() const { return troop.isSpell() == 1; }
    bool Teleports() const { return troop.teleportsToTarget() == 1; }
    bool FollowsAllies() const { return troop.targetPref() == "Ally"; }

    // The flag is set after the component, so a movement component that throws leaves `canJump` as
    // it was. Branches that add their movement without this helper don't touch the flag.
    template <class Movement>
    void MoveAndJump() {
        entity.AddComponent<Movement>();
        entity.canJump = true;
    }

    // Movement goes on before the troop component here, whereas a fighter gets its troop component
    // first. Swapping the two would change the order in which they run.
    void MakeVillager() {
        MoveAndJump<VillagerEntityComponent>();
        entity.AddComponent<TroopTileEntityComponent>();
        troop.AddDyingEntityComponent(entity);
        entity.entityType = EntityType_Villager;
    }

    // Shares the villager's entity type, but gets no dying component.
    void MakeResourceCarrier() {
        MoveAndJump<ResourceCarrierEntityComponent>();
        entity.AddComponent<TroopTileEntityComponent>();
        entity.entityType = EntityType_Villager;
    }

    // Adds no movement component and leaves `canJump` alone.
    void MakeVarrowShooter() {
        entity.AddComponent<RangedVarrowTileEntityComponent>();
        entity.AddComponent<TroopTileEntityComponent>();
        entity.entityType = EntityType_Unit;
    }

    // A figure for the canvas or a visit gets neither attack nor dying component. The jadelion tag
    // outranks teleporting, so a troop with both gets the lion's movement.
    void MakeVillageFigure() {
        entity.entityType = EntityType_Unit;
        entity.AddComponent<TroopTileEntityComponent>();
        if (troop.HasTag(Tag::jadelion)) {
            MoveAndJump<CanvasLionComponent>();
        } else if (Teleports()) {
            entity.AddComponent<TeleportsAroundWhenAtHomeTroopComponent>();
        } else {
            MoveAndJump<CanvasTroopTroopComponent>();
        }
    }

    void MakeSpell() {
        entity.entityType = EntityType_Spell;
        entity.SetNewPreferredTarget(troop.targetPref(), 0, false);
        entity.AddComponent<SpellEntityComponent>();
    }

    // The troop component precedes movement, movement precedes the attack, and abilities come
    // last. Keep this sequence when adding a step.
    void MakeFighter() {
        Add("troop component", [&] {
            entity.entityType = EntityType_Unit;
            entity.SetNewPreferredTarget(troop.targetPref(), 0, false);
            entity.AddComponent<TroopTileEntityComponent>();
        });
        troop.AddDyingEntityComponent(entity);
        // Written after the dying component is added, so it replaces a value set while that was
        // being done.
        entity.instantDeath = false;
        // An owner other than `Owner_Offence` is fitted out as a defender.
        if (entity.owner == Owner_Offence) {
            Add("offensive components", [&] { MoveAsAttacker(); });
        } else {
            Add("defensive components", [&] { MoveAsDefender(); });
        }
        Add("attack component", [&] { Arm(); });
        AddAbilities();
    }

    // Picks one way of moving, first match wins: a flyer that is also tagged `wallJump` moves as a
    // flyer.
    void MoveAsAttacker() {
        if (troop.HasTag(Tag::flyerTroop)) {
            MoveAndJump<FlyerTroopComponent>();
        } else if (troop.HasTag(Tag::wallJump)) {
            MoveAndJump<WallJumperTroopComponent>();
        } else if (troop.HasTag(Tag::isFakeSpell)) {
            entity.AddComponent<GiantBoulderTroopComponent>();
        } else if (FollowsAllies()) {
            MoveAndJump<AllyFollowerEntityComponent>();
        } else if (troop.prefersStraightLines() == 1) {
            entity.AddComponent<StraightLinePrefEntityComponent>();
        } else if (Teleports()) {
            entity.AddComponent<TeleportsAroundWhenAttackingEntityComponent>();
        } else {
            // The default walker is made of separate parts. The pursuer is left out unless
            // `ignoreOpposingTroops` is exactly 0.
            entity.AddComponent<PathSelectorTileEntityComponent>();
            entity.AddComponent<MoverTileEntityComponent>();
            if (troop.ignoreOpposingTroops() == 0) entity.AddComponent<UnitPursuerEntityComponent>();
        }
        // Depends on the teleport setting, not on the branch taken above: a flyer with
        // `teleportsToTarget` 1 flies, yet gets no knockback.
        if (!Teleports()) entity.AddComponent<KnockbackEntityComponent>();
    }

    // Flyers, wall jumpers and ally followers have no branch of their own on this side; they share
    // the defensive movement unless they are fake spells or teleport.
    void MoveAsDefender() {
        if (troop.HasTag(Tag::isFakeSpell)) {
            entity.AddComponent<GiantBoulderTroopComponent>();
        } else if (Teleports()) {
            entity.AddComponent<TeleportsAroundWhenDefendingEntityComponent>();
        } else {
            MoveAndJump<DefensiveUnitEntityComponent>();
        }
    }

    // A troop that follows allies gets no main attack. For the others, the projectile in the
    // entity's own parameters decides between a ranged and a plain attack.
    void Arm() {
        if (FollowsAllies()) return;
        if (stats.projectileUsed().empty()) {
            entity.AddComponent<AttackTileEntityComponent>();
        } else {
            entity.AddComponent<ProjectileUnitAttackTileEntityComponent>(stats.projectileUsed());
        }
    }

    // Each ability has its own `Add`, so bad content for one leaves the others in place.
    void AddAbilities() {
        Add("ally buff component", [&] {
            if (!stats.allyBuffType().empty()) entity.AddComponent<AllyBuffTileEntityComponent>();
        });
        Add("passive buff component", [&] {
            // A berserker casts its passive buff on itself.
            if (troop.HasTag(Tag::berserker)) {
                entity.AddComponent<BerserkerEntityComponent>();
            } else if (!stats.passiveBuffId().empty()) {
                entity.AddComponent<PassiveBuffEntityComponent>();
            }
        });
        Add("power scaling params", [&] {
            if (troop.HasTag(Tag::scalePowerOverTime)) entity.AddComponent<ChangePowerScaleEntityComponent>();
        });
        Add("raisesDeadTroop component", [&] {
            const auto* variation = entity.Variation();
            // The tag may come from the troop or from its variation, and an entity without a
            // variation has a null one.
            if (troop.HasTag(Tag::raisesDeadTroops) || (variation && variation->HasTag(Tag::raisesDeadTroops))) {
                entity.AddComponent<RaisesDeadTroopsEntityComponent>(&stats);
            }
        });
    }

    const TroopTemplate& troop;
    TileEntity& entity;
    // Refers into `entity`, so the entity has to outlive the builder. `createEntity` ensures this
    // by holding the entity while a temporary builder works on it.
    TroopEntityParameters& stats;
};

}  // namespace

TileEntityPtr TroopTemplate::createEntity(OwnerType owner, TileWorldMode mode, bool varrowMode,
                                          const EntityVariationTemplateWrapper* variation) const {
    auto entity = std::make_shared<TileEntity>(this, owner, variation);
    return TroopBuilder(*this, *entity).Build(mode, varrowMode) ? entity : nullptr;
}

// Gives the entity an explosive death if the tag or its parameters ask for one. The early return
// happens on success alone; if the explosive component throws, the error is logged and the
// ordinary dying component is added instead. Parameters may be null here, in which case the tag
// decides.
void TroopTemplate::AddDyingEntityComponent(TileEntity& entity) const {
    const TroopEntityParameters* stats = entity.TroopParameters();
    if (HasTag(Tag::explosiveDeath) || (stats && !stats->explosiveDeathProperties().empty())) {
        try {
            entity.AddComponent<ExplosiveDyingEntityComponent>();
            return;
        } catch (const std::exception& error) {
            Logger::ErrorCh(LogChannels::World, ErrorCode::ADDING_DEATH_COMPONENT,
                            "Error adding dying component to " + entity.ToString() + " error: " + error.what());
        }
    }
    entity.AddComponent<DyingEntityComponent>();
}

}  // namespace bramble
