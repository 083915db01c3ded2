/*
 * Tells a tap from a scroll, works out where a menu should open, and chooses the menu by who the
 * player is. A press records the pointer, and the click compares against it. The choice goes from
 * the narrowest case to the widest: a global chat line, a member of the player's own clan, then a
 * member of the viewed clan or anyone with a known name.
 */
#include "social/screens/UserContextPopupHandle.h"

#include "app/GameManager.h"
#include "clans/screens/ClanScreenSupport.h"
#include "config/GameConfig.h"
#include "contests/screens/boards/LeaderboardRows.h"
#include "platform/widgets/UIInteraction.h"
#include "social/screens/chat/GlobalChatPlayerContextMenu.h"
#include "ui/Ui.h"

namespace bramble {
namespace {

// A finger that has moved this many pixels was scrolling.
constexpr float kTapSlop = 40;

bool IsOn(FeatureFlags feature) { return GameManager::gameConfig()->FeatureEnabled(feature); }

}  // namespace

BRAMBLE_COMPONENT(UserContextPopupHandle);

void UserContextPopupHandle::Describe(ComponentType<UserContextPopupHandle>& type) {
    type.Field("leftAligned", &UserContextPopupHandle::leftAligned);
    type.Field("centreAligned", &UserContextPopupHandle::centreAligned);
    type.Handler("OnPress", &UserContextPopupHandle::OnPress);
    type.Handler("OnClick", &UserContextPopupHandle::OnClick);
}

void UserContextPopupHandle::OnPress(bool isPressed) {
    if (isPressed) touchPosition = UIInteraction::PointerPosition();
}

// The distance must be below the limit: a move of 24 across and 32 down is exactly 40 and opens
// nothing.
void UserContextPopupHandle::OnClick() {
    const Vector2 moved = UIInteraction::PointerPosition() - touchPosition;
    if (opensOnTap && std::hypot(moved.x, moved.y) < kTapSlop) OpenUserContextPopup();
}

// With the node at x 10 and a parent 300 wide, the menu opens at 310, or at 10 when left aligned.
// A node without a parent is not shifted sideways.
Vector3 UserContextPopupHandle::CalculatPositionFromAllignment() const {
    Vector3 position = node().Position();
    if (!leftAligned && node().Parent()) position.x += Widget::WorldBoundsOf(*node().Parent()).Size().x;
    if (centreAligned) position.y -= Widget::WorldBoundsOf(node()).Size().y / 2;
    return position;
}

void UserContextPopupHandle::OpenUserContextPopup() {
    if (!IsOn(FeatureFlags::AccessToUserContextPopupMenus) || memberClide.empty()) return;
    if (memberClide == GameManager::instance().clide) return;
    const Vector3 position = CalculatPositionFromAllignment();

    // A chat line ends here even when its feature is off, so it never falls through to the other
    // menus. The same holds for a clan mate below.
    if (globalChat) {
        if (IsOn(FeatureFlags::AccessToGlobalChatContextMenu))
            GlobalChatPlayerContextMenu::AddToRootUI(position, &*globalChat, {});
        return;
    }
    const ClanPtr ownClan = PlayersClan();
    if (const ClanMemberPtr mate = ownClan ? ownClan->FindMember(memberClide) : nullptr) {
        if (!IsOn(FeatureFlags::AccessToAllianceContextMenu)) return;
        ClanMemberContextMenu::AddToRootUI(position, mate, ownClan, onMemberMenuClosed, chatTime, leftAligned);
        return;
    }
    // If the member is found but the profile menu is switched off, the player is treated like a
    // stranger, who needs a username and the other feature.
    const ClanMemberPtr viewed = selectedClan ? selectedClan->FindMember(memberClide) : nullptr;
    const bool isViewedMember = viewed && IsOn(FeatureFlags::AccessToAllianceProfileContextMenu);
    if (isViewedMember || (!username.empty() && IsOn(FeatureFlags::AccessToContextMenuCouldNotFind))) {
        LeaderboardPlayerContextMenu::AddToRootUI(position, memberClide, isViewedMember ? viewed->username : username,
                                                  {}, /*includeReport=*/false, !leftAligned);
    }
}

}  // namespace bramble
