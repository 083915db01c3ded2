/*
 * Fills the shop card of a building and starts its purchase. SetBuildingTemplate has to come
 * first, since Refresh and OnClick use the stored template without a check; it draws what stays
 * the same and then calls Refresh for what depends on the player. One requirement result decides
 * the banner, the look of the card and the state of the buy button. ShopItemBuildingExtra alters
 * the card through two virtual methods, one for its rarity and one for the text on its lifetime.
 */
#include "economy/screens/shop/ShopItemBuilding.h"

#include "app/GameManager.h"
#include "config/BuildingTemplate.h"
#include "config/GameConfig.h"
#include "economy/requirements/BuildingReasons.h"
#include "economy/requirements/ProgressReasons.h"
#include "economy/requirements/RequirementChecker.h"
#include "economy/screens/RequirementNotMetDialog.h"
#include "foundation/DateUtils.h"
#include "foundation/StringUtils.h"
#include "profile/RoosterTimes.h"
#include "profile/UserProfile.h"
#include "ui/Ui.h"
#include "ui/symbols/ItemPortraitSymbol.h"
#include "village/placement/EntityPlacementHelper.h"

namespace bramble {
namespace {

// The unit is spelled out because the other callers here pass the same function a plain number of
// seconds.
std::string Lifespan(const BuildingTemplate& building) {
    return DateUtils::CreateFriendlyTimeSpanString(std::chrono::milliseconds(building.expireTimeMilliseconds()));
}

}  // namespace

BRAMBLE_COMPONENT(ShopItemBuilding);

void ShopItemBuilding::Describe(ComponentType<ShopItemBuilding>& type) {
    type.Field("countLabel", &ShopItemBuilding::countLabel);
    type.Field("timeLabel", &ShopItemBuilding::timeLabel);
    type.Field("Rooster", &ShopItemBuilding::Rooster);
    type.Field("Portrait", &ShopItemBuilding::Portrait);
    type.Field("ExpireContainer", &ShopItemBuilding::ExpireContainer);
    type.Field("ExpireLabel", &ShopItemBuilding::ExpireLabel);
}

void ShopItemBuilding::SetBuildingTemplate(const BuildingTemplate& building) {
    template_ = &building;
    const BuildingTemplate* pictured = &building;
    // Only the picture moves up the levels. Given level 1 of a chain of three, the portrait shows
    // level 3, while template_, and with it the price and the count, stays at level 1. The loop
    // ends where FindNextLevelTemplate returns null.
    if (building.HasTag(EntityTemplateTags::shopUseTopLvlImage)) {
        while (const BuildingTemplate* next = pictured->FindNextLevelTemplate()) pictured = next;
    }
    if (Portrait) Portrait->SetTemplate(pictured);
    node().name = building.type;
    PopulateExpiry(building);
    // The hook in ShopItemBuildingExtra reads GetBuildingTemplate, so template_ must be set by
    // now.
    OnSetBuildingTemplate();
    Refresh();
}

void ShopItemBuilding::PopulateExpiry(const BuildingTemplate& building) {
    UIUtils::SetActiveIfExists(ExpireContainer, building.HasExpiryTime());
    UIUtils::SetLabel(ExpireLabel, building.HasExpiryTime() ? Lifespan(building) : "");
}

void ShopItemBuilding::Refresh() {
    UserProfile& player = *GameManager::profile();
    const BuildingTemplate& building = *template_;
    UIUtils::SetText(label, building.GetLocalName());
    ShowCount(player);

    const RequirementResult result = RequirementChecker::CanBuyBuilding(player, building);
    // Not the same as a failed result: when only resources are short, the card stays enabled, and
    // it is left to the buy button, which gets the whole result, to reflect it.
    const bool blocked = ShowBanner(result);
    if (!blocked) UIUtils::SetText(descLabel, building.GetLocalDesc());
    if (Portrait) {
        using enum ItemPortraitSymbol::PortraitType;
        // Both cases set a look, because the same card is refreshed again and may go from blocked
        // to free. The grey look is applied to the sprite if the building has a uiImage, else to
        // the texture.
        blocked ? Portrait->ApplyBlackAndWhite(building.uiImage().empty() ? Texture : Sprite)
                : Portrait->ApplyAlphaClipShader();
    }
    ToggleEnabled(!blocked);

    buyButton->SetCostAndReqResult(building.purchaseCost(), result, false);
    // A building time of 0 reads as instant; from 1 second on it is written out as a time span.
    UIUtils::SetText(timeLabel, building.buildSec() < 1 ? Lang::GetString("ShopPanelInstant")
                                                        : DateUtils::CreateFriendlyTimeSpanString(building.buildSec()));
    UIUtils::SetHighlightPath(buyButton, building.type);
}

void ShopItemBuilding::ShowCount(UserProfile& player) {
    const std::string& type = template_->type;
    const int cap = player.config().GetCapOfTemplateTypeByComamndCenterLevel(type, player.GetCommandCenterLevel());
    // Two built out of five allowed reads "2/5". The cap depends on the command center's level, so
    // it can change between refreshes.
    UIUtils::SetText(countLabel, fmt::format("{}/{}", player.FindEntitiesCountOfType(type), cap));

    // Read before the building is marked as seen below. The other way round, the badge could be
    // cleared before the player had seen it.
    const int unseen = RoosterTimes::GetRoosterCountForBuildingTemplate(*template_, player);
    if (Rooster) Rooster->SetText(unseen >= 1 ? std::to_string(unseen) : "");
    RoosterTimes::SetSeenBuildingTemplate(*template_, player);
}

// Turns the reason for a failed requirement into a banner. The castle and honour reasons bring a
// number: a reqLevel of 4 puts a 4 beside the second line, in the castle's symbol. The other two
// have text alone.
bool ShopItemBuilding::ShowBanner(const RequirementResult& result) {
    if (result.ReasonAs<AbsoluteMaxReason>()) {
        SetCrossBannerTexts(Lang::GetString("Shop_req_capacity"));
    } else if (result.ReasonAs<NoUnlockTokenReason>()) {
        SetCrossBannerTexts(Lang::GetString("Shop_req_mapunlock"));
    } else if (const auto* limit = result.ReasonAs<MaxLimitOfBuildingTypeReachedReason>()) {
        SetCrossBannerTexts(Lang::GetString("Shop_req_castle"), limit->reqLevel, true);
    } else if (const auto* honour = result.ReasonAs<NotEnoughHonourReason>()) {
        SetCrossBannerTexts(Lang::GetString("Shop_req_honour"), honour->honourRequired, false);
    } else {
        // Clears what an earlier refresh may have left, as the same card can be barred at first
        // and free later.
        SetCrossBannerTexts({});
        return false;
    }
    return true;
}

void ShopItemBuilding::OnClick() {
    // A press can still arrive once the card is due to be destroyed.
    if (IsMarkedForDestruction()) return;
    // The requirements are checked anew instead of taken from the last Refresh, since the player's
    // resources and buildings may have changed while the card was on show.
    RequirementFlow::TryOperation(
        PlayerCheck(this,
                    [this](UserProfile& player) { return RequirementChecker::CanBuyBuilding(player, *template_); }),
        Guarded(this, [this] { ClosePanel(); }), Guarded(this, [this] { RefreshPanel(); }),
        [this] {
            // Placement starts before the shop closes, because template_ is read from this card
            // and closing may end it.
            EntityPlacementHelper::StartBuyingBuilding(*template_, nullptr, *GameManager::profile());
            // The qualified call runs the base version, which closes the shop. A plain OnClick()
            // would come back into this method.
            ShopItem::OnClick();
        },
        {});
}

BRAMBLE_COMPONENT(ShopItemBuildingExtra);

void ShopItemBuildingExtra::Describe(ComponentType<ShopItemBuildingExtra>& type) {
    type.Field("BannerSprite", &ShopItemBuildingExtra::BannerSprite);
    type.Field("RarityLabel", &ShopItemBuildingExtra::RarityLabel);
}

void ShopItemBuildingExtra::OnSetBuildingTemplate() {
    // Null for a rarity without details; the label is then emptied and the banner hidden, so
    // nothing stays from a template set before.
    const RarityDetails* details = RarityEnum::GetDetails(GetBuildingTemplate()->rarity());
    UIUtils::SetLabel(RarityLabel, details ? Lang::GetString(details->langId) : "");
    UIUtils::SetActiveIfExists(BannerSprite, details != nullptr);
    if (details && BannerSprite) BannerSprite->color = details->tintColour;
}

// Replaces the base version and leaves ExpireContainer alone. A building that both expires and
// recharges gets two lines; one with only a cooldown gets a single line with no gap above it, and
// one with neither an empty label.
void ShopItemBuildingExtra::PopulateExpiry(const BuildingTemplate& building) {
    std::vector<std::string> lines;
    if (building.HasExpiryTime()) lines.push_back(Lang::GetString("LastsTimeShopItem", {{"time", Lifespan(building)}}));
    if (const int rest = building.cooldownDurationSeconds(); rest > 0) {
        lines.push_back(
            Lang::GetString("RechargeTimeShopItem", {{"time", DateUtils::CreateFriendlyTimeSpanString(rest)}}));
    }
    UIUtils::SetLabel(ExpireLabel, StringUtils::Join(lines, "\n"));
}

}  // namespace bramble
