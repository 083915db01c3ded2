#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Component.h"

namespace bramble {

class GameConfig;
class IsoCamera;
class MapNodeView;
class MapPanBarrier;
class WorldMapUI;
struct NodeTemplate;

/// The root of the campaign map. It spawns the markers of nodes and contests, steers the camera, and broadcasts
/// "MapWasUpdated" to everything on the map whenever the player has made progress.
class MapView : public Component {
public:
    /// Node templates handled in a frame while the map opens.
    static constexpr int LoadPerTick = 20;

    static void Describe(ComponentType<MapView>& type);

    /// The one made last; null once it has been destroyed.
    static MapView* current();

    Routine SpawnNodeViews();
    void SpawnNodeViewsImmediately();
    MapNodeView* FindNodeViewForId(const std::string& id) const;
    static const NodeTemplate* GetNextAvailableNodeTemplate();
    MapNodeView* GetNextAvailableNodeView() const;

    /// False when there is no such node.
    bool AutoPanToNode(const std::string& id, bool animated);
    void AutoPanToNodeView(const NodeTemplate* target, bool animated);
    void AutoPanToNextAvailableNode(bool animated) { AutoPanToNodeView(GetNextAvailableNodeTemplate(), animated); }
    /// The camera's right-hand limit.
    float FindClosestPanBarrier(float defaultLimit) const;

    void UpdateMapNodes() { node().Broadcast("MapWasUpdated"); }
    void OnNodeProgression();

    static bool IsDraggableHandle();
    void OnNodeClicked(MapNodeView& nodeView);
    void OnBackgroundMouseUp();

    Ref<WorldMapUI> mapUi;
    Ref<bramble::IsoCamera> IsoCamera;
    bool CanAutoPanCamera = true;
    bool LoadedNodes = false;
    const NodeTemplate* StartingNode = nullptr;
    std::vector<Ref<MapNodeView>> nodeViews;
    /// The camera's bottom limit while the raid panel is down, and while it is up.
    Ref<MapPanBarrier> barrierHigh, barrierLow;
    Ref<Node> SoundsHolder;

protected:
    void WhenCreated() override;
    void Start() override;
    void FrameStep() override;
    void WhenDestroyed() override;

private:
    const NodeTemplate* ChooseStartingNode() const;
    void SpawnIfActive(const NodeTemplate& campaignNode);
    void SpawnNodeView(const NodeTemplate& campaignNode);
    Node* Place(const char* asset, Node& parent, Vector3 position) const;
    void FinishLoading();
    void SpawnContestNodes();
    /// The release of a drag is no tap, and neither is one on the UI.
    bool IsTapForMap() const;

    /// Holds the templates that the map shows.
    std::shared_ptr<GameConfig> content;
};

}  // namespace bramble
