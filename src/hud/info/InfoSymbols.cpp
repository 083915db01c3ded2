/*
 * Fills small info widgets with a building's or troop's name, level and portrait. Each Describe
 * registers its component's fields by name, and the setters write into them, testing a widget
 * before calling it directly so that a layout may lack some. BuildingLevelSymbol keeps an id and
 * redraws from the config when its building is set, while BuildingUnlockItem and
 * TroopInfoUnlockSymbol pass their arguments straight to the widgets and store nothing themselves.
 */
#include "hud/info/InfoSymbols.h"

#include "app/GameManager.h"
#include "config/BuildingTemplate.h"
#include "config/GameConfig.h"
#include "ui/Ui.h"
#include "ui/symbols/ItemPortraitSymbol.h"

namespace bramble {

BRAMBLE_COMPONENT(BuildingUnlockItem);
BRAMBLE_COMPONENT(BuildingLevelSymbol);
BRAMBLE_COMPONENT(BuildingInfoProgressBarSymbol);
BRAMBLE_COMPONENT(TroopInfoUnlockSymbol);

void BuildingUnlockItem::Describe(ComponentType<BuildingUnlockItem>& type) {
    type.Field("label", &BuildingUnlockItem::label);
    type.Field("countLabel", &BuildingUnlockItem::countLabel);
    type.Field("portrait", &BuildingUnlockItem::portrait);
    type.Field("countBackground", &BuildingUnlockItem::countBackground);
    type.Field("levelLabel", &BuildingUnlockItem::levelLabel);
}

void BuildingUnlockItem::SetBuildingTemplate(const EntityTemplate& unlocked, int oldCount, int newCount) {
    UIUtils::SetText(label, unlocked.GetLocalName());
    // Going from 2 to 5 shows the background with "+3"; with the count unchanged, the level is
    // shown instead.
    UIUtils::SetActiveIfExists(countBackground, newCount > oldCount);
    UIUtils::SetText(countLabel, newCount > oldCount ? "+" + std::to_string(newCount - oldCount) : "");
    UIUtils::SetActiveIfExists(levelLabel, newCount == oldCount);
    if (levelLabel) levelLabel->SetText(std::to_string(unlocked.level()));
    if (portrait) portrait->SetTemplate(&unlocked);
}

void BuildingLevelSymbol::Describe(ComponentType<BuildingLevelSymbol>& type) {
    type.Field("levelSymbol", &BuildingLevelSymbol::levelSymbol);
    type.Field("nameLabel", &BuildingLevelSymbol::nameLabel);
    type.Field("Portrait", &BuildingLevelSymbol::Portrait);
    type.Field("buildingId", &BuildingLevelSymbol::buildingId);
    type.Field("imagePath", &BuildingLevelSymbol::imagePath);
}

const BuildingTemplate* BuildingLevelSymbol::building() const {
    // Looked up afresh on each call, so no pointer into the config is held.
    return buildingId.empty() ? nullptr : GameManager::gameConfig()->getBuildingTemplate(buildingId, false);
}

void BuildingLevelSymbol::setBuilding(const BuildingTemplate* shown) {
    // Null becomes an empty id, for which the update hides all three parts.
    buildingId = shown ? shown->id : "";
    OnSymbolUpdated();
}

void BuildingLevelSymbol::OnSymbolUpdated() {
    const BuildingTemplate* shown = building();
    // Runs before the early return, so that parts shown earlier are hidden when there is no
    // building and come back when there is one.
    for (NodeOf part : {NodeOf(nameLabel), NodeOf(levelSymbol), NodeOf(Portrait)})
        UIUtils::SetActiveIfExists(part, shown);
    if (!shown) return;
    UIUtils::SetText(nameLabel, shown->GetLocalName());
    if (levelSymbol) levelSymbol->SetText(std::to_string(shown->level()));
    if (!Portrait) return;
    // An image path takes the place of the portrait drawn from the template.
    if (imagePath.empty()) {
        Portrait->SetTemplate(shown);
    } else {
        Portrait->DrawUIImagePath(imagePath);
    }
}

void BuildingInfoProgressBarSymbol::Describe(ComponentType<BuildingInfoProgressBarSymbol>& type) {
    type.Field("progressBar", &BuildingInfoProgressBarSymbol::progressBar);
    type.Field("valueLabel", &BuildingInfoProgressBarSymbol::valueLabel);
}

void TroopInfoUnlockSymbol::Describe(ComponentType<TroopInfoUnlockSymbol>& type) {
    type.Field("NameLabel", &TroopInfoUnlockSymbol::NameLabel);
    type.Field("LevelSymbol", &TroopInfoUnlockSymbol::LevelSymbol);
}

void TroopInfoUnlockSymbol::SetLevelAndName(int level, const std::string& name) {
    UIUtils::SetText(NameLabel, name);
    if (LevelSymbol) LevelSymbol->SetText(std::to_string(level));
}

}  // namespace bramble
