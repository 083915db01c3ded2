/*
 * Runs the campaign map screen, from choosing the node it opens on to passing taps to the map's
 * UI. Creation picks the content and the starting node, which Start needs when it connects UI and
 * camera, moves to that node and begins spawning. Node views are built in batches over several
 * frames, so lookups by id can come up empty until loading is finished. Progress reported by the
 * UI comes back through OnNodeProgression, which refreshes the nodes and then moves the camera on.
 * Camera moves rely on positions in the node templates, not on spawned views.
 */
#include "campaign/screens/MapView.h"

#include "app/GameManager.h"
#include "app/screens/AppInitializer.h"
#include "app/screens/TransitionManager.h"
#include "campaign/NodeProgression.h"
#include "campaign/NodeTemplateHelper.h"
#include "campaign/screens/MapContestNodeView.h"
#include "campaign/screens/MapNodeView.h"
#include "campaign/screens/MapScenery.h"
#include "campaign/screens/WorldMapUI.h"
#include "config/GameConfig.h"
#include "foundation/AppWide.h"
#include "foundation/Containers.h"
#include "profile/UserProfile.h"
#include "services/screens/SoundEngine.h"
#include "ui/Ui.h"
#include "views/camera/IsoCamera.h"

namespace bramble {
namespace {

constexpr float nodeZ = -10;
constexpr float stepZ = -5;
/// Behind the background of panels.
constexpr float screenZ = 50;

// Needs a profile to exist, as it is dereferenced unchecked.
const NodeProgression& Progression() { return GameManager::profile()->NodeProgression(); }

}  // namespace

BRAMBLE_COMPONENT(MapView);

void MapView::Describe(ComponentType<MapView>& type) {
    type.Field("mapUi", &MapView::mapUi);
    type.Field("IsoCamera", &MapView::IsoCamera);
    type.Field("CanAutoPanCamera", &MapView::CanAutoPanCamera);
    type.Field("barrierHigh", &MapView::barrierHigh);
    type.Field("barrierLow", &MapView::barrierLow);
    type.Field("SoundsHolder", &MapView::SoundsHolder);
    type.Handler("OnBackgroundMouseUp", &MapView::OnBackgroundMouseUp);
}

MapView* MapView::current() { return AppWide<Ref<MapView>>::Get().Get(); }

void MapView::WhenCreated() {
    AppWide<Ref<MapView>>::Get() = this;
    GameManager& game = GameManager::instance();
    // Kept in a member because SpawnNodeViews walks its nodes across several frames.
    content = game.sharedGameConfig();
    if (SoundsHolder && !SoundEngine::SfxEnabled()) SoundsHolder->Destroy();
    // Takes the requested node and clears the request, so it counts for one opening of the map
    // only.
    StartingNode = std::exchange(game.worldMapNode, nullptr);
    if (!StartingNode) StartingNode = ChooseStartingNode();
}

const NodeTemplate* MapView::ChooseStartingNode() const {
    if (const NodeTemplate* next = Progression().FindNextAvailableNode()) return next;
    // With nothing available next, falls back to a node without a predecessor that may complete by
    // itself. The result can still be null, in which case AutoPanToNodeView leaves the camera
    // where it is.
    return FindIf(content->nodes(), [](const NodeTemplate& candidate) {
        return candidate.predecessor.empty() && NodeTemplateHelper::MayAutoComplete(candidate);
    });
}

void MapView::Start() {
    if (!mapUi) {
        mapUi = RootUI::Add<WorldMapUI>("UI/WorldMapUI");
        mapUi->node().SetLocalPosition({0, 0, screenZ});
    }
    if (IsoCamera) {
        // Connected before the first pan below. The handler captures this map, which is why
        // WhenDestroyed has to take it away again.
        IsoCamera->GetPanBarrierHandler = [this](float limit) { return FindClosestPanBarrier(limit); };
        IsoCamera->IsDraggableHandle = IsDraggableHandle;
        IsoCamera->FlyOutToCurrent();
    }
    // Set before any node view is spawned, because a node may complete while its view is being set
    // up.
    mapUi->OnNodeProgression = Guarded(this, [this] { OnNodeProgression(); });
    UpdateMapNodes();
    // Moves without animation, and works although no marker exists yet, since the position comes
    // from the template.
    AutoPanToNodeView(StartingNode, false);
    StartRoutine(SpawnNodeViews());
    SpawnContestNodes();
}

void MapView::FrameStep() {
    // Training runs on the server's clock, so the village's halls keep working while the player looks at the map,
    // as they do under the territory map.
    if (UserProfile* player = GameManager::profile()) player->UpdateProductionComponentsFromOutsideCanvas();
    if (Node* listener = SoundEngine::SoundListener(); listener && IsoCamera) {
        // Moves the point of hearing along with the camera, so that it stays with what the player
        // is looking at.
        listener->SetPosition(IsoCamera->node().Position());
    }
}

void MapView::WhenDestroyed() {
    // Both handlers lead back to this map and could be called after it is gone. IsDraggableHandle
    // can stay, as it uses no map instance.
    if (mapUi) mapUi->OnNodeProgression = {};
    if (IsoCamera) IsoCamera->GetPanBarrierHandler = {};
}

// ---- Spawning ----

// The first frame lets the screen start, so that it hears of the nodes that complete as they are spawned.
Routine MapView::SpawnNodeViews() {
    co_await NextFrame();
    int handled = 0;
    for (const NodeTemplate& campaignNode : content->nodes()) {
        SpawnIfActive(campaignNode);
        // Nodes skipped for their test group count towards the batch too. If LoadPerTick were 5,
        // the routine would pause after nodes 5, 10 and so on.
        if (++handled % LoadPerTick == 0) co_await NextFrame();
    }
    FinishLoading();
}

void MapView::SpawnNodeViewsImmediately() {
    // Does the work of SpawnNodeViews without pauses, so LoadedNodes is true on return.
    for (const NodeTemplate& campaignNode : content->nodes()) SpawnIfActive(campaignNode);
    FinishLoading();
}

void MapView::FinishLoading() {
    // Both ways of spawning end here, so the transition waits until the last node has been
    // handled.
    LoadedNodes = true;
    AppInitializer::Transitions().TransitionOut();
}

void MapView::SpawnIfActive(const NodeTemplate& campaignNode) {
    // A node outside the player's test group gets no view, so FindNodeViewForId returns null for
    // it.
    if (NodeTemplateHelper::IsNodeActiveForCurrentAbGroup(campaignNode)) SpawnNodeView(campaignNode);
}

void MapView::SpawnNodeView(const NodeTemplate& campaignNode) {
    const std::vector<float>& places = NodeTemplateHelper::GetPositions(campaignNode);
    // The list holds x and y in turn: the first pair places the marker, the rest its dots. Seven
    // numbers give 3 pairs and the odd one is ignored. A node without a full pair gets no view.
    const std::size_t pairs = places.size() / 2;
    Node* marker = pairs > 0 ? Place("World Map/MapNodeView", node(), {places[0], places[1], nodeZ}) : nullptr;
    if (!marker) return;

    const Ref<MapNodeView> view = marker->Get<MapNodeView>();
    // A completed node is shown even if something would still hide it. The template must be set
    // before the view joins nodeViews, because FindNodeViewForId reads its id unchecked.
    view->SetNodeTemplate(campaignNode,
                          MapNodeView::IsRevealed(campaignNode) || Progression().HasCompletedNode(campaignNode.id));
    nodeViews.push_back(view);

    // Goes from the last pair down to the second: with 3 pairs it reads places[4] and [5], then
    // [2] and [3]. There is at least one pair here, or the marker would be null, so the unsigned
    // subtraction can't wrap.
    for (std::size_t pair = pairs - 1; pair > 0; --pair) {
        const Node* dot = Place("World Map/MapStepView", *marker, {places[2 * pair], places[2 * pair + 1], stepZ});
        // A dot that can't be created is left out; the marker and the other dots remain.
        if (!dot) continue;
        const Ref<MapNodeStepView> step = dot->Get<MapNodeStepView>();
        step->SetNodeTemplate(campaignNode);
        view->AddStep(*step);
    }
}

// At its authored size, whatever the scale of the map.
Node* MapView::Place(const char* asset, Node& parent, Vector3 position) const {
    Node* placed = InstantiateUnder(parent, asset);
    if (!placed) return nullptr;
    // Not a local position, so a dot's coordinates are on the same footing as its marker's,
    // although the marker is its parent.
    placed->SetPosition(position);
    placed->SetLocalScale(Vector3{1, 1, 1} / node().LocalScale().x);
    return placed;
}

void MapView::SpawnContestNodes() {
    for (ContestHelper* contest : MapContests::Shown(*content, *GameManager::profile())) {
        // These markers don't join nodeViews, so the lookups by node id don't find them.
        if (auto* marker = MapContestNodeView::Create()) marker->SetupForContest(*contest, node());
    }
}

MapNodeView* MapView::FindNodeViewForId(const std::string& id) const {
    // Entries may have become null, hence the test before the template is read.
    const auto* found = FindIf(nodeViews, [&](const auto& view) { return view && view->nodeTemplate->id == id; });
    return found ? found->Get() : nullptr;
}

const NodeTemplate* MapView::GetNextAvailableNodeTemplate() { return Progression().FindNextNodeToPanTo(); }

MapNodeView* MapView::GetNextAvailableNodeView() const {
    const NodeTemplate* next = GetNextAvailableNodeTemplate();
    return next ? FindNodeViewForId(next->id) : nullptr;
}

// ---- The camera ----

bool MapView::AutoPanToNode(const std::string& id, bool animated) {
    const NodeTemplate* target = content->GetNodeTemplate(id);
    AutoPanToNodeView(target, animated);
    // Tells whether the id names a node, not whether the camera moved: it is true even while
    // CanAutoPanCamera is off.
    return target != nullptr;
}

void MapView::AutoPanToNodeView(const NodeTemplate* target, bool animated) {
    if (!target || !CanAutoPanCamera || !IsoCamera) return;
    const Vector2 position = NodeTemplateHelper::GetPositionOfNode(*target);
    IsoCamera->SoftPanToPosition(position.x, position.y, animated);
}

float MapView::FindClosestPanBarrier(float defaultLimit) const {
    float limit = defaultLimit;
    for (const MapPanBarrier* barrier : node().GetAllInChildren<MapPanBarrier>()) {
        // The leftmost limiting barrier wins, and none can widen the default. With a default of
        // 100, limiting barriers at 60 and 80 and a dismissed one at 40, the limit is 60.
        if (barrier->IsLimiting) limit = std::min(limit, barrier->node().Position().x);
    }
    return limit;
}

void MapView::OnNodeProgression() {
    // Nodes are refreshed first, so the camera sets off over a map that already shows the new
    // progress.
    UpdateMapNodes();
    AutoPanToNextAvailableNode(true);
}

// ---- Taps ----

bool MapView::IsDraggableHandle() { return !RootUI::IsTouchHittingUI(); }

bool MapView::IsTapForMap() const {
    // Letting go after a drag or zoom must not select or deselect anything, nor must a touch on
    // the UI above the map. Without a camera, only the UI test applies.
    return mapUi && !(IsoCamera && IsoCamera->IsDraggingOrZooming()) && !RootUI::IsTouchHittingUI();
}

void MapView::OnNodeClicked(MapNodeView& nodeView) {
    if (IsTapForMap()) mapUi->OnNodeClicked(nodeView);
}

void MapView::OnBackgroundMouseUp() {
    if (IsTapForMap()) mapUi->ClearSelection(false);
}

}  // namespace bramble
