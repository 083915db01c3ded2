/*
 * Brings the hub's active world on screen and advances it in fixed ticks. Start takes the world
 * from the GameManager, gives way to a tutorial that begins on loading, and otherwise prepares
 * scenery, camera bounds, world view and HUD in that order. Battles and replays also get a
 * BattleManager, and from then on FixedStep ticks the battle in place of the world. An early
 * return in Start leaves all later stages undone, so no stage may rely on one that follows it.
 */
#include "app/screens/GameRunner.h"

#include "app/GameManager.h"
#include "app/Navigation.h"
#include "battle/BattleInputReplay.h"
#include "battle/BattleManager.h"
#include "campaign/NodeTemplateHelper.h"
#include "campaign/nodes/BattleNode.h"
#include "config/GameConfig.h"
#include "foundation/Constants.h"
#include "foundation/Logger.h"
#include "foundation/Time.h"
#include "platform/render/Camera.h"
#include "platform/scene/ComponentType.h"
#include "profile/UserProfile.h"
#include "services/screens/SoundEngine.h"
#include "services/streaming/StreamingContentLoader.h"
#include "telemetry/screens/editor/VillageEditorHUD.h"
#include "triggers/TriggersManager.h"
#include "ui/root/RootUI.h"
#include "views/camera/IsoCamera.h"
#include "views/world/TileWorldBackground.h"
#include "views/world/WorldView.h"
#include "world/GameWorld.h"

