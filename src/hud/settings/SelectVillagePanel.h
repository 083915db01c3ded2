#pragma once

#include "profile/login/LoginPresenter.h"
#include "ui/root/GameUiPanel.h"
#include "ui/symbols/SymbolDefinition.h"

namespace bramble {

/// One of the villages that the player's identities lead to.
class VillageSelectorPaneSymbol : public SymbolDefinition {
public:
    VillageSelectorPaneSymbol();
    static void Describe(ComponentType<VillageSelectorPaneSymbol>& type);

    void PopulateFromPlayerState(const PlayerStateTO& state);
    void SetLoginBy(LoginBy kind);
    void OnSelectClicked();

    Ref<CurrencyBarSymbol> solid, liquid, premium;
    Ref<SimpleButtonSymbol> selectButton;
    Ref<ItemPortraitSymbol> villageHall;
    Ref<LabelWidget> villageName;
    Ref<SimpleLabelSymbol> villageLevel;
    Ref<UIImageWithPathSymbol> loginTypeIcon;
    std::function<void(LoginBy)> onSelectionConfirmed;
    /// It is the copy inside the confirmation.
    bool isConfirmDialog = false;

private:
    std::shared_ptr<const PlayerStateTO> playerState;
    LoginBy loginBy;
};

/// Asks which village to keep. There is no way past it but to choose.
class SelectVillagePanel : public GameUiPanel {
public:
    static void Describe(ComponentType<SelectVillagePanel>& type);
    static SelectVillagePanel* Show(const std::vector<LoginPresenter::VillageChoice>& choices,
                                    std::function<void(LoginBy)> onSelected);

    void CloseFromBackground(CloseResult& result) { result.done = true; }

    std::vector<Ref<VillageSelectorPaneSymbol>> panes;
    /// Centres the panes that are in use. The grid lays its panes out as the panel opens, before the login has
    /// filled them and hidden the ones it has no village for, so it is asked again once it has.
    Ref<GridLayout> grid;
};

}  // namespace bramble
