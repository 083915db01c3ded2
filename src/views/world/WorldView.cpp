/*
 * Ties a game world to the scene: it makes a view for each entity that has a view asset, steers
 * the camera and pauses drawing while panels are open. setWorld makes views for the entities
 * already there and then listens for new ones, and both ways go through HandleWorldOnEntityAdded.
 * Panel events from RootUI lead to PauseRender and, once all panels are closed, to
 * ResumeRenderingFromUIBlocker, which also ends any focus on a building. WhenCreated registers the
 * view as the current one, which the static lookups depend on.
 */
#include "views/world/WorldView.h"

#include "app/GameManager.h"
#include "battle/BattleManager.h"
#include "battle_ui/deploy/WorldNoDeployGrid.h"
#include "campaign/NodeTemplateHelper.h"
#include "config/FeatureFlags.h"
#include "config/GameConfig.h"
#include "foundation/AppWide.h"
#include "foundation/Console.h"
#include "foundation/Logger.h"
#include "foundation/StringUtils.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/scene/ComponentType.h"
#include "platform/scene/ViewAsset.h"
#include "platform/widgets/ClipPanel.h"
#include "platform/widgets/UIInteraction.h"
#include "profile/UserProfile.h"
#include "services/device/BrambleDevice.h"
#include "ui/root/RootUI.h"
#include "views/ViewSupport.h"
#include "views/camera/IsoCamera.h"
#include "views/effects/ShakeEffects.h"
#include "views/entities/TileEntityViewComponent.h"
#include "views/entities/WallViewComponent.h"
#include "views/shaders/SpecialShaders.h"
#include "views/world/EntityViewFactory.h"
#include "views/world/TileViewUtils.h"
#include "views/world/TileWorldBackground.h"
#include "world/GameWorld.h"

