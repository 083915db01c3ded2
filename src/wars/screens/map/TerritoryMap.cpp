/*
 * Runs the territory map: its camera, drifting clouds and selection light, and the telling of taps
 * from drags. WhenCreated registers the map as the current one, connects the camera and finds the
 * clan's war; Start then adds the map UI and pans to the player's starting node. Code elsewhere
 * reaches the map through Current, which is null once WhenDestroyed has run for it. Regions raise
 * an event when tapped, while a tap on the background clears the selection.
 */
#include "wars/screens/map/TerritoryMap.h"

#include "app/GameManager.h"
#include "app/screens/SceneTranistion.h"
#include "clans/Clan.h"
#include "foundation/AppWide.h"
#include "foundation/NonBattleRandomGenerator.h"
#include "foundation/Time.h"
#include "platform/input/HitArea.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/PolygonMesh.h"
#include "platform/tween/Tween.h"
#include "profile/UserProfile.h"
#include "ui/Ui.h"
#include "views/camera/IsoCamera.h"
#include "wars/ClanWar.h"
#include "wars/screens/WarScreenSupport.h"
#include "wars/screens/map/TerritoryMapUI.h"
#include "wars/screens/map/TerritoryNodeUI.h"
#include "wars/territory/TerritoryConfigUtils.h"
#include "wars/territory/TerritoryNode.h"
#include "wars/territory/TerritoryState.h"

