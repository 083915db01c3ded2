/*
 * Declares two panes for changing the village, each a Component that overrides Start and is
 * registered through its own Describe. One acts on a HomelandTemplate that is picked, the other on
 * a CanvasSizeTemplate, and they share no state.
 */
#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "ui/UiFwd.h"

namespace bramble {

// Only names are needed here, since the members are Refs and the parameters references.
class HomelandItem;
class HomelandPanel;
struct CanvasSizeTemplate;
struct HomelandTemplate;

/// The looks that the village can take.
class HomelandSkinsPane : public Component {
public:
    static void Describe(ComponentType<HomelandSkinsPane>& type);

protected:
    void Start() override;

private:
    void OnSelect(const HomelandTemplate& homeland);
    void Refresh();
    void ShowUnlockCount(int count, std::size_t total);

    Ref<GridLayout> Grid;
    const ViewAsset* SelectionViewAsset = nullptr;
    Ref<LabelWidget> UnlockedLabel;
    std::vector<Ref<HomelandItem>> homeLandItems;
    Ref<HomelandPanel> Parent;
};

/// Sells the next larger grid.
class HomelandExpansionsPane : public Component {
public:
    static void Describe(ComponentType<HomelandExpansionsPane>& type);

protected:
    void Start() override;

private:
    void OnUpgradeClicked(const CanvasSizeTemplate& size);
    void Upgrade(const CanvasSizeTemplate& size);

    Ref<CurrencyButtonSymbol> upgradeButton;
    Ref<LabelWidget> nameText;
    Ref<Node> hasUpgrade, reachedMax;
};

}  // namespace bramble