namespace bramble {
namespace {

struct CurrentTileWorld {
    Ref<WorldView> view;
};

constexpr float kFocusZoom = 6;
constexpr Color kDimmed{0.3f, 0.3f, 0.3f, 1};

// Looks at direct children only and returns the first match. Views marked for destruction are
// passed over before the handler sees them, so a view that is being replaced cannot be found
// instead of its successor.
TileEntityViewComponent* FindAmongChildren(const Node& parent, const WorldView::FindEntityHandler& handler) {
    for (const Node* child : parent.Children()) {
        auto* view = child->Get<TileEntityViewComponent>();
        if (view && !view->IsMarkedForDestruction() && handler(*view)) return view;
    }
    return nullptr;
}

/// From the middle of the screen to where a focused building stands, clear of the panel.
Vector2 FocusOffset() {
    // Measured along the ground axes x and z. With screen right along x + z and screen up along z
    // - x, {5, 3} puts the building 8 to the right of the middle and 2 below it.
    if (BrambleDevice::IsTablet()) return {4.8f, 3};
    return {5, BrambleDevice::IsSDScreenRatio() ? 3.2f : 3};
}

}  // namespace

BRAMBLE_COMPONENT(WorldView);

void WorldView::Describe(ComponentType<WorldView>& type) {
    type.Field("UIOrthographicSize", &WorldView::UIOrthographicSize);
    type.Field("ScreenShaker", &WorldView::ScreenShaker);
    type.Field("isoCamera", &WorldView::isoCamera);
    type.Field("Camera", &WorldView::Camera);
}

WorldView* WorldView::current() { return AppWide<CurrentTileWorld>::Get().view.Get(); }

TileWorldBackground* WorldView::Background() {
    const WorldView* view = current();
    if (!view || !view->GameRunner) return nullptr;
    // Inactive nodes are searched too, so the background is still found after Hide has switched
    // the runner off.
    return view->GameRunner->GetInChildren<TileWorldBackground>(Search::IncludeInactive);
}

bool WorldView::UsesSnowGrid() {
    const TileWorldBackground* background = Background();
    return background && background->IsSnowGrid;
}

void WorldView::WhenCreated() {
    AppWide<CurrentTileWorld>::Get().view = this;
    // What is dragged is pulled far towards the camera, and must not be cut off.
    if (Camera) Camera->nearPlane = -300;
    AddEditors();
}

void WorldView::Start() {
    RootUI::OnAllPanelsClosed().Add(this, [this] { OnAllPanelsClosed(); });
    RootUI::OnPanelShown().Add(this, [this](GameUiPanel& panel) { OnPanelShown(panel); });
    if (!isoCamera) return;
    ApplyZoomRange();
    // The camera keeps this function, so it holds a Ref instead of a bare pointer; once the view
    // is gone it answers true.
    isoCamera->IsDraggableHandle = [self = Ref(this)] { return !self || self->IsDraggableHandle(); };
}

void WorldView::WhenDestroyed() {
    // The world is shared and may outlive this view, while the handler added in setWorld captures
    // a bare pointer to it.
    if (_world) _world->tilemap->onEntityAdded.Remove(this);
}

// The caller must have checked isoCamera, as Start does.
void WorldView::ApplyZoomRange() {
    const GlobalSettings& settings = GameManager::gameConfig()->globalSettings();
    const auto [least, greatest] = StringUtils::GetFloatRangeFromString(
        BrambleDevice::IsTablet() ? settings.tabletWorldZoomRange : settings.phoneWorldZoomRange);
    // A range that starts at zero or below, or runs backwards such as 8 to 6, leaves the camera's
    // own limits in place. Equal ends are accepted and fix the zoom.
    if (least <= 0 || greatest < least) return;
    isoCamera->minZoom = least;
    isoCamera->maxZoom = greatest;
}

// ---- Binding ----

void WorldView::setWorld(std::shared_ptr<GameWorld> shown) {
    if (_world) Console::Error("World already set for TileWorldComponent.");
    _world = std::move(shown);
    // The loop covers the entities placed before the binding, and the handler after it those that
    // come later. The world must not be null.
    _world->tilemap->ForEachEntity([this](TileEntity* entity) { HandleWorldOnEntityAdded(entity); });
    _world->tilemap->onEntityAdded.Add(this, [this](TileEntity* entity) { HandleWorldOnEntityAdded(entity); });
    AddNoDeployGrid();

    // Reading the flag also clears it, so only the first view bound after an upgrade skips the
    // flight to the castle. It shows the middle of the enlarged ground instead, (20, 20) for a
    // size of 40 by 40, at the greatest zoom value.
    if (!std::exchange(_world->justUpgradedCanvasSize, false)) {
        FlyIn();
        PanToCastle();
    } else if (isoCamera) {
        const Vector2 middle = _world->size().ToVector2() * 0.5f;
        isoCamera->HardPanToPosition(middle.x, middle.y, true, 0.1f, true);
        isoCamera->ZoomToLevel(isoCamera->GetMaxZoom(), 0.1f);
    }
}

void WorldView::AddNoDeployGrid() {
    Node& grid = node().AddChild("nodeploy");
    // Pushed back so that the grid is drawn behind what stands nearer to the camera.
    TileViewUtils::PushAwayFromCamera(grid, 120);
    grid.Add<WorldNoDeployGrid>();
}

void WorldView::SetBattleManager(std::shared_ptr<BattleManager> manager) {
    _battleManager = std::move(manager);
    if (!isoCamera) return;
    // The tags only take zooming and panning away. A manager without them leaves both settings as
    // they were.
    if (HasNodeTag("nozoom")) isoCamera->canZoom = false;
    if (HasNodeTag("nopan")) isoCamera->canPan = false;
}

bool WorldView::HasNodeTag(const std::string& tag) const {
    if (!_battleManager || !_battleManager->IsPVE()) return false;
    // The template is dereferenced unchecked, so a PVE battle must have one.
    return NodeTemplateHelper::HasTag(*_battleManager->GetNodeTemplate(), tag);
}

void WorldView::SetCameraShader(const Shader* shader) {
    auto* effect = Camera ? Camera->node().Get<CameraShaderEffect>() : nullptr;
    if (!effect) return;
    // With null the effect is only disabled and keeps its last shader. A camera without the effect
    // component is left alone.
    if (shader) effect->SetShader(shader);
    effect->SetEnabled(shader != nullptr);
}

// ---- Entity views ----

void WorldView::HandleWorldOnEntityAdded(TileEntity* entity) {
    // Catching here limits a failure to one entity: the loop in setWorld goes on, and the others
    // still get their views.
    try {
        CreateEntityView(*entity);
    } catch (const std::exception& error) {
        Logger::ErrorCh(LogChannels::World, ErrorCode::ASSET_ERROR,
                        "Error initialising view of entity " + entity->ToString() + " : " + error.what());
    }
}

void WorldView::CreateEntityView(TileEntity& entity) {
    const std::string path = entity.GetViewObjectViewAsset(_world->IsFriendlyMode());
    // An empty path means that the entity is not shown in this mode, which is no error. A path
    // that yields no node is one, and throws below.
    if (path.empty()) return;
    // Made at the top of the scene, because under a paused world its components would not be created yet.
    Node* view = Instantiate(path);
    if (!view) throw std::runtime_error("there is no view asset " + path);
    EntityViewFactory::PopulateViewObject(entity, *view, _world->mode());
    view->SetParent(&node());
    TileViewUtils::FaceToWorldCamera(*view);

    // Only buildings count as last added and can fulfil a scheduled selection; for other entities
    // both fields stay untouched.
    if (!entity.AsBuildingTemplate()) return;
    lastAddedEntityView = view;
    if (scheduledSelectionOnAdd == &entity) {
        // Cleared before selecting, so that the request is fulfilled once and a later rebuild does
        // not select the building again.
        scheduledSelectionOnAdd = nullptr;
        Select(SelectableOf(view));
    }
}

void WorldView::RebuildEntityView(TileEntityViewComponent& view) {
    TileEntity* entity = view.GetTileEntity();
    if (!entity || view.IsMarkedForDestruction()) return;
    // Must be noted before the old node is destroyed, since the selection is tied to that node.
    // CreateEntityView then selects the new view in its place.
    if (IsSelected(view.node())) scheduledSelectionOnAdd = entity;
    view.node().Destroy();
    HandleWorldOnEntityAdded(entity);
}

TileEntityViewComponent* WorldView::FindTileEntityView(const FindEntityHandler& handler) const {
    return FindAmongChildren(node(), handler);
}

TileEntityViewComponent* WorldView::FindViewForEntity(const TileEntity* entity) const {
    const FindEntityHandler shows = [entity](TileEntityViewComponent& view) { return view.GetTileEntity() == entity; };
    // The ordinary children come first; the layer of dragged buildings is searched only when they
    // hold no match.
    if (auto* view = FindTileEntityView(shows)) return view;
    const Node* dragged = MovingLayer();
    return dragged ? FindAmongChildren(*dragged, shows) : nullptr;
}

// ---- Camera ----

void WorldView::FlyIn() {
    if (isoCamera) isoCamera->FlyIn();
}

void WorldView::FlyOut() {
    if (isoCamera) isoCamera->FlyOut();
}

void WorldView::ZoomOut() {
    if (isoCamera) isoCamera->ZoomOut(1, 0);
}

void WorldView::PanToCastle() {
    if (!GameManager::HasInstance() || !GameManager::gameConfig()->FeatureEnabled(FeatureFlags::PanToCastleOnLoad)) {
        return;
    }
    // Replays keep their camera where it is, and a world without a command center has nothing to
    // pan to.
    if (!isoCamera || !_world || _world->mode() == TileWorldMode::Replay || !_world->tilemap->commandCenter) return;
    const Vector3 castle = _world->tilemap->commandCenter->GetRenderPosition();
    isoCamera->SoftPanToPosition(castle.x, castle.z);
}

void WorldView::FocusToEntityFromUI(TileEntity* entity) {
    if (uiFocusedEntity == entity) return;
    // Null while nothing is focused has already returned above, so this ends a focus that exists.
    if (!entity) return DeFocusEntityFromUI();

    if (isoCamera) {
        // The zoom is stored only when a focus begins. Going from one building straight to the
        // next keeps the first value: from zoom 12 to A and then to B, leaving B returns to 12,
        // not to the focus zoom.
        if (!uiFocusedEntity) {
            uiFocusStartZoom = isoCamera->GetCurrentZoom();
            isoCamera->ZoomIn(EntityFocusTime, kFocusZoom);
        }
        // The camera aims at a point short of the building by the offset. On a tablet, a building
        // at (20, 20) gives a centre of (15.2, 17).
        const Vector2 centre = entity->GetRenderPosition().XZ() - FocusOffset();
        isoCamera->SoftPanToPosition(centre.x, centre.y, true, EntityFocusTime, true);
    }
    uiFocusedEntity = entity;
    FindAndSetSelectionToEntity(entity);
    // Everything is dimmed first and the focused entity brightened after it; the other way round
    // it would be dimmed as well.
    if (_world) _world->tilemap->SetAllEntitiesToTint(kDimmed, Color::White());
    entity->tintOverrideColor = Color::White();
}

void WorldView::DeFocusEntityFromUI() {
    if (!uiFocusedEntity) return;
    uiFocusedEntity = nullptr;
    // Only the zoom is restored. The camera stays over the place it had panned to.
    if (isoCamera) isoCamera->ZoomToLevel(uiFocusStartZoom, EntityFocusTime);
    // The world that was dimmed is this one, which on a visit is not the player's.
    if (_world) _world->tilemap->SetAllEntitiesToTint(Color::White(), Color::White());
}

void WorldView::SetScrollable(bool scrollable) {
    Scrollable = scrollable;
    if (isoCamera) isoCamera->SetEnabled(scrollable);
}

bool WorldView::IsDraggableHandle() const { return !RootUI::IsTouchHittingUI(); }

bool WorldView::IsCameraDraggingOrZooming() const { return isoCamera && isoCamera->IsDraggingOrZooming(); }

bool WorldView::CanProcessWorldUiInteraction() const {
    // A button that its own click has hidden or moved is no longer under the finger, but the tap was still meant for
    // it.
    if (Input::PointerUp() && UIInteraction::Selected()) return false;
    return !IsCameraDraggingOrZooming() && !RootUI::IsTouchHittingUI() && !IsDoingMultiselect;
}

// ---- Pausing under panels ----

void WorldView::OnPanelShown(GameUiPanel& panel) {
    const bool blur = panel.ShouldShowBlur();
    // Once a blurring panel has switched this node off, further panels skip the pause but can
    // still hide the Hud.
    if (node().IsActiveInHierarchy()) {
        DisableScrolling();
        PauseRender(blur);
    }
    if (!blur) views::SetActive(Hud, false);
}

void WorldView::PauseRender(bool useBlur) {
    // The first pause decides: a blurring panel opened over one without blur does not stop the
    // camera as well.
    if (PausedRendering) return;
    PausedRendering = true;
    if (useBlur && isoCamera) isoCamera->PauseRender();
    views::SetActive(uiPanel, false);
    // Without blur the world stays active and visible behind the panel, and only the overlays go.
    if (useBlur) node().SetActive(false);
}

void WorldView::ResumeRender() {
    if (!PausedRendering) return;
    PausedRendering = false;
    // Undoes both kinds of pause without asking which one it was, so the kind need not be
    // remembered.
    if (isoCamera) isoCamera->ResumeRender();
    views::SetActive(uiPanel, true);
    node().SetActive(true);
}

void WorldView::ResumeRenderingFromUIBlocker() {
    // The panels may close while this view was never paused; then scrolling, Hud and focus must
    // stay as they are.
    if (!PausedRendering) return;
    EnableScrolling();
    ResumeRender();
    views::SetActive(Hud, true);
    DeFocusEntityFromUI();
}

// ---- The scene ----

void WorldView::Hide() {
    views::SetActive(GameRunner, false);
    views::SetActive(Hud, false);
    views::SetActive(uiPanel, false);
}

// Brings back less than Hide took away: the Hud and the overlays wait for ShowUI.
void WorldView::Show() {
    EnableScrolling();
    views::SetActive(GameRunner, true);
}

void WorldView::ShowUI() {
    views::SetActive(Hud, true);
    views::SetActive(uiPanel, true);
}

void WorldView::DestroySelf() {
    if (Hud) Hud->Destroy();
    if (uiPanel) uiPanel->node().Destroy();
    if (GameRunner) GameRunner->Destroy();
}

void WorldView::RefreshContestTimers() {
    if (Hud) Hud->Send("RefreshContestTimers");
}

// The return type needs its namespace in the body, because inside the class the plain name means
// this method.
FireWallSequencer& WorldView::FireWallSequencer() { return node().GetOrAdd<bramble::FireWallSequencer>(); }

bool WorldView::IsTroopCampFull() {
    // FrameStep resets the answer to Unknown, so a change in troop space shows up in the next
    // frame at the latest.
    if (isTroopCampFull == Trigit::Unknown) {
        const UserProfile* player = GameManager::profile();
        // Full means less than one space left. Without a profile the camp counts as not full.
        isTroopCampFull = player && player->GetTroopSpaceAvailable() < 1 ? Trigit::True : Trigit::False;
    }
    return isTroopCampFull == Trigit::True;
}

}  // namespace bramble
