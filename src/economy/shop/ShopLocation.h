#pragma once

#include "economy/ResourceTypes.h"

#include <memory>
#include <string>

namespace bramble {

class BuildingTemplate;
class ShopLocation;
struct RewardTokenTemplate;
struct ViralTemplate;

using ShopLocationPtr = std::shared_ptr<const ShopLocation>;

// What a link needs of the shop. The scrolls act on the category just opened, without animation.
class IShopNavigator {
public:
    virtual ~IShopNavigator() = default;

    virtual void GotoCategories() = 0;
    // False when no list of items came of it. The empty key is a category like any other.
    virtual bool GotoCategory(const std::string& category) = 0;
    virtual void ScrollToResource(ResourceTypes resource) = 0;
    virtual void ScrollToBuilding(const BuildingTemplate& building) = 0;
    virtual void ScrollToToken(const RewardTokenTemplate& token) = 0;
    virtual void ScrollToViral(const ViralTemplate& viral) = 0;
};

// A link into the shop. One that leads nowhere opens the list of categories.
class ShopLocation {
public:
    virtual ~ShopLocation() = default;

    static ShopLocationPtr CreateForCategorySelect();
    static ShopLocationPtr CreateForCategory(std::string category);
    static ShopLocationPtr CreateForResource(ResourceTypes resource);
    static ShopLocationPtr CreateForBuilding(std::string id);
    static ShopLocationPtr CreateForToken(std::string id);
    static ShopLocationPtr CreateForViral(std::string id);
    static ShopLocationPtr CreateForBlackMarket();

    // True when the shop scrolled to an item.
    virtual bool Goto(IShopNavigator& shop) const = 0;
};

class CategoryShopLocation : public ShopLocation {
public:
    explicit CategoryShopLocation(std::string category) : category(std::move(category)) {}
    bool Goto(IShopNavigator& shop) const override;

    const std::string category;  // empty for the list of categories
};

class ResourceShopLocation : public ShopLocation {
public:
    explicit ResourceShopLocation(ResourceTypes resourceType) : resourceType(resourceType) {}
    bool Goto(IShopNavigator& shop) const override;

    const ResourceTypes resourceType;
};

class ItemShopLocation : public ShopLocation {
public:
    enum class ItemIdType { Building, Token, Viral, BlackMarket };

    ItemShopLocation(ItemIdType type, std::string id) : type(type), id(std::move(id)) {}
    bool Goto(IShopNavigator& shop) const override;

    const ItemIdType type;
    const std::string id;

private:
    bool GotoBuilding(IShopNavigator& shop) const;
    bool GotoToken(IShopNavigator& shop) const;
    bool GotoViral(IShopNavigator& shop) const;
};

}  // namespace bramble
