#pragma once

#include <functional>
#include <optional>
#include <string>

#include "economy/Cost.h"
#include "foundation/Replacements.h"
#include "ui/root/GameUiPanel.h"

namespace bramble {

struct ContestRewardTemplate;
struct HomelandTemplate;

/// Announces something that the player has gained or, unless `justUnlocked`, could gain. The action runs when the
/// popup closes. Given nothing to show, nothing opens and the answer is null.
class EntityUnlockedPopup : public ClosablePanel {
public:
    using Action = std::function<void()>;

    static void Describe(ComponentType<EntityUnlockedPopup>& type);
    static EntityUnlockedPopup* Show(const std::string& unlockToken, Action onClose, bool justUnlocked);
    static EntityUnlockedPopup* Show(const EntityTemplate* shown, Action onClose, bool justUnlocked);
    static EntityUnlockedPopup* ShowHomeland(const HomelandTemplate& homeland, Action onClose, bool justUnlocked);
    static EntityUnlockedPopup* ShowDiamonds(int amount, Action onClose, bool justUnlocked);
    static EntityUnlockedPopup* ShowCurrency(const ContestRewardTemplate& reward, Action onClose, bool justUnlocked);
    static EntityUnlockedPopup* ShowContestReward(const ContestRewardTemplate* reward, Action onClose,
                                                  bool justUnlocked);

    /// Also empties the lock line.
    void SetStrings(const std::string& name, const std::string& details);
    void SetButtonText(const std::string& text);
    void Close() override;

protected:
    void Start() override;

private:
    static EntityUnlockedPopup* Open(Action onClose);
    void SetTemplate(const EntityTemplate& shown, bool justUnlocked);
    void PreviewBuilding(const BuildingTemplate& building);
    /// The details are the header's key + "DetailsUnlocked" or + "DetailsLocked".
    void SetTexts(const std::string& headerKey, const std::string& name, const char* lockKey, bool justUnlocked,
                  const Replacements& values);
    void InfoClick();

    Ref<LabelWidget> headerLabel, itemNameLabel, itemDetailsLabel, itemLockLabel;
    Ref<SimpleButtonSymbol> button;
    Ref<UIImageWithPathSymbol> preview;
    Ref<Node> InfoButton;
    float StructureScale = 1;
    float StructureOffset = 120;

    Action closeCallback;
    const EntityTemplate* selectedTemplate = nullptr;
    std::optional<Cost> cost;
};

}  // namespace bramble
