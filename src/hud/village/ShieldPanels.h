#pragma once

#include "foundation/Event.h"
#include "ui/root/GameUiPanel.h"

namespace bramble {

class IconWithTextUI;

using ShieldSureClicked = Event<>;

/// Asks before an attack that would end the player's shield.
class ShieldAreYouSurePanel : public GameUiPanel {
public:
    static constexpr char RESOURCE_NAME[] = "UI/ShieldAreYouSure";

    static void Describe(ComponentType<ShieldAreYouSurePanel>& type);
    static ShieldAreYouSurePanel* CreateAndAddToRoot();

    void OnYesClicked();
    void OnNoClicked() { Remove(); }
    void Remove() { node().Destroy(); }

    ShieldSureClicked yesClicked;
    Ref<LabelWidget> ShieldLabel;

protected:
    void Start() override;
};

/// Beside a text overlay: the time that the shield has left.
class ShieldCountDownUI : public Component {
protected:
    void Start() override;
    void FrameStep() override;

private:
    Ref<UserProfile> userProfile;
    Ref<IconWithTextUI> overlay;
};

}  // namespace bramble
