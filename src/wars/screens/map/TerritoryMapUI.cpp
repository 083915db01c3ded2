/*
 * Runs the HUD over the territory map. Start binds to the open map and its war, makes a marker for
 * each territory and a dotted path for each pair of neighbours, and from then on FrameStep
 * refreshes the time, progress, energy and paths. A tap on a marker goes through OnNodeClicked,
 * which keeps the single selection, swaps the bottom bar for the context menu and moves the map.
 * Binding has to succeed before the markers are made, as CreateNodes reads the war's state
 * unchecked.
 */
#include "wars/screens/map/TerritoryMapUI.h"

#include "app/GameManager.h"
#include "app/screens/SceneTranistion.h"
#include "army/screens/training/SharedTroopPanel.h"
#include "config/GameConfig.h"
#include "foundation/Containers.h"
#include "foundation/DateUtils.h"
#include "foundation/LogChannels.h"
#include "foundation/Logger.h"
#include "foundation/TimeSpan.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tween.h"
#include "profile/UserProfile.h"
#include "services/screens/SoundEngine.h"
#include "social/screens/sidebar/SideBarBase.h"
#include "ui/Ui.h"
#include "wars/ClanWar.h"
#include "wars/TerritoryWarHelper.h"
#include "wars/screens/WarStatusWidgets.h"
#include "wars/screens/map/TerritoryContextMenu.h"
#include "wars/screens/map/TerritoryMap.h"
#include "wars/screens/map/TerritoryNodeDot.h"
#include "wars/screens/map/TerritoryNodeUI.h"
#include "wars/screens/tabs/RivalSymbols.h"
#include "wars/territory/TerritoryConfigUtils.h"
#include "wars/territory/TerritoryState.h"

