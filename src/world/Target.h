#pragma once

#include <cstddef>
#include <optional>
#include <variant>

#include "foundation/Ref.h"
#include "foundation/Vector.h"
#include "world/TilePosition.h"
#include "world/WorldFwd.h"
#include "world/WorldTypes.h"

namespace bramble {

class StructureTileEntityComponent;

/// Anything a behaviour can aim at: a tile entity or a point on the ground.
class ITileEntityTarget {
public:
    virtual Vector2 GetPositionForTargetting() const = 0;
    virtual TilePosition GetTilePos() const = 0;
    virtual TilePosition GetTileSize() const = 0;
    virtual Vector3 GetRenderPosition() const = 0;
    virtual bool IsAlive() const = 0;
    virtual bool IsValidTarget() const = 0;
    virtual EntityType GetEntityType() const = 0;
    virtual float GetProjectileHeight() const = 0;
    virtual StructureTileEntityComponent* StructureComponent() const = 0;
    virtual TileEntity* GetEntity() const = 0;

protected:
    ~ITileEntityTarget() = default;
};

/// A point on the ground, and the height at which projectiles meet it.
class PositionTarget final : public ITileEntityTarget {
public:
    PositionTarget(Vector2 position, float height) : position(position), height(height) {}

    Vector2 GetPositionForTargetting() const override { return position; }
    TilePosition GetTilePos() const override;
    TilePosition GetTileSize() const override { return {1, 1}; }
    Vector3 GetRenderPosition() const override { return {position.x, 0.0f, position.y}; }
    bool IsAlive() const override { return true; }
    bool IsValidTarget() const override { return true; }
    EntityType GetEntityType() const override { return EntityType_None; }
    float GetProjectileHeight() const override { return height; }
    StructureTileEntityComponent* StructureComponent() const override { return nullptr; }
    TileEntity* GetEntity() const override { return nullptr; }

    Vector2 position;
    float height;
};

/// A target as a value: an entity, a ground point, or nothing. Looking through an empty one throws.
class Target {
public:
    Target() = default;
    Target(std::nullptr_t) {}
    Target(TileEntity* entity);
    Target(const PositionTarget& point) : point(point) {}
    /// Copies a ground point.
    Target(const ITileEntityTarget* target);

    const ITileEntityTarget* Get() const;
    /// The entity aimed at; null for a ground point or no target.
    TileEntity* Entity() const;

    explicit operator bool() const { return Get() != nullptr; }
    const ITileEntityTarget& operator*() const;
    const ITileEntityTarget* operator->() const { return &**this; }
    bool operator==(const Target& other) const;

private:
    Ref<TileEntity> entity;
    std::optional<PositionTarget> point;
};

/// What travels with a message. Each accessor answers null (or an empty target) when the payload is something else.
class MessagePayload {
public:
    MessagePayload() = default;
    MessagePayload(std::nullptr_t) {}
    MessagePayload(TileEntity* entity) : value(entity) {}
    MessagePayload(const PositionTarget& point) : value(point) {}
    MessagePayload(const Target& target);
    MessagePayload(const ITileEntityTarget* target) : MessagePayload(Target(target)) {}
    MessagePayload(const TileEntityMoveResult& result) : value(result) {}
    MessagePayload(WalkCostNode* node) : value(node) {}

    TileEntity* Entity() const { return Pointer<TileEntity>(); }
    WalkCostNode* Node() const { return Pointer<WalkCostNode>(); }
    const TileEntityMoveResult* MoveResult() const { return std::get_if<TileEntityMoveResult>(&value); }
    Target AsTarget() const;

private:
    template <typename T>
    T* Pointer() const {
        T* const* pointer = std::get_if<T*>(&value);
        return pointer ? *pointer : nullptr;
    }

    std::variant<std::monostate, TileEntity*, PositionTarget, TileEntityMoveResult, WalkCostNode*> value;
};

/// Range tests. All of them include the boundary.
struct DistanceUtils {
    static bool IsInRange(Vector2 centre, float range, Vector2 target) {
        const float dx = target.x - centre.x;
        const float dy = target.y - centre.y;
        return dx * dx + dy * dy <= range * range;
    }
    /// From centre to centre. False without a positive range or without either party.
    static bool IsInRange(const TileEntity* centre, float range, const ITileEntityTarget* target);
    /// From the first tile of `centre` to any tile of the target, ignoring offsets within a tile.
    static bool IsAnyPartInRange(const TileEntity* centre, float range, const ITileEntityTarget* target);
};

}  // namespace bramble
