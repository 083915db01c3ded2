/*
 * Shows a timed pack in a closable pop-up, and one thing out of the pack in a component of its
 * own. Show is the static way in and takes the pack, whose id and template the panel has fields
 * for. An item is filled by whichever Populate method fits what it stands for.
 */
#pragma once

#include <string>

#include "economy/Cost.h"
#include "ui/root/GameUiPanel.h"

namespace bramble {

struct BonusBundleTemplate;
struct InAppPurchaseTemplate;

/// One of the things in a pack.
class BonusBundleItem : public Component {
public:
    static void Describe(ComponentType<BonusBundleItem>& type);

    void Populate(const BonusBundleTemplate& bonus);
    void PopulateWithResource(ResourceTypes resource, int amount);
    // Diamonds are the Premium resource and onyx is Gas; both go to ShowAmount as a Cost.
    void PopulateWithDiamonds(int amount, const std::string& sprite) {
        ShowAmount({amount, ResourceTypes::Premium}, sprite);
    }
    void PopulateWithOnyx(int amount, const std::string& sprite) { ShowAmount({amount, ResourceTypes::Gas}, sprite); }

private:
    void ShowAmount(const Cost& amount, const std::string& picture);

    Ref<LabelWidget> TitleLabel, TimeLabel;
    Ref<UIImageWithPathSymbol> ImageSymbol, DiamondSymbol;
};

/// What a timed pack holds, and how long it is on offer.
class StarterPackPanel : public ClosablePanel {
public:
    static constexpr float BUNDLE_WIDTH = 140;

    static void Describe(ComponentType<StarterPackPanel>& type);
    static StarterPackPanel* Show(const InAppPurchaseTemplate& pack);

    // StarterPackUIManager compares this with a pack's id so as not to open the same pack twice.
    // While it is empty, the panel matches no pack.
    std::string PurchaseTemplateId;

protected:
    void FrameStep() override;

private:
    void Populate(const InAppPurchaseTemplate& pack);
    void PopulateBonuses();
    void CancelClicked() { Close(); }

    // Not owned: a plain pointer does not keep the template alive.
    const InAppPurchaseTemplate* template_ = nullptr;
    Ref<LabelWidget> TitleLabel, DescLabel, PercentageLabel, CountdownLabel;
    Ref<UIImageWithPathSymbol> ImageSymbol, BackgroundImageSymbol;
    Ref<Node> BundlesPanel;
    Ref<SpriteWidget> DiscountScroll;
};

}  // namespace bramble
