/*
 * Keeps the checkboxes of the settings panel and the player's profile in step, in both directions.
 * UpdateCheckboxes ticks the boxes from the profile, with two flags raised so that change handlers
 * set off by this neither send nor warn. A press goes the other way: its handler stores the box in
 * the profile and, if the value differed, applies and sends the settings and in most cases tracks
 * the switch. Start fills everything once, while a later enabling just marks the boxes for a
 * refresh in the next FrameStep.
 */
#include "hud/settings/SettingsDialog.h"

#include "app/GameManager.h"
#include "config/GameConfig.h"
#include "economy/rewards/VideoGachaManager.h"
#include "platform/widgets/CheckboxWidget.h"
#include "profile/ProfileCommands.h"
#include "profile/UserProfile.h"
#include "services/screens/SoundEngine.h"
#include "telemetry/Analytics.h"
#include "triggers/conditions/MacroCondition.h"
#include "ui/Ui.h"
#include "ui/widgets/TabPanel.h"

namespace bramble {
namespace {

// Seconds between ticking the advanced box and its warning.
constexpr float kAdvancedWarningDelay = 0.4f;

void ShowBox(const Ref<CheckboxWidget>& box, bool shown, bool ticked) {
    UIUtils::SetActiveIfExists(box, shown);
    // A hidden box keeps its old tick, so its state says nothing about the setting.
    if (box && shown) box->SetChecked(ticked);
}

void TrackSwitch(const std::string& name, bool on) { Analytics::TrackEvent(name + (on ? "On" : "Off")); }

}  // namespace

BRAMBLE_COMPONENT(SettingsDialog);

void SettingsDialog::Describe(ComponentType<SettingsDialog>& type) {
    type.Field("languageSelectors", &SettingsDialog::languageSelectors);
    type.Field("langCheckbox", &SettingsDialog::langCheckbox);
    type.Field("musicCheckbox", &SettingsDialog::musicCheckbox);
    type.Field("sfxCheckbox", &SettingsDialog::sfxCheckbox);
    type.Field("energyCheckbox", &SettingsDialog::energyCheckbox);
    type.Field("campSplittingCheckbox", &SettingsDialog::campSplittingCheckbox);
    type.Field("videoAdsCheckbox", &SettingsDialog::videoAdsCheckbox);
    type.Field("hideGlobalChatRoosterCheckbox", &SettingsDialog::hideGlobalChatRoosterCheckbox);
    type.Field("advUserCheckbox", &SettingsDialog::advUserCheckbox);
    type.Field("googlePlayLogin", &SettingsDialog::googlePlayLogin);
    type.Field("googlePlayLogout", &SettingsDialog::googlePlayLogout);
    type.Field("gameCenterLogin", &SettingsDialog::gameCenterLogin);
    type.Field("gameCenterLogout", &SettingsDialog::gameCenterLogout);
    type.Field("googlePlayRoot", &SettingsDialog::googlePlayRoot);
    type.Field("gameCenterRoot", &SettingsDialog::gameCenterRoot);
    type.Field("contactButton", &SettingsDialog::contactButton);
    type.Handler("OnMusicChanged", &SettingsDialog::OnMusicChanged);
    type.Handler("OnSFXChanged", &SettingsDialog::OnSFXChanged);
    type.Handler("OnEnergySaveChanged", &SettingsDialog::OnEnergySaveChanged);
    type.Handler("OnCampSplittingChanged", &SettingsDialog::OnCampSplittingChanged);
    type.Handler("OnVideoAdsChanged", &SettingsDialog::OnVideoAdsChanged);
    type.Handler("OnGlobalChatRoosterChanged", &SettingsDialog::OnGlobalChatRoosterChanged);
    type.Handler("OnAdvancedUserChanged", &SettingsDialog::OnAdvancedUserChanged);
    type.Handler("OnLanguageDebugChanged", &SettingsDialog::OnLanguageDebugChanged);
    type.Handler("OnLanguageSelected", &SettingsDialog::OnLanguageSelected);
    type.Handler("OnOKClicked", &SettingsDialog::OnOKClicked);
    type.Handler("OnGooglePlayLoginClicked", &SettingsDialog::OnGooglePlayLoginClicked);
    type.Handler("OnGooglePlayLogoutClicked", &SettingsDialog::OnGooglePlayLogoutClicked);
    type.Handler("OnGameCenterLoginClicked", &SettingsDialog::OnGameCenterLoginClicked);
    type.Handler("OnGameCenterLogoutClicked", &SettingsDialog::OnGameCenterLogoutClicked);
    type.Handler("OnContactClicked", &SettingsDialog::OnContactClicked);
    type.Handler("OnFAQClicked", &SettingsDialog::OnFAQClicked);
    type.Handler("OnForumClicked", &SettingsDialog::OnForumClicked);
}

SettingsDialog* SettingsDialog::Show(bool showontop) {
    constexpr char kAsset[] = "UI/settingsPanel";
    // Opens the panel at once or leaves it to the queue; both give back the panel, which the
    // overload below needs to pick a tab.
    return showontop ? RootUI::Open<SettingsDialog>(kAsset) : RootUI::Queue<SettingsDialog>(kAsset);
}

SettingsDialog* SettingsDialog::Show(bool showontop, const std::string& tabName) {
    SettingsDialog* panel = Show(showontop);
    // Without a panel or a TabPanel the tab name is ignored, and the caller still gets whatever
    // Show returned.
    if (auto* tabs = panel ? panel->node().Get<TabPanel>() : nullptr) tabs->GoToTabByName(tabName);
    return panel;
}

ProfileSettingsTO& SettingsDialog::Settings() { return GameManager::currentProfile().Settings(); }

void SettingsDialog::WhenEnabled() {
    // Put off until FrameStep instead of ticking the boxes here.
    shouldUpdateCheckboxes = true;
    SettingsContactLabel();
}

void SettingsDialog::Start() {
    const GameManager& game = GameManager::instance();
    // The language debug box is for debug users only.
    UIUtils::SetActiveIfExists(langCheckbox, game.IsDebugUser());
    UpdateCheckboxes();
    UIUtils::SetActiveIfExists(googlePlayRoot, ShouldShowButtonsForLoginStrategy(game.googlePlayLogin.get()));
    UIUtils::SetActiveIfExists(gameCenterRoot, ShouldShowButtonsForLoginStrategy(game.gameCenterLogin.get()));
    PopulateOptions();
    SetOptions();
    SetupLoginButtons();
}

void SettingsDialog::FrameStep() {
    // Reading the flag also clears it, so each enabling costs one refresh and not one per frame.
    if (std::exchange(shouldUpdateCheckboxes, false)) UpdateCheckboxes();
}

// The language options are settled before the node is destroyed, and onClose, which may be empty,
// comes last.
void SettingsDialog::OnOKClicked() {
    SetOptions();
    node().Destroy();
    if (onClose) onClose();
}

void SettingsDialog::Close() {
    if (!isSettingLanguage) OnOKClicked();
}

void SettingsDialog::UpdateCheckboxes() {
    const ProfileSettingsTO& settings = Settings();
    const GameConfig& config = *GameManager::gameConfig();
    // Ticking a box from code can set off its change handler. While this is set,
    // SendSettingsChangedAC returns early, so showing the settings does not send them back.
    dontSaveSettings = true;
    ShowBox(musicCheckbox, true, settings.music);
    ShowBox(sfxCheckbox, true, settings.sfx);
    ShowBox(energyCheckbox, true, settings.energySaving);
    ShowBox(campSplittingCheckbox, config.FeatureEnabled(FeatureFlags::CampSplitting), settings.campSplitting);
    ShowBox(videoAdsCheckbox, config.FeatureEnabled(FeatureFlags::EnableAdNetwork), settings.adNetworkVideoAds);
    ShowBox(hideGlobalChatRoosterCheckbox, config.FeatureEnabled(FeatureFlags::GlobalChatNotificationToggle),
            settings.hideGlobalChatRooster);
    // Raised just around the advanced box, since OnAdvancedUserChanged is the one handler that
    // reads it.
    dontPopup = true;
    ShowBox(advUserCheckbox, CanShowAdvancedPlayerCheckbox(), settings.advancedMode);
    dontPopup = dontSaveSettings = false;
    // Closes the gaps that hidden boxes leave.
    if (auto* grid = musicCheckbox ? musicCheckbox->node().GetInParents<GridLayout>() : nullptr) grid->Reposition();
}

// Debug users get the box without the requirement being evaluated; for everyone else the macro
// from the global settings decides.
bool SettingsDialog::CanShowAdvancedPlayerCheckbox() {
    return GameManager::instance().IsDebugUser() ||
           MacroCondition::TestMultiLineMacro(GameManager::profile(),
                                              GameManager::gameConfig()->globalSettings().advancedPlayerRequirement);
}

// The exchange writes the box's state and returns the old setting. With the setting off and the
// box ticked it writes true and returns true; a second call finds both equal and returns false. A
// missing box changes nothing and counts as no change.
bool SettingsDialog::Store(const Ref<CheckboxWidget>& box, Setting setting) {
    return box && std::exchange(Settings().*setting, box->IsChecked()) != box->IsChecked();
}

// The early return keeps a handler that fires without a real change from sending or tracking
// anything. An empty event name sends the settings but skips the tracking.
bool SettingsDialog::Change(const Ref<CheckboxWidget>& box, Setting setting, const std::string& analyticsEvent) {
    if (!Store(box, setting)) return false;
    SendSettingsChangedAC();
    if (!analyticsEvent.empty()) TrackSwitch(analyticsEvent, box->IsChecked());
    return true;
}

void SettingsDialog::SendSettingsChangedAC() const {
    if (dontSaveSettings) return;
    // Applied to the running game first, then sent by the command. Both take the whole settings
    // object, so the new value must already be stored.
    GameManager::instance().ApplySettings(Settings());
    UpdateProfileSettingsCommand(Settings()).execute();
}

// The sound engine is told before the comparison with the profile, so it follows the box even when
// the setting already agreed.
void SettingsDialog::OnMusicChanged() {
    if (musicCheckbox) SoundEngine::SetMusicEnabled(musicCheckbox->IsChecked());
    Change(musicCheckbox, &ProfileSettingsTO::music);
}

// No direct call to the sound engine here, unlike for music; the new value goes out through
// ApplySettings.
void SettingsDialog::OnSFXChanged() { Change(sfxCheckbox, &ProfileSettingsTO::sfx); }

// Uses Store instead of Change because the event is tracked here before the settings are sent;
// Change does it the other way round.
void SettingsDialog::OnEnergySaveChanged() {
    if (!Store(energyCheckbox, &ProfileSettingsTO::energySaving)) return;
    TrackSwitch("EnergySaving", Settings().energySaving);
    SendSettingsChangedAC();
}

void SettingsDialog::OnCampSplittingChanged() {
    Change(campSplittingCheckbox, &ProfileSettingsTO::campSplitting, "CampSplitting");
}

void SettingsDialog::OnVideoAdsChanged() {
    if (!Change(videoAdsCheckbox, &ProfileSettingsTO::adNetworkVideoAds, "Video.VideoAdsSettings")) return;
    // Reached only after a real change, and skipped when there is no video manager.
    if (auto* videos = GameManager::instance().videoGacha()) videos->EnableVideos(Settings().adNetworkVideoAds);
}

// The tick means hidden, so the event HideGlobalChatRoosterOn says that the player switched the
// rooster off.
void SettingsDialog::OnGlobalChatRoosterChanged() {
    Change(hideGlobalChatRoosterCheckbox, &ProfileSettingsTO::hideGlobalChatRooster, "HideGlobalChatRooster");
}

void SettingsDialog::OnAdvancedUserChanged() {
    // dontPopup is tested first, so while the panel ticks the box itself Change does not run at
    // all.
    if (dontPopup || !Change(advUserCheckbox, &ProfileSettingsTO::advancedMode, "AdvancedMode")) return;
    // The empty string is passed as the fallback, and an empty text means that no warning is
    // shown.
    const std::string warning = Lang::GetString("AdvUserWarning", std::string());
    // Switching the mode off needs no warning; the change itself has been stored and sent by now.
    if (!Settings().advancedMode || warning.empty()) return;
    // The text is captured by value, because the local string is gone by the time the delay has
    // passed.
    UIUtils::WaitForSeconds(kAdvancedWarningDelay, Guarded(this, [warning] { BasicDialog::Show(warning); }));
}

}  // namespace bramble
