/*
 * Builds the row of things for sale in one category and scrolls it to a wanted item. FullRefresh
 * empties the row and fills it with buildings, then reward tokens, then the shields, resource
 * fills or virals of the categories that have them. A category with such offers is built in one
 * go, while the others are built by a routine that may pause between frames. IsShopBuilding marks
 * the time until buildings and tokens are in place, and scroll requests made meanwhile are queued
 * for FinishBuilding. Changes of resources lead to a delayed rebuild through a countdown in
 * LateStep.
 */
#include "economy/screens/shop/ShopPanelItems.h"

#include "app/GameManager.h"
#include "config/BuildingTemplate.h"
#include "config/FeatureFlags.h"
#include "config/GameConfig.h"
#include "economy/requirements/BuildingReasons.h"
#include "economy/requirements/ProgressReasons.h"
#include "economy/requirements/RequirementChecker.h"
#include "economy/screens/shop/ShopCategories.h"
#include "economy/screens/shop/ShopItemBuilding.h"
#include "economy/screens/shop/ShopOffers.h"
#include "economy/shop/HomelandConfigHelper.h"
#include "foundation/Logger.h"
#include "foundation/StringUtils.h"
#include "platform/widgets/ClipPanel.h"
#include "profile/UserProfile.h"
#include "ui/Ui.h"
#include "world/GameWorld.h"

