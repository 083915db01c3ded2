#pragma once

#include <vector>

#include "foundation/Color.h"
#include "platform/scene/Component.h"

namespace bramble {

class ConversionBuildingComponent;
class GachaComponent;
class GatherResourceComponent;
class LabelWidget;
class SpriteWidget;
class StructureTileEntityComponent;

/// An overlay that redraws itself when it is enabled and then at intervals.
class RefreshingOverlay : public Component {
protected:
    explicit RefreshingOverlay(float period) : period(period) {}
    virtual void Refresh() = 0;
    void WhenEnabled() override;
    void FrameStep() override;

private:
    float period;
    float updateDelay = 0;
};

/// A bubble over a building that passes its presses on to the building's view as "OnUIPress".
class PressableOverlay : public RefreshingOverlay {
public:
    static constexpr float UpdateFreq = 1;

    static void Describe(ComponentType<PressableOverlay>& type);
    void OnPress(bool pressed);

    Ref<SpriteWidget> Icon;

protected:
    PressableOverlay() : RefreshingOverlay(UpdateFreq) {}

    Ref<Node> buttonPressReceiver;
};

class CollectIcon : public PressableOverlay {
public:
    static void Describe(ComponentType<CollectIcon>& type);
    void SetHidden(bool hide);

    Ref<LabelWidget> Label;
    Ref<SpriteWidget> IconBg;
    std::vector<Ref<SpriteWidget>> BgSprites;
    bramble::Color Color = bramble::Color::White();
    /// For when the storages can take no more.
    bramble::Color FullColor = bramble::Color::Red();
};

/// Over a mine that can be emptied.
class ResourceCollectUI : public CollectIcon {
public:
    static ResourceCollectUI* CreateForStructure(GatherResourceComponent& gatherer, Node& view);
    void SetResourceProduction(GatherResourceComponent& gatherer);

private:
    void Refresh() override;

    Ref<GatherResourceComponent> gatherComponent;
};

/// Over a reward chest that can be opened.
class GachaCollectUI : public CollectIcon {
public:
    static GachaCollectUI* CreateForStructure(GachaComponent& chest, Node& view);
    void SetGachaClaimComponent(GachaComponent& chest);

private:
    void Refresh() override;

    Ref<GachaComponent> gachaComponent;
};

/// Over a converter: an invitation, the time left, or what there is to collect.
class ResourceConvertUI : public PressableOverlay {
public:
    static void Describe(ComponentType<ResourceConvertUI>& type);
    static ResourceConvertUI* CreateForStructure(ConversionBuildingComponent& converter,
                                                 StructureTileEntityComponent* structure, Node& view);
    void SetComponents(ConversionBuildingComponent& converter, StructureTileEntityComponent* structure);

    Ref<Node> SpriteContainer;
    Ref<Node> LabelContainer;
    Ref<LabelWidget> TextLabel;

private:
    void Refresh() override;
    void Show(bool sprite, bool label);
    bool ExpiresBeforeAConversionEnds() const;

    Ref<ConversionBuildingComponent> convertComponent;
    Ref<StructureTileEntityComponent> structureComponent;
};

}  // namespace bramble
