#pragma once

#include <cstddef>
#include <string_view>

namespace bramble {

/// What a world is shown for. In `Battle` and `Replay` every decision must be deterministic.
enum class TileWorldMode { Canvas, Battle, Replay, Visiting };

enum class OwnerType { Owner_Defence, Owner_Offence };
inline constexpr std::size_t OwnerTypeCount = 2;

/// The order matters: up to `AnyBuilding` are the building types, up to `Obstacle` the kinds that stand still.
enum class EntityType {
    EntityType_ResourceBuilding,
    EntityType_DefensiveBuilding,
    EntityType_OtherBuilding,
    EntityType_AnyNonWallBuilding,  ///< A target criterion only.
    EntityType_Wall,
    EntityType_AnyBuilding,  ///< A target criterion only.
    EntityType_BuildingIgnoredByAttackers,
    EntityType_Decoration,
    EntityType_Trap,
    EntityType_FakeDecoration,
    EntityType_Obstacle,
    EntityType_Unit,
    EntityType_Projectile,
    EntityType_Spell,
    EntityType_Villager,
    EntityType_None,
    EntityType_TroopGenerator,
};

enum class TileEntityStateType {
    TileEntityState_Idle,
    TileEntityState_Walking,
    TileEntityState_Attacking,
    TileEntityState_AttackDefensiveUnit,
    TileEntityState_Underconstruction,
    TileEntityState_PostBattle,  ///< The entity no longer moves.
    TileEntityState_Active,
    TileEntityState_Casting,
    TileEntityState_AttackCooldown,
    TileEntityState_PursuingUnit,
    TileEntityState_BeingKnockedBack,
    TileEntityState_Dying,  ///< Never left.
    TileEntityState_FallingOver,
    TileEntityState_Celebrate,
    TileEntityState_BattleLost,
    TileEntityState_BattleWon,
    TileEntityState_GettingUp,
    TileEntityState_SeasonalAnimation,
    TileEntityState_AttackDefensiveBlocker,
    TileEntityState_Stunned,
};

// These enumerators carry their kind in their names, so they may be written without it.
using enum OwnerType;
using enum EntityType;
using enum TileEntityStateType;

/// What the components of one entity tell each other. The comment names the payload, where there is one.
enum class TileEntityMessageType {
    Attack,              ///< The target.
    ArrivedAtTile,       ///< A `TileEntityMoveResult`.
    TargetNodeSelected,  ///< The node chosen as the next goal.
    DoneAttacking,
    AttackedByDefensiveUnit,  ///< The defending unit.
    AttackDefensiveUnit,      ///< The defending unit.
    KnockedBack,              ///< The entity that struck.
    Death,                    ///< The killer.
    FallOver,                 ///< The entity that knocked this one over, or itself.
    TeleportOut,
    TeleportIn,
    Freeze,
    Thaw,
    AttackDonePreCooldown,
    RanOutOfBounds,
    JumpStart,
    JumpMiddle,
    JumpEnd,
    StunStart,
    StunEnd,
    DoingAttack,             ///< The entity being hit.
    AttackDefensiveBlocker,  ///< The blocking unit.
    DoneKnockedBack,
};

enum class DamageFlags { None = 0, DamageNegated = 1 };
enum class AttackType { PrimaryAttack, SecondaryAttack };

/// A yes-or-no answer that is worked out once, when first asked for.
enum class Trigit { Unknown, False, True };

struct MessageConstants {
    static constexpr std::string_view FinishBuildOrUpgrade = "FinishBuildOrUpgrade";
};

constexpr OwnerType OppositeOf(OwnerType owner) { return owner == Owner_Defence ? Owner_Offence : Owner_Defence; }

std::string_view NameOf(OwnerType owner);
std::string_view NameOf(EntityType type);

}  // namespace bramble
