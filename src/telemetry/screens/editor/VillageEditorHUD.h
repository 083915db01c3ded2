#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Node.h"
#include "village/screens/editing/WorldEditor.h"

namespace bramble {

class BattleNode;
class BuildingTemplate;
class GameWorld;
class TileEntity;
class Village;

/// The level designers' overlay, in editor mode: it loads, changes, saves and fights the campaign's villages.
/// It is in English only.
class VillageEditorHUD : public Component {
public:
    using VillageList = std::vector<std::shared_ptr<const Village>>;

    /// What the name field holds. It outlives the scene.
    static std::string& villageEditorName();

    void Load();
    void Save();
    void DoLoadVillage(const Village* village);
    void BattleThisNode();
    /// Replaces the selected building by the one `levels` higher, if there is one.
    void ChangeLevel(int levels);
    void NextBackdrop();
    /// Shows that kind of list, or hides it if it is the one shown.
    void ToggleVillageList(bool perNode);
    VillageList GetVillageList() const;

    bool showVillageList = false;
    bool showVillageListPerNode = true;
    bool showGUI = true;
    Ref<TileEntity> selectedTileEntity;

protected:
    void Start() override;
    void FrameStep() override;

private:
    void HandleWorldViewcurrentonSelectionChange(const SelectionList& selections);
    void OnGetVillageToSave(const std::string& name, bool exists);
    void DeleteSelected();
    void AskToClear();
    GameWorld& getWorld();

    void Draw();
    void DrawSelected(TileEntity& building);
    void DrawVillageControls();

    std::shared_ptr<BattleNode> lastBattleNode;
    Ref<GameWorld> _world;
    std::shared_ptr<GameWorld> emptyWorld;
    std::size_t backdropIndex = 0;
    /// As last drawn; the built-in files are not read again for every frame.
    std::optional<VillageList> shownVillages;
};

}  // namespace bramble
