/*
 * Declares a resource bar and the placeholder that makes one on demand. Callers can talk to the
 * placeholder alone, as its methods create the bar before passing anything on.
 */
#pragma once

#include "economy/ResourceTypes.h"
#include "ui/UiFwd.h"

namespace bramble {

/// A bar named after its resource.
class ResourceBarViewComp : public Component {
public:
    static void Describe(ComponentType<ResourceBarViewComp>& type);

    void SetValue(int value, int cap, bool animated);
    void RefreshName();

    ResourceTypes ResourceType = ResourceTypes::Solid;
    Ref<AnimatedCappedNumber> ResourceNumber;
    Ref<LabelWidget> NameLabel;
    Ref<SliderWidget> Slider;
    Ref<SpriteWidget> SliderForegroundSprite;
    bool ShowCap = true;
    bool ShowSlider = true;

protected:
    void WhenCreated() override;
    void Start() override;

private:
    // Set by SetValue and not cleared again; WhenCreated reads it before it empties the slider.
    bool hasBeenSet = false;
};

/// Makes its resource's bar when it is first needed.
class ResourceBarPlaceholder : public Component {
public:
    static void Describe(ComponentType<ResourceBarPlaceholder>& type);

    void EnsureInit();
    void SetValue(int value, int cap, bool animated);
    void RefreshLabel();

    ResourceTypes ResourceType = ResourceTypes::Solid;
    // Empty until EnsureInit succeeds. A bar that is already assigned is used as it is, without
    // taking over the type or ShowCap from here.
    Ref<ResourceBarViewComp> resourceBar;
    // Copied when the bar is made, so a later change doesn't reach it.
    bool ShowCap = true;

protected:
    void Start() override { EnsureInit(); }
};

}  // namespace bramble
