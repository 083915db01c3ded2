/*
 * Runs the screen over the campaign map: it holds the selected node, starts it, shows its result,
 * and slides the raid panel together with the node's panel and the camera's lower limit. A click
 * builds a CampaignNode from the view's template; starting it stores that node in the profile as
 * LastWorldMapNode, from which its result is shown, either at once or when the screen next starts.
 * Progress made by the player comes back through OnProgressChanged and is passed to the map
 * through OnNodeProgression. The raid panel's resting place is read in Start, so sliding makes
 * sense only after that.
 */
#include "campaign/screens/WorldMapUI.h"

#include "app/GameManager.h"
#include "app/Navigation.h"
#include "app/screens/SceneTranistion.h"
#include "battle/BattleHelper.h"
#include "battle/StartBattleData.h"
#include "battle/screens/NextBattleButton.h"
#include "campaign/NodeTemplateHelper.h"
#include "campaign/nodes/BattleNode.h"
#include "campaign/screens/MapNodeView.h"
#include "campaign/screens/MapScenery.h"
#include "campaign/screens/MapView.h"
#include "config/GameConfig.h"
#include "foundation/AppWide.h"
#include "foundation/Constants.h"
#include "foundation/Containers.h"
#include "foundation/Logger.h"
#include "foundation/StringUtils.h"
#include "platform/render/Camera.h"
#include "platform/system/Preferences.h"
#include "platform/widgets/ClipPanel.h"
#include "platform/widgets/OverlayGui.h"
#include "profile/UserProfile.h"
#include "services/screens/SoundEngine.h"
#include "telemetry/Analytics.h"
#include "triggers/TriggersManager.h"
#include "ui/Ui.h"
#include "views/camera/IsoCamera.h"

