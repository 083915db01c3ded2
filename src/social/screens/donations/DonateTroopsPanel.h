#pragma once

#include <functional>
#include <memory>

#include "ui/root/GameUiPanel.h"

namespace bramble {

class FeedTroopRequestItem;
using TroopRequestPtr = std::shared_ptr<FeedTroopRequestItem>;

/// A troop that a tap donates, or one that the player has already given.
class DonateTroopsItem : public Component {
public:
    static void Describe(ComponentType<DonateTroopsItem>& type);

    void SetTroopType(const std::string& type, TroopRequestPtr request);
    /// The player's level or variation of the troop may have changed.
    void Refresh() { SetTroopType(troopType, feedTroopRequestItem); }
    /// An empty id hides the tile.
    void SetDonatedSlot(const std::string& troopid, const std::string& variantid);
    bool CanAddMore() const;

protected:
    void FrameStep() override;

private:
    void SetupForTroopTemplate();
    void OnClick();
    void DonateThroughServer();
    void InfoClick();

    Ref<SimpleLabelSymbol> LevelSymbol;
    Ref<LabelWidget> countsLabel;
    Ref<ButtonWidget> button;
    Ref<ItemPortraitSymbol> portrait;
    Ref<Node> Background, LoadingSpinner, VariantHolder;
    Ref<UIImageWithPathSymbol> VariantIcon;

    TroopRequestPtr feedTroopRequestItem;
    std::string troopType;
    const TroopTemplate* template_ = nullptr;
    const EntityVariationTemplateWrapper* variation = nullptr;
    bool isClickable = false;
};

/// The player's troops that can go to a request, and those that already have.
class DonateTroopsPanel : public ClosablePanel {
public:
    /// From when the player can give no more.
    static constexpr float AUTO_CLOSE_DELAY = 0.7f;

    static void Describe(ComponentType<DonateTroopsPanel>& type);

    void SetRequestDonationFeed(TroopRequestPtr request);
    void Close() override;

    std::function<void()> onClosed;

protected:
    void Start() override;
    void FrameStep() override;

private:
    void OnPreShow();
    void ShowProgress();
    void ShowOwnDonations();

    Ref<LabelWidget> totalCountLabel;
    Ref<SliderWidget> donationProgressBar;
    Ref<GridLayout> grid;
    Ref<UIDraggablePanel> draggable;
    Ref<NoContentSwitcher> list;
    std::vector<Ref<Node>> DonatedSlotHolders;
    std::string DonateTroopPrefab;

    std::vector<Ref<DonateTroopsItem>> donatedSlots, donatableTroops;
    TroopRequestPtr requestItem;
    float closeDelay = 0;
};

}  // namespace bramble
