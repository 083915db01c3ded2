/*
 * Carries out the built-in macros and holds the table that names them. RegisterStandardMacros
 * copies the rows into the registry, where a row acts as the callable for its name. When a command
 * arrives, the row first counts its arguments, then checks that the player, world, view or battle
 * it needs is there, and only then hands the whole command to its function. The functions rely on
 * that order, because they index the command and dereference the game's current objects without
 * further tests unless their row asks for less.
 */
#include "app/AppPresenter.h"
#include "app/GameManager.h"
#include "app/GameServiceManager.h"
#include "battle/BattleHelper.h"
#include "battle/BattleInputs.h"
#include "battle/BattleManager.h"
#include "behaviours/building/StructureTileEntityComponent.h"
#include "campaign/NodeTemplateHelper.h"
#include "config/GameConfig.h"
#include "config/Lang.h"
#include "economy/EconomyPresenter.h"
#include "economy/ResourceTypesUtil.h"
#include "economy/rewards/ViralsGameService.h"
#include "economy/shop/ShopLocation.h"
#include "foundation/Console.h"
#include "foundation/Logger.h"
#include "foundation/Presenter.h"
#include "foundation/Rounding.h"
#include "foundation/StringUtils.h"
#include "platform/system/Sound.h"
#include "profile/UserProfile.h"
#include "services/Links.h"
#include "services/notifications/RemoteNotificationsComponent.h"
#include "triggers/TriggerPrompts.h"
#include "triggers/TriggersPresenter.h"
#include "triggers/macros/TriggerMacros.h"
#include "world/GameWorld.h"

