/*
 * Declares the collections panel with its two kinds of part, a tab for a group and a slot for an
 * item. A tab reports its click through OnClicked, and the panel answers by showing that tab's
 * group.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "foundation/Event.h"
#include "ui/root/GameUiPanel.h"

namespace bramble {

class CollectionGroupTab;
class WidgetViewAssetPlaceholder;
struct Collectable;
struct CollectableGroup;

using CollectionGroupTabClicked = std::function<void(CollectionGroupTab& tab)>;

class CollectionGroupTab : public Component {
public:
    static void Describe(ComponentType<CollectionGroupTab>& type);
    void SetGroup(const CollectableGroup& group);
    void SetSelected(bool selected);

    // Must be set before a click comes, since calling an empty std::function throws. The panel
    // sets it as it fills the tab.
    CollectionGroupTabClicked OnClicked;
    // Not owned; null until SetGroup.
    const CollectableGroup* Group = nullptr;

private:
    void OnTabClicked() { OnClicked(*this); }

    Ref<LabelWidget> label;
    Ref<Node> tick, selectedFace;
};

class CollectionItemSlot : public Component {
public:
    static void Describe(ComponentType<CollectionItemSlot>& type);
    void SetCollectable(const Collectable& collectable);

private:
    Ref<LabelWidget> label;
    Ref<Node> checkmark;
    Ref<ScaleToFitUISprite> CollectableImage;
};

/// What the player has found of each collection, the prize for a full one, and a search for the rest.
class CollectionsPanel : public ClosablePanel {
public:
    static void Describe(ComponentType<CollectionsPanel>& type);
    static CollectionsPanel* AddToRootUI();

    /// An id of no group changes nothing.
    void SetGroup(const std::string& groupId);
    void Close() override;

    // Raised by Close, after the base class has closed the panel.
    Event<> onClosed;

protected:
    void Start() override;

private:
    void SetGroup(const CollectableGroup& chosen);
    // Needs group to be set, as it dereferences it.
    void ShowReward(const UserProfile& player);
    void OnBattleClicked();
    void OnClaimClicked();

    std::vector<Ref<WidgetViewAssetPlaceholder>> GroupTabPlaceholders, CollectablePlaceholders;
    Ref<ButtonWidget> ClaimButton;
    Ref<CurrencyButtonSymbol> battleButton;
    Ref<LabelWidget> topLabel, rewardLabel, rewardInfoLabel;
    Ref<ItemPortraitSymbol> rewardSymbol;

    std::vector<Ref<CollectionGroupTab>> tabs;
    // Not owned; null until a group is chosen, which may be never if the config has none.
    const CollectableGroup* group = nullptr;
    // The id asked for before Start, which then looks it up.
    std::string startGroup;
    bool started = false;
};

}  // namespace bramble
