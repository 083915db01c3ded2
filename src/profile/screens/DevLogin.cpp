/*
 * Fills a login form and hands its contents on to the login code. DevLoginScene adds the view,
 * then DevLogin::Start presets the widgets from the preferences and from GameManager. A change of
 * server overwrites the host field, and the button handlers read the widgets only at the click, so
 * whatever was entered last counts. The preferences are only read here; this code stores no choice
 * in them.
 */
#include "profile/screens/DevLogin.h"

#include <charconv>

#include "app/GameManager.h"
#include "app/screens/LoginSequence.h"
#include "config/EnvConfig.h"
#include "config/VersionInfo.h"
#include "foundation/Constants.h"
#include "foundation/Containers.h"
#include "foundation/Logger.h"
#include "platform/system/Preferences.h"
#include "platform/widgets/CheckboxWidget.h"
#include "platform/widgets/DropList.h"
#include "platform/widgets/InputWidget.h"
#include "profile/UserProfile.h"
#include "profile/login/DeveloperLogin.h"
#include "ui/Ui.h"

namespace bramble {
namespace {

// Behind the dialogs and the loading panel.
constexpr float kScreenZ = 50;

std::string VersionText() {
    const VersionInfo info = LoadVersionConfigCommand::LoadLocalVersionInfo();
    return info.version ? *info.version + "[999999] @ " + info.gitCommit.value_or("") : "Unknown app version";
}

// The whole text has to be a number: "12" gives 12, while "12a" stops before the end and gives 0.
// Empty text and a number too large for int also end as 0, because from_chars then leaves the
// preset value alone.
int NumberOrZero(const std::string& text) {
    int number = 0;
    const char* end = text.data() + text.size();
    return std::from_chars(text.data(), end, number).ptr == end ? number : 0;
}

}  // namespace

BRAMBLE_COMPONENT(DevLogin);
BRAMBLE_COMPONENT(DevLoginScene);

void DevLoginScene::Start() {
    // The screen's texts come with the hub's content.
    GameManager::EnsureInit();
    RootUI::AddViewObjectToRoot("UI/DevLogin");
}

// The view has to supply these fields except for tutorialLabel, mapNodesLabel and HostInput, which
// are tested before use; the others are used without a test.
void DevLogin::Describe(ComponentType<DevLogin>& type) {
    type.Field("versionLabel", &DevLogin::versionLabel);
    type.Field("messageLabel", &DevLogin::messageLabel);
    type.Field("usernameLabel", &DevLogin::usernameLabel);
    type.Field("tutorialLabel", &DevLogin::tutorialLabel);
    type.Field("mapNodesLabel", &DevLogin::mapNodesLabel);
    type.Field("HostInput", &DevLogin::HostInput);
    type.Field("serverSelection", &DevLogin::serverSelection);
    type.Field("DebugModeCheckbox", &DevLogin::DebugModeCheckbox);
    type.Field("OutOfSyncToleranceCheckbox", &DevLogin::OutOfSyncToleranceCheckbox);
    type.Handler("OnSelectionChange", &DevLogin::OnSelectionChange);
    type.Handler("OnLoginClicked", &DevLogin::OnLoginClicked);
    type.Handler("OnViewPlayerClicked", &DevLogin::OnViewPlayerClicked);
    type.Handler("OnNormalLoginClicked", &DevLogin::OnNormalLoginClicked);
}

void DevLogin::Start() {
    // Comes before the checkboxes are set, so that they show the flags as the reset leaves them.
    DeveloperLogin::ResetDebugFeatures();
    node().SetLocalZ(node().LocalPosition().z + kScreenZ);
    usernameLabel->SetText(Preferences::GetString(Constants::PREF_USERNAME));
    versionLabel->text = VersionText();
    DebugModeCheckbox->SetChecked(GameManager::instance().IsDebugUser());
    OutOfSyncToleranceCheckbox->SetChecked(GameManager::instance().outOfSyncTolerable);
    FillServerList();
    messageLabel->text =
        "Orvel: " + DeveloperLogin::MaskedOrvel() + "\nHost: " + GameManager::safeEnvConfig()->hostConfig;
}

void DevLogin::FillServerList() {
    std::vector<std::string>& names = serverSelection->items;
    names.clear();
    for (const auto& server : DeveloperLogin::Servers()) names.emplace_back(server.name);
    const std::string last = Preferences::GetString(Constants::PREF_SERVER);
    // The stored server may be gone from the list, so it is looked up first. Falling back on the
    // first name needs Servers() to give at least one.
    serverSelection->SetSelection(Contains(names, last) ? last : names.front());
    OnSelectionChange();
}

// Also replaces a host typed by hand, so the server has to be chosen before the host is typed.
void DevLogin::OnSelectionChange() {
    if (HostInput) HostInput->SetText(GetSelectedServerHostInList());
}

std::string DevLogin::GetSelectedServerName() const { return serverSelection->Selection(); }

std::string DevLogin::GetSelectedServerHostInList() const {
    for (const auto& server : DeveloperLogin::Servers()) {
        if (server.name == GetSelectedServerName()) return server.host;
    }
    return {};
}

// An existing field wins even when it is empty; the list is asked only when the view has no field.
std::string DevLogin::GetSelectedServerHost() const {
    return HostInput ? HostInput->Text() : GetSelectedServerHostInList();
}

void DevLogin::OnLoginClicked() {
    DeveloperLogin::Login({.serverName = GetSelectedServerName(),
                           .host = GetSelectedServerHost(),
                           .userName = usernameLabel->Text(),
                           .debugUser = DebugModeCheckbox->IsChecked(),
                           .outOfSyncTolerable = OutOfSyncToleranceCheckbox->IsChecked()});
}

void DevLogin::OnViewPlayerClicked() {
    DeveloperLogin::EnterVillageViewMode(GetSelectedServerHost(), usernameLabel->Text());
}

void DevLogin::OnNormalLoginClicked() {
    LoginSequence::SetNormalLoginMode();
    GameManager::instance().GotoLogin();
}

// A label that exists sets its group even when it is empty, which gives 0; a missing label leaves
// the profile's value alone.
void DevLogin::OverrideProfileSettings(UserProfile& profile) const {
    if (tutorialLabel) {
        Logger::Log(fmt::format("parsing tutorialABGroup from label: {}", tutorialLabel->Text()));
        profile.tutorialABGroup = NumberOrZero(tutorialLabel->Text());
        Logger::Log(fmt::format("Got {}", profile.tutorialABGroup));
    }
    if (mapNodesLabel) profile.nodeABGroup = NumberOrZero(mapNodesLabel->Text());
}

}  // namespace bramble
