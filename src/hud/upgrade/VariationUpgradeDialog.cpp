/*
 * Shows what a variation's next level looks like, changes and costs, and runs a callback when the
 * player continues. Create opens the view, stores the entity and the callback and then calls Fill,
 * which writes the texts, pictures, stars and price. ShowChangedStat adds a bar for the stat that
 * differs between the levels. The dialog decides nothing about the purchase itself; that is left
 * to the callback.
 */
#include "hud/upgrade/VariationUpgradeDialog.h"

#include "app/GameManager.h"
#include "app/Navigation.h"
#include "config/GameConfig.h"
#include "config/GameConfigHelper.h"
#include "foundation/DateUtils.h"
#include "hud/info/InfoDisplayUtil.h"
#include "hud/info/VariantLook.h"
#include "ui/Ui.h"

namespace bramble {

BRAMBLE_COMPONENT(VariationUpgradeDialog);

void VariationUpgradeDialog::Describe(ComponentType<VariationUpgradeDialog>& type) {
    using Self = VariationUpgradeDialog;
    type.Field("NameLabel", &Self::NameLabel);
    type.Field("UpgradeTimeLabel", &Self::UpgradeTimeLabel);
    type.Field("DescLabel", &Self::DescLabel);
    type.Field("SpecialAbilityLabel", &Self::SpecialAbilityLabel);
    type.Field("Stars", &Self::Stars);
    type.Field("Level", &Self::Level);
    type.Field("Icon", &Self::Icon);
    type.Field("Image", &Self::Image);
    type.Field("ProgressBar", &Self::ProgressBar);
    type.Field("Button", &Self::Button);
    type.Handler("ContinueClicked", &Self::ContinueClicked);
    type.Handler("OnFullyShown", &Self::OnFullyShown);
}

VariationUpgradeDialog* VariationUpgradeDialog::Create(const EntityTemplate& entityTemplate, const Variation& offered,
                                                       const std::vector<Variation>& all,
                                                       std::function<void()> onContinue) {
    auto* dialog = RootUI::Open<VariationUpgradeDialog>("UI/VariationUpgradeDialog");
    if (!dialog) return nullptr;
    // Has to be set before Fill, because ShowChangedStat dereferences it. Only the address is
    // kept, so the template must outlive the dialog.
    dialog->template_ = &entityTemplate;
    dialog->OnContinueClicked = std::move(onContinue);
    dialog->Fill(offered, all);
    return dialog;
}

void VariationUpgradeDialog::Fill(const Variation& offered, const std::vector<Variation>& all) {
    const VariantLook look(offered);
    UIUtils::SetText(NameLabel, look.Name());
    UIUtils::SetText(DescLabel, look.Description());
    UIUtils::SetText(SpecialAbilityLabel, look.Ability());
    UIUtils::SetText(UpgradeTimeLabel,
                     DateUtils::CreateFriendlyTimeSpanString(TimeSpan::FromSeconds(offered.upgradeTimeSec())));
    UIUtils::SetImage(Icon, look.icon);
    UIUtils::SetImage(Image, look.image);
    const Variation* top = GameConfig::FindMaxVariation(all, &offered);
    // With level 2 offered and 5 as the highest, the stars get 2 of 5; if no highest variation is
    // found, the offered level stands in and they get 2 of 2.
    if (Stars) Stars->Set(offered.level(), (top ? *top : offered).level());
    if (Level) Level->SetText(std::to_string(offered.level()));
    ShowChangedStat(offered, all);
    Button->SetCostUnchecked(GameConfigHelper::GetCostForVariation(offered));
}

void VariationUpgradeDialog::ShowChangedStat(const Variation& offered, const std::vector<Variation>& all) {
    const auto [current, next, max] = InfoDisplayUtil::GetVarentUpgradeDiff(all, *template_, offered);
    ProgressBar->node().SetActive(next.has_value());
    if (!next) return;
    const float now = current ? current->Value : 0;
    // Where lower is better, the current value becomes the scale. Going from 10 to 8 with a best
    // of 5 passes 5 of 10 and then 8 of 10. Otherwise the best value is the scale: from 10 to 12
    // with a best of 20 passes 10 of 20 and 12 of 20.
    if (current && current->LowerIsBetter) {
        ProgressBar->SetValue(max->Value, now);
        ProgressBar->SetSecondaryValue(next->Value, now);
    } else {
        ProgressBar->SetValue(now, max->Value);
        ProgressBar->SetSecondaryValue(next->Value, max->Value);
    }
    ProgressBar->SetName(next->GetLocalName());
    ProgressBar->SetValueString(next->GetLocalisedValue(EntityInfoItem::GetLocalisedValueDiffString(now, next->Value)));
    // Replaces the ability text that Fill has already written, so this method must run after it.
    if (offered.HasTag("abilityTextIsName")) UIUtils::SetKey(SpecialAbilityLabel, next->Name);
}

void VariationUpgradeDialog::OnFullyShown() {
    if (template_) GameManager::instance().navigation->SetContext(StateContext::variantupgrade, template_->type);
}

void VariationUpgradeDialog::ContinueClicked() {
    // Closes first, so that anything the callback opens comes after this dialog was told to go.
    Close();
    if (OnContinueClicked) OnContinueClicked();
}

}  // namespace bramble