namespace bramble {
namespace {

using Command = const MacroCommand&;

constexpr auto channel = LogChannels::Triggers;
// Goes to the camera as the number of seconds when a command gives no time, or one that doesn't
// parse.
constexpr float cameraOwnTime = -1;
/// Analytics' code for the product that "openplatformstore" advertises.
constexpr char promotedProduct[] = "XP";

TriggersPresenter& Screen() { return Presenter<TriggersPresenter>(); }
// Dereferences the profile untested, so a macro that calls this needs Needs::Player in its row.
UserProfile& Player() { return *GameManager::profile(); }
// Needs an active world: rows whose functions come here ask for Needs::World or Needs::WorldView.
TileMap& Map() { return *GameManager::activeWorld()->tilemap; }
// An argument past the end reads as empty, so callers treat a missing argument and an empty one
// alike.
std::string Optional(Command command, std::size_t index) { return index < command.size() ? command[index] : ""; }

// ---- Places ----

void StartNode(Command command) {
    // Index 0 holds the macro's own name, so arguments start at 1. The row's count has already
    // made sure that this one exists.
    const std::string& id = command[1];
    const NodeTemplate* node = GameManager::gameConfig()->GetNodeTemplate(id);
    if (!node) return Logger::Warn("Couldn't find node '" + id + "'. Have you got the right name?.");
    // A locked node is something the player can run into, so it gets a dialog, while an unknown id
    // above only goes to the log.
    if (!NodeTemplateHelper::CanStartNode(node, Player().NodeProgression())) {
        return Presenter<AppPresenter>().ShowDialog({.message = Lang::GetString("MacroNodeNotUnlocked")});
    }
    BattleHelper::StartBattleNode(id, Player(), true, true);
}

void GoHome(Command command) {
    // Being at home already ends the macro, "destroyed" or not, so the damage below comes only
    // with a move. The first test matters when there is neither a home nor an active world: two
    // nulls would compare equal and the player would never be sent home.
    if (Player().world && Player().world == GameManager::activeWorld()) return;
    GameManager::instance().GotoHomeWorld(TransitionType::Bamboo);
    if (Optional(command, 1) != "destroyed") return;
    Logger::DebugCh(channel, "dealing damage to buildings");
    // Read after the move and tested again, since the check at the top also lets a profile without
    // a world through.
    GameWorld* home = Player().world.Get();
    if (!home) {
        return Logger::ErrorCh(channel, ErrorCode::GAMELOGIC_ERROR, "There is no home village to damage");
    }
    home->tilemap->SetAllBuildingsToOneHealth();
    // Goes with the line above: left true, the flag would still claim healed buildings after all
    // of them were set to one health.
    home->haveHealedAllBuildings = false;
}

// PanMapToNode returns false when no map is open. Then `gotonode`, which passes true, travels to
// the map at that node, while `pantonode`, which passes false, does nothing.
void PanToWorldMapNode(const std::string& nodeId, bool gotoMap) {
    if (Screen().PanMapToNode(nodeId) || !gotoMap) return;
    GameManager::instance().GotoWorldMap(GameManager::gameConfig()->GetNodeTemplate(nodeId), TransitionType::Cloud);
}

// ---- The camera ----

void Pan(Command command) {
    // For example, "pan:12,8:2" arrives as "pan", "12,8" and "2" and moves to 12,8 with a time of
    // 2; "pan:12,8" passes -1 instead.
    Screen().PanCamera(TriggerMacros::GetPositionFromValue(command[1]),
                       TriggerMacros::optionalFloat(command, 2, cameraOwnTime));
}

// Takes no time from the command: "panaway:12,8:2" still passes -1.
void PanAway(Command command) { Screen().PanCamera(TriggerMacros::GetPositionFromValue(command[1]), cameraOwnTime); }

// The row asks for two arguments, so a command without a time is dropped before it gets here. The
// default below therefore serves only a time that doesn't parse.
void PanType(Command command) {
    const TileEntity* entity = Map().FindEntityOfTypeOrName(command[1]);
    if (!entity) return;
    // The ground lies in x and z of the render position, so z becomes the camera's second
    // coordinate and the height is left out.
    const Vector3 position = entity->GetRenderPosition();
    Screen().PanCamera({position.x, position.z}, TriggerMacros::optionalFloat(command, 2, cameraOwnTime));
}

void LockCameraPan(Command command) {
    const TileArea area = TriggerMacros::GetRectFromValue(command[1]);
    // "2,3,10,12" gives a width of 8 and confines the camera. Text that yields an empty area gives
    // a width of 0, and the null pointer then lifts the limit. The pointer is to a local, so the
    // receiver must not keep it after the call.
    Screen().ConfineCamera(area.width > 0 ? &area : nullptr);
}

// ---- Battles ----

void SetDeployZone(Command command) {
    std::vector<TileArea> areas;
    // One rectangle per argument. A command without arguments passes on an empty list.
    for (std::size_t i = 1; i < command.size(); ++i) areas.push_back(TriggerMacros::GetRectFromValue(command[i]));
    Map().SetTroopDeployableAreas(areas);
}

void GiveTroops(Command command) {
    const std::string& id = command[1];
    // A count that is left out means one troop. A count of zero or less is turned away below
    // together with an unknown id, before the battle hears of it.
    const int count = command.size() > 2 ? NumberFormat::ParseInt(command[2]) : 1;
    if (count <= 0 || !GameManager::gameConfig()->getTroopTemplate(id, false)) {
        return Logger::LogCh(channel, "Macro: Can't find troop to add: " + id + ". Should be troop id.");
    }
    Screen().Battle()->ChangeFreeTroopTypeAvailable(id, count);
}

void ClearTroops(Command) {
    // The row asks for nothing, so the battle is tested here and its absence passes without a
    // warning.
    if (BattleManager* battle = Screen().Battle()) battle->RemoveAllTroops();
}

// Fractions are dropped, not rounded, so "7.9,3.2" is tile 7,3.
TilePosition TileFrom(const std::string& text) {
    const Vector2 position = TriggerMacros::GetPositionFromValue(text);
    return {TruncateToInt(position.x), TruncateToInt(position.y)};
}

// As a battle input, so that the replay has the unit too.
void QueueUnit(Command command, SpendTroopType side, std::optional<TilePosition> direction = std::nullopt) {
    const std::string& id = command[1];
    // Needs a running battle, which DeployTroop tests itself and DeployTroopWithDirection leaves
    // to its row.
    Screen().Battle()->QueueInput(
        std::make_shared<AddUnitBattleInput>(id, "", TileFrom(command[2]), true, side, direction));
    // The template is looked up only to decide on the sound, and may be null. Of the units queued
    // here, only spells and fake spells get their deploy sound from this place.
    const TroopTemplate* troop = GameManager::gameConfig()->getTroopTemplate(id, false);
    if (troop && TroopTemplate::IsSpellOrFakeSpell(troop)) Sound::Get().PostEvent(troop->GetSoundPrefix() + "_deploy");
}

// The rows that lead here ask for no place, so the cases are told apart below: a battle queues the
// unit, a world view without a battle warns, and with no world view nothing happens.
void DeployTroop(Command command, SpendTroopType side) {
    const std::string quoted = "(deploytroop:" + command[1] + ":" + command[2] + ")";
    // The row counts arguments but doesn't look inside them, and a JSON null with another argument
    // after it arrives as an empty string.
    if (command[1].empty() || command[2].empty()) {
        Logger::WarnCh(channel, "Not all parameters were correct for DeployTroop macro. " + quoted);
    } else if (Screen().Battle()) {
        QueueUnit(command, side);
    } else if (Screen().HasWorldView()) {
        Logger::WarnCh(channel, "Cannot use DeployTroop macro outside of battle. " + quoted);
    }
}

void DeployTroopWithDirection(Command command) {
    // The third argument is a tile in the same "x,y" form as the place. The row has already asked
    // for a battle and three arguments, so DeployTroop's tests are not repeated.
    QueueUnit(command, SpendTroopType::Trigger_enemy, TileFrom(command[3]));
}

void SetComponentsActive(Command command) {
    // The match is exact: any other word, "True" included, switches the components off.
    const bool active = command[2] == "true" || command[2] == "on" || command[2] == "1";
    Logger::DebugCh(LogChannels::Battle, "Setting '" + command[1] + "' active: " + (active ? "True" : "False"));
    Map().SetActiveOnEntitiesWithName(command[1], active);
}

// ---- Prompts and links ----

void ShowPrompt(Command command) {
    if (!command[1].empty()) GameManager::Triggers()->ShowPrompt(command[1]);
}

// The text form has cut the key at its own colons.
void Highlight(Command command) {
    // For example, "highlight:worldtile:3,4" arrives as "highlight", "worldtile" and "3,4", and
    // the last two are joined back to "worldtile:3,4".
    const std::string key = StringUtils::Join(std::span(command).subspan(1), ":");
    if (!key.empty()) GameManager::Triggers()->RunHighlight(key);
}

void OpenLink(Command command) {
    Console::Log("Open url: " + command[1]);
    if (!command[1].empty()) Links::OpenWebPage(command[1]);
}

void OpenPlatformStore(Command command) {
    Console::Log("Open platform store: " + command[2]);
    // The address is the second argument. The event is tracked only once there is an address to
    // open, and before the page takes over.
    if (command[2].empty()) return;
    Analytics::TrackEvent("Cross_Promotion", {{"purchase_category", "install"}, {"item_id", promotedProduct}});
    Links::OpenWebPage(command[2]);
}

void RegisterForPush(Command) {
    Logger::DebugCh(channel, "Registering for Push Notifications");
    RemoteNotificationsComponent::RegisterForPush();
}

// ---- The shop and other panels ----

/// Whether the first argument is there. If not, it warns with `complaint`.
bool HasArgument(Command command, const std::string& complaint) {
    // An empty argument counts as missing. The rows of the macros that call this ask for zero
    // arguments, so that a bare name reaches this warning and is not dropped silently by the row.
    const bool given = !Optional(command, 1).empty();
    if (!given) Logger::Warn(complaint + ". Skipping macro.");
    return given;
}

void ShowShop(ShopLocationPtr location) { Presenter<EconomyPresenter>().OpenShop(std::move(location)); }

// `locate` is the ShopLocation factory that turns the argument into a place in the shop. `what`
// only fills the warning, as in "Couldn't find building id ''. Skipping macro."
void OpenShopAt(Command command, const std::string& what, ShopLocationPtr (*locate)(std::string)) {
    if (HasArgument(command, "Couldn't find " + what + " ''")) ShowShop(locate(command[1]));
}

void OpenShop(Command command) {
    // Only the number of parts decides here: an argument that is present but empty still goes to
    // the building factory.
    ShowShop(command.size() > 1 ? ShopLocation::CreateForBuilding(command[1])
                                : ShopLocation::CreateForCategorySelect());
}

void OpenResourceInShop(Command command) {
    if (!HasArgument(command, "Couldn't convert resource '' into a resource")) return;
    ShowShop(ShopLocation::CreateForResource(ResourceTypesUtil::ResourceFromString(command[1])));
}

void OpenViralInShop(Command command) {
    if (!HasArgument(command, "Couldn't find viral id ''")) return;
    // Tested after the argument, so a command without an id gets that warning even where the
    // service is absent.
    if (!GameServiceManager::GetService<ViralsGameService>()) {
        return Logger::Warn("No Viral Game Service so skipping macro.");
    }
    ShowShop(ShopLocation::CreateForViral(command[1]));
}

void OpenProduction(Command command) {
    // Looks for the first building of the type whose structure is finished; those under
    // construction are passed over. The return at the end of the loop stops at that building even
    // if it has no production, so later ones are not tried.
    for (const TileEntity* building : Player().FindAllBuildingsOfType(command[1])) {
        const StructureTileEntityComponent* structure = building->StructureComponent();
        if (!structure || structure->isBeingConstructed) continue;
        if (ProductionComponent* production = building->GetProductionComponent()) {
            Screen().OpenProduction(*production, command.size() > 2 ? std::optional(command[2]) : std::nullopt);
        }
        return;
    }
}

void OpenSettings(Command command) {
    if (HasArgument(command, "Couldn't find setting tab ''")) Screen().OpenSettings(command[1]);
}

// Without a tab, or with an empty one, the "players" tab opens.
void OpenRankings(Command command) { Screen().OpenRankings(Optional(command, 1).empty() ? "players" : command[1]); }

void WelcomeBack(Command command) {
    // The row asks for zero arguments so that this message, which names what is lacking, can be
    // given.
    if (Optional(command, 1).empty()) return Logger::Warn("No pack defined for the 'welcomeback' macro");
    Player().UnlockStarterPackByName(command[1]);
}

// ---- The names that content uses ----

/// What must exist for a macro to run.
enum class Needs { Nothing, Player, World, WorldView, Battle };

bool IsThere(Needs needs) {
    switch (needs) {
        case Needs::Nothing: return true;
        case Needs::Player: return GameManager::profile() != nullptr;
        case Needs::World: return GameManager::activeWorld() != nullptr;
        // The active world is tested as well as the view, since functions such as PanType and
        // SetDeployZone use Map() along with the screen.
        case Needs::WorldView: return GameManager::activeWorld() && Screen().HasWorldView();
        case Needs::Battle: return Screen().Battle() != nullptr;
    }
    // Reached only by a value outside the enumeration. With no default case in the switch,
    // compilers can point out a new enumerator that was not handled.
    return false;
}

// Outside a village or a battle, a macro of the camera or the map has nothing to act on, and says nothing of it.
bool SaysWhyItIsSkipped(Needs needs) {
    // Thus `givetroops` warns where there is a world view but no battle, and stays quiet where
    // there is no world view. The needs for a player or a world lead to a warning wherever they
    // are not met.
    return needs != Needs::WorldView && (needs != Needs::Battle || Screen().HasWorldView());
}

/// Whether a macro says that it was skipped for want of an argument.
enum class Missing { Quiet, Warns };

// A plain aggregate with a function pointer, so that the table can be constexpr and lambdas
// without captures fit in it. The call operator lets a copy of a row serve as a
// TriggerMacros::Macro.
struct StandardMacro {
    const char* name;
    /// Arguments that `run` reads without testing that they are there.
    std::size_t arguments;
    // Looked up at each call, not at registration, because worlds and battles come and go in
    // between.
    Needs needs;
    void (*run)(Command);
    /// Most macros need their arguments and do nothing without them; those that the content must always give them
    /// warn.
    Missing missing = Missing::Quiet;

