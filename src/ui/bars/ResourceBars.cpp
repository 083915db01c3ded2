/*
 * Shows an amount of a resource against its cap as a slider, a number and a name. The placeholder
 * makes the bar under its own node on first use, chooses the view asset by resource type, hands
 * over its settings and then forwards values and name refreshes to it. The bar notes when it has
 * been given a value, so that its creation callback doesn't empty the slider afterwards.
 */
#include "ui/bars/ResourceBars.h"

#include "economy/ResourceTypesUtil.h"
#include "platform/widgets/SliderWidget.h"
#include "ui/Ui.h"

namespace bramble {

BRAMBLE_COMPONENT(ResourceBarViewComp);
BRAMBLE_COMPONENT(ResourceBarPlaceholder);

void ResourceBarViewComp::Describe(ComponentType<ResourceBarViewComp>& type) {
    type.Field("ResourceType", &ResourceBarViewComp::ResourceType);
    type.Field("ResourceNumber", &ResourceBarViewComp::ResourceNumber);
    type.Field("NameLabel", &ResourceBarViewComp::NameLabel);
    type.Field("Slider", &ResourceBarViewComp::Slider);
    type.Field("SliderForegroundSprite", &ResourceBarViewComp::SliderForegroundSprite);
    type.Field("ShowCap", &ResourceBarViewComp::ShowCap);
    type.Field("ShowSlider", &ResourceBarViewComp::ShowSlider);
}

void ResourceBarViewComp::WhenCreated() {
    // A value set before this callback keeps its place on the slider.
    if (Slider && !hasBeenSet) Slider->SetValue(0);
}

void ResourceBarViewComp::Start() {
    RefreshName();
    // Without the reference, later calls to SetValue skip the slider and update just the number.
    if (!ShowSlider) Slider.Reset();
}

void ResourceBarViewComp::SetValue(int value, int cap, bool animated) {
    hasBeenSet = true;
    // The casts keep the fraction that integer division would lose: 30 of 120 gives 0.25, not 0. A
    // cap of zero or less gives 0 instead of a division by zero. A value above the cap is passed
    // on as it is, so 150 of 100 gives 1.5.
    if (Slider) MoveSlider(*Slider, cap > 0 ? static_cast<float>(value) / static_cast<float>(cap) : 0, animated);
    if (!ResourceNumber) return;
    // With ShowCap off, -1 goes to the number in place of the cap.
    if (animated) return ResourceNumber->SetValuesAnimated(value, ShowCap ? cap : -1);
    ResourceNumber->SetValues(value, ShowCap ? cap : -1);
}

void ResourceBarViewComp::RefreshName() {
    UIUtils::SetText(NameLabel, ResourceTypesUtil::GetLocalizedResourceName(ResourceType));
}

void ResourceBarPlaceholder::Describe(ComponentType<ResourceBarPlaceholder>& type) {
    type.Field("ResourceType", &ResourceBarPlaceholder::ResourceType);
    type.Field("ShowCap", &ResourceBarPlaceholder::ShowCap);
}

void ResourceBarPlaceholder::EnsureInit() {
    if (resourceBar) return;
    resourceBar = UIUtils::AddChild<ResourceBarViewComp>(
        node(), ResourceType == ResourceTypes::Liquid ? "UI/EssBar" : "UI/CoinBar");
    // If the view can't be made the reference stays empty, and the next call tries again.
    if (!resourceBar) return;
    resourceBar->ResourceType = ResourceType;
    resourceBar->ShowCap = ShowCap;
}

void ResourceBarPlaceholder::SetValue(int value, int cap, bool animated) {
    EnsureInit();
    if (resourceBar) resourceBar->SetValue(value, cap, animated);
}

void ResourceBarPlaceholder::RefreshLabel() {
    EnsureInit();
    if (resourceBar) resourceBar->RefreshName();
}

}  // namespace bramble
