#pragma once

#include "foundation/Color.h"
#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"
#include "ui/UiFwd.h"
#include "wars/ClanWar.h"
#include "wars/screens/map/TerritoryNodeDot.h"

namespace bramble {

class TerritoryContextMenu;
class ClanTerritoryProgressSymbol;
class TerritoryNodeUI;

/// The HUD of the territory map. It makes the territories' markers and links, and owns the selection.
class TerritoryMapUI : public Component {
public:
    static void Describe(ComponentType<TerritoryMapUI>& type);
    /// Behind the background of panels.
    static constexpr Vector3 kPosition{0, 0, 120};

    TerritoryNodeUI* FindNodeUI(const std::string& nodeId) const;
    /// In either order; null for territories that are not neighbours.
    const TerritoryNodeDotList* GetNodeDots(const std::string& node1, const std::string& node2) const;

    void OnNodeClicked(TerritoryNodeUI& clicked);
    void ClearContextSelection();
    void HideAll();
    void ShowAll();
    void Close();
    static bool ShouldLeaveTerritoryMap();

protected:
    void Start() override;
    void FrameStep() override;
    void WhenDestroyed() override;

private:
    /// A part of the HUD that slides up from the bottom edge.
    struct Slider {
        void Raise(float from);
        void Lower(float by, std::function<void()> onComplete);

        Ref<Node> moved;
        Vector3 rest;
        Tween tween;
    };

    /// Null when the map can be shown.
    const char* BindToMap();
    void CreateNodes();
    void AddNodeDots(TerritoryNodeUI& one, TerritoryNodeUI& other);
    void OpenContextMenu(TerritoryNodeUI& shown);
    void CloseContextMenu();
    void OnContextMenuClosed();
    void ShowBottomBar();
    void HideBottomBar();
    void PopulateTimeLeft();
    void PopulateProgress();
    void PopulateEnergy();
    void TroopClick();

    DotColors dotColors{Color::White(), ColorExtensionMethods::RgbToColor({90, 75, 55})};
    float UIScale = 1;
    float NodeDotSpacing = 1;
    Ref<Node> HudHolder, TimeLeftKnownHolder, NodesHolder, BottomBar, BottomSlider, ContextSlider;
    Ref<LabelWidget> EnergyBigLabel, EnergyQuantLabel, TimeLeftLabel;
    Ref<TerritoryContextMenu> ContextMenu;
    std::vector<Ref<ClanTerritoryProgressSymbol>> clanProgress;

    std::shared_ptr<ClanWar> War;
    std::vector<Ref<TerritoryNodeUI>> NodeUis;
    /// By the two ids, the smaller first.
    std::map<std::pair<std::string, std::string>, TerritoryNodeDotList> nodeDots;
    Ref<Camera> worldCam;
    Ref<TerritoryNodeUI> selectedUI;
    Slider bottomSlide, contextSlide;
    float lastCamOthSize = 0;
    bool isClosing = false;
};

}  // namespace bramble
