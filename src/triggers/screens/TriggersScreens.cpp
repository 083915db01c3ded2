/*
 * Connects the trigger system to the real screens by implementing its presenter interface. Macros
 * and prompts call the interface, and the calls are passed on to the world view, the map, the HUD
 * or a panel. Prompts and backdrops are handed out wrapped in handles, which keep a reference to
 * the panel and test it before use. InstallTriggersScreens must run before anything asks for the
 * presenter.
 */
#include "triggers/screens/TriggersScreens.h"

#include "army/screens/TroopCampPanel.h"
#include "army/screens/training/SharedTroopPanel.h"
#include "campaign/screens/MapView.h"
#include "contests/ContestHelper.h"
#include "contests/screens/popups/ContestPopups.h"
#include "economy/screens/CollectionsPanel.h"
#include "foundation/Presenter.h"
#include "hud/settings/SettingsDialog.h"
#include "hud/village/CanvasHUD.h"
#include "profile/screens/LoginPrompts.h"
#include "triggers/TriggersPresenter.h"
#include "triggers/screens/EnterVillageName.h"
#include "triggers/screens/WorldUIPointer.h"
#include "ui/dialogs/BasicPrompt.h"
#include "ui/dialogs/PromptBackdrop.h"
#include "views/camera/IsoCamera.h"
#include "views/world/WorldView.h"
#include "village/screens/HomelandPanel.h"
#include "world/TileMap.h"

namespace bramble {
namespace {

// Lets the trigger code hold on to a prompt without owning its panel. Once the reference is empty,
// the queries answer as for a closed prompt and the commands do nothing.
class PromptHandle : public PromptView {
public:
    explicit PromptHandle(BasicPrompt& panel) : panel(panel) {}

    bool Exists() const override { return static_cast<bool>(panel); }
    // A panel that is gone counts as closed, so whoever waits for the prompt to close is not held
    // up.
    bool IsClosingOrClosed() const override { return !panel || panel->IsClosingOrClosed(); }
    bool IsSameType(const PromptTemplate& other) const override { return panel && panel->IsSameType(&other); }
    void PopulateFromTemplate(const PromptTemplate& prompt) override {
        if (panel) panel->PopulateFromTemplate(prompt);
    }
    void SetCallbacks(std::function<void()> onPreClose, std::function<void()> onClose) override {
        // With no panel left, both callbacks are dropped without being called.
        if (!panel) return;
        panel->onPreClose = std::move(onPreClose);
        panel->onClose = std::move(onClose);
    }
    void ProcessClosingCallbacks() override {
        if (panel) panel->ProcessClosingCallbacks();
    }
    void Close() override {
        if (panel) panel->Close();
    }

private:
    Ref<BasicPrompt> panel;
};

// Does for backdrops what PromptHandle does for prompts: an empty reference matches no template
// and ignores commands.
class BackdropHandle : public BackdropView {
public:
    explicit BackdropHandle(PromptBackdrop& backdrop) : backdrop(backdrop) {}

    bool IsSameType(const PromptTemplate& other) const override { return backdrop && backdrop->IsSameType(&other); }
    void PlayAnimation(const std::string& name) override {
        if (backdrop) backdrop->PlayAnimation(name);
    }
    void Close() override {
        if (backdrop) backdrop->Close();
    }

private:
    Ref<PromptBackdrop> backdrop;
};

class TriggersScreens : public TriggersPresenter {
    // Dereferences the current world view, so HasWorldView must hold before a camera or pointer
    // call. The camera macros get this from Needs::WorldView in their rows.
    static IsoCamera& WorldCamera() { return *WorldView::current()->isoCamera; }
    static WorldUIPointer& Hand() { return *WorldView::current()->GetOrCreateUIPointer(); }

    std::shared_ptr<PromptView> CreatePrompt(const PromptTemplate& prompt) override {
        BasicPrompt* panel = BasicPrompt::CreateForTemplate(prompt);
        // Null when no panel could be made for the template, so the caller has to test the result.
        return panel ? std::make_shared<PromptHandle>(*panel) : nullptr;
    }
    std::shared_ptr<BackdropView> CreateBackdrop(const PromptTemplate& prompt) override {
        PromptBackdrop* backdrop = PromptBackdrop::CreateForTemplate(prompt);
        return backdrop ? std::make_shared<BackdropHandle>(*backdrop) : nullptr;
    }

    bool HasWorldView() const override { return WorldView::current() != nullptr; }
    // Null both without a world view and in a view that has no battle; DeployTroop tells the two
    // apart by asking HasWorldView as well.
    BattleManager* Battle() const override { return HasWorldView() ? WorldView::current()->battleManager() : nullptr; }
    void PanCamera(Vector2 position, float seconds) override {
        // The macros pass -1 as `seconds` when the content gives no time.
        WorldCamera().PanToPosition(position.x, position.y, true, seconds);
    }
    void ConfineCamera(const TileArea* area) override {
        // A null area lifts the limit, which is how `lockpan` with an empty rectangle frees the
        // camera.
        if (!area) return WorldCamera().ResetSubBound();
        // Turns the size back into a far corner: x 2, y 3, width 8 and height 9 become the bounds
        // 2,3 to 10,12.
        WorldCamera().SetSubBound(area->x, area->y, area->x + area->width, area->y + area->height);
    }
    void PointAtGround(float x, float y) override { Hand().PointToTile(x, y); }
    void PointAtItem(const std::string& typeOrName, int minLevel, int seconds) override {
        Hand().PointToItemType(typeOrName, minLevel, seconds);
    }
    void RemoveWorldPointer() override { Hand().Remove(); }

    bool PanMapToNode(const std::string& nodeId) override {
        MapView* map = MapView::current();
        if (map) map->AutoPanToNode(nodeId, true);
        // Tells whether a map was open, not whether it has the node. PanToWorldMapNode uses the
        // answer to decide whether to travel to the map.
        return map != nullptr;
    }

    void AskVillageName() override { EnterVillageName::Show(); }
    void ShowSmallLogin(bool shown) override { shown ? SmallLoginPrompt::ShowIfValid() : SmallLoginPrompt::Hide(); }
    void OpenHomelands(int tab) override { HomelandPanel::Create(tab); }
    void OpenTroopCamp() override { TroopCampPanel::AddToRootUI(); }
    void OpenSharedTraining() override { SharedTroopPanel::AddToRootUI(); }
    void OpenCollections(const std::string& groupId) override {
        CollectionsPanel* panel = CollectionsPanel::AddToRootUI();
        // Without a group the panel keeps the one it opens with.
        if (panel && !groupId.empty()) panel->SetGroup(groupId);
    }
    void OpenContestIntro() override { ContestIntroPopup::Show(ContestHelper::GetActive()); }
    void OpenProduction(ProductionComponent& production, const std::optional<std::string>& subType) override {
        // An absent sub-type and an empty one are the same from here on.
        CanvasHUD::ShowPanelForProduction(&production, subType.value_or(""));
    }
    void OpenLeague() override { CanvasHUD::ShowLeagueDialog(); }
    void OpenContest() override { CanvasHUD::ShowContestDialog(); }
    void OpenSettings(const std::string& tab) override { SettingsDialog::Show(true, tab); }
    void OpenRankings(const std::string& tab) override { CanvasHUD::ShowRankingDialog(tab); }
};

}  // namespace

// Makes TriggersScreens the object behind Presenter<TriggersPresenter>(), which the macros reach
// through Screen(). The class itself stays private to this place, so other code depends on the
// interface alone.
void InstallTriggersScreens() { InstallPresenter<TriggersPresenter, TriggersScreens>(); }

}  // namespace bramble
