/*
 * Writes how many carpenter slots are in use into a label, choosing a text key by the counts and
 * filling in the numbers.
 */
#include "hud/village/CarpenterStatusUI.h"

#include "app/GameManager.h"
#include "profile/UserProfile.h"
#include "ui/Ui.h"

namespace bramble {

BRAMBLE_COMPONENT(CarpenterStatusUI);

void CarpenterStatusUI::Describe(ComponentType<CarpenterStatusUI>& type) {
    type.Field("Label", &CarpenterStatusUI::Label);
}

const char* CarpenterStatusUI::KeyFor(int busy, int total) {
    // Equality is tested first: 1 of 1 and 3 of 3 are busy, 1 of 3 gets the general text, and 0 of
    // 3 is idle.
    if (busy == total) return total < 2 ? "CarpenterLabelOneOnlyBusy" : "CarpenterLabelAllBusy";
    if (busy > 0) return "CarpenterLabel";
    return total < 2 ? "CarpenterLabelOneOnlyIdle" : "CarpenterLabelAllIdle";
}

void CarpenterStatusUI::Refresh() {
    const UserProfile* player = GameManager::profile();
    // Without a player or a world the label keeps its last text.
    if (!player || !player->world) return;
    const int total = player->GetNumCarpenterSlots();
    const int busy = player->GetNumCarpenterSlotsUsed();
    UIUtils::SetKey(Label, KeyFor(busy, total),
                    {{"busy", std::to_string(busy)},
                     {"total", std::to_string(total)},
                     {"available", std::to_string(total - busy)}});
}

}  // namespace bramble
