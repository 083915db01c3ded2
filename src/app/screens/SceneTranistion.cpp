/*
 * Moves the game from one view to another as a routine on a node of its own, one move at a time.
 * StartTransition cancels the running move, makes the new one and picks its route; a typical route
 * raises the cover, drops the old view, waits for its pictures to go, builds the new view and lets
 * the cover leave. Ended closes a move and runs its completion, while Cancel and Abandon close it
 * without one. UI input is off from the start of a move, and comes back either from Ended or from
 * the TransitionManager once its cover is gone.
 */
#include "app/screens/SceneTranistion.h"

#include "app/GameManager.h"
#include "app/Navigation.h"
#include "app/screens/AppInitializer.h"
#include "app/screens/LoadingPanel.h"
#include "app/screens/TransitionManager.h"
#include "campaign/screens/MapView.h"
#include "campaign/screens/WorldMapUI.h"
#include "config/Lang.h"
#include "foundation/Console.h"
#include "foundation/Logger.h"
#include "platform/scene/ComponentType.h"
#include "platform/scene/ViewAsset.h"
#include "platform/system/Device.h"
#include "platform/system/Scenes.h"
#include "proto/content/Triggers.pb.h"
#include "services/device/BrambleDevice.h"
#include "services/screens/SoundEngine.h"
#include "services/screens/SpritesLibrary.h"
#include "triggers/TriggersManager.h"
#include "ui/root/RootUI.h"
#include "views/camera/IsoCamera.h"
#include "views/world/WorldView.h"
#include "wars/screens/map/TerritoryMap.h"

