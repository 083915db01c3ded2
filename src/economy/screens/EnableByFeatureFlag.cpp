/*
 * Shows or hides a node by a feature flag, asking the config again on each frame step so that a
 * change of the flag takes effect while the view is open.
 */
#include "economy/screens/EnableByFeatureFlag.h"

#include "app/GameManager.h"
#include "config/GameConfig.h"
#include "platform/scene/ComponentType.h"

namespace bramble {

BRAMBLE_COMPONENT(EnableByFeatureFlag);

void EnableByFeatureFlag::Describe(ComponentType<EnableByFeatureFlag>& type) {
    type.Field("Behavior", &EnableByFeatureFlag::Behavior);
    type.Field("FeatureFlag", &EnableByFeatureFlag::FeatureFlag);
    type.Field("OverrideTargetToEnable", &EnableByFeatureFlag::OverrideTargetToEnable);
}

void EnableByFeatureFlag::FrameStep() {
    // With no flag set or no game manager yet, the target keeps its present state.
    if (FeatureFlag == FeatureFlags::None || !GameManager::HasInstance()) return;
    const bool on = GameManager::gameConfig()->FeatureEnabled(FeatureFlag);
    Node& target = OverrideTargetToEnable ? *OverrideTargetToEnable : node();
    target.SetActive(Behavior == FeatureFlagBehavior::DisabledByFeatureFlag ? !on : on);
}

}  // namespace bramble
