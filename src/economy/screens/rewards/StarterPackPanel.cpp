/*
 * Shows a starter pack offer with its discount, its bonuses and a countdown. Show picks the asset
 * by whether the pack lists bonus bundles, and Populate stores the pack, sets the texts and
 * pictures and lets PopulateBonuses add and place one item per bonus. FrameStep then reads the
 * stored pack each frame for the time left.
 */
#include "economy/screens/rewards/StarterPackPanel.h"

#include "app/GameManager.h"
#include "config/BuildingTemplate.h"
#include "config/GameConfig.h"
#include "economy/ResourceTypesUtil.h"
#include "economy/notifications/BaseRewardNotificationItem.h"
#include "foundation/Containers.h"
#include "foundation/DateUtils.h"
#include "foundation/StringUtils.h"
#include "profile/UserProfile.h"
#include "ui/Ui.h"

namespace bramble {
namespace {

// A bonus either names a building or names a type to upgrade, and the named building takes
// precedence. Its lookup result is returned as it is, without falling back to the type. For a
// type, the first level in the configuration stands for it. Null means that the bonus has no
// building to show.
const BuildingTemplate* BuildingOf(const BonusBundleTemplate& bonus) {
    const GameConfig& config = *GameManager::gameConfig();
    if (!bonus.buildingTemplate.empty()) return config.getBuildingTemplate(bonus.buildingTemplate);
    const auto* levels = FindValue(config.buildingConfigByType(), bonus.upgradeBuildingType);
    return bonus.upgradeBuildingType.empty() || !levels || levels->empty() ? nullptr : levels->front();
}

std::string DiscountText(const std::string& packId) {
    const std::string percentage = Lang::GetString("StarterPackDiscountPercent", std::string());
    // The pack's own key is built from its id, so a pack "abc" asks for StarterPackDiscount_abc.
    // The general text, with the percentage filled in, goes along as the second argument.
    return Lang::GetString("StarterPackDiscount_" + packId,
                           Lang::GetString("StarterPackDiscount", {{"percentage", percentage}}));
}

}  // namespace

BRAMBLE_COMPONENT(BonusBundleItem);

void BonusBundleItem::Describe(ComponentType<BonusBundleItem>& type) {
    type.Field("TitleLabel", &BonusBundleItem::TitleLabel);
    type.Field("TimeLabel", &BonusBundleItem::TimeLabel);
    type.Field("ImageSymbol", &BonusBundleItem::ImageSymbol);
    type.Field("DiamondSymbol", &BonusBundleItem::DiamondSymbol);
}

void BonusBundleItem::Populate(const BonusBundleTemplate& bonus) {
    // A building is preferred to a resource amount, so a bonus that has both shows only the
    // building.
    if (const BuildingTemplate* building = BuildingOf(bonus)) {
        UIUtils::SetText(TitleLabel, building->GetLocalName());
        // An empty building name means that the building came from the upgrade type, so the label
        // speaks of one more level instead of a number of days.
        UIUtils::SetKey(TimeLabel, bonus.buildingTemplate.empty() ? "PlusOneLevel" : "BundleTimeDays",
                        {{"days", std::to_string(bonus.timeDays)}});
        ImageSymbol->SetStructureTemplate(building);
    } else if (bonus.resourceAmount > 0) {
        PopulateWithResource(ResourceTypesUtil::ResourceFromString(bonus.resourceType), bonus.resourceAmount);
    } else {
        // Neither a building nor an amount: the item stays in the row, but with blank texts and no
        // picture.
        UIUtils::SetText(TitleLabel, "");
        UIUtils::SetText(TimeLabel, "");
        UIUtils::SetActiveIfExists(ImageSymbol, false);
    }
}

void BonusBundleItem::PopulateWithResource(ResourceTypes resource, int amount) {
    ShowAmount({amount, resource}, RewardImageUtils::ImageForResourceType(resource));
}

void BonusBundleItem::ShowAmount(const Cost& amount, const std::string& picture) {
    UIUtils::SetText(TitleLabel, amount.GetLocalString());
    UIUtils::SetText(TimeLabel, "");
    UIUtils::SetImage(DiamondSymbol, picture);
}

BRAMBLE_COMPONENT(StarterPackPanel);

void StarterPackPanel::Describe(ComponentType<StarterPackPanel>& type) {
    type.Field("TitleLabel", &StarterPackPanel::TitleLabel);
    type.Field("DescLabel", &StarterPackPanel::DescLabel);
    type.Field("PercentageLabel", &StarterPackPanel::PercentageLabel);
    type.Field("CountdownLabel", &StarterPackPanel::CountdownLabel);
    type.Field("ImageSymbol", &StarterPackPanel::ImageSymbol);
    type.Field("BackgroundImageSymbol", &StarterPackPanel::BackgroundImageSymbol);
    type.Field("BundlesPanel", &StarterPackPanel::BundlesPanel);
    type.Field("DiscountScroll", &StarterPackPanel::DiscountScroll);
    type.Handler("CancelClicked", &StarterPackPanel::CancelClicked);
}

StarterPackPanel* StarterPackPanel::Show(const InAppPurchaseTemplate& pack) {
    auto* panel =
        RootUI::Open<StarterPackPanel>(pack.bonusBundleIds.empty() ? "UI/StarterPackPanel" : "UI/StarterPackWithBonus");
    if (panel) panel->Populate(pack);
    return panel;
}

void StarterPackPanel::Populate(const InAppPurchaseTemplate& pack) {
    // Only the address is kept, and FrameStep reads through it, so the pack must outlive the
    // panel. It is set before PopulateBonuses, which dereferences it.
    template_ = &pack;
    PurchaseTemplateId = pack.id;
    UIUtils::SetKey(TitleLabel, pack.nameKey);
    UIUtils::SetKey(DescLabel, pack.descKey);
    UIUtils::SetImage(ImageSymbol, pack.shopSprite);
    UIUtils::SetImage(BackgroundImageSymbol, pack.starterPackImage);
    UIUtils::SetText(PercentageLabel, DiscountText(pack.id));
    PopulateBonuses();
}

void StarterPackPanel::PopulateBonuses() {
    const InAppPurchaseTemplate& pack = *template_;
    // A pack without bundle ids gets no row at all, not even for its diamonds or onyx.
    if (pack.bonusBundleIds.empty() || !BundlesPanel) return;
    const auto addRow = [this] { return UIUtils::AddChild<BonusBundleItem>(BundlesPanel, "UI/BonusBundleItem"); };
    if (pack.currencyAmount > 0) addRow()->PopulateWithDiamonds(pack.currencyAmount, pack.shopSprite);
    if (pack.onyxAmount > 0) addRow()->PopulateWithOnyx(pack.onyxAmount, pack.shopSprite);
    for (const std::string& id : StringUtils::SplitByComma(pack.bonusBundleIds)) {
        // The template is looked up before a row is added, so an unknown id leaves no gap.
        if (const BonusBundleTemplate* bonus = GameManager::gameConfig()->FindBonusBundleTemplate(id))
            addRow()->Populate(*bonus);
    }

    // A long row starts further left, over the pack's picture.
    const auto count = static_cast<float>(BundlesPanel->Children().size());
    // Centres the row on 0: three items start at -1 width and stand at -1, 0 and 1. From five
    // items on, the start moves one more width to the left, so five stand at -3 to 1 instead of -2
    // to 2. The count is of all children of the panel, including any that were there before.
    float x = (count * 0.5f - 0.5f) * -BUNDLE_WIDTH - (count >= 5 ? BUNDLE_WIDTH : 0);
    for (Node* row : BundlesPanel->Children()) {
        row->SetLocalPosition({x, 0, 0});
        x += BUNDLE_WIDTH;
    }
}

void StarterPackPanel::FrameStep() {
    // There is no template until Populate has run, and the asset may have no countdown.
    if (!CountdownLabel || !template_) return;
    const TimeSpan left = GameManager::profile()->GetTimeToPurchaseStarterPack(*template_);
    CountdownLabel->text =
        left > TimeSpan::Zero() ? DateUtils::GetHMSTimeDigitString(left) : Lang::GetString("StarterPackLastChance");
}

}  // namespace bramble
