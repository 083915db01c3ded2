#pragma once

#include "economy/ResourceTypes.h"
#include "platform/widgets/HitBox.h"
#include "ui/UiFwd.h"

namespace bramble {

// What several of the war screens do alike.

/// Empty without a clan.
std::string PlayersClanId();
bool IsWarchestPremium();
/// The player takes part in the running war, and its map is not open.
bool IsInVillageAndFighting();
/// Fills a bar with what the war chest holds of a resource.
void ShowChestAmount(const Ref<CurrencyBarSymbol>& bar, ResourceTypes resource, bool withExactText);
/// Gives a list that rests at its parent's origin, and the area that drags it, a window `height` high below `top`.
void SetListWindow(const Ref<UIDraggablePanel>& list, const Ref<HitBox>& dragArea, int top, int height);

}  // namespace bramble
