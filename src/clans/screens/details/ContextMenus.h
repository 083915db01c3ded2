#pragma once

#include "foundation/AppWide.h"
#include "ui/root/RootUI.h"

namespace bramble {

// A context menu floats over the panels, outside their queue, and there is at most one of each class.
// `Menu::close()` must end in DismissMenu.

template <class Menu>
struct OpenMenuOf {
    Ref<Menu> instance;
};

template <class Menu>
void CloseOpenMenu() {
    if (Menu* open = AppWide<OpenMenuOf<Menu>>::Get().instance.Get()) open->close();
}

/// `position` is a point of the UI's world.
template <class Menu>
Menu* OpenMenu(const std::string& viewAsset, Vector3 position) {
    CloseOpenMenu<Menu>();
    Menu* menu = RootUI::Add<Menu>(viewAsset);
    if (!menu) return nullptr;
    Node& node = menu->node();
    const Vector3 offset = node.Parent()->WorldToLocal(position);
    node.SetLocalPosition(node.LocalPosition() + Vector3{offset.x, offset.y, 0});
    AppWide<OpenMenuOf<Menu>>::Get().instance = menu;
    return menu;
}

template <class Menu>
void DismissMenu(Menu& menu) {
    menu.node().Destroy();
    Ref<Menu>& instance = AppWide<OpenMenuOf<Menu>>::Get().instance;
    if (instance.Get() == &menu) instance = nullptr;
}

inline void BringMenuForward(Node& menu) { menu.SetLocalZ(menu.LocalPosition().z - 50); }

}  // namespace bramble
