/*
 * Keeps a hand over a tile or an entity of the shown world. Each pointing call stores a node or a
 * fixed position, creates the hand on first use and places it; the late step then projects the
 * target again, so the hand keeps up with the camera and with a moving view. The hand is a
 * separate object in the UI, so this component passes on its own enabling, disabling and
 * destruction. A timed hand is taken away when its countdown runs out.
 */
#include "triggers/screens/WorldUIPointer.h"

#include <fmt/format.h>

#include "app/GameManager.h"
#include "foundation/Console.h"
#include "foundation/Time.h"
#include "platform/render/Camera.h"
#include "platform/scene/ComponentType.h"
#include "triggers/screens/UIPointer.h"
#include "ui/widgets/UIUtils.h"
#include "views/camera/IsoCamera.h"
#include "views/entities/TileEntityViewComponent.h"
#include "views/world/WorldView.h"
#include "world/GameWorld.h"
#include "world/TileEntity.h"
#include "world/TileMap.h"

namespace bramble {
namespace {

/// In front of the HUD, and behind the panels.
constexpr float handZ = 80;

}  // namespace

BRAMBLE_COMPONENT(WorldUIPointer);

void WorldUIPointer::InitPointer() {
    if (uiPointer) return;
    uiPointer = UIPointer::CreateAddToUI("UI/UIPointerHand", {0, 0, handZ});
    // Enabling and disabling reach only a hand that exists, so a new one has to take over the
    // present state here.
    UIUtils::SetActiveIfExists(uiPointer, node().IsActiveInHierarchy());
}

void WorldUIPointer::PointAt(Node* view, Vector3 position) {
    // A null view makes `PlaceHand` use the stored position; otherwise the node is asked afresh
    // each time.
    pointingView = view;
    pointingTile = position;
    InitPointer();
    PlaceHand();
}

// The tile's y is the world's z, and the height is zero.
void WorldUIPointer::PointToTile(float x, float y) { PointAt(nullptr, {x, 0, y}); }

void WorldUIPointer::PointToEntity(const TileEntity* entity) {
    // Ends an earlier countdown, which would otherwise take away a hand that is meant to stay.
    shouldCountdown = false;
    countdown = 0;
    const WorldView* world = WorldView::current();
    if (!world) return;
    const auto showsEntity = [entity](TileEntityViewComponent& view) { return view.GetTileEntity() == entity; };
    if (const auto* view = world->FindTileEntityView(showsEntity)) PointAt(&view->node(), view->node().Position());
}

void WorldUIPointer::PointToEntityForTime(const TileEntity* entity, float seconds) {
    // This must come first, because it clears the countdown that is set next.
    PointToEntity(entity);
    countdown = seconds;
    shouldCountdown = true;
}

void WorldUIPointer::PointToItemType(const std::string& type, int minLevel, int seconds) {
    const GameWorld* world = GameManager::activeWorld();
    const TileEntity* entity = world ? world->tilemap->FindEntityOfTypeOrName(type, minLevel) : nullptr;
    if (!entity) return;
    if (seconds > 0) {
        PointToEntityForTime(entity, static_cast<float>(seconds));
    } else {
        PointToEntity(entity);
    }
    const Vector3 position = entity->GetRenderPosition();
    Console::Log(fmt::format("SoftPanToPosition ({:.1f}, {:.1f}, {:.1f})", position.x, position.y, position.z));
    if (const WorldView* view = WorldView::current()) view->isoCamera->SoftPanToPosition(position.x, position.z);
}

void WorldUIPointer::Remove() {
    // The reference is emptied first, so a second call does nothing and the next pointing call
    // makes a new hand.
    if (const auto hand = std::exchange(uiPointer, nullptr)) hand->Remove();
}

void WorldUIPointer::WhenEnabled() { UIUtils::SetActiveIfExists(uiPointer, true); }

void WorldUIPointer::WhenDisabled() { UIUtils::SetActiveIfExists(uiPointer, false); }

void WorldUIPointer::PlaceHand() {
    const WorldView* world = WorldView::current();
    if (!uiPointer || !world || !world->Camera) return;
    const Vector3 point = world->Camera->WorldToViewport(pointingView ? pointingView->Position() : pointingTile);
    uiPointer->PointViewPort(point.x, point.y);
}

void WorldUIPointer::LateStep() {
    if (!uiPointer) return;
    PlaceHand();
    if (!shouldCountdown) return;
    countdown -= Time::Delta();
    // A time of zero is used up in the first late step, which removes the hand.
    if (countdown > 0) return;
    shouldCountdown = false;
    Remove();
}

}  // namespace bramble
