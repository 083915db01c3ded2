#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "app/screens/GameRunner.h"
#include "config/BuildingTemplate.h"
#include "config/TroopTemplate.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteAnimator.h"
#include "platform/system/Resources.h"
#include "platform/system/Sound.h"
#include "platform/tween/Tween.h"
#include "proto/codec/PersistenceSerializer.h"
#include "tests/battle/RaidStage.h"
#include "tests/support/screens/PanelFixture.h"
#include "views/camera/IsoCamera.h"
#include "views/entities/TileEntityViewComponent.h"
#include "views/world/WorldView.h"

namespace bramble {

struct RecordingSound : Sound {
    void PostEvent(std::string_view eventName) override { events.emplace_back(eventName); }
    int Count(const std::string& event) const { return static_cast<int>(std::ranges::count(events, event)); }

    std::vector<std::string> events;
};

/// The built-in content on screen, with no HUD over it. The player has only a castle, unless `state` is replaced.
class WorldViewFixture : public PanelFixture {
public:
    WorldViewFixture() {
        UseBuiltInContent();
        starter = std::exchange(state, PlayerState("player"));
        AddBuilding(state, "BLD_castle_1", {20, 20});
        for (const char* hud : {"UI/CanvasHUD", "UI/BattleReplayPanel", "entities/ui/CarpenterStatusUI"})
            ViewAsset::Define(hud, "<View/>");
    }

    static PlayerStateTO Rival(const std::string& name) {
        return Decode<PlayerStateTO>(Resources::LoadData("sandbox/rivals/" + name).value());
    }

    /// Logs in and shows the village, with the camera at rest.
    void ShowHome() {
        Start();
        ShowActiveWorld();
        Run(1.7f);
    }

    /// Adds a troop to the raid that `ShowRaidOn` plays. Frames must not go backwards.
    void Drop(const std::string& troopId, TilePosition tile, int frame = 1) {
        AddUnitBattleInput drop(troopId, "", tile, false, SpendTroopType::Regular);
        drop.frameNumber = frame;
        raid.battleInputs.push_back(drop.PopulateToTransferObject());
    }

    void ShowRaidOn(const PlayerStateTO& defender) {
        Start();
        raid.attackerState = PlayerState("raider");
        raid.defenderState = defender;
        const auto outcome = std::make_shared<BattleOutcome>();
        outcome->outcomeKnown = false;
        outcome->PopulateReplayFromTO(raid);
        game().StartReplay(outcome, /*shareable=*/false, /*snapshot=*/true, /*isRecovery=*/false, nullptr);
        ShowActiveWorld();
    }

    static WorldView& view() { return *Ref(WorldView::current()); }
    static IsoCamera& camera() { return *view().isoCamera; }
    static TileMap& shownMap() { return *view().world()->tilemap; }

    /// The first entity on screen of that type; null when there is none.
    static TileEntity* Shown(const std::string& type) {
        const auto* found = view().FindTileEntityView(
            [&](TileEntityViewComponent& candidate) { return candidate.GetTileEntity()->Template()->type == type; });
        return found ? found->GetTileEntity() : nullptr;
    }
    static TileEntityViewComponent& ViewOf(const TileEntity& entity) { return *Ref(view().FindViewForEntity(&entity)); }
    static SpriteAnimator& BodyOf(const TileEntity& entity) { return *ViewOf(entity).BaseAnimation; }
    static Vector2 PointOver(Vector3 ground) { return view().Camera->WorldToScreen(ground).XY(); }

    /// How many instances of an effect lie at the top of the scene.
    static int Effects(const std::string& name) {
        return static_cast<int>(std::ranges::count(Stage::Get().TopLevelNodes(), name, &Node::name));
    }

    static void LookAt(Vector2 tile, float zoom) {
        Tweens::Kill(view().Camera.Get());
        Tweens::Kill(&view().Camera->node());
        view().Camera->orthographicSize = zoom;
        camera().PanToPosition(tile.x, tile.y, false);
    }

    PlayerStateTO starter;
    BattleReplayTO raid;
    RecordingSound& sound = InstallPresenter<Sound, RecordingSound>();

private:
    void ShowActiveWorld() {
        Instantiate("GameRunner");
        Frames(2);
    }
};

}  // namespace bramble
