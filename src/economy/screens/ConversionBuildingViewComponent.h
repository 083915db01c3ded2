#pragma once

#include "village/screens/GatherableComponent.h"

namespace bramble {

class ConversionBuildingComponent;
class ResourceConvertUI;

/// On a converter at home: its bubble, and the tap that collects what it has made.
class ConversionBuildingViewComponent : public CollectTarget {
public:
    Ref<ConversionBuildingComponent> owner;

protected:
    void Start() override;

private:
    void Collect() override;

    Ref<ResourceConvertUI> collectIcon;
};

}  // namespace bramble
