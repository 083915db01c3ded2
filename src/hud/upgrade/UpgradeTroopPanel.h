#pragma once

#include "economy/requirements/RequirementResult.h"
#include "ui/UiFwd.h"

namespace bramble {

class TroopUpgradeComponent;
class UpgradeEntityPanel;
class UpgradeTroopItem;

/// Drives the upgrade panel for the research of a troop type.
class UpgradeTroopPanel : public Component {
public:
    static void Describe(ComponentType<UpgradeTroopPanel>& type);
    static UpgradeTroopPanel* Create(TroopUpgradeComponent& research, const std::string& type);

    void SetType(const std::string& type, TroopUpgradeComponent& research);

protected:
    void FrameStep() override;

private:
    /// Closes the panel when there is no next level.
    void Populate();
    void UpdateUpgradeButton(const TroopTemplate& next);
    bool IsSmithBusy() const;
    const TroopTemplate* NextLevel() const;
    void TryOperation(const RequirementCheck& check, std::function<void()> operation);
    void OnUpgradeClicked();
    void OnUpgradeBusyContinue();
    void Close() { node().Destroy(); }
    /// The other troops that the same building researches, to step to; the one in research offers to finish now.
    void ShowResearchChoices();
    void OnChoiceClicked(const UpgradeTroopItem& item);

    std::string troopType;
    /// What the building was researching when the panel was last filled.
    std::string researchShown;
    Ref<TroopUpgradeComponent> upgradeComponent;
    Ref<UpgradeEntityPanel> basePanel;
    Ref<Node> researchChoices;
};

}  // namespace bramble