namespace bramble {
namespace {

constexpr int kItemsInView = 4;
/// A longer row shows its first items before the rest are drawn.
constexpr std::size_t kMostBuiltAtOnce = 8;
/// Changes of resources that come this close together give one rebuild.
constexpr int kFramesUntilRebuild = 10;

// What cannot be had goes to the end of the row, and what can never be had again behind that.
int SortPenalty(const BuildingTemplate& building) {
    // The result is added to the building's sortOrder, so the groups stay apart only while sort
    // orders differ by less than 100000. With sort order 30, a building at its current limit ranks
    // at 100030 and one at its absolute maximum at 200030, both behind a buyable one at 500. The
    // absolute maximum is tested first because it gives the larger penalty.
    const RequirementResult result = RequirementChecker::CanBuyBuilding(*GameManager::profile(), building);
    if (result.ReasonAs<AbsoluteMaxReason>()) return 200000;
    return result.ReasonAs<MaxLimitOfBuildingTypeReachedReason>() || result.ReasonAs<NoUnlockTokenReason>() ? 100000
                                                                                                            : 0;
}

bool WearsBanner(const BuildingTemplate& building) {
    return GameManager::gameConfig()->FeatureEnabled(FeatureFlags::CampUIChanges) &&
           (building.HasExpiryTime() || building.rarity() == RarityType::Permanent);
}

// A fraction that does not read is left out, and the others keep their places in the list.
std::vector<std::optional<float>> ReadTiers(const std::string& text) {
    // "0.25,x,1" gives 0.25, an empty entry and 1, so the last keeps index 2. That index is handed
    // on as the tier, which is why a bad entry is not simply dropped.
    std::vector<std::optional<float>> tiers;
    for (const std::string& piece : StringUtils::SplitByComma(text)) {
        tiers.push_back(NumberFormat::TryParseFloat(piece));
        if (!tiers.back()) {
            Logger::ErrorCh(LogChannels::Config, ErrorCode::CMS_ERROR,
                            "A shop tier is not a number: '" + piece + "' in buyResourceTiers '" + text + "'");
        }
    }
    return tiers;
}

std::vector<ShopPanelItems::CurrencyPurchase> ListResourceFills() {
    const GlobalSettings& settings = GameManager::gameConfig()->globalSettings();
    const std::vector<std::optional<float>> tiers = ReadTiers(settings.buyResourceTiers);
    std::vector<ShopPanelItems::CurrencyPurchase> fills;
    for (const ResourceTypes resource : {ResourceTypes::Solid, ResourceTypes::Liquid}) {
        // Nothing is offered for a resource whose storages are full, as the loop below then ends
        // before its first tier.
        const int missing = GameManager::profile()->GetAmountOfResourceRequiredToFillStorage(resource);
        for (int tier = 0; missing >= 1 && tier < std::ssize(tiers); ++tier) {
            if (!tiers[tier]) continue;
            const float share = *tiers[tier];
            // A partial fill must reach the minimum, but a complete one is offered however small
            // it is. With 1000 missing and a minimum of 200, a share of 0.1 gives 100 and is left
            // out, while 0.5 gives 500 and is listed. With 50 missing, only the share of 1
            // remains.
            if (share == 1.0f ||
                static_cast<float>(missing) * share >= static_cast<float>(settings.buyResourceMinimum)) {
                fills.push_back({resource, share, tier});
            }
        }
    }
    return fills;
}

}  // namespace

BRAMBLE_COMPONENT(ShopPanelItems);

void ShopPanelItems::Describe(ComponentType<ShopPanelItems>& type) {
    type.Field("grid", &ShopPanelItems::grid);
    type.Field("DraggablePanel", &ShopPanelItems::DraggablePanel);
    type.Field("ShopItemTokenViewAsset", &ShopPanelItems::ShopItemTokenViewAsset);
    type.Field("ShopItemHomelandTokenViewAsset", &ShopPanelItems::ShopItemHomelandTokenViewAsset);
    type.Field("ShopItemBuildingViewAsset", &ShopPanelItems::ShopItemBuildingViewAsset);
    type.Field("ShopItemBuildingExtraViewAsset", &ShopPanelItems::ShopItemBuildingExtraViewAsset);
    type.Field("ShopItemResourceViewAsset", &ShopPanelItems::ShopItemResourceViewAsset);
    type.Field("ShopItemShieldViewAsset", &ShopPanelItems::ShopItemShieldViewAsset);
    type.Field("ShopItemViralViewAsset", &ShopPanelItems::ShopItemViralViewAsset);
}

void ShopPanelItems::Start() {
    DraggablePanel->panel().widgetsAreStatic = true;
    GameManager::profile()->world->tilemap->onResourceAmountChanged.Add(this, [this](ResourceTypes resource) {
        // Each further change sets the countdown back to its full length, so the rebuild waits
        // until the changes pause. Spending or gaining premium currency does not cause one.
        if (resource != ResourceTypes::Premium) refreshCountDown = kFramesUntilRebuild;
    });
}

void ShopPanelItems::LateStep() {
    // Zero means that no rebuild is due. A countdown of 10 reaches zero in the tenth step, and the
    // row is rebuilt in that step.
    if (refreshCountDown <= 0 || --refreshCountDown > 0) return;
    Logger::Debug("FULL REFRESH");
    FullRefresh();
}

void ShopPanelItems::PopulateForCategory(std::string category) {
    Category = std::move(category);
    FullRefresh();
}

void ShopPanelItems::FullRefresh() {
    // The routine has to stop before the row is emptied, or it would go on adding its remaining
    // items to the new row. Scroll requests still waiting for it stay queued and run when the next
    // build finishes.
    stagedBuild.Stop();
    UIUtils::SetActivateAllChildren(grid, false);
    UIUtils::RemoveAllChildren(grid);
    shopItems.clear();

    // Stays null for a category of buildings and tokens alone. Otherwise the buildings are built
    // at once, so that the offers follow them in the row and the row is complete on return.
    void (ShopPanelItems::*populateOffers)() = nullptr;
    if (Category == ShopCategoryKeys::Shield) populateOffers = &ShopPanelItems::PopulateShields;
    if (Category == ShopCategoryKeys::Premium) populateOffers = &ShopPanelItems::PopulateResourceFills;
    if (Category == ShopCategoryKeys::Viral) populateOffers = &ShopPanelItems::PopulateVirals;
    PopulateBuildings(populateOffers != nullptr);
    if (!populateOffers) return;
    (this->*populateOffers)();
    SettleRow();
}

void ShopPanelItems::Refresh() {
    // Updates the items in place. Their order and number stay as they are, and only FullRefresh
    // changes those.
    for (const auto& item : shopItems) item->Refresh();
}

template <class Item>
Item& ShopPanelItems::AddItem(const ViewAsset* asset) {
    Item& item = *asset->InstantiateUnder(grid->node()).Get<Item>();
    // Each item can ask for the whole row to be refreshed, since buying one thing may change what
    // the others show.
    item.SetUpShopItem(OnClose, Guarded(this, [this] { Refresh(); }));
    shopItems.emplace_back(item);
    return item;
}

void ShopPanelItems::PopulateBuildings(bool instant) {
    Buildings buildings =
        GameManager::gameConfig()->FindAllBuildingTemplesWithLevel(1, Category, !GameManager::instance().editorMode);
    // Ranks are worked out once for each building before sorting, so the requirement checks do not
    // run again in every comparison. Pairs compare by penalized sort order first and by price
    // second: (10, 500) comes before (10, 800), and both before (100005, 50). Full ties keep the
    // order of the config.
    std::map<const BuildingTemplate*, std::pair<int, int>> rank;
    for (const BuildingTemplate* building : buildings) {
        rank[building] = {building->sortOrder() + SortPenalty(*building), building->purchaseCost().amount};
    }
    std::stable_sort(buildings.begin(), buildings.end(), [&](auto* a, auto* b) { return rank[a] < rank[b]; });

    // Set before the build starts, because an instant build clears it again before RunToEnd
    // returns.
    IsShopBuilding = true;
    if (instant) {
        Routine::RunToEnd(BuildItems(std::move(buildings), true));
    } else {
        // A dialog that covers the shop for a while must not leave the row half built.
        stagedBuild = StartLastingRoutine(BuildItems(std::move(buildings), false));
    }
}

// The list is taken by value because the routine outlives the call that starts it, and a reference
// would dangle after the first wait. An instant build must not reach any co_await, as it is run to
// its end within the call.
Routine ShopPanelItems::BuildItems(Buildings buildings, bool instant) {
    if (!instant) co_await NextFrame();
    for (const BuildingTemplate* building : buildings) {
        AddItem<ShopItemBuilding>(WearsBanner(*building) ? ShopItemBuildingExtraViewAsset : ShopItemBuildingViewAsset)
            .SetBuildingTemplate(*building);
        // A staged row pauses once, after its fourth item, and only with more than eight
        // buildings. Of nine buildings, four are placed and laid out, two frames pass, and the
        // other five follow together. Eight are built without this pause.
        if (instant || NumberOfShopItems() != kItemsInView || buildings.size() <= kMostBuiltAtOnce) continue;
        grid->Reposition();
        co_await NextFrame();
        co_await NextFrame();
    }
    PopulateRewardTokens();
    FinishBuilding();
}

void ShopPanelItems::FinishBuilding() {
    grid->Reposition();
    // The flag is cleared before the requests run, so a scroll asked for by one of them is carried
    // out at once. The queue is emptied by the exchange first, so nothing can be added to the list
    // while it is walked.
    IsShopBuilding = false;
    for (const auto& request : std::exchange(OnFinishBuildingShop, {})) request();
}

bool ShopPanelItems::IsHomelandToken(const RewardTokenTemplate& token) {
    return HomelandConfigHelper::RewardTokenUnlocksHomeland(token.id);
}

void ShopPanelItems::PopulateRewardTokens() {
    for (const RewardTokenTemplate& token : GameManager::gameConfig()->rewardTokens()) {
        // Tokens the player already has are not offered again.
        if (token.shopCategory != Category || GameManager::profile()->HasRewardToken(token.id)) continue;
        AddItem<ShopItemToken>(IsHomelandToken(token) ? ShopItemHomelandTokenViewAsset : ShopItemTokenViewAsset)
            .SetTemplate(token);
    }
}

void ShopPanelItems::PopulateShields() {
    for (const ShieldTemplate& shield : GameManager::gameConfig()->shields()) {
        AddItem<ShopItemShield>(ShopItemShieldViewAsset).SetTemplate(shield);
    }
}

void ShopPanelItems::PopulateResourceFills() {
    for (const CurrencyPurchase& fill : ListResourceFills()) {
        AddItem<ShopItemResource>(ShopItemResourceViewAsset)
            .SetCurrencyPurchase(fill.Resource, fill.Percent, fill.Tier);
    }
}

void ShopPanelItems::PopulateVirals() {
    std::vector<const ViralTemplate*> offers = GameManager::profile()->FindAvailableVirals();
    std::stable_sort(offers.begin(), offers.end(), [](auto* a, auto* b) { return a->sortOrder < b->sortOrder; });
    for (const ViralTemplate* offer : offers) AddItem<ShopItemViral>(ShopItemViralViewAsset).SetTemplate(*offer);
}

// Needed after the offers are added, because FinishBuilding laid out the grid when only buildings
// and tokens were in it.
void ShopPanelItems::SettleRow() {
    grid->Reposition();
    DraggablePanel->ContentChanged();
    DraggablePanel->RestrictWithinBounds(true);
}

// ---- Scrolling ----

template <class Item, class Test>
int ShopPanelItems::IndexOf(Test matches) const {
    // The index counts the whole row, whatever the kinds of items: behind three buildings, the
    // first resource fill has index 3. Items of another type fail the cast and are passed over,
    // and the first match wins.
    for (int index = 0; index < NumberOfShopItems(); ++index) {
        const auto* item = dynamic_cast<const Item*>(shopItems[index].Get());
        if (item && matches(*item)) return index;
    }
    return -1;
}

void ShopPanelItems::WhenBuilt(std::function<void()> request) {
    IsShopBuilding ? OnFinishBuildingShop.push_back(std::move(request)) : request();
}

void ShopPanelItems::ScrollToBuilding(const BuildingTemplate& building, bool animated) {
    // The request may run frames later, so it keeps the building's type rather than a reference to
    // the template, and looks up the index only once the row is built. Unlike the other scroll
    // methods it skips the limit in ScrollToItemIndex, so a building near the end still comes to
    // the front.
    WhenBuilt([this, type = building.type, animated] {
        const int index =
            IndexOf<ShopItemBuilding>([&](auto& item) { return item.GetBuildingTemplate()->type == type; });
        if (index >= 0) SpringTo(index, animated);
    });
}

void ShopPanelItems::ScrollToResource(ResourceTypes resource, bool animated) {
    WhenBuilt([this, resource, animated] {
        // A resource can have several fills in the row, and the first of them is the target.
        ScrollToItemIndex(IndexOf<ShopItemResource>([&](auto& item) { return item.buyResource == resource; }),
                          animated);
    });
}

void ShopPanelItems::ScrollToToken(const RewardTokenTemplate& token, bool animated) {
    WhenBuilt([this, id = token.id, animated] {
        ScrollToItemIndex(IndexOf<ShopItemToken>([&](auto& item) { return item.GetTokenTemplate()->id == id; }),
                          animated);
    });
}

void ShopPanelItems::ScrollToViral(const ViralTemplate& viral, bool animated) {
    WhenBuilt([this, id = viral.id, animated] {
        ScrollToItemIndex(IndexOf<ShopItemViral>([&](auto& item) { return item.ViralId() == id; }), animated);
    });
}

// A short row is not scrolled past its start.
void ShopPanelItems::ScrollToItemIndex(int index, bool animated) {
    // Of ten items, index 8 is lowered to 6, so that items 6 to 9 fill the view. With three items
    // the limit is 0, and the row stays at its start. An index of -1, for an item that was not
    // found, moves nothing.
    if (index >= 0) SpringTo(std::min(index, std::max(NumberOfShopItems() - kItemsInView, 0)), animated);
}

// The panel's parent stands at the window's left edge. Past the first item, half of the one before stays in view.
void ShopPanelItems::SpringTo(int index, bool animated) {
    // With cells 200 wide and the grid at x 0, index 0 puts the panel at 100 and index 3 puts it
    // at 200 - 600 = -400. Only x is replaced, so the panel keeps its height and depth. A move
    // without animation uses the same spring with a far larger value.
    const float inset = index < 1 ? grid->cellWidth * 0.5f : grid->cellWidth;
    Vector3 target = DraggablePanel->node().LocalPosition();
    target.x = inset - (static_cast<float>(index) * grid->cellWidth + grid->node().LocalPosition().x);
    PanelSpring::Begin(DraggablePanel->node(), target, animated ? 10.0f : 100000.0f);
}

}  // namespace bramble
