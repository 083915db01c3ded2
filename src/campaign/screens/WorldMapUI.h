#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "ui/UiFwd.h"

namespace bramble {

class CampaignNode;
class MapNodeView;
class PanelAlpha;
struct BaseResp;

/// The screen over the campaign map: the selected node's panel, the way home, and the sliding raid panel.
class WorldMapUI : public Component {
public:
    static void Describe(ComponentType<WorldMapUI>& type);

    /// The one made last; null once it has been destroyed.
    static WorldMapUI* current();

    // ---- Nodes ----
    void OnNodeClicked(MapNodeView& nodeView);
    void ClearSelection(bool aboutToSetNewNode);
    void OnStartClicked();
    void RefreshMap();

    // ---- Leaving ----
    void OnBackButtonClicked();
    void OnFindBattleButtonClicked();
    /// Attacks the player in the answer.
    static void OnGetPlayer(const BaseResp& response);

    // ---- The raid panel ----
    static bool IsPvpOpen();
    void ToggleMultiplayer();
    void ForceMultiplayerUp() { ShowMultiplayer(true); }
    void ForceMultiplayerDown() { ShowMultiplayer(false); }

    // ---- For developers ----
    static bool NoMapBarriers();
    static void SetNoMapBarriers(bool value);
    static void DestroyPanBarriers();
    void DebugCompleteSelectedNode();
    void DebugCompleteNode(std::shared_ptr<CampaignNode> completed);
    /// Completes everything on the way to that node.
    void DebugCompleteToTargetNode(const std::string& targetId = "nodeName");

    /// Set by the map view.
    std::function<void()> OnNodeProgression;

    Ref<Node> NodeInfoPanel, NodeTypePlaceholder;
    Ref<LabelWidget> NodeNameLabel, NodeDescLabel, HonorLabel;
    Ref<UIImageWithPathSymbol> NodeImage;
    Ref<SimpleButtonSymbol> GoButton;
    Ref<CurrencyButtonSymbol> battleButton;
    std::shared_ptr<CampaignNode> selectedNode;

    Ref<Node> MultiplayerObject;
    Ref<PanelAlpha> MultiplayerPanelContent;
    std::vector<Ref<Node>> MultiplayerArrows;
    /// How far the raid panel sinks, and how far above it the node's panel rides.
    float multiplayerTravel = 0;
    float nodeToMultiplayerDiff = 0;
    bool multiplayerShowing = false;

protected:
    void WhenCreated() override;
    void Start() override;

private:
    void FillNodePanel();
    void DoStart();
    void ProcessLastNodeCompletion();
    void ShowResultOf(CampaignNode& finished, bool force);
    void OnCompletedNodePanelClosed();
    static void PersistSeenNodeProgression();
    static void RegisterNodeAsLastEntryPoint(std::shared_ptr<CampaignNode> started);
    void UpdateBattleButton();

    void StartMultiplayerPanel();
    void ShowMultiplayer(bool up);
    void SetMultiplayerPos(bool instant);
    void FitCameraToPanel(bool instant);

    void DrawAdminButtons();

    Ref<MapNodeView> selectedNodeView;
    Ref<Node> nodeTypeSpecificUI;
    Vector3 multiplayerBasePos;
    bool firstChange = true;
};

/// On the raid panel: a tap slides it, and its ends stay at the edges of the screen.
class WorldMapMultiplayerPanel : public Component {
public:
    static void Describe(ComponentType<WorldMapMultiplayerPanel>& type);

    Ref<WorldMapUI> worldMapUI;
    std::vector<Ref<Node>> leftAnchors, rightAnchors;

protected:
    void WhenEnabled() override;
    void Start() override { PinAnchors(); }
    /// Every frame, as a window can change its width while the panel rests.
    void LateStep() override { PinAnchors(); }

private:
    void OnPress(bool pressed);
    void PinAnchors();
};

}  // namespace bramble