namespace bramble {
namespace {

constexpr char kBlankScene[] = "BlankScene";
// The camera gets a head start on the cover, so that its flight is seen.
constexpr double kFlightSeconds = 0.3;
constexpr double kFarewellSeconds = 0.5;

// Nothing resets this on arrival: the Ref tests false once the node that Ended destroys is gone,
// and IsInProgess relies on that.
Ref<SceneTranistion>& Current() { return AppWide<Ref<SceneTranistion>>::Get(); }

std::string_view NameOf(SceneDestination destination) {
    constexpr std::array names{"None",
                               "TileWorld",
                               "Map",
                               "Login",
                               "TileWorldToMap",
                               "MapToTileWorld",
                               "TileWorldToTerritoryMap",
                               "TerritoryMap",
                               "TerritoryMapToTileWorld",
                               "Quit"};
    // The value is an index into the names, so they must stand in the order of the enum. Quit is
    // index 9, the last; an index of 10 or more gives "None".
    const auto index = static_cast<std::size_t>(destination);
    return index < names.size() ? names[index] : names.front();
}

std::string_view NameOf(TransitionType type) {
    // Unlike the destinations, a type without a name here makes at() throw, and StartTransition
    // would throw with it when it logs.
    return std::array{"Auto", "Instant", "Cloud", "Bamboo"}.at(static_cast<std::size_t>(type));
}

}  // namespace

BRAMBLE_COMPONENT(SceneTranistion);

void SceneTranistion::Describe(ComponentType<SceneTranistion>& type) {
    // Without this handler awaitingScene would never be cleared, and each route through
    // LoadBlankScene would wait for ever.
    type.Handler("OnSceneLoaded", &SceneTranistion::OnSceneLoaded);
}

void SceneTranistion::StartTransition(SceneDestination destination, std::function<void()> onComplete,
                                      bramble::TransitionType type) {
    // Current is emptied before the old move is cancelled, so IsInProgess is already false while
    // that move winds up.
    if (const auto running = std::exchange(Current(), nullptr)) running->Cancel();
    // When the refresh returns true, this request is dropped and its onComplete is never called. A
    // move to the login skips the check, so a restart that leads there is not held up by it.
    if (destination != SceneDestination::Login && GameManager::instance().RefreshGameConfigDiff(true)) return;

    Logger::InfoCh(LogChannels::UI, fmt::format("Scene transition Start: {} {}", NameOf(destination), NameOf(type)));
    Current() = Node::Create("SceneTranistion").Add<SceneTranistion>();
    Current()->InitForDestination(destination, std::move(onComplete), type);
}

bool SceneTranistion::IsInProgess() { return static_cast<bool>(Current()); }

void SceneTranistion::InitForDestination(SceneDestination destination, std::function<void()> completion,
                                         bramble::TransitionType type) {
    Destination = destination;
    TransitionType = type;
    onComplete = std::move(completion);
    // The routines run on this node, so it has to outlive the blank scene that they load.
    node().survivesSceneLoads = true;
    RootUI::DisableUIInteraction();
    if (destination != SceneDestination::Login) GameManager::Triggers()->RemoveActivePrompt();

    switch (destination) {
        // The login has no cover and no wait: onComplete runs as soon as the load has been asked
        // for, not when the scene is there.
        case SceneDestination::Login: Scenes::Get().Load("Login"); return Ended();
        case SceneDestination::TileWorld: StartRoutine(ToTileWorld()); return;
        case SceneDestination::Map: StartRoutine(ToMapInNewScene(ArriveOnMap())); return;
        case SceneDestination::TerritoryMap: StartRoutine(ToMapInNewScene(ArriveOnTerritoryMap())); return;
        case SceneDestination::TileWorldToMap: StartRoutine(FromTileWorld(ArriveOnMap())); return;
        case SceneDestination::TileWorldToTerritoryMap: StartRoutine(FromTileWorld(ArriveOnTerritoryMap())); return;
        case SceneDestination::MapToTileWorld: StartRoutine(MapToTileWorld()); return;
        case SceneDestination::TerritoryMapToTileWorld: StartRoutine(TerritoryMapToTileWorld()); return;
        case SceneDestination::Quit: StartRoutine(Quit()); return;
        default: return Abandon();
    }
}

void SceneTranistion::Ended() {
    // A move ends once. A completion that starts the next move may still find this one in Current,
    // and its Cancel then returns at once.
    if (std::exchange(ended, true)) return;
    Logger::InfoCh(LogChannels::UI, fmt::format("Scene transition Ended: {}", NameOf(Destination)));
    node().Destroy();
    // With no cover there is nobody else to do it. The start scene does it for the login.
    if (Destination != SceneDestination::Login && !AppInitializer::Transitions().HasTransition())
        RootUI::EnableUIInteraction();
    // The completion is moved out and called last, because it may start another move and this node
    // is already given up.
    if (const auto completion = std::exchange(onComplete, {})) completion();
}

void SceneTranistion::Cancel() {
    if (ended) return;
    Logger::InfoCh(LogChannels::UI, fmt::format("Scene transition CANCELLING: {}", NameOf(Destination)));
    // This must come before Ended, which would otherwise call the completion of a move that never
    // arrived.
    onComplete = {};
    StopAllRoutines();
    Ended();
}

void SceneTranistion::Abandon() {
    OutTransition();
    Cancel();
}

void SceneTranistion::OnSceneLoaded(const std::string& name) {
    if (name == kBlankScene) awaitingScene = false;
}

// ---- The routes ----

Routine SceneTranistion::ToTileWorld() {
    co_await Cover();
    co_await LoadBlankScene();
    if (TransitionType != bramble::TransitionType::Instant) co_await UnloadWait();
    LoadWorldViewIfRequired();
    co_await NextFrame();
    OutTransition();
    Ended();
}

// The arrival is created in InitForDestination but must run only when awaited here. Started any
// earlier, it would build the map in the scene that LoadBlankScene is about to replace.
Routine SceneTranistion::ToMapInNewScene(Routine arrival) {
    co_await Cover();
    co_await LoadBlankScene();
    co_await UnloadWait();
    co_await arrival;
}

// The map is built on top of the village, which stays in the scene so that the way back is short.
Routine SceneTranistion::FromTileWorld(Routine arrival) {
    if (!WorldView::current()) co_return Abandon();
    RootUI::ClearAllPanels();
    WorldView::current()->FlyOut();
    co_await WaitSeconds(kFlightSeconds);
    co_await Cover();
    // On a low-performance device this destroys the village instead of hiding it, and the way back
    // has to build it again.
    HideWorldView();
    co_await UnloadWait();
    co_await arrival;
}

Routine SceneTranistion::MapToTileWorld() {
    const Ref<MapView> map = MapView::current();
    if (!map) co_return Abandon();
    if (map->IsoCamera) map->IsoCamera->FlyInFromCurrent();
    co_await WaitSeconds(kFlightSeconds);
    co_await Cover();
    // The map may have gone during the waits, so the Ref is tested again. Its UI has a node of its
    // own and is reached through the map, so it goes first.
    if (map && map->mapUi) map->mapUi->node().Destroy();
    if (map) map->node().Destroy();
    co_await UnloadWait();
    co_await TileWorldLoadWait();
    Ended();
}

Routine SceneTranistion::TerritoryMapToTileWorld() {
    co_await WaitSeconds(kFlightSeconds);
    co_await Cover();
    // A missing map does not abandon this route, as it does in MapToTileWorld; the move still goes
    // on to the village.
    if (TerritoryMap::Current()) TerritoryMap::Current()->Dispose();
    co_await UnloadWait();
    co_await TileWorldLoadWait();
    Ended();
}

// It never ends, so that no queued panel opens over the farewell.
Routine SceneTranistion::Quit() {
    co_await LoadBlankScene();
    LoadingPanel::Show(Lang::GetString("QuitFinalWords")).StopAnimation();
    co_await WaitSeconds(kFarewellSeconds);
    Console::Log("SHUT DOWN");
    Device::Get().Quit();
}

// ---- Their steps ----

Routine SceneTranistion::Cover() {
    TransitionManager& cover = AppInitializer::Transitions();
    if (TransitionType != bramble::TransitionType::Instant) cover.ToTransitionType(TransitionType);
    // An Instant move raises no cover, but still waits for one that is already playing. With none
    // up, this returns at once.
    co_await cover.WaitForTransition();
}

Routine SceneTranistion::LoadBlankScene() {
    // The flag is set before the load is asked for. Set afterwards, it could overwrite the answer
    // of a load that finished at once, and the loop would not end.
    awaitingScene = true;
    Scenes::Get().Load(kBlankScene);
    while (awaitingScene) co_await NextFrame();
}

Routine SceneTranistion::ArriveOnMap() {
    // The cover stays until the map exists and reports its nodes as loaded, so a half-built map is
    // not seen.
    Instantiate("MapView");
    while (!MapView::current() || !MapView::current()->LoadedNodes) co_await NextFrame();
    OutTransition();
    co_return Ended();
}

Routine SceneTranistion::ArriveOnTerritoryMap() {
    Instantiate("territory/TerritoryMap");
    OutTransition();
    co_return Ended();
}

Routine SceneTranistion::TileWorldLoadWait() {
    // The cover starts to leave before the village is shown, but input stays off until its
    // animation has finished.
    OutTransition();
    LoadWorldViewIfRequired();
    // Held as a Ref, because the view may be destroyed during the frames awaited below; each use
    // tests it again.
    const Ref<WorldView> view = WorldView::current();
    if (view) view->Show();
    co_await NextFrame();
    if (view && view->Hud) view->ShowUI();
    if (view) view->FlyIn();
    co_await NextFrame();
    SoundEngine::SwitchLocation(SoundEngine::Locations::Canvas);
    SoundEngine::StartMusic("Canvas");
    GameManager::instance().navigation->SetContext(StateContext::canvas);
}

// The first frame lets the old view go, and its pictures with it; only the pool would hold on to them.
Routine SceneTranistion::UnloadWait() {
    co_await NextFrame();
    SpritesLibrary::ClearJPGTextures();
    co_await NextFrame();
}

void SceneTranistion::LoadWorldViewIfRequired() {
    if (!WorldView::current()) Instantiate("GameRunner");
}

void SceneTranistion::HideWorldView() {
    WorldView* view = WorldView::current();
    if (!view) return;
    if (BrambleDevice::IsLowPerformance()) {
        view->DestroySelf();
    } else {
        view->Hide();
    }
}

void SceneTranistion::OutTransition() { AppInitializer::Transitions().TransitionOut(); }

}  // namespace bramble