namespace bramble {
namespace {

const char* HudFor(TileWorldMode mode) {
    switch (mode) {
        case TileWorldMode::Replay: return "UI/BattleReplayPanel";
        case TileWorldMode::Battle: return "UI/BattleHUD";
        case TileWorldMode::Visiting: return "UI/VisitHUD";
        // Any mode without a case above, present or future, falls back to the canvas HUD.
        default: return "UI/CanvasHUD";
    }
}

bool IsTutorialBusy() { return GameManager::Triggers()->HasActiveOrQueuedTrigger(); }

}  // namespace

BRAMBLE_COMPONENT(GameRunner);

void GameRunner::Describe(ComponentType<GameRunner>& type) {
    type.Field("worldView", &GameRunner::worldView);
    type.Field("Background", &GameRunner::Background);
}

void GameRunner::Start() {
    GameManager& game = GameManager::instance();
    SoundEngine::EnsureInitialized();
    StreamingContentLoader::Init();

    world = game.sharedActiveWorld();
    // The stages below use the world without checking it, so a missing one must end Start here.
    if (!world) return game.RestartDueToError("No active world", true, ErrorCode::LOGIN_STATE_ERROR);
    if (UserProfile* player = GameManager::profile()) player->ClearSessionFlags();
    // Comes before the scenery and the HUD, because on true this node has been switched off and
    // nothing more should be built.
    if (YieldToTutorial()) return;

    SetBackdrop();
    AdaptToWorldSize();
    // This fails when a replay's campaign node is unknown. Then no HUD is added and the tick
    // interval stays as it was.
    if (worldView && !BindWorldView()) return;
    AddHud();
    // Sets the engine's interval between calls of FixedStep. The amounts that FixedStep passes on
    // are chosen there separately, so a change to either constant has to be checked in both
    // places.
    Time::SetFixedDelta(world->IsFriendlyMode() ? Constants::CANVAS_FIXED_UPDATE : Constants::DEFAULT_FIXED_UPDATE);
}

// Always a whole tick, whatever the clock says: a battle must come out the same on every device.
void GameRunner::FixedStep() {
    // Battle and world are alternatives: once there is a battle, this method no longer ticks the
    // world directly. With neither, as after a failed Start, only the energy is looked after.
    if (battle) {
        battle->Update(Constants::DEFAULT_FIXED_UPDATE);
    } else if (world) {
        world->Update(Constants::CANVAS_FIXED_UPDATE);
    }
    if (UserProfile* player = GameManager::profile()) player->ConsiderRechargingEnergy();
}

// A trigger that fires on loading takes the screen for itself, and the world is never shown.
bool GameRunner::YieldToTutorial() {
    // A trigger that was already waiting was not set off by this loading, so the world is shown as
    // usual.
    if (IsTutorialBusy()) return false;
    // Setting the context can set off a trigger, and asking the same question again afterwards
    // tells whether it did.
    GameManager::instance().navigation->SetContext(StateContext::loadcanvas);
    if (!IsTutorialBusy()) return false;
    node().SetActive(false);
    // With this node switched off, a bare camera takes over clearing the screen.
    Node::Create("fakeCam").Add<Camera>().clears = true;
    return true;
}

void GameRunner::SetBackdrop() {
    if (!Background) return;
    std::string homeland = world->ownersProfile ? world->ownersProfile->Homeland : std::string();
    // A campaign node overrides the owner's homeland even when its own is empty; the default then
    // applies, not the owner's.
    if (world->battleNode) homeland = world->battleNode->nodeTemplate->homeland;
    if (homeland.empty()) homeland = Constants::DEFAULT_HOMELAND_ID;
    Background->Setup(GameManager::gameConfig()->FindHomelandById(homeland));
}

// The scenery and the camera's bounds are made for the classic size.
void GameRunner::AdaptToWorldSize() {
    const TilePosition size = world->size();
    const auto classic = Constants::LegacyTileWorldSize;
    // Without a background the camera bounds are left alone as well, even for a world of another
    // size.
    if (!Background || (size.x == classic.x && size.y == classic.y)) return;
    const auto dx = static_cast<float>(size.x - classic.x);
    const auto dy = static_cast<float>(size.y - classic.y);

    Node& scenery = Background->node();
    // A world 10 tiles larger each way has its middle 5 tiles further along x and z, so the
    // scenery moves by half the difference.
    scenery.MoveBy({dx * 0.5f, 0, dy * 0.5f});
    // The longer side sets the scale, so the scenery reaches across both. Were the classic width
    // 40, a world of 50 by 44 would give 50 / 40 = 1.25.
    scenery.SetLocalScale(scenery.LocalScale() * (static_cast<float>(std::max(size.x, size.y)) / classic.x));
    if (!worldView) return;
    // Both bounds shift from their present values, so this may run only once per scene. With dx at
    // 10 the top left moves by (-8, 0, 5.1) and the bottom right by (18, 0, 4.8).
    worldView->isoCamera->topLeftBoundTile += Vector3{dx * -0.8f, 0, dx * 0.51f};
    worldView->isoCamera->bottomRightBoundTile += Vector3{dx * 1.8f, 0, dx * 0.48f};
}

bool GameRunner::BindWorldView() {
    worldView->GameRunner = node();
    worldView->setWorld(world);
    if (world->mode() == TileWorldMode::Battle) SetUpBattle();
    if (world->mode() == TileWorldMode::Replay && !SetUpReplay()) return false;
    // Handed over last, when the view already has its world. In other modes the battle is null and
    // the view gets none.
    if (battle) worldView->SetBattleManager(battle);
    return true;
}

void GameRunner::SetUpBattle() {
    const std::shared_ptr<UserProfile> player = GameManager::instance().sharedProfile();
    battle = std::make_shared<BattleManager>();
    battle->initWithGameWorld(world, player);
    // The campaign node's troops are applied first. The player's own follow unless the node
    // disallows them; without a campaign node they are always applied.
    if (world->battleNode) world->battleNode->ApplyPlayerTroopAvailabilityToBattle(*battle);
    const NodeTemplate* campaignNode = battle->GetNodeTemplate();
    if (!campaignNode || !campaignNode->disallowOwnTroops) player->ApplyTroopCountsToBattle(*battle);
}

bool GameRunner::SetUpReplay() {
    const std::shared_ptr<BattleOutcome> replay = GameManager::instance().replay;
    const std::string& nodeId = replay->battleNodeId;
    // An empty id means that the replay belongs to no campaign node. A node already on the world
    // is kept if its id matches, and replaced otherwise.
    if (!nodeId.empty() && (!world->battleNode || world->battleNode->nodeTemplate->id != nodeId)) {
        const NodeTemplate* campaignNode = GameManager::gameConfig()->GetNodeTemplate(nodeId);
        if (!campaignNode) {
            Logger::Error(ErrorCode::CMS_ERROR, "Node not found: " + nodeId);
            return false;
        }
        Logger::DebugCh(LogChannels::Battle, "Creating battle node for replay " + nodeId);
        world->battleNode = std::dynamic_pointer_cast<BattleNode>(NodeTemplateHelper::CreateNode(*campaignNode));
    }
    battle = std::make_shared<BattleManager>();
    // The attacker is rebuilt from the state recorded at the start of the attack, not from the
    // current profile, so later changes to the player's troops do not alter the replay.
    battle->initWithGameWorld(world, UserProfile::FromTransferObject(*replay->inputReplay->initialAttackState, true),
                              replay);
    return true;
}

void GameRunner::AddHud() {
    Node* hud = RootUI::AddViewObjectToRoot(HudFor(world->mode()));
    // The editor's HUD comes on top of the mode's own, and is added even if that one could not be
    // made.
    if (GameManager::instance().editorMode) {
        node().Add<VillageEditorHUD>();
        TriggersManager::SkipTutorial();
    }
    if (!hud) return;
    hud->SetLocalPosition({0, 0, Constants::HUD_POSITION_Z});
    if (worldView) worldView->Hud = hud;
}

}  // namespace bramble
