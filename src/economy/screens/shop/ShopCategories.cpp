/*
 * Fills the cards of the shop's category list and passes their presses on. A card sends
 * "OnShopCategoryClicked" with itself to its target node; ShopCategories handles a message of that
 * name and sends it on with just the category's key. The number on a card is worked out once, in
 * Start, while the tutorial's highlight is looked up every frame.
 */
#include "economy/screens/shop/ShopCategories.h"

#include "app/GameManager.h"
#include "config/BuildingTemplate.h"
#include "config/GameConfig.h"
#include "economy/requirements/RequirementChecker.h"
#include "economy/requirements/RequirementFailedReason.h"
#include "profile/UserProfile.h"
#include "triggers/TriggersManager.h"
#include "triggers/screens/ButtonPathSymbol.h"
#include "ui/Ui.h"

namespace bramble {
namespace {

// Being short of resources does not put a building out of reach, but a full cap or another failed
// requirement does. With a cap of 3, a player who has 2 and cannot pay still gets it counted; one
// who has 3 does not. A failed result must carry a reason, as it is read without a check.
bool IsWithinReach(const BuildingTemplate* building) {
    UserProfile& player = *GameManager::profile();
    const int cap =
        player.config().GetCapOfTemplateTypeByComamndCenterLevel(building->type, player.GetCommandCenterLevel());
    if (player.FindEntitiesCountOfType(building->type) >= cap) return false;
    const RequirementResult result = RequirementChecker::CanBuyBuilding(player, *building);
    return result.success || result.reason->IsCostRelated();
}

}  // namespace

BRAMBLE_COMPONENT(ShopCategory);

void ShopCategory::Describe(ComponentType<ShopCategory>& type) {
    type.Field("InternalRooster", &ShopCategory::InternalRooster);
    type.Field("InternalButton", &ShopCategory::InternalButton);
    type.Field("InternalImage", &ShopCategory::InternalImage);
    type.Field("Category", &ShopCategory::Category);
    type.Field("ImagePath", &ShopCategory::ImagePath);
    type.Field("OnClickCallbackTarget", &ShopCategory::OnClickCallbackTarget);
}

void ShopCategory::Start() {
    InternalButton->SetText(Category, true);
    InternalButton->OnClick.Add(this, [this] { OnClickCallbackTarget->Send("OnShopCategoryClicked", this); });
    UIUtils::SetImage(InternalImage, ImagePath);
    const int count = GetRoosterCount();
    // A count of 0 leaves the badge without text instead of showing "0".
    InternalRooster->SetText(count >= 1 ? std::to_string(count) : "");
}

int ShopCategory::GetRoosterCount() const {
    // These two categories count as 0 whatever they hold, so their cards have no number.
    if (Category == ShopCategoryKeys::Decoration || Category == ShopCategoryKeys::BlackMarket) return 0;
    const auto buildings = GameManager::gameConfig()->FindAllBuildingTemplesWithLevel(1, Category, true);
    // The list holds templates of level 1, so a building with room for three more copies still
    // adds only 1.
    return static_cast<int>(std::count_if(buildings.begin(), buildings.end(), IsWithinReach));
}

// The tutorial names a building; on the way to it, the pointer rests on its category.
void ShopCategory::FrameStep() {
    const std::optional<std::string> highlight = GameManager::Triggers()->CurrentHighlightKey();
    // The exchange stores the new key and hands back the old one, so the search below runs only in
    // the frame where the key changes. No key and an empty key both end here.
    if (std::exchange(prevHighlight, highlight) == highlight || highlight.value_or("").empty()) return;
    const auto buildings = GameManager::gameConfig()->FindAllBuildingTemplesWithLevel(1, Category, false);
    if (std::none_of(buildings.begin(), buildings.end(), [&](const auto* kind) { return kind->type == highlight; }))
        return;
    // Added before the message goes out, so that it is on the node by then.
    InternalButton->node().GetOrAdd<ButtonPathSymbol>();
    InternalButton->node().Send("OnTriggerHighlight");
}

BRAMBLE_COMPONENT(ShopCategories);

void ShopCategories::Describe(ComponentType<ShopCategories>& type) {
    type.Field("ShieldCategory", &ShopCategories::ShieldCategory);
    type.Field("ShieldComingSoon", &ShopCategories::ShieldComingSoon);
    type.Handler("OnShopCategoryClicked", &ShopCategories::OnShopCategoryClicked);
}

void ShopCategories::Start() {
    const bool sellsShields = GameManager::profile()->ShouldShowShieldInfo();
    // The two are opposites, so one of them shows and the other is hidden. The choice is made
    // once, at the start.
    UIUtils::SetActiveIfExists(ShieldCategory, sellsShields);
    UIUtils::SetActiveIfExists(ShieldComingSoon, !sellsShields);
}

void ShopCategories::OnShopCategoryClicked(ShopCategory* category) {
    // The card is swapped for its key here, so the receiver needs to know nothing of ShopCategory.
    // Without a target the press ends here.
    if (OnShopCategoryCallbackTarget) OnShopCategoryCallbackTarget->Send("OnShopCategoryClicked", category->Category);
}

}  // namespace bramble
