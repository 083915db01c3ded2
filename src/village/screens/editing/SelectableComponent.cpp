/*
 * Passes pointer events on a building's view to the world editor and draws the editor's answers.
 * The editor replies by sending named messages to the view's node, and Describe ties those names
 * to the handlers here. Selection runs in order: OnSelected sets the flags, then a single or multi
 * message draws the marks, and OnDeselected takes them away. The move messages read the same flags
 * to choose between a steady tint and a pulse, so OnSelected has to arrive before them.
 */
#include "village/screens/editing/SelectableComponent.h"

#include "app/GameManager.h"
#include "behaviours/building/StructureTileEntityComponent.h"
#include "config/BuildingTemplate.h"
#include "foundation/Time.h"
#include "platform/render/SpriteAnimator.h"
#include "platform/scene/ComponentType.h"
#include "platform/scene/ViewAsset.h"
#include "platform/system/Sound.h"
#include "services/device/BrambleDevice.h"
#include "views/ViewSupport.h"
#include "views/entities/TileEntityViewComponent.h"
#include "views/world/TileViewUtils.h"
#include "views/world/WorldView.h"
#include "village/screens/editing/WorldEditor.h"
#include "world/GameWorld.h"

namespace bramble {
namespace {

constexpr double kDoubleTapSeconds = 0.3;
constexpr float kMarkPush = 10;

// Null while the camera, the UI or the box selection has the pointer.
WorldEditor* AttentiveEditor() {
    const WorldView* view = WorldView::current();
    return view && view->CanProcessWorldUiInteraction() ? view->Editor.Get() : nullptr;
}

}  // namespace

BRAMBLE_COMPONENT(SelectableComponent);

void SelectableComponent::Describe(ComponentType<SelectableComponent>& type) {
    // Messages are matched by these strings, so a renamed message has to change here and where it
    // is sent.
    type.Handler("OnPointerDown", &SelectableComponent::OnPointerDown);
    type.Handler("OnPointerDrag", &SelectableComponent::OnPointerDrag);
    type.Handler("OnPointerUp", &SelectableComponent::OnPointerUp);
    type.Handler("OnPointerTap", &SelectableComponent::OnPointerTap);
    type.Handler("OnSelected", &SelectableComponent::OnSelected);
    type.Handler("OnSingleSelected", &SelectableComponent::OnSingleSelected);
    type.Handler("OnMultiSelected", &SelectableComponent::OnMultiSelected);
    type.Handler("OnDeselected", &SelectableComponent::OnDeselected);
    type.Handler("OnStartedMoving", &SelectableComponent::OnStartedMoving);
    type.Handler("OnEndedMoving", &SelectableComponent::OnEndedMoving);
    type.Handler("OnMoveValid", &SelectableComponent::OnMoveValid);
    type.Handler("OnMoveInvalid", &SelectableComponent::OnMoveInvalid);
    type.Handler("OnMoveReplaceable", &SelectableComponent::OnMoveReplaceable);
}

SelectableComponent* SelectableComponent::Of(const TileEntity& entity) {
    const WorldView* world = WorldView::current();
    const TileEntityViewComponent* view = world ? world->FindViewForEntity(&entity) : nullptr;
    return view ? view->node().Get<SelectableComponent>() : nullptr;
}

TileEntity& SelectableComponent::Building() const { return *Ref(GetTileEntity()); }

// Reads the local position, so the result holds under the editor's node and under its moving layer
// alike, provided that a change of parent keeps the local position.
TilePosition SelectableComponent::TileOfView() const { return Building().GePositionFromRender(node().LocalPosition()); }

// ---- The pointer ----

void SelectableComponent::OnPointerDown() {
    if (WorldEditor* editor = AttentiveEditor()) editor->ItemOnMouseDown(this);
}

void SelectableComponent::OnPointerDrag() {
    if (WorldEditor* editor = AttentiveEditor()) editor->ItemOnMouseDrag(this);
}

void SelectableComponent::OnPointerUp() {
    // Unlike the other handlers, this one does not ask who has the pointer. A release that the
    // camera or the UI swallowed would leave the drag on and scrolling disabled.
    if (WorldEditor* editor = WorldEditor::Current()) editor->ItemOnMouseUp(this);
}

void SelectableComponent::OnPointerTap() {
    WorldEditor* editor = AttentiveEditor();
    if (!editor) return;
    // With taps at 10.0 and 10.2 seconds, the second finds 10.0 >= 9.9 and counts as a double tap.
    if (lastClickTime >= Time::Now() - kDoubleTapSeconds) {
        // Forgetting the time makes a quick third tap start a new pair instead of a second double
        // tap.
        lastClickTime = -1;
        editor->ItemOnDoubleClicked(*this);
    } else {
        lastClickTime = Time::Now();
        editor->ItemOnMouseUpAsButton(*this);
    }
}

// ---- Being selected ----

void SelectableComponent::OnSelected() {
    _selected = true;
    // Starts as a single selection. OnMultiSelected sets it again when several views are selected,
    // and it then lasts until the next OnSelected.
    _wasMultiSelected = false;
}

// Follows the width in tiles: a building 3 tiles wide gets 0.99, one 4 tiles wide gets 1.32.
float SelectableComponent::FootprintScale() const { return static_cast<float>(Building().tileSize.x) * 0.33f; }

void SelectableComponent::OnSingleSelected() {
    const TileEntity& building = Building();
    DoBounceAnimation();

    // The message can come again for a view that is already selected, so the old marks go before
    // new ones are made.
    HideSelectionEffect();
    selectionEffect = node().AddChild("selectionEffect");
    // The view faces the camera, and these marks lie on the ground.
    selectionEffect->SetEuler({});
    selectionCircle = InstantiateUnder(*selectionEffect, "entities/overlays/building_selected");
    if (selectionCircle) {
        selectionCircle->SetLocalScale(Vector3::One() * FootprintScale());
        TileViewUtils::PushAwayFromCamera(*selectionCircle, kMarkPush);
    }

    // Without a building template there is no sound, range or camp reaction.
    if (const BuildingTemplate* kind = building.AsBuildingTemplate()) {
        Sound::Get().PostEvent(kind->GetSoundPrefix() + "_select");
        ShowRadius();
        if (kind->campSpaceGiven() > 0 && building.parentTileMap) CheerCamp();
    }

    // Obstacles keep the circle but get no arrows.
    if (building.entityType == EntityType_Obstacle) return;
    // Half the footprint puts each arrow on an edge: for 3 by 3 tiles they sit 1.5 from the view's
    // origin, each turned a further 90 degrees to match its side.
    const Vector2 half = building.tileSize.ToVector2() / 2;
    AddArrrow({0, 0, half.y}, 0);
    AddArrrow({half.x, 0, 0}, 90);
    AddArrrow({0, 0, -half.y}, 180);
    AddArrrow({-half.x, 0, 0}, 270);
}

// Uses parentTileMap without a check, so the caller has to make sure that it is set.
void SelectableComponent::CheerCamp() const {
    TileEntity& camp = Building();
    TileMap& map = *camp.parentTileMap;
    const bool festive = camp.Template()->HasTag(EntityTemplateTags::xmastree) && !BrambleDevice::IsLowPerformance();
    // Grows with the level: level 3 gives 3 * 5 + 10 = 25 seconds.
    const auto seconds = static_cast<float>(camp.Template()->level() * 5 + 10);
    // When the conga is refused, or was not on offer, the units celebrate in the plain way below.
    if (festive && map.TellUnitsPostedOnCampToConga(&camp, seconds, GameManager::instance().IsChristmasDay())) return;
    map.TellUnitsPostedOnCampToCelebrate(&camp);
}

void SelectableComponent::AddArrrow(Vector3 pos, float angle) {
    if (!selectionEffect) return;
    Node& arrow = views::AddSprite(*selectionEffect, "gridarrow", "gridarrow", pos).node();
    arrow.SetLocalEuler({90, angle, 0});
    TileViewUtils::PushAwayFromCamera(arrow, kMarkPush);
}

void SelectableComponent::OnMultiSelected() {
    _wasMultiSelected = true;
    // With the circle gone, OnDeselected can tell that a pulse may be running and has to be ended.
    HideSelectionEffect();
    Pulse(Color::Green());
}

void SelectableComponent::OnDeselected() {
    _selected = false;
    // One short white blink replaces the endless pulse.
    if (!selectionCircle) EntityView()->DoTint(Color::White(), 0.01f, 0.01f, 0.01f, 1);
    // Comes after the blink, whose condition reads selectionCircle; hiding first would make every
    // deselection blink.
    HideSelectionEffect();
    RemoveRadius();

    // A purchase that was never confirmed is abandoned.
    TileEntity& building = Building();
    // Kept as the last step, since nothing here should touch the building once it is destroyed.
    // The second test avoids destroying it twice.
    if (building.IsPlaceholder() && !building.destroyed) building.ImmediateDestroy();
}

void SelectableComponent::HideSelectionCircle() { views::DestroyAndForget(selectionCircle); }

// The circle hangs under the effect node but has a reference of its own, so both are cleared.
void SelectableComponent::HideSelectionEffect() {
    HideSelectionCircle();
    views::DestroyAndForget(selectionEffect);
}

void SelectableComponent::DoBounceAnimation() {
    for (const auto& animator : EntityView()->BaseAnimations) {
        if (!animator) continue;
        // Completing the running bounce brings its body to the final scale of 1, so quick taps do
        // not start from a half-grown building.
        sequence.Complete();
        Node& body = animator->node();
        sequence = Tweens::Sequence(this)
                       .Then(Tweens::To(body, 0.2f).Scale({1.2f, 1.2f, 1.2f}).Ease(EaseType::EaseOutBack))
                       .Then(Tweens::To(body, 0.3f).Scale({1, 1, 1}).Ease(EaseType::EaseOutBack));
    }
}

// ---- Range ----

void SelectableComponent::ShowRadius() {
    const TileEntity& building = Building();
    const BuildingTemplate* kind = building.AsBuildingTemplate();
    if (!kind) return;

    const bool splashes = building.entityType == EntityType_Trap && kind->splashDamageTiles() > 0;
    // A trap with splash damage shows the reach of its splash; anything else shows its attack
    // range.
    const float range = splashes ? kind->splashDamageTiles() : building.Parameters->attackRangeTiles();
    // A range of 9 tiles gives a scale of about 6. The test of radiusEffect keeps repeated calls
    // from stacking circles.
    if (range > 0 && CanShowInfo() && !radiusEffect) radiusEffect = CreateRadius(range, "building_radius", 0.66667f);

    const float minRange = building.Parameters->minAttackRangeTiles();
    const StructureTileEntityComponent* structure = building.StructureComponent();
    if (minRange > 0 && structure && structure->CanShowVisitingInfo() && !minRadiusEffect) {
        minRadiusEffect = CreateRadius(minRange, "building_min_radius", 0.75f);
    }
}

// Returns null when the overlay cannot be made; the caller stores that, so the next ShowRadius
// tries again. As a child of the view, the circle follows a drag.
Node* SelectableComponent::CreateRadius(float tileRadius, const std::string& overlayName, float scaleMulti) const {
    Node* circle = InstantiateUnder(node(), "entities/overlays/" + overlayName);
    if (!circle) return nullptr;
    circle->SetLocalPosition({0, 0, 15});
    circle->SetEuler({});
    circle->SetLocalScale(Vector3::One() * (tileRadius * scaleMulti));
    return circle;
}

// In Canvas mode the range may be shown whatever the structure says; in other modes the structure
// decides. Without an entity the answer is false, where Building() would throw.
bool SelectableComponent::CanShowInfo() const {
    const TileEntity* building = GetTileEntity();
    if (!building) return false;
    const StructureTileEntityComponent* structure = building->StructureComponent();
    return (structure && structure->CanShowVisitingInfo()) ||
           (building->World() && building->World()->mode() == TileWorldMode::Canvas);
}

void SelectableComponent::RemoveRadius() {
    // A forced range survives deselection, because OnDeselected also comes through here.
    if (forceShowingRadius) return;
    views::DestroyAndForget(radiusEffect);
    views::DestroyAndForget(minRadiusEffect);
}

void SelectableComponent::ForceShowRadius() {
    forceShowingRadius = true;
    ShowRadius();
}

void SelectableComponent::ForceHideRadius() {
    // Has to be cleared first, or RemoveRadius would return at once.
    forceShowingRadius = false;
    RemoveRadius();
}

// ---- Being moved ----

void SelectableComponent::OnStartedMoving() {
    // Each drag step is added to this position. It is taken again at every press, so a drop that
    // was left waiting moves on from where it is drawn.
    MoveStartPosition = node().LocalPosition();
    // Stays off until OnEndedMoving, also while a drop that does not fit is waiting.
    EntityView()->updatePosition = false;
    HideSelectionEffect();
}

void SelectableComponent::OnEndedMoving() {
    EntityView()->updatePosition = true;
    // Clears the tint or pulse that the move left behind.
    Tint(Color::White());
}

void SelectableComponent::OnMoveValid() { _wasMultiSelected ? Pulse(Color::Green()) : Tint(GetValidColor()); }

void SelectableComponent::OnMoveInvalid() { _wasMultiSelected ? Pulse(Color::Red()) : Tint(GetInvalidColor()); }

// Sent straight after OnMoveValid, so this yellow replaces the tint for a valid spot.
void SelectableComponent::OnMoveReplaceable() { Tint({1, 1, 0.2f, 0.7f}); }

Color SelectableComponent::GetValidColor() const {
    // A building not yet bought stays see-through even where it fits.
    return Color::White().WithAlpha(Building().IsPlaceholder() ? 0.4f : 1);
}

void SelectableComponent::Tint(Color color) const {
    EntityView()->SetTint(color);
    EntityView()->SetGroundTint(color);
}

// A building also hears "OnMoveValid" when its state changes, which may be long after it was deselected.
void SelectableComponent::Pulse(Color color) const {
    if (_selected) EntityView()->DoTint(color, 0.75f, 0.2f, 0.75f, std::numeric_limits<int>::max());
}

// Appears where the view is now, so the view has to be at its final place before the call.
void SelectableComponent::DoMovedEffect() const {
    Node* effect = views::SpawnAt("entities/overlays/building_moved", node().LocalPosition());
    if (!effect) return;
    effect->SetLocalScale(Vector3::One() * FootprintScale());
    TileViewUtils::PushAwayFromCamera(*effect, 2);
}

}  // namespace bramble
