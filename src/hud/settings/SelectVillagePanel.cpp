/*
 * Shows the competing villages side by side and reports the one that the player confirms. Show
 * fills one pane for each choice, as far as there are panes, and hides the rest. A press on a pane
 * opens a dialog whose own pane is filled from the same player state, which is why each pane keeps
 * a copy of it. Only a confirmed dialog runs onSelectionConfirmed, which destroys the panel and
 * passes the LoginBy to the caller.
 */
#include "hud/settings/SelectVillagePanel.h"

#include "app/GameManager.h"
#include "config/BuildingTemplate.h"
#include "config/GameConfig.h"
#include "foundation/Logger.h"
#include "profile/UserProfile.h"
#include "ui/Ui.h"
#include "ui/symbols/ItemPortraitSymbol.h"
#include "world/GameWorld.h"

namespace bramble {
namespace {

const char* IconOf(LoginBy kind) {
    switch (kind) {
        case LoginBy::UNKNOWN: return "Bramble Atlas V00.IconAboutBlue";
        case LoginBy::ORVEL: return "Bramble Atlas V00.AndroidDevices";
        case LoginBy::GAME_CENTER: return "Bramble Atlas V00.GameCentre";
        case LoginBy::GOOGLE_PLAY: return "Bramble Atlas V00.GooglePlay";
    }
    // Reached only by a value outside the listed cases; SetLoginBy then leaves the icon as it was.
    return nullptr;
}

void ShowResource(const Ref<CurrencyBarSymbol>& bar, const UserProfile& owner, ResourceTypes kind) {
    if (!bar) return;
    bar->SetValue(owner.GetResource(kind), owner.GetResourceCap(kind), false);
    // The premium bar gets no maximum of its own, though its cap still goes into SetValue.
    if (kind != ResourceTypes::Premium) bar->SetMaxValue(owner.GetResourceCap(kind));
}

}  // namespace

BRAMBLE_COMPONENT(VillageSelectorPaneSymbol);

void VillageSelectorPaneSymbol::Describe(ComponentType<VillageSelectorPaneSymbol>& type) {
    type.Field("solid", &VillageSelectorPaneSymbol::solid);
    type.Field("liquid", &VillageSelectorPaneSymbol::liquid);
    type.Field("premium", &VillageSelectorPaneSymbol::premium);
    type.Field("selectButton", &VillageSelectorPaneSymbol::selectButton);
    type.Field("villageHall", &VillageSelectorPaneSymbol::villageHall);
    type.Field("villageName", &VillageSelectorPaneSymbol::villageName);
    type.Field("villageLevel", &VillageSelectorPaneSymbol::villageLevel);
    type.Field("loginTypeIcon", &VillageSelectorPaneSymbol::loginTypeIcon);
    type.Handler("OnSelectClicked", &VillageSelectorPaneSymbol::OnSelectClicked);
}

VillageSelectorPaneSymbol::VillageSelectorPaneSymbol() : loginBy(LoginBy::UNKNOWN) {}

void VillageSelectorPaneSymbol::PopulateFromPlayerState(const PlayerStateTO& state) {
    // Copied because the pane needs the state again in OnSelectClicked, long after the caller's
    // reference may have gone.
    playerState = std::make_shared<const PlayerStateTO>(state);
    // A world is built from the state just to read from it: the hall level comes from its tile
    // map, the resources and their caps from its owner's profile.
    const auto world = std::make_shared<GameWorld>(WorldSetup::FromTransferObject(state, TileWorldMode::Canvas));
    world->PopulateFromTransferObject(state, true);

    const int level = world->tilemap->GetCommandCenterLevel();
    if (villageLevel) villageLevel->SetText(std::to_string(level));
    UIUtils::SetText(villageName, UserProfile::GetDisplayUserName(state.profile.OrDefault().username));
    const auto* hall = GameManager::gameConfig()->FindBuildingTemplateByTypeAndLevelAndMode("castle", level, 0);
    // When the config has no such hall level, the portrait keeps what it showed before.
    if (hall && villageHall) villageHall->SetTemplate(hall);
    ShowResource(solid, *world->ownersProfile, ResourceTypes::Solid);
    ShowResource(liquid, *world->ownersProfile, ResourceTypes::Liquid);
    ShowResource(premium, *world->ownersProfile, ResourceTypes::Premium);
}

void VillageSelectorPaneSymbol::SetLoginBy(LoginBy kind) {
    loginBy = kind;
    if (const char* icon = IconOf(kind)) UIUtils::SetImage(loginTypeIcon, icon);
}

void VillageSelectorPaneSymbol::OnSelectClicked() {
    // The copy inside the confirmation ignores presses; otherwise it would open a confirmation of
    // itself.
    if (isConfirmDialog || !playerState) return;
    auto* dialog = RootUI::Open<BasicDialog>("UI/SelectVillageConfirmPanel");
    if (!dialog) return;
    auto& copy = *Ref(dialog->node().GetInChildren<VillageSelectorPaneSymbol>());
    copy.PopulateFromPlayerState(*playerState);
    copy.SetLoginBy(loginBy);
    copy.isConfirmDialog = true;
    // Declining does nothing here, so the selection stays open for another choice. The callback
    // belongs to the pane that was pressed, not to its copy in the dialog.
    dialog->OnClose = Guarded(this, [this](bool confirmed) {
        if (confirmed && onSelectionConfirmed) onSelectionConfirmed(loginBy);
    });
}

BRAMBLE_COMPONENT(SelectVillagePanel);

void SelectVillagePanel::Describe(ComponentType<SelectVillagePanel>& type) {
    type.Field("panes", &SelectVillagePanel::panes);
    type.Field("grid", &SelectVillagePanel::grid);
    type.Handler("CloseFromBackground", &SelectVillagePanel::CloseFromBackground);
}

SelectVillagePanel* SelectVillagePanel::Show(const std::vector<LoginPresenter::VillageChoice>& choices,
                                             std::function<void(LoginBy)> onSelected) {
    auto* panel = RootUI::Open<SelectVillagePanel>("UI/SelectVillagePanel");
    if (!panel) return nullptr;
    // Runs over the panes, not the choices, so that spare ones get hidden: with three panes and
    // two choices the third is switched off.
    for (std::size_t i = 0; i < panel->panes.size(); ++i) {
        VillageSelectorPaneSymbol& pane = *panel->panes[i];
        pane.node().SetActive(i < choices.size());
        if (i >= choices.size()) continue;
        pane.PopulateFromPlayerState(*choices[i].playerState);
        pane.SetLoginBy(choices[i].loginBy);
        // Each pane holds its own copy of onSelected, since Show returns before the player has
        // chosen.
        pane.onSelectionConfirmed = Guarded(panel, [panel, onSelected](LoginBy kind) {
            panel->node().Destroy();
            onSelected(kind);
        });
    }
    // Surplus choices are dropped with just this warning: of four choices for three panes, the
    // fourth cannot be picked.
    if (choices.size() > panel->panes.size())
        Logger::WarnCh(LogChannels::Login, "Too many conflicted profiles to display!");
    if (panel->grid) panel->grid->Reposition();
    return panel;
}

}  // namespace bramble
