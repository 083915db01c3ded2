#pragma once

#include "clans/Clan.h"
#include "ui/root/GameUiPanel.h"

namespace bramble {

class ClanFlagSymbol;

/// A tab of the settings dialog that edits its working copy.
class ClanSettingsPage : public Component {
public:
    virtual void SetClan(ClanPtr clan, std::shared_ptr<AllianceSettings> workingSettings, bool isClanCreation) = 0;
    /// Why the player may not save from this tab.
    virtual std::optional<std::string> GetEditError() const = 0;
};

/// Founds a clan, or edits one. Nothing is sent until the player saves, except by the recruitment tab.
class ClanSettingsPanel : public ClosablePanel {
public:
    static void Describe(ComponentType<ClanSettingsPanel>& type);
    /// Null to found a clan.
    static ClanSettingsPanel* Show(ClanPtr clan);

    void SetClan(ClanPtr edited, bool creation);
    /// False when the dialog must stay open.
    bool Save();

protected:
    void Start() override;

private:
    void OnFullyShown();
    void GotoGeneralTab() { OpenPage(0, "UI/clan/ClanSettingsGeneral"); }
    void GotoFlagTab() { OpenPage(1, "UI/clan/ClanSettingsFlag"); }
    void GotoRecruitTab();
    void OpenPage(int index, const char* viewAsset);
    Node& SetActiveTab(int index, const char* viewAsset);
    void RefreshSaveButton(const std::optional<std::string>& error);
    void SaveToWorkingSettings();
    void SaveChanges();
    void SaveClicked();
    void LeaveClanClicked();
    bool IsEditingOwnClan() const;

    ClanPtr clan;
    bool isClanCreation = false;
    std::shared_ptr<AllianceSettings> workingSettings;

    std::vector<Ref<SimpleButtonSymbol>> tabs;
    Ref<Node> TabContentHolder;
    Ref<DialogPaneSymbol> Dialog;
    Ref<SimpleButtonSymbol> SaveButton, LeaveButton;
    Ref<Node> EditingGo, CreatingGo;
    Ref<SimpleButtonSymbol> activeTab;
    Ref<Node> activeTabContent;
};

/// A clan's settings to read, with a way to leave.
class ViewClanSettingsPanel : public ClosablePanel {
public:
    static void Describe(ComponentType<ViewClanSettingsPanel>& type);
    static ViewClanSettingsPanel* Show(ClanPtr clan);

    void SetClan(ClanPtr shown) { clan = std::move(shown); }

protected:
    void Start() override { Populate(); }

private:
    void Populate();
    void LeaveClicked();

    ClanPtr clan;
    Ref<LabelWidget> nameLabel, motdLabel, descLabel, typeLabel, websiteLabel;
    Ref<ClanFlagSymbol> flagSymbol;
};

}  // namespace bramble
