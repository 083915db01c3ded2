#pragma once

#include <string>

#include "foundation/Tracked.h"
#include "world/Target.h"
#include "world/WorldFwd.h"
#include "world/WorldTypes.h"

namespace bramble {

struct BuildingTO;

/// One behaviour of an entity. The entity runs its components, and passes them messages, in the order they were added.
class TileEntityComponent : public Tracked {
public:
    virtual ~TileEntityComponent() = default;

    /// The entity is joining a map. Runs again for a building that comes back from the holding area.
    virtual void Init() {}
    virtual void PreBattleUpdate(float /*timeDelta*/) {}
    /// `timeDelta` is the world's step scaled by the action speed of the entity's buffs.
    virtual void Update(float /*timeDelta*/) {}
    virtual void Render(float /*timeDelta*/) {}
    /// The entity has been destroyed. May come more than once.
    virtual void Destroy() {}
    virtual void SetParent(TileEntity* entity) {
        parent = entity;
        OnParentSet();
    }
    virtual void OnParentSet() {}
    virtual TileEntity* GetParent() const { return parent; }
    virtual void HandleMessage(TileEntityMessageType /*type*/, const MessagePayload& /*payload*/) {}
    virtual void InitFromData(const std::string& /*data*/) {}
    virtual void PopulateFromTransferObject(const BuildingTO& /*record*/) {}
    virtual void PopulateToTransferObject(BuildingTO& /*record*/) {}
    virtual void StartPreBattle() {}
    virtual void StartBattle() {}
    virtual void SetActive(bool /*active*/) {}

    TileEntity* parent = nullptr;
};

}  // namespace bramble
