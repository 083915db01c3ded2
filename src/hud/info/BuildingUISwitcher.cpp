/*
 * Steps a panel through a list of entities that the panel itself supplies. Follow installs the
 * callbacks once and records the entity on show at each call; Step fetches the list afresh and
 * reports the neighbour through onSwitch.
 */
#include "hud/info/BuildingUISwitcher.h"

#include "ui/Ui.h"
#include "world/TileEntity.h"

namespace bramble {

BRAMBLE_COMPONENT(BuildingUISwitcher);

void BuildingUISwitcher::Describe(ComponentType<BuildingUISwitcher>& type) {
    type.Field("SwitchButtons", &BuildingUISwitcher::SwitchButtons);
    type.Handler("NextClicked", &BuildingUISwitcher::NextClicked);
    type.Handler("PrevClicked", &BuildingUISwitcher::PrevClicked);
}

void BuildingUISwitcher::Follow(Component& panel, TileEntity& current, BuildingUISwitcherListProvider provider,
                                OnSwitch callback) {
    auto* switcher = panel.node().Get<BuildingUISwitcher>();
    if (!switcher) return;
    if (!switcher->listProvider) switcher->SetListProvider(std::move(provider), std::move(callback));
    switcher->SetCurrentEntity(&current);
}

void BuildingUISwitcher::WhenCreated() { UIUtils::SetActiveIfExists(SwitchButtons, false); }

void BuildingUISwitcher::SetListProvider(BuildingUISwitcherListProvider provider, OnSwitch callback) {
    listProvider = std::move(provider);
    onSwitch = std::move(callback);
    // The provider is called right here, so it must be ready to answer when it is installed. A
    // single entity leaves the arrows hidden.
    UIUtils::SetActiveIfExists(SwitchButtons, listProvider().size() > 1);
}

void BuildingUISwitcher::SetCurrentEntity(TileEntity* current) { entity = current; }

void BuildingUISwitcher::Step(bool forwards) {
    EntityList buildings = listProvider ? listProvider() : EntityList();
    if (buildings.empty()) return;
    if (!forwards) std::ranges::reverse(buildings);
    auto next = std::ranges::find(buildings, entity.Get());
    // With A, B, C, going forwards from C wraps to A; backwards the list is C, B, A, so A wraps to
    // C. An entity no longer listed leads to the first element.
    if (next == buildings.end() || ++next == buildings.end()) next = buildings.begin();
    onSwitch(**next);
}

}  // namespace bramble