namespace bramble {
namespace {

// Alpha per second: a fade from 0 to 0.8 takes 0.4 seconds.
constexpr float kLightFadeRate = 2;
constexpr float kTapTravelPixels = 20;
constexpr float kZoomSeconds = 1;
constexpr float kSkyHalfWidth = 80;
constexpr float kSkyHalfHeight = 30;

// A drag that starts on a territory's marker still pans the map.
bool IsDraggable() {
    // Touches that miss the UI may always drag. Of those that hit it, only one on a node carrying
    // a TerritoryNodeUI may.
    if (!RootUI::IsTouchHittingUI()) return true;
    const Node* touched = RootUI::GetViewObjectUnderLastTouch();
    return touched && touched->Get<TerritoryNodeUI>();
}

}  // namespace

BRAMBLE_COMPONENT(TerritoryNodeHighlight);

void TerritoryNodeHighlight::Describe(ComponentType<TerritoryNodeHighlight>& type) {
    type.Field("light", &TerritoryNodeHighlight::light);
}

void TerritoryNodeHighlight::SetLit(bool enable) {
    light->node().SetActive(enable);
    // Zeroes the target along with the alpha, so that FrameStep does not fade the light back up.
    if (!enable) light->color.a = desiredIntensity = 0;
}

void TerritoryNodeHighlight::SetColor(Color color, TerritoryHighlightIntensity intensity, bool immediate) {
    // The enum value is the index into this array, so the order of the enum must match these four
    // entries.
    desiredIntensity = std::array{0.65f, 0.7f, 0.8f, 0.f}[static_cast<std::size_t>(intensity)];
    // Unless immediate is set, the light keeps its present alpha and FrameStep moves it to the
    // target over the next frames.
    light->color = color.WithAlpha(immediate ? desiredIntensity : light->color.a);
}

void TerritoryNodeHighlight::FrameStep() {
    const float step = kLightFadeRate * Time::Delta();
    // Clamping the target to one step around the present alpha moves towards it without
    // overshooting. From 0.5 with a step of 0.1, a target of 0.8 gives 0.6, while a target of 0.55
    // is reached at once.
    light->color.a = std::clamp(desiredIntensity, light->color.a - step, light->color.a + step);
}

BRAMBLE_COMPONENT(TerritoryRegion);

void TerritoryRegion::Describe(ComponentType<TerritoryRegion>& type) {
    type.Handler("OnPointerDown", &TerritoryRegion::OnPointerDown);
    type.Handler("OnPointerTap", &TerritoryRegion::OnPointerTap);
}

// Gives the region a hit shape made from its own mesh, flattened to depth 0, so that taps follow
// the drawn outline. A region without a mesh gets no shape.
void TerritoryRegion::WhenCreated() {
    const auto* mesh = node().Get<PolygonMesh>();
    if (!mesh) return;
    auto& shape = node().GetOrAdd<HitShape>();
    for (const Vector2 point : mesh->Points()) shape.points.push_back({point.x, point.y, 0});
    shape.triangles = mesh->Triangles();
}

void TerritoryRegion::OnPointerDown() { mouseStart = Input::PointerPosition(); }

void TerritoryRegion::OnPointerTap() {
    // Measures from where the pointer went down. A move of 12 by 9 pixels is 15 long and still
    // counts as a tap; 16 by 12 is exactly 20 and does not.
    if (!RootUI::IsTouchHittingUI() && (Input::PointerPosition() - mouseStart).Magnitude() < kTapTravelPixels)
        OnClick.Raise();
}

BRAMBLE_COMPONENT(TerritoryEditorNode);

void TerritoryEditorNode::Describe(ComponentType<TerritoryEditorNode>& type) {
    type.Field("NodeId", &TerritoryEditorNode::NodeId);
    type.Field("Neighbours", &TerritoryEditorNode::Neighbours);
}

BRAMBLE_COMPONENT(TerritoryMap);

void TerritoryMap::Describe(ComponentType<TerritoryMap>& type) {
    type.Field("worldCamera", &TerritoryMap::worldCamera);
    type.Field("RegionsContainer", &TerritoryMap::RegionsContainer);
    type.Field("Clouds", &TerritoryMap::Clouds);
    type.Handler("OnBackgroundMouseUp", &TerritoryMap::OnBackgroundMouseUp);
}

TerritoryMap* TerritoryMap::Current() { return AppWide<Ref<TerritoryMap>>::Get().Get(); }

void TerritoryMap::LeaveCurrent() {
    if (Current()) SceneTranistion::StartTransition(SceneDestination::TerritoryMapToTileWorld);
}

void TerritoryMap::WhenCreated() {
    AppWide<Ref<TerritoryMap>>::Get() = this;
    isoCamera = worldCamera->node().Get<IsoCamera>();
    isoCamera->IsDraggableHandle = IsDraggable;
    // The handler captures this, so WhenDestroyed has to remove it.
    isoCamera->OnDragOrZoomChange.Add(this, [this](bool draggingOrZooming) { OnDragOrZoomChange(draggingOrZooming); });

    UserProfile* player = GameManager::profile();
    if (!player) return;
    if (const Clan* clan = player->GetClan()) War = clan->ClanWar;
    player->ForceEnergyToCurrentWar();
    // With mocked communications there may be no war to load, so a test one is made up to give the
    // map something to show.
    if (!War && GameManager::instance().mockedComms) {
        War = std::make_shared<ClanWar>();
        War->TerritoryState = std::make_shared<TerritoryState>();
        War->TerritoryState->PopulateForOfflineTesting();
    }
}

void TerritoryMap::Start() {
    UI = RootUI::Add<TerritoryMapUI>("territory/TerritoryMapUI");
    if (UI) UI->node().SetLocalPosition(TerritoryMapUI::kPosition);
    PanToStartNode();
    for (const Ref<Node>& cloud : Clouds) AnimateCloud(*cloud, true);
}

void TerritoryMap::FrameStep() {
    if (UserProfile* player = GameManager::profile()) player->UpdateProductionComponentsFromOutsideCanvas();
}

void TerritoryMap::Dispose() {
    Tweens::KillAll();
    node().Destroy();
    // The UI was added through RootUI and not as a child of this node, so destroying the node does
    // not take it along.
    UIUtils::Destroy(UI);
}

void TerritoryMap::WhenDestroyed() {
    if (isoCamera) isoCamera->OnDragOrZoomChange.Remove(this);
    Tweens::KillAll();
    // Clears the entry only if it is still this map's, since a newer map may have registered
    // itself before this one goes.
    if (Current() == this) AppWide<Ref<TerritoryMap>>::Get() = nullptr;
}

void TerritoryMap::AnimateCloud(Node& cloud, bool startMidJourney) {
    const float y = NonBattleRandomGenerator::GetInstance().Range(-kSkyHalfHeight, kSkyHalfHeight);
    const float x =
        startMidJourney ? NonBattleRandomGenerator::GetInstance().Range(-kSkyHalfWidth, kSkyHalfWidth) : -kSkyHalfWidth;
    cloud.SetLocalPosition({x, y, 0});
    const float crossingSeconds = NonBattleRandomGenerator::GetInstance().Range(120.f, 600.f);
    // The random time is for the full width and is scaled to the distance left, so a cloud that
    // starts midway drifts no slower than one from the edge. From x 40 with 320 seconds drawn, the
    // trip takes 40 * 320 / 160 = 80 seconds. On arrival the cloud starts again at the left edge
    // with a new height and time.
    Tweens::To(cloud, (kSkyHalfWidth - x) * crossingSeconds / (2 * kSkyHalfWidth))
        .LocalPosition({kSkyHalfWidth, y, 0})
        .OnComplete(Guarded(this, [this, &cloud] { AnimateCloud(cloud, false); }));
}

// ---- The camera ----

void TerritoryMap::PanToStartNode() {
    if (!War || !War->TerritoryState) return;
    if (const TerritoryNode* home = War->TerritoryState->FindStarterNodeForClan(PlayersClanId())) PanToNode(*home);
}

void TerritoryMap::PanToNode(const TerritoryNode& territory) {
    const Vector3 at = TerritoryConfigUtils::GetPosition(territory.Template);
    isoCamera->SoftPanToPosition(at.x, at.y);
}

void TerritoryMap::ZoomToNode(const TerritoryNode& territory, float horizontalOffset) {
    const Vector3 at = TerritoryConfigUtils::GetPosition(territory.Template);
    isoCamera->SoftPanToPosition(at.x + horizontalOffset, at.y, true, -1, false);
    isoCamera->ZoomIn(kZoomSeconds, isoCamera->minZoom);
}

float TerritoryMap::GetCurrentZoom() const { return isoCamera->GetCurrentZoom(); }

void TerritoryMap::ZoomToLevel(float zoom) { isoCamera->ZoomToLevel(zoom, kZoomSeconds); }

// Compares the distances to the two limits. With the fallback limits 0 and 10, x 6 is on the right
// because 6 > 4, while x 5, the exact middle, is not. A missing territory or camera counts as
// right.
bool TerritoryMap::IsNodeOnRight(const TerritoryNode* territory) const {
    if (!territory || !isoCamera) return true;
    const float left = isoCamera->leftHandLimit ? isoCamera->leftHandLimit->Position().x : 0;
    const float right = isoCamera->rightLimit ? isoCamera->rightLimit->Position().x : 10;
    const float x = TerritoryConfigUtils::GetPosition(territory->Template).x;
    return x - left > right - x;
}

// ---- Selecting ----

bool TerritoryMap::AreClicksAllowed() const { return !isoCamera->IsDraggingOrZooming() && !pinchedThisTouch; }

// The camera reports when a drag or a pinch begins, when a pinch ends, and on every frame with no finger down.
void TerritoryMap::OnDragOrZoomChange(bool draggingOrZooming) {
    if (!draggingOrZooming) {
        pinchedThisTouch = false;
    } else if (isoCamera->IsDraggingOrZooming()) {
        // Stays set until the camera reports false, so clicks remain blocked even after
        // IsDraggingOrZooming itself has gone back to false.
        pinchedThisTouch = true;
    }
}

void TerritoryMap::OnBackgroundMouseUp() {
    // The release that ends a drag or pinch must not count as a click, or moving the map would
    // drop the selection.
    if (UI && !RootUI::IsTouchHittingUI() && AreClicksAllowed()) UI->ClearContextSelection();
}

Node* TerritoryMap::FindRegionObject(const std::string& nodeId) const {
    // Regions are looked up by node name, so each one must be named exactly as its territory's id.
    return RegionsContainer ? RegionsContainer->FindChild(nodeId) : nullptr;
}

void TerritoryMap::EnableSelectionLighting(Vector3 position) {
    if (!selectionHighlight)
        selectionHighlight = UIUtils::AddChild<TerritoryNodeHighlight>(node(), "territory/TerritoryNodeHighlight");
    selectionHighlight->node().SetPosition(position);
    // Off and on again, so that it fades up from nothing at its new place.
    selectionHighlight->SetLit(false);
    selectionHighlight->SetLit(true);
    // Comes last because switching the light off zeroes the target set here. Not immediate, so the
    // fade starts from alpha 0.
    selectionHighlight->SetColor(Color::White(), TerritoryHighlightIntensity::High, false);
}

void TerritoryMap::DisableSelectionLighting() {
    // The highlight is created on the first selection, so before that there is nothing to switch
    // off.
    if (!selectionHighlight) return;
    selectionHighlight->SetLit(false);
    selectionHighlight->SetColor(Color::White(), TerritoryHighlightIntensity::Off, true);
}

}  // namespace bramble
