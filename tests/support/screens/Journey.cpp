/*
 * Runs the complete game in the test's own process, against a sandbox gateway and on a manual
 * clock, so that a test can launch, play, quit and restart it. Until the first launch a test edits
 * local `state` and `content`; that launch hands them to the gateway, which owns the data from
 * then on. `Frame` advances the clock, runs the stage, keeps the recorder attached to the log and
 * settles the network, and the waiting steps are loops over it. Taps on the world bring their
 * target into reach first and then project it to a screen point. Faults gathered from the log
 * become test failures when a run ends.
 */
#include "tests/support/screens/Journey.h"

#include <algorithm>
#include <thread>

#include "app/screens/AppInitializer.h"
#include "app/screens/LoadingPanel.h"
#include "app/screens/NewUserGDPR.h"
#include "app/screens/SceneTranistion.h"
#include "app/screens/TransitionManager.h"
#include "config/Lang.h"
#include "economy/Cost.h"
#include "foundation/Application.h"
#include "foundation/StringUtils.h"
#include "hud/settings/SettingsDialog.h"
#include "hud/village/CanvasHUD.h"
#include "main/Client.h"
#include "net/RequestManager.h"
#include "net/transport/TvNetwork.h"
#include "platform/desktop/CurlWeb.h"
#include "platform/desktop/DesktopDevice.h"
#include "platform/input/HitArea.h"
#include "platform/render/Camera.h"
#include "platform/system/Files.h"
#include "platform/widgets/HitBox.h"
#include "platform/widgets/LabelWidget.h"
#include "platform/widgets/Widget.h"
#include "sandbox/Keeper.h"
#include "triggers/TriggersManager.h"
#include "views/camera/IsoCamera.h"
#include "views/world/WorldView.h"

namespace bramble {
namespace {

/// A box on the screen, in pixels.
struct ScreenBox {
    Vector2 low, high;

