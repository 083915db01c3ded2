#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "campaign/NodeProgression.h"
#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"

namespace bramble {

class GameConfig;
class StarsEarnedViewComp;
class ViewAsset;
class WorldSprite;

enum class NodeState { Unknown, Unrevealed, Locked, Available, Completed };

/// What a node's marker and the dots of its path share: a sprite that follows the node's state.
class MapMarker : public Component {
public:
    static constexpr float STEP_FADE_IN_DELAY_PER_SIBLING = 0.25f;
    static constexpr float REVEAL_NODE_WITH_STEPS_LENGTH = 1;
    static constexpr float REVEAL_NODE_WITH_STEPS_INITIAL_DELAY = 1;

    static void Describe(ComponentType<MapMarker>& type);

    /// An empty name hides it.
    void SetSprite(const std::string& name);
    /// The nodes before this one that come into view together with it.
    int NumberOfPredecessorsRevealedBySame() const;

    std::string LockedSprite, CompletedSprite, NormalSprite;
    Ref<WorldSprite> Sprite;
    const NodeTemplate* nodeTemplate = nullptr;
    NodeState LastNodeState = NodeState::Unknown;

protected:
    MapMarker(std::string locked, std::string completed, std::string normal)
        : LockedSprite(std::move(locked)), CompletedSprite(std::move(completed)), NormalSprite(std::move(normal)) {}

    /// The template is one of the installed content, which is then kept alive.
    void Follow(const NodeTemplate& shown);
    void SetTappable(bool tappable);
    /// Shows the locked look once more when the reveal has come this far, unless it has been unlocked meanwhile.
    void RevealAfter(float seconds);
    virtual void ShowNodeAsLocked() { SetSprite(LockedSprite); }

private:
    std::shared_ptr<GameConfig> content;
};

/// One dot of the path that leads to a node.
class MapNodeStepView : public MapMarker {
public:
    static constexpr float STEP_FADE_IN_DURATION = 0.25f;

    MapNodeStepView() : MapMarker("NodeDotTransparent", "NodeDot", "NodeDot") {}

    void SetNodeTemplate(const NodeTemplate& shown) { Follow(shown); }
    void SetNodeState(NodeState state, bool nodeCompleted);
    void ShowNodeAsAvailable() { SetSprite(NormalSprite); }
    void SetVisible(bool shown) { node().SetActive(shown); }

    /// Its place in the order in which the dots light up.
    int stepCount = 0;

private:
    void FadeIn();
    float RevealDelay() const;
};

/// A node on the map. It shows the difference between the player's progress and what they last saw of it.
class MapNodeView : public MapMarker {
public:
    static void Describe(ComponentType<MapNodeView>& type);

    MapNodeView() : MapMarker("NodeGrey", "NodeUp", "NodeGold") {}

    /// Nothing hides it, or what did has been completed.
    static bool IsRevealed(const NodeTemplate& campaignNode);

    void SetNodeTemplate(const NodeTemplate& shown, bool isVisible);
    void AddStep(MapNodeStepView& step);
    /// May complete the node, and so be entered again before it returns.
    void UpdateNodeProgress();
    std::optional<NodeProgress> Progress() const;
    void Selected();
    void Deselected();

    Ref<WorldSprite> Icon;
    Ref<Node> selectionMarker;
    Ref<StarsEarnedViewComp> StarsViewComp;
    std::vector<Ref<MapNodeStepView>> steps;

private:
    bool NodeIsVisible() const { return nodeTemplate && IsRevealed(*nodeTemplate); }
    bool NodeWasInvisibleBefore() const;
    bool CouldntStartNodeBefore() const;
    bool CanStart() const;
    bool IsCompleted() const;
    bool IsScenery() const;
    bool ShouldShowStars() const;
    bool TryAutoComplete();

    void UpdateNodeType();
    void UpdateIcon();
    void DeriveState();
    void SetNodeState(NodeState state);
    void EnterLocked();
    void EnterCompleted();
    void BeginUnlock();
    void FinishUnlock();
    void ShowNodeAsLocked() override;
    void ShowNodeAsAvailable();
    void OnPointerTap();

    Tween animationSeq;
    bool visible = false;
    std::string iconName;
    bool isLocked = false;
};

/// Stands for a node that a view asset places by hand.
class MapNodePlaceholderView : public Component {
public:
    static void Describe(ComponentType<MapNodePlaceholderView>& type);

    /// Null when the id names no node.
    const NodeTemplate* GetNodeTemplate() const;
    bool NodeIsVisible() const;
    /// Spawned on first use.
    MapNodeView* NodeView();
    void Spawn();
    void SetNodeId(const std::string& id) { node().name = NodeId = id; }
    Node* FindSiblingViewObjectWithId(const std::string& id) const;

    std::string NodeId;
    /// In place of the usual marker.
    const ViewAsset* nodeViewAsset = nullptr;

private:
    Ref<MapNodeView> nodeView;
};

}  // namespace bramble
