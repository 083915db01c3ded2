#pragma once

#include "clans/Clan.h"
#include "ui/UiFwd.h"

namespace bramble {

class Node;
class UIDraggablePanel;

// What several of the clan screens do alike.

/// Null without a profile or a clan.
ClanPtr PlayersClan();
bool IsPlayersClan(const std::string& clanId);
int MaxMembersPerClan();

/// Asks whether to leave the player's clan. On a yes it leaves, and destroys `panel`.
void ConfirmLeavingClan(Node& panel);

/// A control that cannot be used is dimmed and takes no touches, but still shows its value.
void SetUsable(Node& control, bool usable);

/// Gives a row of a list its stripe, if it has stripes.
void StripeRow(Node& row, int index);

/// Makes a tab's list reach from where it starts down to `height` below the top of the tab.
void ExtendListTo(UIDraggablePanel& list, int height);

}  // namespace bramble
