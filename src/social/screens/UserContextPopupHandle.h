#pragma once

#include "clans/screens/details/ClanMemberContextMenu.h"
#include "proto/state/Chat.pb.h"

namespace bramble {

/// Sits on something that stands for a player, and opens the menu that fits that player when it is tapped.
class UserContextPopupHandle : public Component {
public:
    static void Describe(ComponentType<UserContextPopupHandle>& type);

    void OpenUserContextPopup();

    std::string memberClide;
    std::string username;
    /// Of the line of chat that was tapped, in Unix milliseconds, or -1.
    std::int64_t chatTime = -1;
    /// The clan whose member list this is part of.
    ClanPtr selectedClan;
    std::optional<GlobalChatTO> globalChat;
    /// The menu opens at this node instead of at the right edge of its parent.
    bool leftAligned = false;
    bool centreAligned = false;
    /// Off on a button that calls OpenUserContextPopup itself.
    bool opensOnTap = true;
    ClanMemberContextClosed onMemberMenuClosed;

private:
    void OnPress(bool isPressed);
    void OnClick();
    Vector3 CalculatPositionFromAllignment() const;

    Vector2 touchPosition;
};

}  // namespace bramble
