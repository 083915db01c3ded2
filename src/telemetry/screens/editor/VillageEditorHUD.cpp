/*
 * Draws the editor's buttons with ImGui and carries out what they and the shortcut keys ask for.
 * `Start` hooks up selection changes and drawing; after that `FrameStep` handles keys and `Draw`
 * handles clicks, and both end in shared methods such as `ChangeLevel` and `DeleteSelected`. These
 * act on `selectedTileEntity`, which the world view's selection sets. Loading and saving first ask
 * `VillageManager` for the village by name, then ask the user to confirm, so their effects come in
 * callbacks after the click.
 */
#include "telemetry/screens/editor/VillageEditorHUD.h"

#include <fmt/format.h>
#include <imgui.h>

#include "app/GameManager.h"
#include "campaign/NodeTemplateHelper.h"
#include "campaign/nodes/BattleNode.h"
#include "campaign/villages/VillageManager.h"
#include "config/BuildingTemplate.h"
#include "config/GameConfig.h"
#include "foundation/AppWide.h"
#include "foundation/Console.h"
#include "foundation/Constants.h"
#include "foundation/Containers.h"
#include "platform/input/Input.h"
#include "platform/system/Preferences.h"
#include "platform/widgets/OverlayGui.h"
#include "profile/UserProfile.h"
#include "services/screens/SoundEngine.h"
#include "telemetry/editor/ArmyPresets.h"
#include "telemetry/screens/DeveloperGui.h"
#include "telemetry/screens/editor/FakePlayerPanel.h"
#include "triggers/TriggersManager.h"
#include "ui/Ui.h"
#include "views/world/TileWorldBackground.h"
#include "views/world/WorldView.h"
#include "village/screens/editing/SelectableComponent.h"
#include "world/GameWorld.h"