    // Projection can swap the order of the corners, so each axis is sorted on its own: corners
    // landing on (300, 40) and (100, 90) give low (100, 40) and high (300, 90). A camera must show
    // the node's layer.
    static ScreenBox Of(const Node& node, Bounds bounds) {
        const Camera& camera = *Camera::ForLayer(node.layer);
        const Vector2 a = camera.WorldToScreen(bounds.min).XY();
        const Vector2 b = camera.WorldToScreen(bounds.max).XY();
        return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
    }
    // The comparisons are strict, so boxes that merely share an edge do not overlap: one ending at
    // x = 100 leaves one starting at x = 100 alone.
    bool Overlaps(const ScreenBox& other) const {
        return low.x < other.high.x && other.low.x < high.x && low.y < other.high.y && other.low.y < high.y;
    }
};

// The search starts with the node itself and climbs, so an unnamed part is reported under its
// closest named ancestor.
std::string NameOf(const Node& node) {
    for (const Node* above = &node; above; above = above->Parent()) {
        if (!above->name.empty()) return above->name;
    }
    return "?";
}

// Real time, and only ever reached when something is broken.
constexpr float kLongestCallSeconds = 60;
// More than a fixed step of the village, and than the HUD's refresh.
constexpr float kCatchUpSeconds = 1.1f;
// The tiles of the smallest village that can be built on.
constexpr int kFirstTile = 3;
// Both limits are inclusive, which leaves 36 tiles a side.
constexpr int kLastTile = 38;

class JourneyDevice : public StageDevice {
public:
    explicit JourneyDevice(Journey& owner) : journey(owner) {}
    // While the journey is not idling the base is not even asked; once it is, the base's own
    // answer decides.
    bool IsPlayerActive() const override { return !journey.idling || StageDevice::IsPlayerActive(); }
    // Only records the address and reports success, so no browser opens and the game carries on as
    // if one had.
    bool OpenAddress(std::string_view address) override {
        journey.openedAddresses.emplace_back(address);
        return true;
    }

private:
    Journey& journey;
};

// Local files arrive within the frame, and nothing else is ever fetched.
class LocalWeb : public CurlWeb {
    std::shared_ptr<WebRequest> Send(const WebQuery& query) override {
        // The base answers "No network" without sending anything.
        if (!query.url.starts_with("file:")) return Web::Send(query);  // NOLINT(bugprone-parent-virtual-call)
        auto request = CurlWeb::Send(query);
        Finish(*request);
        return request;
    }
};

// Being noreturn, it can end a function that must return a value. The visible texts are read at
// the moment of failure, to show where the journey got stuck.
[[noreturn]] void Stop(const std::string& reason) {
    throw std::runtime_error(reason + "; the screen shows: " + StringUtils::Join(ScreenDriver::Texts(), " | "));
}

// The result refers into `content` and lives only as long as that entry. An unknown id throws, so
// callers need no null check.
const EntityTemplateTo& TemplateOf(const GameConfigTo& content, const std::string& id) {
    for (const BuildingTemplateTo& building : content.buildings) {
        if (building.entityTo->id == id) return *building.entityTo;
    }
    throw std::invalid_argument("The content has no building " + id);
}

// Compares footprints as half-open ranges, so neighbours may touch. A building 3 wide at x = 10
// covers 10 to 12: a wanted x of 13 is clear of it, while 12 collides if the y ranges meet too.
// The edges of the map are left to the caller.
bool IsFree(const GameConfigTo& content, const WorldTO& village, TilePosition tile, const EntityTemplateTo& wanted) {
    return std::ranges::none_of(village.buildings, [&](const BuildingTO& other) {
        const EntityTemplateTo& size = TemplateOf(content, other.refID);
        return tile.x < other.x + size.tileWidth && other.x < tile.x + wanted.tileWidth &&
               tile.y < other.y + size.tileHeight && other.y < tile.y + wanted.tileHeight;
    });
}

WorldView& ShownView() {
    if (!WorldView::current()) Stop("No world is shown");
    return *WorldView::current();
}

// The tile's y becomes the world's z, and no half tile is added, so this is the tile's own
// coordinate and not its centre.
Vector3 GroundOf(TilePosition tile) { return {static_cast<float>(tile.x), 0, static_cast<float>(tile.y)}; }

Vector2 PointOfGround(Vector3 ground) { return ShownView().Camera->WorldToScreen(ground).XY(); }

// The nearest node, from the label upwards, that takes taps.
const Node* ButtonOf(const LabelWidget& label) {
    const auto* area = label.node().GetInParents<HitArea>();
    return area ? &area->node() : nullptr;
}

// Stricter than `Hands::Click`: a hit on an ancestor of the node does not count, so a covered
// button is passed over instead of failing the test.
bool CanBeTapped(const Node& node) {
    const Node* hit = UIInteraction::NodeAt(Hands::PointOf(node));
    return hit && hit->IsInside(node);
}

}  // namespace

Journey::Journey() : server(std::make_unique<sandbox::Gateway>(Files::DataFolder() / "sandbox.save")) {
    server->KeepRequests();
    // Used here only to read: the starting player and content are taken out, and changes made to
    // them afterwards wait for `HandOverToGateway`.
    server->Edit([this](const sandbox::Realm& realm) {
        state = realm.player;
        content = realm.content;
    });
    // Offers open by themselves, in the way of whatever the journey is about.
    content.globalSettings->canBuyStarterPack = 0;
    // So do contests, which also take the place of the war tab.
    content.contests.clear();
    content.clanTournaments.clear();
}

// The body runs before the members are destroyed, so the game shuts down while the gateway, the
// clock and the log still exist.
Journey::~Journey() { Application::Shutdown(); }

// Ends without the quit notifications, and reports faults while the test is still running, so that
// they count against it.
void Journey::TearDown() { Kill(); }

// ---- Before the first start ----

void Journey::PlayAs(const std::string& rival) {
    // Read before the world is replaced below, because the rival's village may have no such
    // building to take the id from.
    const std::string hut = SavedBuilding("carpenter").refID;
    server->Edit([&](const sandbox::Realm& realm) {
        const PlayerStateTO* model = realm.FindPlayer("rival-" + rival);
        if (!model) throw std::invalid_argument("There is no rival " + rival);
        state.world = model->world;
        state.heroes = model->heroes;
        // A rival without a recorded army leaves the player's present troops in place.
        if (!model->troops.empty()) state.troops = model->troops;
        state.profile->level = model->profile->level;
        state.profile->trophy = model->profile->trophy;
    });
    const auto isHut = [this](const BuildingTO& each) { return TemplateOf(content, each.refID).type == "carpenter"; };
    if (std::ranges::none_of(state.world->buildings, isHut)) AddBuilding(hut);
}

BuildingTO& Journey::AddBuilding(const std::string& templateId) {
    const EntityTemplateTo& wanted = TemplateOf(content, templateId);
    std::vector<TilePosition> spots;
    // The last start still keeps the whole footprint inside: a building 3 wide stops at x = 36, as
    // 36 + 3 - 1 = 38.
    for (int x = kFirstTile; x + wanted.tileWidth - 1 <= kLastTile; ++x) {
        for (int y = kFirstTile; y + wanted.tileHeight - 1 <= kLastTile; ++y) spots.emplace_back(x, y);
    }
    // Distance is measured from the building's start tile, not its centre. A stable sort keeps
    // ties in the order of x, then y, so the choice repeats: (19, 20) and (20, 19) are equally
    // near, and (19, 20) is tried first.
    std::ranges::stable_sort(spots, {},
                             [](TilePosition tile) { return (tile - TilePosition(20, 20)).GetSqrMagnitude(); });
    for (const TilePosition tile : spots) {
        if (IsFree(content, *state.world, tile, wanted)) return AddBuilding(templateId, tile);
    }
    throw std::runtime_error("The village has no room for " + templateId);
}

// Takes the tile as given, without looking for overlaps or edges; the overload above does that
// before it calls this one.
BuildingTO& Journey::AddBuilding(const std::string& templateId, TilePosition tile) {
    BuildingTO& building = state.world->buildings.emplace_back();
    building.refID = templateId;
    building.x = tile.x;
    building.y = tile.y;
    // The counter goes up first and so ends equal to the id just given: from 7, the building gets
    // 8 and 8 is stored.
    building.id = ++state.world->nextItemId;
    return building;
}

BuildingTO& Journey::SavedBuilding(const std::string& type) {
    for (BuildingTO& building : state.world->buildings) {
        if (TemplateOf(content, building.refID).type == type) return building;
    }
    throw std::invalid_argument("The village has no " + type);
}

// Old entries of the kind are removed before the new one is added, so there is exactly one, even
// for an amount of 0.
void Journey::SetResource(ResourceTypes kind, int amount) {
    const ResourceTO held = Cost(amount, kind).ToResourceTransferObject();
    std::erase_if(state.profile->resources,
                  [&](const ResourceTO& old) { return old.resourceType == held.resourceType; });
    state.profile->resources.push_back(held);
}

void Journey::SetTroops(const std::string& type, int count, int level) {
    // Entries of the type go whatever their level, so a second call with another level replaces
    // the first instead of adding to it.
    std::erase_if(state.troops, [&](const TroopTO& old) { return old.type == type; });
    TroopTO& troop = state.troops.emplace_back();
    troop.type = type;
    troop.count = count;
    troop.level = level;
}

// Recurses to the predecessor before recording the node, so for a chain a, b, c the entries are
// added in that order. An id that matches no node ends the recursion, which is also why an unknown
// `nodeId` does nothing. The chain must not loop.
void Journey::CompleteCampaignUpTo(const std::string& nodeId) {
    const auto node = std::ranges::find(content.nodes, nodeId, &NodeTemplate::id);
    if (node == content.nodes.end()) return;
    CompleteCampaignUpTo(node->predecessor);
    NodeProgressTO& progress = state.nodeProgress.emplace_back();
    progress.nodeId = nodeId;
    progress.completed = true;
    progress.stars = 3;
}

void Journey::SetFlag(FeatureFlags flag, bool on) {
    // Existing records are dropped in both cases: off means having no record at all, and on means
    // a single new one.
    std::erase_if(content.featureFlags, [&](const auto& record) { return record.id == EnumName(flag); });
    if (!on) return;
    FeatureFlagTemplate& record = content.featureFlags.emplace_back();
    record.id = EnumName(flag);
    record.enabledFullReleaseBuild = record.enabledDebugUserFullRelease = 1;
}

void Journey::HandOverToGateway() {
    // Happens once per journey. Repeating it at a restart would overwrite the progress the gateway
    // has saved since.
    if (std::exchange(handedOver, true)) return;
    server->Edit([this](sandbox::Realm& realm) {
        realm.player = state;
        realm.content = content;
    });
}

// ---- The life of the process ----

void Journey::Start() {
    Launch();
    WaitForVillage();
}

void Journey::Launch() {
    // Ends a run still in progress, so that two never overlap and its faults are reported before
    // the new one starts.
    Kill();
    HandOverToGateway();
    InstallHeadlessBackEnds();
    InstallPresenter<Device, JourneyDevice>(*this);
    InstallPresenter<Web, LocalWeb>();
    server->ConfigureClient();
    sandbox::Keeper::Install();
    TriggersManager::SetEnabled(withTutorial);
    StartClient();
    if (onLaunch) onLaunch();
    Logger::Init({log});
    // Set last: if a step above throws, `Kill` only shuts the application down and reports nothing
    // for a run that never began.
    running = true;
}

// These two notifications are what sets it apart from `Kill`. They must reach the stage before
// `Kill` clears it.
void Journey::Quit() {
    Stage::Get().SetApplicationPaused(true);
    Stage::Get().NotifyQuit();
    Kill();
}

void Journey::Kill() {
    // Restarts, launches and the teardown all come through here, and the exchange lets just the
    // first call after a launch clear the stage and report. The stage is cleared first, so errors
    // logged while it comes down are reported too.
    if (std::exchange(running, false)) {
        Stage::Get().Clear();
        ReportFaults();
    }
    Application::Shutdown();
}

// The clock moves while no game is running, so the next start finds the time already passed.
void Journey::Restart(TimeSpan away) {
    Quit();
    clock.Advance(away);
    Start();
}

void Journey::ReportFaults() {
    for (const std::string& missing : MissingAssets::Take()) ADD_FAILURE() << "Missing: " << missing;
    // A set, so an error logged in every frame fails the test once and not hundreds of times.
    std::set<std::string> faults;
    // Reads from warnings upwards because the missing text check below looks at any of these
    // levels, while the error check filters again. `AllowError` therefore cannot excuse a missing
    // text. In an error, what follows the exception marker is cut off; without a marker the whole
    // text stays.
    for (const LogRecorder::Line& line : log->Lines(LogLevel::Warn)) {
        if (line.level >= LogLevel::Error && !allowedErrors.contains(line.code))
            faults.insert(fmt::format("Error {}: {}", line.code, line.text.substr(0, line.text.find("\nException\n"))));
        if (line.text.starts_with("LangText Not found")) faults.insert(line.text);
    }
    for (const std::string& fault : faults) ADD_FAILURE() << fault;
    log->Clear();
}

// ---- Time ----

void Journey::Frame() {
    // The clock moves before the stage runs, so the frame sees its own time. The network comes
    // last, to settle the calls this frame has made.
    clock.Advance(TimeSpan::FromSeconds(kFrameSeconds));
    ScreenDriver::Frame();
    KeepListening();
    SettleNetwork();
}

// The game replaces the log's sinks as it starts.
void Journey::KeepListening() {
    const Logger::Sinks sinks = Logger::CurrentSinks();
    if (std::ranges::find(sinks, log) == sinks.end()) Logger::Swap(nullptr, log);
}

// No frame runs meanwhile, so how long the gateway takes changes nothing. The next frame hands the answers over.
void Journey::SettleNetwork() {
    const RequestManager* requests = GameManager::HasInstance() ? game().currentRequestManager() : nullptr;
    if (!requests) return;
    const std::shared_ptr<INetwork> transport = requests->Transport();
    // A `TvNetwork` is waited for only while it connects, and is flushed at the end; any other
    // transport is polled until it has settled.
    const auto stepped = std::dynamic_pointer_cast<TvNetwork>(transport);
    // Even a gateway that holds its answers takes connections.
    while (stepped && stepped->State() == NetworkState::Connecting) std::this_thread::yield();
    // Held answers would not come, so waiting for them below could hang the test.
    if (server->IsHolding()) return;
    while (!stepped && !transport->IsSettled()) std::this_thread::yield();
    if (!transport->IsSettled()) transport->FlushCallsBlocking(kLongestCallSeconds, false);
}

void Journey::Advance(TimeSpan span) {
    // One jump, then ordinary frames: an hour's advance moves the clock by about 3601.1 s in all.
    clock.Advance(span);
    Run(kCatchUpSeconds);
}

void Journey::WaitFor(const std::function<bool()>& done, float seconds) {
    if (!RunUntil(done, seconds)) Stop(fmt::format("Waited {} s in vain", seconds));
}

void Journey::WaitForText(const std::string& text, float seconds) {
    const auto isShown = [&] {
        return std::ranges::any_of(Texts(), [&](const auto& label) { return label.find(text) != std::string::npos; });
    };
    if (!RunUntil(isShown, seconds)) Stop("\"" + text + "\" never appeared");
}

void Journey::WaitForScene() {
    // Gives a transition asked for by the previous step a frame to begin; otherwise the conditions
    // below could hold before it had started.
    Frames(1);
    WaitFor([] {
        return GameManager::HasInstance() && !SceneTranistion::IsInProgess() &&
               !AppInitializer::Transitions().HasTransition() && !LoadingPanel::shared();
    });
    WaitForPanel();
}

void Journey::WaitForWorld(TileWorldMode mode) {
    // The mode alone is not enough: the view must also show the active world, so a view left over
    // from the previous world does not pass.
    WaitFor([mode] {
        const WorldView* view = WorldView::current();
        return view && view->GameRunner && view->GameRunner->IsActiveSelf() && view->world() &&
               view->world() == GameManager::activeWorld() && view->world()->mode() == mode;
    });
    WaitForScene();
}

void Journey::WaitForVillage() {
    // Either screen ends the wait, which lets the same call serve a new player, who is asked to
    // consent, and one who is not.
    WaitFor([] { return Current<NewUserGDPR>() || WorldView::current(); });
    if (Current<NewUserGDPR>()) Click("continue");
    WaitForWorld(TileWorldMode::Canvas);
}

void Journey::WaitForSave() {
    bool saved = false;
    // Declared after `saved`, which the callback writes by reference, so it is destroyed first,
    // also when the wait throws.
    Tracked listener;
    game().OnAuditChangeQueued.Add(&listener, [&](const BaseAuditChange& change) {
        saved = saved || change.type == AuditChangeType::SaveProgressType;
    });
    WaitFor([&] { return saved; });
    // The event only says that the change was queued; the network is settled at the end of this
    // further frame.
    Frames(1);
}

// ---- Hands ----

void Journey::ClickText(const std::string& text) {
    WaitForPanel();
    for (const Node* top : Stage::Get().TopLevelNodes()) {
        for (const LabelWidget* label : top->GetAllInChildren<LabelWidget>()) {
            // The match is exact. A label that is not running, or that has no hit area above it,
            // yields no button and is skipped.
            const Node* button = label->text == text && label->IsRunning() ? ButtonOf(*label) : nullptr;
            if (!button || !CanBeTapped(*button)) continue;
            Tap(*button);
            return WaitForPanel();
        }
    }
    Stop("No button that can be tapped reads \"" + text + "\"");
}

void Journey::ClickKey(const std::string& key) { ClickText(Lang::GetString(key)); }

Vector2 Journey::PointOfTile(TilePosition tile) { return PointOfGround(GroundOf(tile)); }

void Journey::BringIntoReach(Vector3 ground) {
    IsoCamera& camera = *ShownView().isoCamera;
    // A pan under way would make the point computed next out of date.
    WaitFor([&] { return !camera.IsPanning(); });
    const Vector2 point = PointOfGround(ground);
    const Rect screen{0, 0, static_cast<float>(Stage::Get().ScreenWidth()),
                      static_cast<float>(Stage::Get().ScreenHeight())};
    // A point on the screen with no UI over it needs no move, so the camera stays where the test
    // left it.
    if (screen.Contains(point) && !UIInteraction::NodeAt(point)) return;
    camera.PanToPosition(ground.x, ground.z, /*animated=*/false);
    // Lets the camera's new position take effect before the callers project their point again.
    Frames(2);
}

void Journey::TapTile(TilePosition tile) {
    BringIntoReach(GroundOf(tile));
    Tap(PointOfTile(tile));
    WaitForPanel();
}

void Journey::TapEntity(const TileEntity& entity) {
    BringIntoReach(entity.GetRenderPosition());
    // Projected only now, since `BringIntoReach` may have moved the camera.
    Tap(PointOfGround(entity.GetRenderPosition()));
    WaitForPanel();
}

void Journey::DragTile(TilePosition from, TilePosition to) {
    // Only the start is brought into reach; the end is projected with the same camera and may lie
    // off the screen.
    BringIntoReach(GroundOf(from));
    Drag(PointOfTile(from), PointOfTile(to));
}

void Journey::ChooseLanguage(const std::string& key) {
    Click("menu");
    Run(1);
    Click("settings");
    Click("language");
    const Ref<SettingsDialog> before = Current<SettingsDialog>();
    Click(key);
    // The old dialog is still open just after the click, so finding a dialog is not enough:
    // `before` must have become empty and another must have appeared.
    WaitFor([&before] { return !before && Current<SettingsDialog>(); });
    WaitForScene();
}

// ---- Looking ----

BattleManager& Journey::battle() {
    if (!ShownView().battleManager()) Stop("No battle is shown");
    return *ShownView().battleManager();
}

TileEntity& Journey::Building(const std::string& type) {
    const EntityList found = map().FindAllBuildingsOfType(type);
    if (found.empty()) throw std::invalid_argument("The world has no " + type);
    return *found.front();
}

std::set<std::string> Journey::HudOver(const Node& node) {
    std::set<std::string> over;
    const CanvasHUD* hud = CanvasHUD::Current();
    // With no HUD the result is empty too, so an empty set alone does not prove that a HUD was
    // there.
    if (!hud) return over;
    const ScreenBox shown = ScreenBox::Of(node, Widget::WorldBoundsOf(node));
    for (const HitBox* box : hud->node().GetAllInChildren<HitBox>()) {
        const Bounds local = box->Box();
        const Bounds world{box->node().LocalToWorld(local.min), box->node().LocalToWorld(local.max)};
        if (ScreenBox::Of(box->node(), world).Overlaps(shown)) over.insert(NameOf(box->node()));
    }
    for (const Widget* picture : hud->node().GetAllInChildren<Widget>()) {
        const Bounds bounds = Widget::WorldBoundsOf(picture->node());
        // A widget without size has to be skipped, because `Overlaps` would count it: a point at
        // 50 lies within 0 to 100 by both strict comparisons.
        if (!picture->IsVisible() || bounds.min == bounds.max) continue;
        if (ScreenBox::Of(picture->node(), bounds).Overlaps(shown)) over.insert(NameOf(picture->node()));
    }
    return over;
}

}  // namespace bramble
