/*
 * Declares an overlay whose widgets are registered by name in Describe and whose details follow
 * one stored building. UpdateSelection is the one place that changes this building, so the widgets
 * and the stored value stay in step.
 */
#pragma once

#include "views/entities/BaseWorldComponent.h"

namespace bramble {

class SelectableComponent;
class StructureTileEntityComponent;

/// The overlay of a village that the player is only looking at.
class VisitHUD : public BaseWorldComponent {
public:
    static void Describe(ComponentType<VisitHUD>& type);

    // Null is allowed and clears the selection.
    void UpdateSelection(StructureTileEntityComponent* structure);

    Ref<LabelWidget> nameLabel, SelectedItemLabel;
    Ref<CurrencyBarSymbol> honorLabel;
    Ref<SimpleButtonSymbol> InfoButton;
    Ref<PlayerLevelSymbol> PlayerLevel;

protected:
    void Start() override;

private:
    static UserProfile* Owner();
    bool CanShowSelection() const;
    void OnSelectionChanged(const std::vector<Ref<SelectableComponent>>& selections);
    void OnHomeClicked();
    void OnInfoClicked();
    void ProfileClick();
    static void OfferTestAttack();

    Ref<StructureTileEntityComponent> selection;
};

}  // namespace bramble
