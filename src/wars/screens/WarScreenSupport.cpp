/*
 * Helpers for the war screens: they answer questions about the player and features, fill a
 * currency bar from the war chest, and fit a scrolling list's window and drag area to a given
 * height.
 */
#include "wars/screens/WarScreenSupport.h"

#include "app/GameManager.h"
#include "config/GameConfig.h"
#include "economy/ResourceTypes.h"
#include "foundation/NumberFormat.h"
#include "platform/widgets/HitBox.h"
#include "profile/UserProfile.h"
#include "ui/Ui.h"
#include "wars/chest/WarchestHelper.h"
#include "wars/screens/map/TerritoryMap.h"

namespace bramble {

std::string PlayersClanId() { return GameManager::profile() ? GameManager::profile()->GetClanId() : std::string(); }

bool IsWarchestPremium() {
    return GameManager::gameConfig() && GameManager::gameConfig()->FeatureEnabled(FeatureFlags::WarchestPremium);
}

bool IsInVillageAndFighting() { return !TerritoryMap::Current() && GameManager::profile()->IsInEligibleClanWar(); }

void ShowChestAmount(const Ref<CurrencyBarSymbol>& bar, ResourceTypes resource, bool withExactText) {
    if (!bar) return;
    const std::int64_t amount = WarchestHelper::GetMyWarchest(resource);
    bar->SetResource(resource);
    bar->SetValue(static_cast<double>(amount), static_cast<double>(WarchestHelper::GetMyWarchestCap(resource)), false);
    // Comes after SetValue, so the exact amount is the text that stays.
    if (withExactText) bar->SetTextDirectly(NumberFormat::Grouped(amount));
}

void SetListWindow(const Ref<UIDraggablePanel>& list, const Ref<HitBox>& dragArea, int top, int height) {
    if (!list) return;
    list->node().SetLocalY(0);
    Vector4& window = list->panel().clipRange;
    // The window is placed by its centre: a top of 100 and a height of 300 give -50, so it reaches
    // down to -200.
    window.y = static_cast<float>(top - height / 2);
    window.w = static_cast<float>(height);
    if (dragArea) {
        dragArea->center = {window.x, window.y, 0};
        dragArea->size = {window.z, window.w, 0};
    }
    // Done last, so the list is reset against its new window.
    list->ResetPosition();
}

}  // namespace bramble
