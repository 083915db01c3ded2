#pragma once

#include "ui/root/GameUiPanel.h"

namespace bramble {

class LoginStrategy;
struct ProfileSettingsTO;

/// The player's settings, language, sign-in and support. It keeps no copy: a change goes to the profile at once.
class SettingsDialog : public ClosablePanel {
public:
    static void Describe(ComponentType<SettingsDialog>& type);
    static SettingsDialog* Show(bool showontop);
    /// The tabs are "general", "language" and "help".
    static SettingsDialog* Show(bool showontop, const std::string& tabName);
    static ProfileSettingsTO& Settings();
    /// Whether the player gets the support form, and not just the help pages.
    static bool PremiumSupport();

    void OnOKClicked();
    /// Refused while the language is changing.
    void Close() override;

    Ref<Node> languageSelectors;
    Ref<CheckboxWidget> langCheckbox, musicCheckbox, sfxCheckbox, energyCheckbox, campSplittingCheckbox,
        videoAdsCheckbox, hideGlobalChatRoosterCheckbox, advUserCheckbox;
    Ref<SimpleButtonSymbol> googlePlayLogin, googlePlayLogout, gameCenterLogin, gameCenterLogout, contactButton;
    Ref<Node> googlePlayRoot, gameCenterRoot;
    std::function<void()> onClose;

protected:
    void WhenEnabled() override;
    void Start() override;
    void FrameStep() override;

private:
    using Setting = bool ProfileSettingsTO::*;

    void UpdateCheckboxes();
    static bool CanShowAdvancedPlayerCheckbox();
    /// Copies the box to its setting; false when they already agreed.
    static bool Store(const Ref<CheckboxWidget>& box, Setting setting);
    /// Stores, sends, and tracks the event with "On" or "Off" after its name.
    bool Change(const Ref<CheckboxWidget>& box, Setting setting, const std::string& analyticsEvent = {});
    void SendSettingsChangedAC() const;
    void OnMusicChanged();
    void OnSFXChanged();
    void OnEnergySaveChanged();
    void OnCampSplittingChanged();
    void OnVideoAdsChanged();
    void OnGlobalChatRoosterChanged();
    void OnAdvancedUserChanged();

    // SettingsDialogLanguage.cpp
    const std::vector<Ref<Node>>& SortedLanguageSelectors();
    void PopulateOptions();
    void SetOptions();
    void OnLanguageSelected(bool ticked);
    void OnLanguageLoaded(const std::string& key, bool success);
    void OnLanguageDebugChanged(bool ticked);

    // SettingsDialogAccount.cpp
    static bool ShouldShowButtonsForLoginStrategy(const LoginStrategy* strategy);
    void SetupLoginButtons();
    void SignOut(LoginStrategy* strategy, const char* serviceName);
    void OnGooglePlayLoginClicked();
    void OnGooglePlayLogoutClicked();
    void OnGameCenterLoginClicked();
    void OnGameCenterLogoutClicked();
    void SettingsContactLabel();
    void OnContactClicked();
    void OnFAQClicked();
    void OnForumClicked();

    std::vector<Ref<Node>> _sortedLanguageSelectors;
    bool isSettingLanguage = false;
    bool shouldUpdateCheckboxes = false;
    /// Set while the panel ticks the boxes itself.
    bool dontSaveSettings = false;
    bool dontPopup = false;
};

}  // namespace bramble
