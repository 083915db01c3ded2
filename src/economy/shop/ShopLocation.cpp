/*
 * Follows links into the shop. A link holds no more than a category, a resource or an id;
 * templates are looked up when it is followed, so a link to content that has gone is noticed only
 * then. Goto opens a category first and scrolls second, because the scroll works on the category
 * that is open. Its result tells whether a scroll took place, so false also covers links that
 * arrived where they should but had no item to show.
 */
#include "economy/shop/ShopLocation.h"

#include "app/GameManager.h"
#include "config/GameConfig.h"
#include "economy/rewards/ViralsGameService.h"
#include "foundation/Constants.h"
#include "foundation/Logger.h"
#include "profile/UserProfile.h"

namespace bramble {
namespace {

using ItemIdType = ItemShopLocation::ItemIdType;

// The false is what Goto has to report when nothing was scrolled to, so callers can open the list
// and return in one statement.
bool FallBackToCategories(IShopNavigator& shop) {
    shop.GotoCategories();
    return false;
}

}  // namespace

ShopLocationPtr ShopLocation::CreateForCategorySelect() { return CreateForCategory({}); }

ShopLocationPtr ShopLocation::CreateForCategory(std::string category) {
    return std::make_shared<CategoryShopLocation>(std::move(category));
}

ShopLocationPtr ShopLocation::CreateForResource(ResourceTypes resource) {
    return std::make_shared<ResourceShopLocation>(resource);
}

ShopLocationPtr ShopLocation::CreateForBuilding(std::string id) {
    return std::make_shared<ItemShopLocation>(ItemIdType::Building, std::move(id));
}

ShopLocationPtr ShopLocation::CreateForToken(std::string id) {
    return std::make_shared<ItemShopLocation>(ItemIdType::Token, std::move(id));
}

ShopLocationPtr ShopLocation::CreateForViral(std::string id) {
    return std::make_shared<ItemShopLocation>(ItemIdType::Viral, std::move(id));
}

ShopLocationPtr ShopLocation::CreateForBlackMarket() {
    return std::make_shared<ItemShopLocation>(ItemIdType::BlackMarket, "");
}

bool CategoryShopLocation::Goto(IShopNavigator& shop) const {
    // The navigator would take an empty key for a real category, so it has to be caught before
    // GotoCategory.
    if (category.empty()) return FallBackToCategories(shop);
    shop.GotoCategory(category);
    return false;
}

bool ResourceShopLocation::Goto(IShopNavigator& shop) const {
    // Without a list of items there is nothing to scroll, and the shop stays as GotoCategory left
    // it.
    if (!shop.GotoCategory(Constants::PREMIUM_SHOP_CATEGORY)) return false;
    shop.ScrollToResource(resourceType);
    return true;
}

bool ItemShopLocation::Goto(IShopNavigator& shop) const {
    switch (type) {
        case ItemIdType::Building: return GotoBuilding(shop);
        case ItemIdType::Token: return GotoToken(shop);
        case ItemIdType::Viral: return GotoViral(shop);
        // The whole category is the target and id is not used, hence false even on arrival.
        case ItemIdType::BlackMarket: shop.GotoCategory(Constants::BLACK_MARKET_SHOP_CATEGORY); return false;
    }
    // Every named type has returned by now, so only a value outside the enum gets here.
    Logger::Warn(fmt::format("Couldn't follow shop link '{}:{}' as its type was not supported.", EnumText(type), id));
    return FallBackToCategories(shop);
}

bool ItemShopLocation::GotoBuilding(IShopNavigator& shop) const {
    if (id.empty()) {
        Logger::Warn("Couldn't follow shop link 'Building:' as the id was null or empty.");
        return FallBackToCategories(shop);
    }
    const BuildingTemplate* building = GameManager::gameConfig()->getBuildingTemplate(id, false);
    if (!building) return FallBackToCategories(shop);
    // A category without a list is left as it is here, whereas GotoToken goes back to the
    // categories.
    if (!shop.GotoCategory(building->shopCategory())) return false;
    shop.ScrollToBuilding(*building);
    return true;
}

bool ItemShopLocation::GotoToken(IShopNavigator& shop) const {
    const RewardTokenTemplate* token = id.empty() ? nullptr : GameManager::gameConfig()->FindRewardTokenById(id);
    // The order of the tests matters: the token must exist before its category is read, and an
    // empty category must be ruled out before GotoCategory would accept it as a key.
    if (!token || token->shopCategory.empty() || !shop.GotoCategory(token->shopCategory))
        return FallBackToCategories(shop);
    shop.ScrollToToken(*token);
    return true;
}

bool ItemShopLocation::GotoViral(IShopNavigator& shop) const {
    const auto* service = GameServiceManager::GetService<ViralsGameService>();
    if (!service || !service->HasAvailableVirals()) return FallBackToCategories(shop);
    // No id means virals in general, which is a valid link, unlike a building link without one.
    if (id.empty()) {
        shop.GotoCategory(Constants::VIRALITY_SHOP_CATEGORY);
        return false;
    }
    for (const ViralTemplate* viral : GameManager::profile()->FindAvailableVirals()) {
        // Only available virals are searched, so a link to any other ends at the categories. So
        // does a match whose category yields no list, once the loop has run out.
        if (viral->id != id || !shop.GotoCategory(Constants::VIRALITY_SHOP_CATEGORY)) continue;
        shop.ScrollToViral(*viral);
        return true;
    }
    return FallBackToCategories(shop);
}

}  // namespace bramble
