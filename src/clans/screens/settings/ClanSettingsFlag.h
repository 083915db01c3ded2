#pragma once

#include "clans/screens/settings/ClanSettingsPanel.h"

namespace bramble {

class ClanFlagSelectionItem;
class UIDraggablePanel;

/// The flag editor. It writes straight into the working settings.
class ClanSettingsFlag : public ClanSettingsPage {
public:
    static void Describe(ComponentType<ClanSettingsFlag>& type);

    void SetClan(ClanPtr clan, std::shared_ptr<AllianceSettings> settings, bool creation) override;
    std::optional<std::string> GetEditError() const override;

private:
    void OnBackgroundTabClicked() { EditLayer(0); }
    void OnIconTabClicked() { EditLayer(1); }
    void EditLayer(int layer);
    void DrawSpritesGrid();
    void DrawColorsGrid();
    void Choose(std::string& id, const ClanFlagSelectionItem& swatch, const GridLayout& grid);

    // The ids of the layer that is being edited.
    std::string& SpriteId() const;
    std::string& ColorId() const;

    std::shared_ptr<AllianceSettings> workingSettings;
    bool canChange = false;
    /// 0 is the cloth, 1 the emblem.
    int FilteringLayer = 1;

    Ref<ClanFlagSymbol> FlagPreview;
    Ref<GridLayout> SpritesGrid, ColorsGrid;
    Ref<UIDraggablePanel> SpritesPanel;
    Ref<LabelWidget> SelectShapeLabel, SelectColorLabel;
    Ref<SimpleButtonSymbol> TabBackground, TabIcon;
};

}  // namespace bramble
