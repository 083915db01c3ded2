/*
 * Edits a clan's texts and how it may be joined, on a working copy apart from the clan's own
 * settings. The panel calls SetClan first, then GetEditError, and sends "SaveState" before it
 * switches tabs or saves.
 */
#pragma once

#include "clans/screens/settings/ClanSettingsPanel.h"

namespace bramble {

class CheckboxWidget;
class InputWidget;

/// The clan's name and texts, and who may join.
class ClanSettingsGeneral : public ClanSettingsPage {
public:
    static void Describe(ComponentType<ClanSettingsGeneral>& type);

    void SetClan(ClanPtr edited, std::shared_ptr<AllianceSettings> settings, bool creation) override;
    std::optional<std::string> GetEditError() const override;

private:
    void SetUpInputs(bool isMyClan);
    void SetUpTypeBoxes();
    void OnTypeBoxChanged(ClanTypeTO type, bool ticked);
    void RefreshTicks();
    void SaveState();
    std::array<std::pair<CheckboxWidget*, ClanTypeTO>, 3> TypeBoxes() const;

    ClanPtr clan;
    // The panel holds this same object and saves from it.
    std::shared_ptr<AllianceSettings> workingSettings;
    ClanRoleTO myRole = ClanRoleTO::None;
    bool isClanCreation = false;
    bool refreshingTicks = false;

    Ref<InputWidget> ClanNameInput, ClanDescInput, ClanMotDInput, ClanWebsiteInput;
    Ref<CheckboxWidget> ClanOpenCheckbox, ClanCloseCheckbox, ClanFullyClosedCheckbox;
};

}  // namespace bramble
