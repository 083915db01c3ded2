#pragma once

#include "ui/UiFwd.h"
#include "ui/symbols/SymbolDefinition.h"

namespace bramble {

/// Something that an upgrade unlocks: more of a building, or a new level of it.
class BuildingUnlockItem : public Component {
public:
    static void Describe(ComponentType<BuildingUnlockItem>& type);

    void SetBuildingTemplate(const EntityTemplate& unlocked, int oldCount, int newCount);

    Ref<LabelWidget> label, countLabel;
    Ref<ItemPortraitSymbol> portrait;
    Ref<Node> countBackground;
    Ref<SimpleLabelSymbol> levelLabel;
};

/// A building's picture, name and level.
class BuildingLevelSymbol : public SymbolDefinition {
public:
    static void Describe(ComponentType<BuildingLevelSymbol>& type);

    const BuildingTemplate* building() const;
    void setBuilding(const BuildingTemplate* shown);
    void OnSymbolUpdated();

    Ref<SimpleLabelSymbol> levelSymbol;
    Ref<LabelWidget> nameLabel;
    Ref<ItemPortraitSymbol> Portrait;
    std::string buildingId = "DEF_wall_1";
    /// Empty for the building's own portrait.
    std::string imagePath;

protected:
    void Start() override { OnSymbolUpdated(); }
};

/// Filled by whoever shows it.
class BuildingInfoProgressBarSymbol : public SymbolDefinition {
public:
    static void Describe(ComponentType<BuildingInfoProgressBarSymbol>& type);

    Ref<ProgressBarViewComp> progressBar;
    Ref<LabelWidget> valueLabel;
};

class TroopInfoUnlockSymbol : public SymbolDefinition {
public:
    static void Describe(ComponentType<TroopInfoUnlockSymbol>& type);

    void SetLevelAndName(int level, const std::string& name);

    Ref<LabelWidget> NameLabel;
    Ref<SimpleLabelSymbol> LevelSymbol;
};

}  // namespace bramble
