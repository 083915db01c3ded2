#pragma once

#include "config/FeatureFlags.h"
#include "foundation/EnumNames.h"
#include "platform/scene/Component.h"

namespace bramble {

BRAMBLE_NAMED_ENUM(FeatureFlagBehavior, EnabledByFeatureFlag, DisabledByFeatureFlag);

/// Shows a part of a view only while a feature is on, or off. Give it a target other than its own node: once that is
/// hidden, nothing looks at the flag again.
class EnableByFeatureFlag : public Component {
public:
    static void Describe(ComponentType<EnableByFeatureFlag>& type);

    FeatureFlagBehavior Behavior = FeatureFlagBehavior::EnabledByFeatureFlag;
    FeatureFlags FeatureFlag = FeatureFlags::None;
    Ref<Node> OverrideTargetToEnable;

protected:
    void Start() override { FrameStep(); }
    void FrameStep() override;
};

}  // namespace bramble