namespace bramble {
namespace {

constexpr float kSlideSeconds = 0.3f;
constexpr float kContextDrop = 400;
constexpr float kSideBarZ = -70;

}  // namespace

// Jumps to `from` below the resting place and slides up to it: with a rest at y 50 and `from` 200
// it starts at -150. The earlier slide is completed first, so that two tweens don't pull at the
// same node.
void TerritoryMapUI::Slider::Raise(float from) {
    if (!moved) return;
    tween.Complete();
    moved->SetLocalPosition(rest - Vector3{0, from, 0});
    tween = Tweens::To(*moved, kSlideSeconds).LocalPosition(rest);
}

// Slides from wherever the node is to `by` below its rest. With no node to move, the callback runs
// at once, so whatever should follow the slide, such as hiding the bar, still happens.
void TerritoryMapUI::Slider::Lower(float by, std::function<void()> onComplete) {
    if (!moved) return onComplete();
    tween.Complete();
    tween = Tweens::To(*moved, kSlideSeconds).LocalPosition(rest - Vector3{0, by, 0}).OnComplete(std::move(onComplete));
}

BRAMBLE_COMPONENT(TerritoryMapUI);

void TerritoryMapUI::Describe(ComponentType<TerritoryMapUI>& type) {
    type.Field("UIScale", &TerritoryMapUI::UIScale);
    type.Field("NodeDotSpacing", &TerritoryMapUI::NodeDotSpacing);
    type.Field("HudHolder", &TerritoryMapUI::HudHolder);
    type.Field("TimeLeftKnownHolder", &TerritoryMapUI::TimeLeftKnownHolder);
    type.Field("NodesHolder", &TerritoryMapUI::NodesHolder);
    type.Field("BottomBar", &TerritoryMapUI::BottomBar);
    type.Field("BottomSlider", &TerritoryMapUI::BottomSlider);
    type.Field("ContextSlider", &TerritoryMapUI::ContextSlider);
    type.Field("EnergyBigLabel", &TerritoryMapUI::EnergyBigLabel);
    type.Field("EnergyQuantLabel", &TerritoryMapUI::EnergyQuantLabel);
    type.Field("TimeLeftLabel", &TerritoryMapUI::TimeLeftLabel);
    type.Field("ContextMenu", &TerritoryMapUI::ContextMenu);
    type.Field("clanProgress", &TerritoryMapUI::clanProgress);
    type.Handler("Close", &TerritoryMapUI::Close);
    type.Handler("TroopClick", &TerritoryMapUI::TroopClick);
}

void TerritoryMapUI::Start() {
    // The resting places are read before anything slides: ShowBottomBar below moves the node, and
    // a later reading could take a point on its way for the rest.
    if (BottomSlider) bottomSlide = {BottomSlider, BottomSlider->LocalPosition(), {}};
    if (ContextSlider) contextSlide = {ContextSlider, ContextSlider->LocalPosition(), {}};
    ShowBottomBar();
    if (UserProfile* player = GameManager::profile()) player->ForceEnergyToCurrentWar();
    // On failure no markers are made. FrameStep may still run before the scene changes, which is
    // why the Populate methods test the war for themselves.
    if (const char* missing = BindToMap()) {
        Logger::ErrorCh(LogChannels::Config, ErrorCode::TERRITORY_WAR_UI_INIT_ERROR,
                        fmt::format("Attempting to start territory war UI, but no {} found", missing));
        return Close();
    }

    if (GameManager::gameConfig()->FeatureEnabled(FeatureFlags::TerritoryWarSideBar)) {
        if (Node* bar = NodeOf(SideBarBase::Create(node())).node)
            bar->SetLocalPosition({bar->LocalPosition().x, bar->LocalPosition().z, kSideBarZ});
    }
    CreateNodes();
    if (ContextMenu) {
        ContextMenu->Show(nullptr);
        ContextMenu->OnClose.Add(this, [this] { OnContextMenuClosed(); });
    }
    PopulateProgress();
    SoundEngine::StartMusic("Territory");
    SoundEngine::SwitchLocation(SoundEngine::Locations::Territory);
}

// Returns the name of the first thing missing, for the log. The order matters: each test relies on
// the one before it having passed.
const char* TerritoryMapUI::BindToMap() {
    const TerritoryMap* map = TerritoryMap::Current();
    if (!map) return "TerritoryMap";
    War = map->War;
    worldCam = map->worldCamera;
    if (!War || !War->TerritoryState) return "Territory State";
    return War->TerritoryState->FindTerritoryWarTemplate() ? nullptr : "territory war template";
}

void TerritoryMapUI::CreateNodes() {
    // Like every holder of the map's view, it may be left out: the map then shows no nodes.
    if (!NodesHolder) return;
    TerritoryState& state = *War->TerritoryState;
    for (const auto* row :
         TerritoryConfigUtils::FindAllNodesForMapId(state.FindTerritoryWarTemplate()->territoryMapId)) {
        TerritoryNodeUI& view = TerritoryNodeUI::Create(*state.GetNode(row), UIScale, *NodesHolder);
        view.OnClicked.Add(this, [this](TerritoryNodeUI& clicked) { OnNodeClicked(clicked); });
        NodeUis.emplace_back(view);
    }
    // A second pass, because a neighbour may come later in the list and FindNodeUI can only find
    // markers already made. Ids without a marker on this map are skipped.
    for (const auto& view : NodeUis) {
        for (const std::string& id : view->territory->Template.neighbours) {
            if (TerritoryNodeUI* neighbour = FindNodeUI(id)) AddNodeDots(*view, *neighbour);
        }
    }
}

// Two neighbours may list each other, so the pair is ordered first: (b, a) becomes (a, b).
// try_emplace then builds a list only for a new key, so no second set of dots is made. The map
// keeps its elements in place, which matters because each list registers itself with both markers.
void TerritoryMapUI::AddNodeDots(TerritoryNodeUI& one, TerritoryNodeUI& other) {
    if (one.Id() > other.Id()) return AddNodeDots(other, one);
    nodeDots.try_emplace({one.Id(), other.Id()}, one, other, NodeDotSpacing, dotColors);
}

TerritoryNodeUI* TerritoryMapUI::FindNodeUI(const std::string& nodeId) const {
    const auto* found = FindIf(NodeUis, [&](const auto& view) { return view && view->Id() == nodeId; });
    return found ? found->Get() : nullptr;
}

const TerritoryNodeDotList* TerritoryMapUI::GetNodeDots(const std::string& node1, const std::string& node2) const {
    const auto found = nodeDots.find(std::minmax(node1, node2));
    return found == nodeDots.end() ? nullptr : &found->second;
}

void TerritoryMapUI::FrameStep() {
    if (ShouldLeaveTerritoryMap()) Close();
    // Markers are rescaled only when the zoom has changed. The last size starts at 0, so the first
    // reading of the camera scales them all.
    if (worldCam && worldCam->orthographicSize != lastCamOthSize) {
        lastCamOthSize = worldCam->orthographicSize;
        for (const auto& view : NodeUis) view->UpdateCameraOrthSize(lastCamOthSize);
    }
    PopulateTimeLeft();
    PopulateProgress();
    PopulateEnergy();
    for (auto& [ends, dots] : nodeDots) dots.Refresh(dotColors);
}

// The dots are instantiated without a parent, so they have to be destroyed here and don't go with
// this node.
void TerritoryMapUI::WhenDestroyed() {
    Tweens::KillAll();
    for (auto& [ends, dots] : nodeDots) dots.DestroyDots();
    nodeDots.clear();
}

bool TerritoryMapUI::ShouldLeaveTerritoryMap() {
    return !GameManager::profile() || !GameManager::profile()->IsInActiveTerritoryWar();
}

void TerritoryMapUI::Close() {
    // FrameStep calls this on every frame once the war is over; the flag lets only the first call
    // start a transition.
    if (!std::exchange(isClosing, true)) SceneTranistion::StartTransition(SceneDestination::TerritoryMapToTileWorld);
}

void TerritoryMapUI::TroopClick() { SharedTroopPanel::AddToRootUI(); }

void TerritoryMapUI::HideAll() { UIUtils::SetActiveIfExists(HudHolder, false); }

void TerritoryMapUI::ShowAll() { UIUtils::SetActiveIfExists(HudHolder, true); }

// ---- The readings ----

void TerritoryMapUI::PopulateTimeLeft() {
    const ClanWar* war = TerritoryWarHelper::PlayersWar();
    const bool known = TimeLeftLabel && war && war->GetRemianingTimeSpan() > TimeSpan::Zero();
    UIUtils::SetText(
        TimeLeftLabel,
        known ? Lang::GetString("TwTimeRemaining",
                                {{"time", DateUtils::CreateFriendlyTimeSpanString(war->GetRemianingTimeSpan())}})
              : "");
    UIUtils::SetActiveIfExists(TimeLeftKnownHolder, known);
}

void TerritoryMapUI::PopulateProgress() {
    const ClanWar* ours = TerritoryWarHelper::PlayersWar();
    if (!War || !War->TerritoryState || !ours) return;
    const TerritoryState& state = *War->TerritoryState;
    const int total = state.CalculateTotalTerritoryPointsInMap();
    // Symbol k shows rival k, so the shortest of the three lists sets how many are filled; symbols
    // beyond that are left as they were.
    const std::size_t count = std::min({clanProgress.size(), state.ClanIds.size(), ours->Rivals().size()});
    for (std::size_t k = 0; k < count; ++k) clanProgress[k]->SetRival(state, ours->Rivals()[k], total);
}

void TerritoryMapUI::PopulateEnergy() {
    UserProfile* player = GameManager::profile();
    if (!player) return;
    // Comes before the war test, so recharging is considered even when there is no territory state
    // to show.
    player->ConsiderRechargingEnergy();
    if (!War || !War->TerritoryState) return;
    UIUtils::SetKey(EnergyBigLabel, "TW_EnergyCount",
                    {{"quantity", std::to_string(player->GetEnergyCountForCurrentWar())}});
    UIUtils::SetText(EnergyQuantLabel, TerritoryWarsInfoPanel::TimeUntilEnergyText());
}

// ---- Selecting ----

void TerritoryMapUI::OnNodeClicked(TerritoryNodeUI& clicked) {
    TerritoryMap* map = TerritoryMap::Current();
    if (!map || !map->AreClicksAllowed()) return;
    // A second tap on the selected territory deselects it and stops here, without panning the map.
    if (selectedUI.Get() == &clicked) return ClearContextSelection();

    if (selectedUI) selectedUI->SetSelected(false);
    selectedUI = clicked;
    clicked.SetSelected(true);
    if (ContextMenu) {
        OpenContextMenu(clicked);
        HideBottomBar();
    }
    map->PanToNode(*clicked.territory);
    map->EnableSelectionLighting(clicked.worldPosition);
    SoundEngine::PostEvent("node_select");
}

void TerritoryMapUI::ClearContextSelection() {
    // The selection is emptied before the marker is told, and CloseContextMenu does nothing if no
    // menu is open, so this may be called with nothing selected.
    if (const auto selected = std::exchange(selectedUI, nullptr)) selected->SetSelected(false);
    CloseContextMenu();
}

// A menu that is already at rest only changes what it shows.
void TerritoryMapUI::OpenContextMenu(TerritoryNodeUI& shown) {
    const bool atRest = ContextMenu->node().IsActiveSelf() && !contextSlide.tween.IsRunning();
    // Killed, not completed: a menu on its way down would otherwise finish by calling
    // Show(nullptr) and put away the territory about to be shown. The emptied tween also leaves
    // Raise nothing to complete.
    std::exchange(contextSlide.tween, {}).Kill();
    ContextMenu->Show(&shown);
    if (!atRest) contextSlide.Raise(kContextDrop);
}

void TerritoryMapUI::CloseContextMenu() {
    if (!UIUtils::GetActiveIfExists(ContextMenu)) return;
    // The menu keeps its content until it has sunk; the bottom bar rises in the meantime.
    contextSlide.Lower(kContextDrop, Guarded(this, [this] { ContextMenu->Show(nullptr); }));
    ShowBottomBar();
}

void TerritoryMapUI::OnContextMenuClosed() {
    ShowBottomBar();
    if (TerritoryMap* map = TerritoryMap::Current()) map->DisableSelectionLighting();
}

void TerritoryMapUI::ShowBottomBar() {
    if (!BottomBar || BottomBar->IsActiveSelf()) return;
    BottomBar->SetActive(true);
    bottomSlide.Raise(200);
}

void TerritoryMapUI::HideBottomBar() {
    if (UIUtils::GetActiveIfExists(BottomBar))
        bottomSlide.Lower(250, Guarded(this, [this] { BottomBar->SetActive(false); }));
}

}  // namespace bramble
