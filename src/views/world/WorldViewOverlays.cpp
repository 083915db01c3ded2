/*
 * Keeps the world's overlays on one UI panel, which is made on first use and gets a child root for
 * each visualisation layer that is asked for. An overlay sits in a holder whose tracker follows a
 * world node, while the late step moves and scales the whole panel to match the world camera. A
 * shared countdown decides when the panel's widgets count as static.
 */
#include "foundation/Logger.h"
#include "platform/render/Camera.h"
#include "platform/scene/ViewAsset.h"
#include "platform/widgets/ClipPanel.h"
#include "ui/root/RootUI.h"
#include "views/ViewSupport.h"
#include "views/overlays/WorldToUITracker.h"
#include "views/world/WorldView.h"
#include "village/screens/editing/WorldEditor.h"

namespace bramble {

ClipPanel& WorldView::OverlayPanel() {
    if (uiPanel) return *uiPanel;
    uiCam = RootUI::FindOrCreateRootUI().uiCamera;
    Node& panel = uiCam->node().AddChild("TileWorldUI");
    panel.SetLocalZ(100);
    uiPanel = &panel.Add<ClipPanel>();
    // Overlays can be made under a panel too, and must not show through it.
    panel.SetActive(!PausedRendering);
    return *uiPanel;
}

void WorldView::LateStep() { OnUIPanelUpdateFromGUI(); }

void WorldView::OnUIPanelUpdateFromGUI() {
    if (!PausedRendering) DoUiPanelUpdate();
}

// One transform carries the camera's movement to all overlays.
void WorldView::DoUiPanelUpdate() {
    if (!uiPanel || !uiCam || !Camera) return;
    Node& panel = uiPanel->node();
    // If the UI size were 10, a world camera zoomed in to 5 would double the panel's scale, and
    // one at 20 would halve it.
    panel.SetLocalScale(Vector3::One() * (UIOrthographicSize / Camera->orthographicSize));
    // Carries the world origin through screen space into the UI camera's space, so that the
    // panel's own origin lies over it.
    Vector3 origin = uiCam->ScreenToWorld(Camera->WorldToScreen({}));
    origin.z = 1;
    panel.SetPosition(origin);
    if (Editor && Editor->IsMoveInProgress) {
        switchToStaticDelay = SWITH_TO_STATIC_DELAY;
    } else if (switchToStaticDelay > 0) {
        // Counts panel updates, not seconds: with a delay of 3, the third update after a move ends
        // would turn the widgets static.
        --switchToStaticDelay;
    }
    uiPanel->widgetsAreStatic = switchToStaticDelay < 1;
}

void WorldView::InvalidateUIPanel() {
    switchToStaticDelay = SWITH_TO_STATIC_DELAY;
    if (uiPanel) uiPanel->widgetsAreStatic = false;
}

Node* WorldView::GetLayer(VisualisationLayer layer) {
    Ref<Node>& root = visualisationLayers[layer];
    if (root) return root.Get();

    Node& panel = OverlayPanel().node();
    if (panel.IsMarkedForDestruction()) {
        Logger::ErrorCh(LogChannels::UI, ErrorCode::VIS_LAYER_ERROR,
                        "Tried to get layer " + EnumText(layer) + " and failed");
        return nullptr;
    }
    root = &panel.AddChild(EnumText(layer));
    // A root made late takes its visibility from the last chosen layer, since SetVisibleLayer
    // reaches only the layers that exist when it runs.
    root->SetActive(layer == currentLayer);
    return root.Get();
}

void WorldView::SetVisibleLayer(VisualisationLayer layer) {
    currentLayer = layer;
    for (const auto& [key, root] : visualisationLayers) views::SetActive(root, key == layer);
}

void WorldView::CycleVisibleLayer() {
    switch (currentLayer) {
        case VisualisationLayer::Default: return SetVisibleLayer(VisualisationLayer::None);
        case VisualisationLayer::None: return SetVisibleLayer(VisualisationLayer::Levels);
        case VisualisationLayer::Levels: return SetVisibleLayer(VisualisationLayer::Default);
    }
}

Node* WorldView::CreateTrackingUI(std::string_view resourcePath, Node& t, int tileSize, VisualisationLayer layer) {
    InvalidateUIPanel();
    Node* root = GetLayer(layer);
    const ViewAsset* asset = ViewAsset::Load(resourcePath);
    // Checked before anything is instantiated, so a failure leaves no holder or overlay behind.
    if (!root || !asset) return nullptr;

    // Created before it is moved, so that an overlay of a hidden layer can be set up at once too.
    Node& overlay = asset->Instantiate();
    Node& holder = root->AddChild("holder");
    holder.Adopt(overlay);
    overlay.SetLayerOfTree(holder.layer);

    auto& tracker = holder.Add<WorldToUITracker>();
    tracker.ChildObject = &overlay;
    // A tile size of 3 shifts the tracked point by (-1.5, 0, 1.5); below 1 there is no shift.
    const float half = tileSize < 1 ? 0 : static_cast<float>(tileSize) * 0.5f;
    tracker.PointToTransform(&t, {-half, 0, half});
    return &overlay;
}

}  // namespace bramble
