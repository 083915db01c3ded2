/*
 * Runs the dialog that founds or edits a clan, and a second panel that only displays one. SetClan
 * copies the clan's settings into workingSettings, which the general and flag pages share, so the
 * dialog can be abandoned without touching the originals. Pages hold edits of their own until they
 * get "SaveState", which is sent before a tab is replaced and before saving. Save then founds the
 * clan or sends the changes, depending on isClanCreation.
 */
#include "clans/screens/settings/ClanSettingsPanel.h"

#include "app/GameManager.h"
#include "clans/ClanCommands.h"
#include "clans/ClanHandler.h"
#include "clans/screens/ClanScreenSupport.h"
#include "clans/screens/flags/ClanFlagSymbol.h"
#include "clans/screens/settings/ClanSettingsRecruit.h"
#include "foundation/CharUtil.h"
#include "profile/UserProfile.h"
#include "social/feed/ClanStatusItems.h"
#include "social/feed/FeedCollection.h"
#include "ui/Ui.h"

namespace bramble {
namespace {

// Position in tabs, where the general page is 0 and the flag page is 1.
constexpr int kRecruitTab = 2;
// Two letters make a name, and so does one kana or ideograph.
constexpr int kMinNameLength = 2;
constexpr int kJapaneseCharLength = 3;

}  // namespace

BRAMBLE_COMPONENT(ClanSettingsPage);
BRAMBLE_COMPONENT(ClanSettingsPanel);

void ClanSettingsPanel::Describe(ComponentType<ClanSettingsPanel>& type) {
    type.Field("tabs", &ClanSettingsPanel::tabs);
    type.Field("TabContentHolder", &ClanSettingsPanel::TabContentHolder);
    type.Field("Dialog", &ClanSettingsPanel::Dialog);
    type.Field("SaveButton", &ClanSettingsPanel::SaveButton);
    type.Field("LeaveButton", &ClanSettingsPanel::LeaveButton);
    type.Field("EditingGo", &ClanSettingsPanel::EditingGo);
    type.Field("CreatingGo", &ClanSettingsPanel::CreatingGo);
    type.Handler("OnFullyShown", &ClanSettingsPanel::OnFullyShown);
    type.Handler("GotoGeneralTab", &ClanSettingsPanel::GotoGeneralTab);
    type.Handler("GotoFlagTab", &ClanSettingsPanel::GotoFlagTab);
    type.Handler("GotoRecruitTab", &ClanSettingsPanel::GotoRecruitTab);
    type.Handler("SaveClicked", &ClanSettingsPanel::SaveClicked);
    type.Handler("LeaveClanClicked", &ClanSettingsPanel::LeaveClanClicked);
}

// With a null clan the panel is left without one, and Start then sets up a clan to be founded.
ClanSettingsPanel* ClanSettingsPanel::Show(ClanPtr clan) {
    auto* panel = RootUI::Open<ClanSettingsPanel>("UI/clan/ClanSettingsPanel");
    if (panel && clan) panel->SetClan(std::move(clan), false);
    return panel;
}

// The guard keeps a clan given by Show, and makes a second call harmless, which matters because
// OnFullyShown may get here first.
void ClanSettingsPanel::Start() {
    if (clan) return;
    const auto founded = std::make_shared<Clan>();
    founded->RandomizeClanFlag();
    SetClan(founded, true);
}

void ClanSettingsPanel::SetClan(ClanPtr edited, bool creation) {
    clan = std::move(edited);
    isClanCreation = creation;
    workingSettings = std::make_shared<AllianceSettings>();
    // A clan without settings leaves the working copy at its defaults.
    if (clan->ClanSettings) Clan::CopyClanSettings(*clan->ClanSettings, *workingSettings);
    Dialog->SetTitleText(Lang::GetString(creation ? "CREATE AN ALLIANCE" : "EditAllianceSettings"));
    UIUtils::SetActiveIfExists(LeaveButton, IsEditingOwnClan());
}

bool ClanSettingsPanel::IsEditingOwnClan() const { return !isClanCreation && IsPlayersClan(clan->GetId()); }

void ClanSettingsPanel::OnFullyShown() {
    // Also sent when the dialog returns from behind another, and then the player's tab stays.
    if (activeTab) return;
    // The pages are handed the clan as soon as they open, so it has to exist before the first tab
    // does.
    if (!clan) Start();
    // Recruiting acts on a live clan, so the tab stays disabled while founding, for other clans
    // and for members below elder. GotoRecruitTab checks this same state.
    tabs.at(kRecruitTab)->SetEnabled(IsEditingOwnClan() && GameManager::profile()->isElderOrLeader());
    GotoGeneralTab();
}

Node& ClanSettingsPanel::SetActiveTab(int index, const char* viewAsset) {
    // The outgoing page must write its edits to workingSettings before it is destroyed, or a
    // change of tab would lose them.
    SaveToWorkingSettings();
    UIUtils::Destroy(activeTabContent);
    if (activeTab) activeTab->SetEnabled(true);
    activeTab = tabs.at(index);
    // The open tab cannot be clicked again; it is enabled once another tab takes its place.
    activeTab->DisableUsingPressedState();
    activeTabContent = InstantiateUnder(*TabContentHolder, viewAsset);
    return *activeTabContent;
}

void ClanSettingsPanel::OpenPage(int index, const char* viewAsset) {
    ClanSettingsPage& page = *SetActiveTab(index, viewAsset).Get<ClanSettingsPage>();
    // The page needs its clan and settings before GetEditError can judge them, and that answer
    // sets the save button for the new tab.
    page.SetClan(clan, workingSettings, isClanCreation);
    UIUtils::SetActiveIfExists(EditingGo, !isClanCreation);
    UIUtils::SetActiveIfExists(CreatingGo, isClanCreation);
    RefreshSaveButton(page.GetEditError());
}

void ClanSettingsPanel::GotoRecruitTab() {
    // Without an active tab the dialog is not fully shown yet, and a click is ignored.
    if (!activeTab || !tabs.at(kRecruitTab)->Enabled) return;
    // This page is no ClanSettingsPage: it takes the clan without the working copy and has no edit
    // error, so OpenPage cannot serve it.
    SetActiveTab(kRecruitTab, "UI/clan/ClanSettingsRecruit").Get<ClanSettingsRecruit>()->SetClan(clan);
    UIUtils::SetActiveIfExists(EditingGo, false);
    UIUtils::SetActiveIfExists(CreatingGo, false);
}

// An error takes the place of the button's caption and disables it, so the player reads the reason
// on the button itself.
void ClanSettingsPanel::RefreshSaveButton(const std::optional<std::string>& error) {
    SaveButton->SetText(error.value_or(Lang::GetString("CSSaveChangesButton")));
    SaveButton->SetEnabled(!error);
}

void ClanSettingsPanel::SaveToWorkingSettings() {
    if (activeTabContent) activeTabContent->Send("SaveState");
}

void ClanSettingsPanel::SaveClicked() {
    if (Save()) Close();
}

// Collects the visible page's edits first, since they may not be in workingSettings yet. Only a
// name that is too short for a new clan returns false. If the clan being edited is not the
// player's, nothing is sent, but the result is still true and the dialog closes.
bool ClanSettingsPanel::Save() {
    SaveToWorkingSettings();
    if (isClanCreation) {
        if (!CharUtil::StringMeetsLength(clan->GetName(), kMinNameLength, kJapaneseCharLength)) return false;
        ClanHandler::GetInstance().AddClan(clan->GetName(), *workingSettings);
    } else if (IsEditingOwnClan()) {
        SaveChanges();
    }
    return true;
}

void ClanSettingsPanel::SaveChanges() {
    // Compared before the command runs, so that the old message is still there to compare with,
    // whatever the command does to the clan.
    const bool newMessage = clan->ClanSettings->clanMotD != workingSettings->clanMotD;
    UpdateClanSettingsCommand(*clan, *workingSettings).execute();
    if (!newMessage) return;
    GameManager::instance().SendCachedAuditChanges();
    // Puts a locally made item in the feed, so a new message of the day shows there without
    // waiting for the server.
    GameManager::FeedCollection()->Add(FeedClanSettingsUpdated::CreateLocalFake(), false);
}

void ClanSettingsPanel::LeaveClanClicked() { ConfirmLeavingClan(node()); }

BRAMBLE_COMPONENT(ViewClanSettingsPanel);

void ViewClanSettingsPanel::Describe(ComponentType<ViewClanSettingsPanel>& type) {
    type.Field("nameLabel", &ViewClanSettingsPanel::nameLabel);
    type.Field("motdLabel", &ViewClanSettingsPanel::motdLabel);
    type.Field("descLabel", &ViewClanSettingsPanel::descLabel);
    type.Field("typeLabel", &ViewClanSettingsPanel::typeLabel);
    type.Field("websiteLabel", &ViewClanSettingsPanel::websiteLabel);
    type.Field("flagSymbol", &ViewClanSettingsPanel::flagSymbol);
    type.Handler("LeaveClicked", &ViewClanSettingsPanel::LeaveClicked);
}

// SetClan only stores the clan here, and Start fills the labels, so the clan must be set before
// Start runs.
ViewClanSettingsPanel* ViewClanSettingsPanel::Show(ClanPtr clan) {
    auto* panel = RootUI::Open<ViewClanSettingsPanel>("UI/clan/ViewClanSettings");
    if (panel) panel->SetClan(std::move(clan));
    return panel;
}

void ViewClanSettingsPanel::Populate() {
    // Opened without a clan, the panel has nothing to show and closes itself.
    if (!clan) return Close();
    UIUtils::SetText(nameLabel, clan->GetName());
    UIUtils::SetText(motdLabel, clan->ClanSettings->clanMotD);
    UIUtils::SetText(descLabel, clan->ClanSettings->clanDescription);
    UIUtils::SetText(typeLabel, clan->GetClanTypeLocalised());
    UIUtils::SetText(websiteLabel, clan->ClanSettings->clanWebsite);
    flagSymbol->SetClan(clan);
}

void ViewClanSettingsPanel::LeaveClicked() { ConfirmLeavingClan(node()); }

}  // namespace bramble
