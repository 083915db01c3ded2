#pragma once

#include "foundation/Color.h"
#include "platform/render/WorldSprite.h"
#include "platform/scene/Component.h"
#include "ui/UiFwd.h"
#include "views/camera/IsoCamera.h"
#include "wars/ClanWar.h"
#include "wars/territory/TerritoryNode.h"

namespace bramble {

class TerritoryMapUI;

enum class TerritoryHighlightIntensity { Low, Medium, High, Off };

/// The pool of light under the selected territory: a glow whose opacity is its intensity.
class TerritoryNodeHighlight : public Component {
public:
    static void Describe(ComponentType<TerritoryNodeHighlight>& type);

    void SetLit(bool enable);
    void SetColor(Color color, TerritoryHighlightIntensity intensity, bool immediate);

protected:
    void FrameStep() override;

private:
    Ref<WorldSprite> light;
    float desiredIntensity = 0;
};

/// Makes the mesh beside it a tap target.
class TerritoryRegion : public Component {
public:
    static void Describe(ComponentType<TerritoryRegion>& type);

    Event<> OnClick;

protected:
    void WhenCreated() override;

private:
    void OnPointerDown();
    void OnPointerTap();

    Vector2 mouseStart;
};

/// Marks a territory while a map is being laid out.
class TerritoryEditorNode : public Component {
public:
    static void Describe(ComponentType<TerritoryEditorNode>& type);

    std::string NodeId;
    std::vector<Ref<TerritoryEditorNode>> Neighbours;
};

/// The scene of a territory war: the land, its regions and the camera. `TerritoryMapUI` is all that lies over it.
class TerritoryMap : public Component {
public:
    static void Describe(ComponentType<TerritoryMap>& type);
    /// Null unless the map is open.
    static TerritoryMap* Current();
    static void LeaveCurrent();

    void PanToStartNode();
    void PanToNode(const TerritoryNode& territory);
    void ZoomToNode(const TerritoryNode& territory, float horizontalOffset);
    float GetCurrentZoom() const;
    void ZoomToLevel(float zoom);
    bool IsNodeOnRight(const TerritoryNode* territory) const;
    bool AreClicksAllowed() const;

    Node* FindRegionObject(const std::string& nodeId) const;
    void EnableSelectionLighting(Vector3 position);
    void DisableSelectionLighting();
    void Dispose();

    Ref<Camera> worldCamera;
    Ref<TerritoryMapUI> UI;
    std::shared_ptr<ClanWar> War;

protected:
    void WhenCreated() override;
    void Start() override;
    void FrameStep() override;
    void WhenDestroyed() override;

private:
    void OnBackgroundMouseUp();
    void OnDragOrZoomChange(bool draggingOrZooming);
    void AnimateCloud(Node& cloud, bool startMidJourney);

    Ref<IsoCamera> isoCamera;
    /// The fingers down have pinched the map since they first touched it. A finger left over from a pinch drags on
    /// without a new press, so the camera alone forgets the pinch before that finger lifts.
    bool pinchedThisTouch = false;
    Ref<Node> RegionsContainer;
    std::vector<Ref<Node>> Clouds;
    Ref<TerritoryNodeHighlight> selectionHighlight;
};

}  // namespace bramble
