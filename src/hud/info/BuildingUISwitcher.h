#pragma once

#include "ui/UiFwd.h"
#include "world/WorldFwd.h"

namespace bramble {

/// The two arrows that take a panel through the player's buildings of one type.
class BuildingUISwitcher : public Component {
public:
    using BuildingUISwitcherListProvider = std::function<EntityList()>;
    using OnSwitch = std::function<void(TileEntity&)>;

    static void Describe(ComponentType<BuildingUISwitcher>& type);
    /// Points the switcher beside `panel`, if there is one, at `current`. It takes the callbacks the first time.
    static void Follow(Component& panel, TileEntity& current, BuildingUISwitcherListProvider provider,
                       OnSwitch callback);

    void SetListProvider(BuildingUISwitcherListProvider provider, OnSwitch callback);
    void SetCurrentEntity(TileEntity* current);
    void NextClicked() { Step(true); }
    void PrevClicked() { Step(false); }

    Ref<Node> SwitchButtons;

protected:
    void WhenCreated() override;

private:
    void Step(bool forwards);

    BuildingUISwitcherListProvider listProvider;
    OnSwitch onSwitch;
    Ref<TileEntity> entity;
};

}  // namespace bramble
