#pragma once

#include <functional>
#include <string>

#include "app/SceneDestination.h"
#include "platform/scene/Component.h"

namespace bramble {

/// One move between the village, the maps, the login and the end of the game. It survives scene loads, and destroys
/// itself on arrival.
class SceneTranistion : public Component {
public:
    static void Describe(ComponentType<SceneTranistion>& type);

    /// Cancels the move in progress, whose `onComplete` is then never called. Content that has come due and needs a
    /// restart turns any move into one to the login.
    static void StartTransition(SceneDestination destination, std::function<void()> onComplete = {},
                                bramble::TransitionType type = bramble::TransitionType::Auto);
    static bool IsInProgess();

    SceneDestination Destination = SceneDestination::None;
    bramble::TransitionType TransitionType = bramble::TransitionType::Auto;

private:
    void InitForDestination(SceneDestination destination, std::function<void()> completion,
                            bramble::TransitionType type);
    void Ended();
    void Cancel();
    /// For a route whose starting view is not there.
    void Abandon();
    void OnSceneLoaded(const std::string& name);

    // The routes.
    Routine ToTileWorld();
    Routine ToMapInNewScene(Routine arrival);
    Routine FromTileWorld(Routine arrival);
    Routine MapToTileWorld();
    Routine TerritoryMapToTileWorld();
    Routine Quit();

    // Their steps.
    Routine Cover();
    Routine LoadBlankScene();
    Routine ArriveOnMap();
    Routine ArriveOnTerritoryMap();
    Routine TileWorldLoadWait();
    static Routine UnloadWait();
    static void LoadWorldViewIfRequired();
    static void HideWorldView();
    static void OutTransition();

    std::function<void()> onComplete;
    bool ended = false;
    bool awaitingScene = false;
};

}  // namespace bramble