namespace bramble {
namespace {

constexpr char kBorder[] = "res/bg/BorderGrass";
constexpr char kFloor[] = "res/bg/FloorGrass";
// Pairs of border and floor, in the order in which `NextBackdrop` steps through them.
constexpr std::pair<const char*, const char*> backdrops[] = {{kBorder, kFloor},
                                                             {"s3/BorderRocky", kFloor},
                                                             {"s3/BorderRocky", "s3/FloorRocky"},
                                                             {"s3/BorderSnow", "s3/FloorRocky"},
                                                             {"s3/BorderSnow", "s3/FloorSnow"},
                                                             {"s3/BorderSnow", "s3/FloorGrass"},
                                                             {"s3/BorderBadlands", "s3/FloorBadlands"},
                                                             {kBorder, "s3/FloorRocky"},
                                                             {"jpgs/bg/BorderShining", "res/bg/FloorShining"}};

constexpr float kColumnWidth = 200;
// Below the HUD's own corners.
constexpr float kLeftColumnTop = 200;
constexpr float kRightColumnTop = 160;

// A type of its own for the `AppWide` lookup, so the name isn't tied to one HUD.
struct EditedVillage {
    std::string name;
};

// The dialog's callback owns the action, so it can still run after the caller has returned. Cancel
// drops it.
void Confirm(const std::string& question, std::function<void()> action) {
    BasicDialog::Show(question, "OK", "Cancel", [action = std::move(action)](bool ok) {
        if (ok) action();
    });
}

bool WideButton(const std::string& text) { return ImGui::Button(text.c_str(), {kColumnWidth, 0}); }

// `text` is a copy that serves as the edit buffer, and `store` is called only when the field
// reports a change. The "##" prefix keeps ImGui from printing the label a second time but still
// makes it the field's id, so labels must differ within a window.
void EditText(const char* label, std::string text, const std::function<void(std::string)>& store) {
    ImGui::TextUnformatted(label);
    ImGui::SetNextItemWidth(kColumnWidth);
    if (DeveloperGui::TextField(fmt::format("##{}", label).c_str(), text)) store(std::move(text));
}

}  // namespace

BRAMBLE_COMPONENT(VillageEditorHUD);

std::string& VillageEditorHUD::villageEditorName() { return AppWide<EditedVillage>::Get().name; }

void VillageEditorHUD::Start() {
    if (const WorldView* view = WorldView::current(); view && view->Editor) {
        view->Editor->OnSelectionChange.Add(
            this, [this](const SelectionList& selections) { HandleWorldViewcurrentonSelectionChange(selections); });
    }
    VillageManager::GetInstance().LoadAllVillages();
    // The saved preference fills only an empty name. One typed before the scene was reloaded is
    // kept.
    if (villageEditorName().empty()) villageEditorName() = Preferences::GetString(Constants::PREF_VILLAGE_EDITOR);
    OverlayGui::OnGui().Add(this, [this] { Draw(); });
}

// Only the first of several selected items is edited. An empty selection, or a null first item,
// clears the field, and the left column goes back to army presets.
void VillageEditorHUD::HandleWorldViewcurrentonSelectionChange(const SelectionList& selections) {
    selectedTileEntity = !selections.empty() && selections.front() ? &selections.front()->Building() : nullptr;
}

void VillageEditorHUD::FrameStep() {
    // An entity that has been replaced points to its successor. Moving the selection there lets
    // the next level change or edit act on the new building and not on the old one.
    if (selectedTileEntity && selectedTileEntity->replacementEntityOnDestroy)
        selectedTileEntity = selectedTileEntity->replacementEntityOnDestroy;
    // Otherwise Backspace in a text field would delete the building.
    if (OverlayGui::IsTyping()) return;
    // Read before the `showGUI` test below, or a hidden overlay could not be brought back by key.
    // The editing keys come after it, so nothing can be deleted while the overlay is hidden.
    if (Input::KeyDown(Key::H)) showGUI = !showGUI;
    if (Input::KeyDown(Key::M)) {
        // Both switches follow the opposite of the effects' state, so they end up equal even if
        // they differed: effects on and music off turns both off.
        const bool audible = !SoundEngine::SfxEnabled();
        SoundEngine::SetSfxEnabled(audible);
        SoundEngine::SetMusicEnabled(audible);
    }
    if (!showGUI) return;
    if (Input::KeyDown(Key::U)) ChangeLevel(1);
    if (Input::KeyDown(Key::D)) ChangeLevel(-1);
    if (Input::KeyDown(Key::Backspace)) DeleteSelected();
}

// Prefers the world in view and makes an empty canvas only if there is none. The result is kept in
// `_world`, and `emptyWorld` owns the canvas that `_world` then points to.
GameWorld& VillageEditorHUD::getWorld() {
    if (!_world && WorldView::current()) _world = WorldView::current()->world();
    if (!_world) _world = (emptyWorld = std::make_shared<GameWorld>(WorldSetup(TileWorldMode::Canvas))).get();
    return *_world;
}

void VillageEditorHUD::ChangeLevel(int levels) {
    const BuildingTemplate* present = selectedTileEntity ? selectedTileEntity->AsBuildingTemplate() : nullptr;
    if (!present) return;
    // Type and mode stay the same and only the level moves: a level 3 building with `levels` of -1
    // looks for level 2. Past either end nothing is found, and the building stays as it is.
    const BuildingTemplate* other = GameManager::gameConfig()->FindBuildingTemplateByTypeAndLevelAndMode(
        present->type, present->level() + levels, present->modeIndex());
    if (other) selectedTileEntity->DebugReplace(other);
}

void VillageEditorHUD::DeleteSelected() {
    // Takes the building out of the field first. Clearing the view's selection may call the
    // selection handler, which rewrites `selectedTileEntity`, while `doomed` still refers to the
    // right building.
    const Ref<TileEntity> doomed = std::exchange(selectedTileEntity, nullptr);
    if (!doomed) return;
    if (WorldView::current()) WorldView::current()->ClearSelection();
    doomed->DebugRemove();
}

void VillageEditorHUD::AskToClear() {
    Confirm("Are you sure you want to clear all buildings?", Guarded(this, [this] {
                // Both selections are dropped before the buildings go, so neither is left pointing
                // at a removed one.
                selectedTileEntity.Reset();
                if (WorldView::current()) WorldView::current()->ClearSelection();
                getWorld().tilemap->DebugRemoveAll();
            }));
}

void VillageEditorHUD::NextBackdrop() {
    // Advances before use, so the first press shows the second pair; from the last pair it wraps
    // to index 0. The index moves even when there is no background to change.
    backdropIndex = (backdropIndex + 1) % std::size(backdrops);
    TileWorldBackground* background = WorldView::Background();
    if (!background) return;
    const auto& [border, floor] = backdrops[backdropIndex];
    background->SetDefaultByNames(border, floor);
    Console::Log(fmt::format("{} {}", border, floor));
}

void VillageEditorHUD::ToggleVillageList(bool perNode) {
    // With the node list open, asking for nodes hides it, while asking for all villages keeps the
    // list open and switches its contents. The cached list is dropped in either case, so the next
    // drawing fetches the right one.
    showVillageList = !showVillageList || showVillageListPerNode != perNode;
    showVillageListPerNode = perNode;
    shownVillages.reset();
}

VillageEditorHUD::VillageList VillageEditorHUD::GetVillageList() const {
    const VillageManager& manager = VillageManager::GetInstance();
    if (!showVillageListPerNode) return manager.allVillages;
    VillageList villages;
    for (const NodeTemplate& node : GameManager::gameConfig()->nodes()) {
        if (node.battleVillageId.empty()) continue;
        // A village held in memory takes precedence over the built-in file. A node with neither is
        // left out, and a village used by two nodes is listed twice.
        if (auto held = manager.GetVillageInMemory(node.battleVillageId)) {
            villages.push_back(std::move(held));
        } else if (auto builtIn = VillageManager::GetVillageInFile(node.battleVillageId)) {
            villages.push_back(std::make_shared<const Village>(std::move(*builtIn)));
        }
    }
    return villages;
}

void VillageEditorHUD::Load() {
    VillageManager::GetInstance().GetVillage(villageEditorName(),
                                             Guarded(this, [this](const Village* found) { DoLoadVillage(found); }));
}

void VillageEditorHUD::DoLoadVillage(const Village* village) {
    if (!village) {
        BasicDialog::ShowOnTop(villageEditorName() + " does not exist", "OK");
        return;
    }
    // Copies the village, because the pointer is only lent and the list that owns it may be
    // dropped before the dialog is answered. The name field changes only on OK.
    Confirm("Load " + village->name + "?", [chosen = *village] {
        villageEditorName() = chosen.name;
        GameManager::instance().StartVillageEditor(chosen);
    });
}

void VillageEditorHUD::Save() {
    // The name is fixed at the click, so typing in the field while the dialog is open doesn't
    // change what gets saved.
    const std::string name = villageEditorName();
    VillageManager::GetInstance().GetVillage(
        name, Guarded(this, [this, name](const Village* found) { OnGetVillageToSave(name, found != nullptr); }));
}

// `exists` only picks the wording of the question. The world is read after OK, so the save holds
// the buildings as they are at that moment.
void VillageEditorHUD::OnGetVillageToSave(const std::string& name, bool exists) {
    Confirm((exists ? "Overwrite " : "Save new village named ") + name + "?", Guarded(this, [this, name] {
                Preferences::SetString(Constants::PREF_VILLAGE_EDITOR, name);
                VillageManager::GetInstance().SaveVillage(name, getWorld());
                // Makes the list fetch its villages again, so that it can show the saved one.
                shownVillages.reset();
            }));
}

void VillageEditorHUD::BattleThisNode() {
    const NodeTemplate* node = FindIf(GameManager::gameConfig()->nodes(), [](const NodeTemplate& candidate) {
        return candidate.battleVillageId == villageEditorName();
    });
    // Without a node for this village, or with one that isn't a battle, `battle` is null and the
    // node from the previous call is used again. Before any match, `lastBattleNode` is null.
    if (auto battle = node ? std::dynamic_pointer_cast<BattleNode>(NodeTemplateHelper::CreateNode(*node)) : nullptr) {
        lastBattleNode = std::move(battle);
        TriggersManager::SetEnabled(true);
    }
    GameManager::instance().startBattle(lastBattleNode, Village("NoNode", *GameManager::currentProfile().world), false);
}

void VillageEditorHUD::Draw() {
    if (!showGUI) return;
    DeveloperGui::BeginAt("view", {0, 1});
    // Takes effect from the next frame. The rest of this one is still drawn, so each window begun
    // gets its `End`.
    if (ImGui::Button("Hide GUI (H to show)")) showGUI = false;
    ImGui::SameLine();
    if (ImGui::Button("BG")) NextBackdrop();
    ImGui::End();

    DeveloperGui::BeginAt("left", {0, 0}, {0, kLeftColumnTop});
    if (selectedTileEntity) {
        DrawSelected(*selectedTileEntity);
    } else {
        for (const ArmyPreset& preset : ArmyPreset::All()) {
            if (ImGui::Button(preset.name, {kColumnWidth / 2, 0})) preset.Apply(GameManager::currentProfile());
        }
    }
    ImGui::End();

    DeveloperGui::BeginAt("right", {1, 0}, {0, kRightColumnTop});
    DrawVillageControls();
    ImGui::End();
}

void VillageEditorHUD::DrawSelected(TileEntity& building) {
    if (WideButton("Upgrade")) ChangeLevel(1);
    if (WideButton("Downgrade")) ChangeLevel(-1);
    // Leaves at once, because the lines below still use the building that was just removed.
    if (WideButton("Delete")) return DeleteSelected();
    const BuildingTemplate* kind = building.AsBuildingTemplate();
    if (kind && ImGui::Button(fmt::format("Set All {} to level {}", kind->GetLocalName(), kind->level()).c_str())) {
        // Brings all buildings of this type to the selected one's level, up or down: with a level
        // 4 selected, those at 2 and at 6 both become 4.
        getWorld().tilemap->DebugSetAllEntitiesOfTypeToTemplate(kind->type, kind);
    }
    // The callbacks hold `building` by reference, which works because `EditText` calls them before
    // it returns.
    EditText("Name:", building.GetInstanceName(),
             [&building](std::string text) { building.SetInstanceName(std::move(text)); });
    EditText("Flag:", building.GetDestroyFlag(),
             [&building](std::string text) { building.SetDestroyFlag(std::move(text)); });
    EditText("Macros:", building.GetMacros(), [&building](std::string text) { building.SetMacros(std::move(text)); });
}

void VillageEditorHUD::DrawVillageControls() {
    ImGui::SetNextItemWidth(kColumnWidth);
    DeveloperGui::TextField("##village", villageEditorName());
    if (!villageEditorName().empty()) {
        if (WideButton("Load")) Load();
        if (WideButton("Save")) Save();
    }
    if (WideButton("All Villages")) ToggleVillageList(false);
    if (WideButton("Nodes")) ToggleVillageList(true);
    if (WideButton("Clear")) AskToClear();
    if (WideButton("Create Fake Player")) FakePlayerPanel::AddToRootUI();
    if (WideButton("Battle Node")) BattleThisNode();
    if (!showVillageList) return;

    // Filled on first drawing and kept until a toggle or a save resets it.
    if (!shownVillages) shownVillages = GetVillageList();
    ImGui::BeginChild("villages", {kColumnWidth, kColumnWidth}, true);
    for (const auto& village : *shownVillages) {
        // The id comes from the element's address, so two villages with the same name remain
        // separate entries.
        ImGui::PushID(&village);
        if (ImGui::Selectable(village->name.c_str())) DoLoadVillage(village.get());
        ImGui::PopID();
    }
    ImGui::EndChild();
}

}  // namespace bramble
