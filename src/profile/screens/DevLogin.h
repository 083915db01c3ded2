#pragma once

#include <string>

#include "ui/UiFwd.h"

namespace bramble {

class DropList;

/// The developers' login screen: any account on any server, or a look at any village. Nothing in the game opens it; a
/// build that wants it starts with the scene "DevLogin". DeveloperLogin does the work.
class DevLogin : public Component {
public:
    static void Describe(ComponentType<DevLogin>& type);

    std::string GetSelectedServerName() const;
    std::string GetSelectedServerHostInList() const;
    /// What was typed, where the view has a field for it.
    std::string GetSelectedServerHost() const;
    /// Puts the player into the test groups that were typed.
    void OverrideProfileSettings(UserProfile& profile) const;

    Ref<LabelWidget> versionLabel, messageLabel;
    Ref<InputWidget> usernameLabel, tutorialLabel, mapNodesLabel, HostInput;
    Ref<DropList> serverSelection;
    Ref<CheckboxWidget> DebugModeCheckbox, OutOfSyncToleranceCheckbox;

protected:
    void Start() override;

private:
    void FillServerList();
    void OnSelectionChange();
    void OnLoginClicked();
    void OnViewPlayerClicked();
    void OnNormalLoginClicked();
};

/// The scene "DevLogin": puts the screen on the UI root.
class DevLoginScene : public Component {
protected:
    void Start() override;
};

}  // namespace bramble