    void operator()(Command command) const {
        // The size includes the name, hence "<=": with one argument required, "pan" alone has size
        // 1 and is skipped, while "pan:3,4" has size 2 and goes on.
        if (command.size() <= arguments) {
            if (missing == Missing::Warns) Skip(command, "an argument is missing");
            return;
        }
        if (!IsThere(needs)) {
            if (SaysWhyItIsSkipped(needs)) Skip(command, "it cannot be used here");
            return;
        }
        run(command);
    }

    static void Skip(Command command, const char* reason) {
        Logger::WarnCh(channel, "Skipping macro " + StringUtils::Join(command, ":") + " because " + reason);
    }
};

constexpr Missing warns = Missing::Warns;

// Names are matched exactly, capitals included, as in "askName". A name entered twice would leave
// only the later row in the registry. A function that reads an argument beyond its row's count
// must test for it itself, with Optional, HasArgument or the size.
constexpr StandardMacro standardMacros[] = {
    {"battleself", 0, Needs::Player, [](Command) { GameManager::instance().StartBattleSelf(); }},
    {"node", 1, Needs::Player, StartNode, warns},
    {"gohome", 0, Needs::Player, GoHome},
    {"askName", 0, Needs::Player, [](Command) { Screen().AskVillageName(); }},
    {"music", 1, Needs::Nothing, [](Command c) { Sound::Get().StartMusic(c[1]); }, warns},
    {"pan", 1, Needs::WorldView, Pan, warns},
    {"panitem", 2, Needs::WorldView, PanType},
    {"endbattle", 0, Needs::Battle, [](Command) { Screen().Battle()->EndBattleNow(); }},
    {"deployzone", 0, Needs::WorldView, SetDeployZone},
    {"givetroops", 1, Needs::Battle, GiveTroops, warns},
    {"cleartroops", 0, Needs::Nothing, ClearTroops},
    {"lockpan", 1, Needs::WorldView, LockCameraPan},
    {"panaway", 1, Needs::WorldView, PanAway, warns},
    {"destroy", 1, Needs::World, [](Command c) { Map().DestroyEntitiesWithName(c[1]); }},
    {"deploytroop", 2, Needs::Nothing, [](Command c) { DeployTroop(c, SpendTroopType::Trigger_friendly); }},
    {"deployenemy", 2, Needs::Nothing, [](Command c) { DeployTroop(c, SpendTroopType::Trigger_enemy); }},
    {"deployenemywithdirection", 3, Needs::Battle, DeployTroopWithDirection},
    {"playbackdrop", 1, Needs::Nothing,
     [](Command c) { GameManager::Triggers()->Prompts->PlayBackdropAnimation(c[1]); }},
    {"registerpush", 0, Needs::Nothing, RegisterForPush},
    {"showsmalllogin", 0, Needs::Nothing, [](Command) { Screen().ShowSmallLogin(true); }},
    {"hidesmalllogin", 0, Needs::Nothing, [](Command) { Screen().ShowSmallLogin(false); }},
    {"setactive", 2, Needs::World, SetComponentsActive},
    {"maxtroops", 1, Needs::Battle, [](Command c) { Screen().Battle()->SetMaxTroops(NumberFormat::ParseInt(c[1])); }},
    {"pantonode", 1, Needs::Nothing, [](Command c) { PanToWorldMapNode(c[1], false); }, warns},
    {"openlink", 1, Needs::Nothing, OpenLink},
    {"openshop", 0, Needs::Nothing, OpenShop},
    {"openplatformstore", 2, Needs::Nothing, OpenPlatformStore},
    {"openhomelands", 0, Needs::Nothing, [](Command) { Screen().OpenHomelands(0); }},
    {"openexpansions", 0, Needs::Nothing, [](Command) { Screen().OpenHomelands(1); }},
    {"openresourceinshop", 0, Needs::Nothing, OpenResourceInShop},
    {"openbuildinginshop", 0, Needs::Nothing,
     [](Command c) { OpenShopAt(c, "building id", ShopLocation::CreateForBuilding); }},
    {"openviralinshop", 0, Needs::Nothing, OpenViralInShop},
    {"opentokeninshop", 0, Needs::Nothing, [](Command c) { OpenShopAt(c, "token id", ShopLocation::CreateForToken); }},
    {"opencategoryinshop", 0, Needs::Nothing,
     [](Command c) { OpenShopAt(c, "category", ShopLocation::CreateForCategory); }},
    {"openvirals", 0, Needs::Nothing, [](Command c) { ShowShop(ShopLocation::CreateForViral(Optional(c, 1))); }},
    {"gotonode", 1, Needs::Player, [](Command c) { PanToWorldMapNode(c[1], true); }, warns},
    {"troops", 0, Needs::Nothing, [](Command) { Screen().OpenTroopCamp(); }},
    {"opensharedtroop", 0, Needs::Nothing, [](Command) { Screen().OpenSharedTraining(); }},
    {"loot", 0, Needs::Nothing, [](Command c) { Screen().OpenCollections(Optional(c, 1)); }},
    {"showprompt", 1, Needs::Nothing, ShowPrompt},
    {"highlight", 1, Needs::Nothing, Highlight},
    {"openproduction", 1, Needs::Player, OpenProduction},
    {"personaltournamentintro", 0, Needs::Player, [](Command) { Screen().OpenContestIntro(); }},
    {"closeQueuedPrompts", 0, Needs::Nothing, [](Command) { GameManager::Triggers()->CloseQueuedPrompts(); }},
    {"openleague", 0, Needs::Nothing, [](Command) { Screen().OpenLeague(); }},
    {"opencontest", 0, Needs::Nothing, [](Command) { Screen().OpenContest(); }},
    {"opensettings", 0, Needs::Nothing, OpenSettings},
    {"welcomeback", 0, Needs::Player, WelcomeBack},
    {"openrankings", 0, Needs::Nothing, OpenRankings},
};

}  // namespace

void TriggerMacros::RegisterStandardMacros() {
    // Goes through the ordinary RegisterMacro, so a later registration under the same name
    // replaces the standard macro, and an empty one removes it.
    for (const StandardMacro& macro : standardMacros) RegisterMacro(macro.name, macro);
}

}  // namespace bramble
