#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/GameManager.h"
#include "config/GameConfig.h"
#include "economy/ResourceTypes.h"
#include "foundation/Clock.h"
#include "profile/UserProfile.h"
#include "sandbox/Gateway.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/screens/ScreenDriver.h"
#include "world/GameWorld.h"
#include "world/TileEntity.h"
#include "world/TileMap.h"

namespace bramble {

using namespace std::chrono_literals;

class BattleManager;

/// Plays the whole game against the sandbox, with no display, on a virtual clock (see docs/testing.md).
///
///     TEST_F(Journey, ACollectedMineStaysEmpty) {
///         SetResource(ResourceTypes::Solid, 0);     // before Start: change `state` and `content`
///         Start();                                  // logs in, consents, and stands in the village
///         TapEntity(Building("solidmine"));
///         Restart();
///         EXPECT_GT(profile().GetResource(ResourceTypes::Solid), 0);
///     }
///
/// Every call of a frame has been answered before the next frame, unless the gateway holds it. The test fails on a
/// logged error that it has not allowed, and on a missing sprite, view or text. A step that cannot be taken throws,
/// which ends the test.
class Journey : public testing::Test, public ScreenDriver {
public:
    using ScreenDriver::Run;

    Journey();
    ~Journey() override;

    // ---- Before the first start ----

    /// The sandbox's new player, and the built-in content with its offers off. Afterwards use `gateway().Edit`.
    PlayerStateTO state;
    GameConfigTo content;
    /// Otherwise no trigger fires, and every button is there from the start.
    bool withTutorial = false;
    /// Runs at every launch, before the first frame: the place to install presenters and provide resources.
    std::function<void()> onLaunch;

    /// The level, village, army and heroes of a rival in assets/content/players/rivals, such as "oswin".
    void PlayAs(const std::string& rival);
    /// Finished, on the free spot nearest to the middle. The reference lasts until the next building is added.
    BuildingTO& AddBuilding(const std::string& templateId);
    BuildingTO& AddBuilding(const std::string& templateId, TilePosition tile);
    /// The first in `state` of a type such as "castle".
    BuildingTO& SavedBuilding(const std::string& type);
    /// Acorns and dew are cut to what the storages hold.
    void SetResource(ResourceTypes kind, int amount);
    void SetTroops(const std::string& type, int count, int level = 1);
    /// With all that lead to it. Raids on rivals need the content's `fakePvpNode`.
    void CompleteCampaignUpTo(const std::string& nodeId);
    /// On for every player, or off, in place of what the content says.
    void SetFlag(FeatureFlags flag, bool on);

    // ---- The life of the process ----

    /// Launches the game, and goes on to the village.
    void Start();
    /// Only launches it: no frame has run.
    void Launch();
    /// Closes the window, which saves.
    void Quit();
    /// Ends the game as a crash would.
    void Kill();
    /// Closes the window, and starts again after that much time.
    void Restart(TimeSpan away = {});

    // ---- Time ----

    void Frame() override;
    /// Jumps ahead, as timers do not need the frames between, and then gives the world a moment to catch up.
    /// Battles do need them: use `Run` or `WaitFor`.
    void Advance(TimeSpan span);
    /// Runs frames until it is true; throws when it is not after that much game time.
    void WaitFor(const std::function<bool()>& done, float seconds = 20);
    /// Until a visible label contains the text.
    void WaitForText(const std::string& text, float seconds = 20);
    /// Until the cover has gone and the UI takes input again.
    void WaitForScene();
    /// The same for a world of that mode.
    void WaitForWorld(TileWorldMode mode);
    /// Also consents, when asked to.
    void WaitForVillage();
    /// Until the keeper's next save has reached the gateway.
    void WaitForSave();

    // ---- Hands (ScreenDriver has Click by name, Shows and Screenshot; Hands has Drag, Type and Hit) ----

    /// The button whose label reads exactly so.
    void ClickText(const std::string& text);
    /// The same for the text of a key.
    void ClickKey(const std::string& key);
    /// These pan to their target when it is off screen or under the UI.
    void TapTile(TilePosition tile);
    void TapEntity(const TileEntity& entity);
    void DragTile(TilePosition from, TilePosition to);
    static Vector2 PointOfTile(TilePosition tile);
    /// From the village's menu, by the key of the language such as "fr". The settings open again over the village,
    /// which is built anew in that language.
    void ChooseLanguage(const std::string& key);

    // ---- Looking ----

    sandbox::Gateway& gateway() { return *server; }
    static GameManager& game() { return GameManager::instance(); }
    static GameConfig& config() { return *GameManager::gameConfig(); }
    static UserProfile& profile() { return *Ref(GameManager::profile()); }
    /// The one on screen: home, a visit, a battle or a replay.
    static GameWorld& world() { return *Ref(GameManager::activeWorld()); }
    static TileMap& map() { return *world().tilemap; }
    static BattleManager& battle();
    /// The first on screen of a type such as "castle".
    static TileEntity& Building(const std::string& type);
    /// What of the village's HUD lies over the node on the screen, whether it takes taps or is only drawn, each named
    /// by its nearest named node.
    static std::set<std::string> HudOver(const Node& node);

    void AllowError(ErrorCode code) { allowedErrors.insert(static_cast<int>(code)); }

    ManualClock clock;
    /// Otherwise every frame counts as player activity.
    bool idling = false;
    /// What the game has asked the system's browser to open.
    std::vector<std::string> openedAddresses;
    const std::shared_ptr<LogRecorder> log = std::make_shared<LogRecorder>();

protected:
    void TearDown() override;

private:
    void HandOverToGateway();
    void KeepListening();
    void SettleNetwork();
    void ReportFaults();
    void BringIntoReach(Vector3 ground);

    std::unique_ptr<sandbox::Gateway> server;
    std::set<int> allowedErrors;
    bool handedOver = false;
    bool running = false;
};

}  // namespace bramble
