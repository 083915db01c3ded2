#pragma once

#include <functional>

#include "platform/scene/Component.h"

namespace bramble {

/// What the side bar shows to a player without a clan.
class SideBarJoinClanTab : public Component {
public:
    static constexpr std::int64_t INHIBIT_BUTTON_PRESS_DURATION_IN_MS = 500;

    static void Describe(ComponentType<SideBarJoinClanTab>& type);

private:
    void SetHeight(int height);
    void JoinClanClicked();
    void CreateClanClicked();
    void IfMayJoin(void (*open)());
    bool TryPressButton();

    /// The buttons stand on it.
    Ref<Node> bottomMarker;
    std::int64_t lastButtonPressTime = 0;
};

}  // namespace bramble