namespace bramble {
namespace {

constexpr float slideSeconds = 0.25f;
constexpr char panelUpPreference[] = "pref.shouldShowMultiplayerPanelUp";

// The barrier switch lives here and not in the screen, so that it can be set without one and is
// there for Start to read.
struct Shared {
    Ref<WorldMapUI> screen;
    bool noMapBarriers = false;
};

void ReportPlace(std::optional<std::string> nodeId = std::nullopt) {
    GameManager::instance().navigation->SetContext(StateContext::worldmap, std::move(nodeId));
}

// An earlier slide is killed even for an instant move, or it would go on pulling the panel towards
// its old target.
void Slide(Node& panel, Vector3 to, bool instant) {
    Tweens::Kill(&panel);
    if (instant) return panel.SetLocalPosition(to);
    Tweens::To(panel, slideSeconds).LocalPosition(to);
}

}  // namespace

BRAMBLE_COMPONENT(WorldMapUI);
BRAMBLE_COMPONENT(WorldMapMultiplayerPanel);

void WorldMapUI::Describe(ComponentType<WorldMapUI>& type) {
    using Self = WorldMapUI;
    type.Field("NodeInfoPanel", &Self::NodeInfoPanel);
    type.Field("NodeTypePlaceholder", &Self::NodeTypePlaceholder);
    type.Field("NodeNameLabel", &Self::NodeNameLabel);
    type.Field("NodeDescLabel", &Self::NodeDescLabel);
    type.Field("NodeImage", &Self::NodeImage);
    type.Field("GoButton", &Self::GoButton);
    type.Field("battleButton", &Self::battleButton);
    type.Field("HonorLabel", &Self::HonorLabel);
    type.Field("MultiplayerObject", &Self::MultiplayerObject);
    type.Field("MultiplayerPanelContent", &Self::MultiplayerPanelContent);
    type.Field("MultiplayerArrows", &Self::MultiplayerArrows);
    type.Field("multiplayerTravel", &Self::multiplayerTravel);
    type.Field("nodeToMultiplayerDiff", &Self::nodeToMultiplayerDiff);
    type.Handler("OnStartClicked", &Self::OnStartClicked);
    type.Handler("OnBackButtonClicked", &Self::OnBackButtonClicked);
    type.Handler("OnFindBattleButtonClicked", &Self::OnFindBattleButtonClicked);
    type.Handler("OnMultiplayerClicked", &Self::ToggleMultiplayer);
}

WorldMapUI* WorldMapUI::current() { return AppWide<Shared>::Get().screen.Get(); }

void WorldMapUI::WhenCreated() {
    AppWide<Shared>::Get().screen = this;
    // No view is selected yet, so this only hides the node's panel and reports no place; Start
    // does the reporting.
    ClearSelection(false);
    SoundEngine::SwitchLocation(SoundEngine::Locations::Map);
    SoundEngine::StartMusic("WorldMap");
    Analytics::TrackEvent("WorldMapOpened");
}

void WorldMapUI::Start() {
    UserProfile& player = GameManager::currentProfile();
    ReportPlace();
    // Any progress, also from outside this screen, refreshes both the battle button and the map.
    player.NodeProgression().OnProgressChanged.Add(this, [this] { RefreshMap(); });

    // Honour means nothing to the player before the staged first raid.
    const std::string& firstRaid = GameManager::gameConfig()->globalSettings().fakePvpNode;
    const bool hasRaided = player.NodeProgression().HasCompletedNode(firstRaid);
    UIUtils::SetText(HonorLabel, hasRaided ? StringUtils::AddCommasToNumber(player.honour) : "0");

    ProcessLastNodeCompletion();
    StartMultiplayerPanel();
    UpdateBattleButton();
    if (NoMapBarriers()) DestroyPanBarriers();
    if (player.IsAdmin()) OverlayGui::OnGui().Add(this, [this] { DrawAdminButtons(); });
}

// ---- Nodes ----

void WorldMapUI::OnNodeClicked(MapNodeView& nodeView) {
    // True holds back the report of the bare map, since the place is reported with the new node's
    // id below.
    ClearSelection(true);
    const NodeTemplate& chosen = *nodeView.nodeTemplate;
    selectedNodeView = nodeView;
    nodeView.Selected();
    selectedNode = NodeTemplateHelper::CreateNode(chosen);
    FillNodePanel();
    ReportPlace(chosen.id.Text());
    // Selecting any other node lowers the raid panel; only the staged honour node raises it, and
    // then only while raids are open.
    ShowMultiplayer(NodeTemplateHelper::IsFakeHonorNode(chosen) && IsPvpOpen());
}

void WorldMapUI::FillNodePanel() {
    const NodeTemplate& chosen = *selectedNode->nodeTemplate;
    UIUtils::SetActiveIfExists(NodeInfoPanel, true);
    UIUtils::SetText(NodeNameLabel, NodeTemplateHelper::GetLocalName(chosen));
    UIUtils::SetKey(NodeDescLabel, chosen.id + "_desc");
    if (!chosen.mainImage.empty()) UIUtils::SetImage(NodeImage, chosen.mainImage);

    const std::string action = chosen.CTANameKey.empty() ? "" : Lang::GetString(chosen.CTANameKey);
    UIUtils::SetActiveIfExists(GoButton, !action.empty());
    if (GoButton && !action.empty()) {
        GoButton->SetText(action);
        // A node that cannot be started yet keeps its button, but disabled; only a missing action
        // text hides it.
        GoButton->SetEnabled(selectedNode->CanStart(GameManager::currentProfile()));
    }
    if (NodeTypePlaceholder) nodeTypeSpecificUI = selectedNode->CreateAndAttachNodeInfoUI(*NodeTypePlaceholder);
}

// Can be called with nothing selected: the fields are emptied first and used through the old
// value, so a second call finds no view to deselect and reports no place.
void WorldMapUI::ClearSelection(bool aboutToSetNewNode) {
    selectedNode.reset();
    if (const auto view = std::exchange(selectedNodeView, nullptr)) {
        view->Deselected();
        if (!aboutToSetNewNode) ReportPlace();
    }
    UIUtils::Destroy(std::exchange(nodeTypeSpecificUI, nullptr));
    UIUtils::SetActiveIfExists(NodeInfoPanel, false);
}

void WorldMapUI::OnStartClicked() {
    // With nothing selected the cast also gives null and DoStart returns at once, so the lines
    // below can rely on a node.
    if (!dynamic_cast<BattleNode*>(selectedNode.get())) return DoStart();
    // A node that bars the player's own army fights with its own troops alone, so the army check would only sell
    // berries' worth of volunteers that the fight never uses.
    if (selectedNode->nodeTemplate->disallowOwnTroops == 1) return DoStart();
    // The check may call back later, when the selection could have changed, which is why DoStart
    // looks at the selection again.
    BattleHelper::DoActionIfHasAdequateTroops(GameManager::currentProfile(), Guarded(this, [this] { DoStart(); }));
}

// Starts the selected node. The order matters: the seen progress is copied before the node can
// change it, and the node is registered before StartNode, so that its result can be found
// afterwards. A node that completes within StartNode shows its result here; one that does not
// stays registered until a later ProcessLastNodeCompletion picks it up.
void WorldMapUI::DoStart() {
    // This reference keeps the node alive, as ClearSelection drops the one held by the screen.
    const std::shared_ptr<CampaignNode> started = selectedNode;
    if (!started) return;
    PersistSeenNodeProgression();
    ClearSelection(false);
    RegisterNodeAsLastEntryPoint(started);
    // Asked before the start, because only a first completion brings up the result here; repeating
    // a finished node does not.
    const bool completedBefore = started->HaveCompletedOnce(GameManager::currentProfile());
    started->StartNode(GameManager::currentProfile(), false);
    if (!completedBefore && started->HaveCompletedOnce(GameManager::currentProfile())) ProcessLastNodeCompletion();
}

// Takes the node out of the profile before showing it, so one registration leads to one result and
// not to another on each visit.
void WorldMapUI::ProcessLastNodeCompletion() {
    if (const auto finished = std::exchange(GameManager::currentProfile().LastWorldMapNode, nullptr))
        ShowResultOf(*finished, false);
}

void WorldMapUI::ShowResultOf(CampaignNode& finished, bool force) {
    finished.ShowNodeResultUI(GameManager::currentProfile(), Guarded(this, [this] { OnCompletedNodePanelClosed(); }),
                              force);
}

void WorldMapUI::OnCompletedNodePanelClosed() {
    // Runs a copy, so the callback may replace or clear OnNodeProgression while it is being
    // called.
    if (const auto refresh = OnNodeProgression) refresh();
}

void WorldMapUI::RefreshMap() {
    UpdateBattleButton();
    OnCompletedNodePanelClosed();
}

void WorldMapUI::PersistSeenNodeProgression() {
    // A clone, because the live progress goes on changing while this must stay at what the player
    // saw on leaving.
    GameManager::currentProfile().SeenNodeProgression = GameManager::currentProfile().NodeProgression().Clone();
}

void WorldMapUI::RegisterNodeAsLastEntryPoint(std::shared_ptr<CampaignNode> started) {
    GameManager::currentProfile().LastWorldMapNode = std::move(started);
}

// ---- Leaving ----

void WorldMapUI::OnBackButtonClicked() {
    PersistSeenNodeProgression();
    SceneTranistion::StartTransition(SceneDestination::MapToTileWorld);
}

void WorldMapUI::OnFindBattleButtonClicked() {
    PersistSeenNodeProgression();
    BattleHelper::StartFindBattle(GameManager::currentProfile());
}

void WorldMapUI::OnGetPlayer(const BaseResp& response) {
    const auto& rival = response.respGetProfile.OrDefault().playerState;
    // An answer without a player state starts no battle.
    if (rival) GameManager::instance().startBattle(StartBattleData(*rival, GameManager::currentProfile().CreateTO()));
}

// ---- The raid panel ----

void WorldMapUI::UpdateBattleButton() {
    if (battleButton) UpdateNextBattleButton(*battleButton, GameManager::currentProfile(), std::nullopt, "BATTLE");
}

// Both must hold: the player qualifies for a raid, real or staged, and the triggers have flagged
// the "pvp" button.
bool WorldMapUI::IsPvpOpen() {
    return BattleHelper::CanDoPvpIncludingFake(GameManager::currentProfile(), *GameManager::gameConfig()) &&
           GameManager::Triggers()->IsButtonKeyFlagged("pvp");
}

void WorldMapUI::StartMultiplayerPanel() {
    // The position from the layout counts as "up", and all later places are derived from it, so it
    // must be read before the first slide.
    if (MultiplayerObject) multiplayerBasePos = MultiplayerObject->LocalPosition();
    multiplayerShowing = IsPvpOpen();
    SetMultiplayerPos(true);
}

void WorldMapUI::ToggleMultiplayer() {
    // The flag still has its old value here, so a panel that is up stores 0 for the state it is
    // about to take. Moves caused by selecting a node do not touch the preference.
    Preferences::SetInt(panelUpPreference, multiplayerShowing ? 0 : 1);
    ShowMultiplayer(!multiplayerShowing);
}

void WorldMapUI::ShowMultiplayer(bool up) {
    // Asking for the state that the panel already has starts no new slide.
    if (std::exchange(multiplayerShowing, up) != up) SetMultiplayerPos(false);
}

// Puts everything that rides with the raid panel in the place for multiplayerShowing. With a base
// height of 100, a travel of 80 and a difference of 150, the raid panel stands at 100 when up and
// 20 when down, and the node's panel at 250 or 170. The node's panel also takes over the raid
// panel's x but keeps its own depth.
void WorldMapUI::SetMultiplayerPos(bool instant) {
    const Vector3 place = multiplayerBasePos - Vector3{0, multiplayerShowing ? 0 : multiplayerTravel, 0};
    if (MultiplayerObject) Slide(*MultiplayerObject, place, instant);
    if (NodeInfoPanel) {
        Slide(*NodeInfoPanel, {place.x, place.y + nodeToMultiplayerDiff, NodeInfoPanel->LocalPosition().z}, instant);
    }
    if (MultiplayerPanelContent && !instant) {
        Tweens::Kill(MultiplayerPanelContent.Get());
        Tweens::To(*MultiplayerPanelContent, slideSeconds).Alpha(multiplayerShowing ? 1 : 0);
    }
    for (const Ref<Node>& arrow : MultiplayerArrows) {
        // Half a turn makes the same arrow point the other way while the panel is up.
        if (arrow) arrow->SetLocalEuler({0, 0, multiplayerShowing ? 180.0f : 0.0f});
    }
    FitCameraToPanel(instant);
    // Cleared only after the camera was fitted, as FitCameraToPanel uses it to recognise the first
    // placement.
    firstChange = false;
}

// A raised panel covers more of the map, so the camera gets the low barrier as its bottom limit,
// and the high one once the panel is down. The first placement sets the limit without moving the
// camera, which leaves the opening view to others.
void WorldMapUI::FitCameraToPanel(bool instant) {
    const MapView* map = MapView::current();
    if (!map || !map->IsoCamera) return;
    map->IsoCamera->bottomLimit = NodeOf(multiplayerShowing ? map->barrierLow : map->barrierHigh).node;
    if (firstChange) return;
    instant ? map->IsoCamera->UpdateBound() : map->IsoCamera->PanToBound();
}

void WorldMapMultiplayerPanel::Describe(ComponentType<WorldMapMultiplayerPanel>& type) {
    type.Field("worldMapUI", &WorldMapMultiplayerPanel::worldMapUI);
    type.Field("leftAnchors", &WorldMapMultiplayerPanel::leftAnchors);
    type.Field("rightAnchors", &WorldMapMultiplayerPanel::rightAnchors);
    type.Handler("OnPress", &WorldMapMultiplayerPanel::OnPress);
}

// Until the screen has started it does not know where "up" is, and then it places the panel itself.
void WorldMapMultiplayerPanel::WhenEnabled() {
    if (worldMapUI && worldMapUI->HasStarted() && WorldMapUI::IsPvpOpen()) worldMapUI->ForceMultiplayerUp();
}

void WorldMapMultiplayerPanel::OnPress(bool pressed) {
    // Acts on the release and ignores the press, so one tap toggles once.
    if (!pressed && worldMapUI) worldMapUI->ToggleMultiplayer();
}

// Finds the world x of each screen edge, 0 being the left and 1 the right of the viewport, and
// converts it to the space of each anchor's parent, since anchors may hang under different
// parents. Without a camera for this layer the anchors stay where they are.
void WorldMapMultiplayerPanel::PinAnchors() {
    const Camera* camera = Camera::ForLayer(node().layer);
    if (!camera) return;
    const auto pin = [camera](const std::vector<Ref<Node>>& anchors, float edge) {
        const float x = camera->ViewportToWorld({edge, 0, 0}).x;
        for (const Ref<Node>& anchor : anchors) {
            if (anchor) anchor->SetLocalX(anchor->Parent()->WorldToLocal({x, 0, 0}).x);
        }
    };
    pin(leftAnchors, 0);
    pin(rightAnchors, 1);
}

// ---- For developers ----

bool WorldMapUI::NoMapBarriers() { return AppWide<Shared>::Get().noMapBarriers; }

// Only stores the choice. Barriers on a map that is already open stay until DestroyPanBarriers is
// called, which Start does for the next screen.
void WorldMapUI::SetNoMapBarriers(bool value) {
    Logger::Log(std::string("Setting WorldMapUI.NoMapBarriers ") + (value ? "True" : "False"));
    AppWide<Shared>::Get().noMapBarriers = value;
}

void WorldMapUI::DestroyPanBarriers() {
    const MapView* map = MapView::current();
    if (!map) return;
    for (const MapPanBarrier* barrier : map->node().GetAllInChildren<MapPanBarrier>()) barrier->node().Destroy();
}

void WorldMapUI::DrawAdminButtons() {
    // Holds the node for the whole call: "Progress" clears the selection, and the second button
    // still needs the node after that.
    const std::shared_ptr<CampaignNode> chosen = selectedNode;
    if (!chosen) return;
    const bool completed = chosen->HaveCompletedOnce(GameManager::currentProfile());
    if (OverlayGui::Button({5, 180, 127, 60}, completed ? "EndPrompt" : "Progress")) {
        completed ? ShowResultOf(*chosen, false) : DebugCompleteSelectedNode();
    }
    if (OverlayGui::Button({5, 250, 127, 60}, "Popup")) ShowResultOf(*chosen, true);
}

// Completes the selected node with a single refresh. The map's callback is taken out meanwhile, so
// the progress event and the result cannot refresh the map halfway; it is then put back and called
// once. It has to be restored before that last call, which would otherwise find nothing to run.
void WorldMapUI::DebugCompleteSelectedNode() {
    if (!selectedNode) return;
    PersistSeenNodeProgression();
    auto refresh = std::exchange(OnNodeProgression, {});
    DebugCompleteNode(selectedNode);
    OnNodeProgression = std::move(refresh);
    OnCompletedNodePanelClosed();
}

// Takes the pointer by value, so the node outlives ClearSelection even when it was the selected
// one.
void WorldMapUI::DebugCompleteNode(std::shared_ptr<CampaignNode> completed) {
    ClearSelection(false);
    RegisterNodeAsLastEntryPoint(completed);
    if (completed->HaveCompletedOnce(GameManager::currentProfile())) return;
    completed->DebugCompleteNode(GameManager::currentProfile());
    ProcessLastNodeCompletion();
}

// Walks back from the target through its predecessors, then completes them from the far end. For a
// path A, B, C with target C the list is C, B, A; A is completed first, then B, and the loop stops
// at one entry, so C itself stays open. An unknown target gives an empty list and changes nothing.
void WorldMapUI::DebugCompleteToTargetNode(const std::string& targetId) {
    const GameConfig& content = *GameManager::gameConfig();
    std::vector<const NodeTemplate*> way;
    // The Contains check ends the walk if predecessors form a ring.
    for (const NodeTemplate* at = content.GetNodeTemplate(targetId); at && !Contains(way, at);) {
        way.push_back(at);
        const auto before = NodeTemplateHelper::GetNodePredecessorWithCurrentABGroup(*at);
        at = before ? content.GetNodeTemplate(*before) : nullptr;
    }
    for (; way.size() > 1; way.pop_back()) DebugCompleteNode(NodeTemplateHelper::CreateNode(*way.back()));
}

}  // namespace bramble
