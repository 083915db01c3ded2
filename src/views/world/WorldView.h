#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "foundation/EnumNames.h"
#include "platform/scene/Component.h"
#include "world/WorldFwd.h"
#include "world/WorldTypes.h"

namespace bramble {

class BattleManager;
class Camera;
class ClipPanel;
class DirectionEditor;
class FireWallSequencer;
class GameUiPanel;
class IsoCamera;
class ScreenShakeViewComponent;
class SelectableComponent;
class Shader;
class TileEntityViewComponent;
class TileWorldBackground;
class WorldEditor;
class WorldUIPointer;

/// The sets of overlays, of which one is visible at a time.
BRAMBLE_NAMED_ENUM(VisualisationLayer, Default, Levels, None);

/// The root of a shown world. It gives every entity a view, keeps the overlays over them, and pauses under panels.
class WorldView : public Component {
public:
    using FindEntityHandler = std::function<bool(TileEntityViewComponent&)>;

    static constexpr float EntityFocusTime = 0.5f;
    /// Frames after a change to the overlays before their panel counts as still again.
    static constexpr int SWITH_TO_STATIC_DELAY = 5;

    static void Describe(ComponentType<WorldView>& type);

    /// The one made last; null once it has been destroyed.
    static WorldView* current();
    static TileWorldBackground* Background();
    static bool UsesSnowGrid();

    // ---- Binding ----
    void setWorld(std::shared_ptr<GameWorld> shown);
    GameWorld* world() const { return _world.get(); }
    void SetBattleManager(std::shared_ptr<BattleManager> manager);
    BattleManager* battleManager() const { return _battleManager.get(); }
    /// Whether the battle is for a campaign node with that tag.
    bool HasNodeTag(const std::string& tag) const;
    /// Null switches the camera effect off.
    void SetCameraShader(const Shader* shader);

    // ---- Entity views. One that is marked for destruction is never found. ----
    void HandleWorldOnEntityAdded(TileEntity* entity);
    void RebuildEntityView(TileEntityViewComponent& view);
    TileEntityViewComponent* FindTileEntityView(const FindEntityHandler& handler) const;
    /// Also looks among the buildings that are being dragged.
    TileEntityViewComponent* FindViewForEntity(const TileEntity* entity) const;

    // ---- Selection, which the editor keeps (WorldViewSelection.cpp) ----
    /// Clears the selection, and selects the entity once it has a view.
    void setSelectionOnAdd(TileEntity* entity);
    SelectableComponent* FindAndSetSelectionToEntity(const TileEntity* entity);
    void FindAndSetSelectionToEntities(const EntityList& entities, bool additive);
    void SetSelectionToLastAddedItem();
    void ClearSelection();
    /// Whether the editor's current selection is on that view.
    bool IsSelected(const Node& view) const;

    // ---- Camera ----
    void FlyIn();
    void FlyOut();
    void ZoomOut();
    void PanToCastle();
    /// Zooms in on the entity, to one side of a panel, and dims the other buildings.
    void FocusToEntityFromUI(TileEntity* entity);
    void DeFocusEntityFromUI();
    void EnableScrolling() { SetScrollable(true); }
    void DisableScrolling() { SetScrollable(false); }
    bool IsDraggableHandle() const;
    bool IsCameraDraggingOrZooming() const;
    /// Whether a tap on something in the world should count.
    bool CanProcessWorldUiInteraction() const;

    // ---- Pausing under panels ----
    void OnPanelShown(GameUiPanel& panel);
    void OnAllPanelsClosed() { ResumeRenderingFromUIBlocker(); }
    void PauseRender(bool useBlur);
    void ResumeRender();
    void ResumeRenderingFromUIBlocker();

    // ---- Overlays (WorldViewOverlays.cpp) ----
    ClipPanel& OverlayPanel();
    /// An instance of the asset that stays over `t`, lifted to the top corner of a footprint of `tileSize`.
    /// Null when there is no such asset.
    Node* CreateTrackingUI(std::string_view resourcePath, Node& t, int tileSize,
                           VisualisationLayer layer = VisualisationLayer::Default);
    template <class T>
    T* CreateTrackingUI(std::string_view resourcePath, Node& t, int tileSize,
                        VisualisationLayer layer = VisualisationLayer::Default) {
        Node* overlay = CreateTrackingUI(resourcePath, t, tileSize, layer);
        return overlay ? overlay->Get<T>() : nullptr;
    }
    /// The same in the shown world; null when there is none.
    template <class T>
    static T* CreateOverlay(std::string_view resourcePath, Node& t, int tileSize,
                            VisualisationLayer layer = VisualisationLayer::Default) {
        return current() ? current()->CreateTrackingUI<T>(resourcePath, t, tileSize, layer) : nullptr;
    }
    Node* GetLayer(VisualisationLayer layer);
    void SetVisibleLayer(VisualisationLayer layer);
    void CycleVisibleLayer();
    VisualisationLayer GetVisibleLayer() const { return currentLayer; }
    /// The overlays have changed: their panel is not still for a few frames.
    void InvalidateUIPanel();
    void DoUiPanelUpdate();
    void OnUIPanelUpdateFromGUI();

    // ---- The scene ----
    void Hide();
    void Show();
    void ShowUI();
    void DestroySelf();
    void RefreshContestTimers();

    WorldUIPointer* GetOrCreateUIPointer();
    bramble::FireWallSequencer& FireWallSequencer();
    /// Worked out once a frame at most.
    bool IsTroopCampFull();

    /// The camera size at which the overlays have their authored size.
    float UIOrthographicSize = 8;
    Ref<ScreenShakeViewComponent> ScreenShaker;
    Ref<IsoCamera> isoCamera;
    Ref<bramble::Camera> Camera;
    /// These two are set by the runner.
    Ref<Node> GameRunner;
    Ref<Node> Hud;
    bool Scrollable = true;
    /// The view of the building that got one last.
    Ref<Node> lastAddedEntityView;
    bool PausedRendering = false;
    Ref<WorldEditor> Editor;
    Ref<bramble::DirectionEditor> DirectionEditor;
    bool IsDoingMultiselect = false;

protected:
    void WhenCreated() override;
    void Start() override;
    void FrameStep() override { isTroopCampFull = Trigit::Unknown; }
    void LateStep() override;
    void WhenDestroyed() override;

private:
    void CreateEntityView(TileEntity& entity);
    void AddEditors();
    void AddNoDeployGrid();
    void ApplyZoomRange();
    void SetScrollable(bool scrollable);
    SelectableComponent* SelectableOf(const Node* view) const;
    SelectableComponent* SelectableOfEntity(const TileEntity* entity) const;
    void Select(SelectableComponent* selectable);
    Node* MovingLayer() const;

    std::shared_ptr<GameWorld> _world;
    // After the world, which it refers to.
    std::shared_ptr<BattleManager> _battleManager;
    Ref<TileEntity> scheduledSelectionOnAdd;
    int switchToStaticDelay = SWITH_TO_STATIC_DELAY;
    Trigit isTroopCampFull = Trigit::Unknown;
    Ref<TileEntity> uiFocusedEntity;
    float uiFocusStartZoom = 0;
    VisualisationLayer currentLayer = VisualisationLayer::Default;
    Ref<bramble::Camera> uiCam;
    Ref<ClipPanel> uiPanel;
    std::map<VisualisationLayer, Ref<Node>> visualisationLayers;
};

}  // namespace bramble
