/*
 * Declares a dialog that is opened through Create, which fills it once; the private methods rely
 * on the entity template that Create stores before filling.
 */
#pragma once

#include "ui/root/GameUiPanel.h"

namespace bramble {

/// What the next level of a variation brings and costs.
class VariationUpgradeDialog : public ClosablePanel {
public:
    using Variation = EntityVariationTemplateWrapper;

    static void Describe(ComponentType<VariationUpgradeDialog>& type);
    static VariationUpgradeDialog* Create(const EntityTemplate& entityTemplate, const Variation& offered,
                                          const std::vector<Variation>& all, std::function<void()> onContinue);

    void ContinueClicked();

    Ref<LabelWidget> NameLabel, UpgradeTimeLabel, DescLabel, SpecialAbilityLabel;
    Ref<StarLevelsSymbol> Stars;
    Ref<SimpleLabelSymbol> Level;
    Ref<UIImageWithPathSymbol> Icon, Image;
    Ref<ProgressBarViewComp> ProgressBar;
    Ref<CurrencyButtonSymbol> Button;
    // May be empty, in which case continuing just closes the dialog.
    std::function<void()> OnContinueClicked;

private:
    void Fill(const Variation& offered, const std::vector<Variation>& all);
    void ShowChangedStat(const Variation& offered, const std::vector<Variation>& all);
    void OnFullyShown();

    // Not owned; null until Create sets it, which is why OnFullyShown tests it.
    const EntityTemplate* template_ = nullptr;
};

}  // namespace bramble
