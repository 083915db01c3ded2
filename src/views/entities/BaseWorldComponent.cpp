/*
 * Gives view components their way to the world, to the entity view on their node and, through that
 * view, to the entity itself. The world and the entity view are kept once found and looked for
 * again while they are null, while the battle manager is read afresh on each call.
 */
#include "views/entities/BaseWorldComponent.h"

#include "config/EntityTemplate.h"
#include "platform/scene/ComponentType.h"
#include "platform/system/Sound.h"
#include "views/entities/TileEntityViewComponent.h"
#include "views/world/WorldView.h"
#include "world/GameWorld.h"

namespace bramble {

BRAMBLE_COMPONENT(BaseWorldComponent);

GameWorld* BaseWorldComponent::getWorld() const {
    if (!_world && WorldView::current()) _world = WorldView::current()->world();
    return _world.Get();
}

TileEntityViewComponent* BaseWorldComponent::EntityView() const {
    if (!tileEntityViewComponent) tileEntityViewComponent = node().Get<TileEntityViewComponent>();
    return tileEntityViewComponent.Get();
}

TileEntity* BaseWorldComponent::GetTileEntity() const {
    const TileEntityViewComponent* view = EntityView();
    return view ? view->GetTileEntity() : nullptr;
}

BattleManager* BaseWorldComponent::GetBattleManager() const {
    return WorldView::current() ? WorldView::current()->battleManager() : nullptr;
}

bool BaseWorldComponent::IsWorldFriendly() const { return getWorld() && getWorld()->IsFriendlyMode(); }

// A component without an entity stays silent, since the prefix comes from the entity's template. A
// prefix "tower" and the name "hit" post "tower_hit".
void BaseWorldComponent::PostBattleSound(const std::string& name) const {
    if (name.empty() || !GetTileEntity() || IsWorldFriendly()) return;
    Sound::Get().PostEvent(GetTileEntity()->Template()->soundPrefix() + "_" + name);
}

bool BaseWorldComponent::IsWorldMode(TileWorldMode mode) const { return getWorld() && getWorld()->mode() == mode; }

}  // namespace bramble
