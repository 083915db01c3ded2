#pragma once

#include "ui/UiFwd.h"

namespace bramble {

/// Beside the basic dialog of an upgrade: a forced one has no way past, an optional one can be put off.
class GameBlockedDialog : public Component {
public:
    static void Describe(ComponentType<GameBlockedDialog>& type);

    void SetUpUpgradeDialog(bool isForcedUpgrade);
    void GotoForums();

    Ref<Node> ForcedUpgradeHolder, OptionalUpgradeHolder;
};

}  // namespace bramble
