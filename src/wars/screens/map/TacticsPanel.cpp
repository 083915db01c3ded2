/*
 * Sells war weapons for one territory and shows weapons that have been placed. Show picks the
 * asset and stores the weapons, territory and side, which Start reads to fill the slots and move
 * the map camera. A click passes through WeaponClicked, which checks the chest, PurchaseWeapon,
 * which looks for objections and asks for confirmation, and Place, which sends the request. The
 * answer refreshes the war's weapon list and closes the panel, and Close undoes the zoom and the
 * hidden map UI that Start left behind.
 */
#include "wars/screens/map/TacticsPanel.h"

#include "app/GameManager.h"
#include "app/screens/LoadingPanel.h"
#include "clans/Clan.h"
#include "clans/screens/ClanScreenSupport.h"
#include "economy/ResourceTypes.h"
#include "economy/ResourceTypesUtil.h"
#include "foundation/LogChannels.h"
#include "foundation/Loggable.h"
#include "foundation/Logger.h"
#include "foundation/NumberFormat.h"
#include "proto/content/Wars.pb.h"
#include "proto/messages/BaseResp.pb.h"
#include "proto/messages/Wars.pb.h"
#include "triggers/TriggersManager.h"
#include "ui/Ui.h"
#include "wars/ClanWar.h"
#include "wars/TerritoryWarHelper.h"
#include "wars/chest/WarWeaponRules.h"
#include "wars/chest/WarchestHelper.h"
#include "wars/screens/WarScreenSupport.h"
#include "wars/screens/map/TerritoryMap.h"
#include "wars/screens/map/TerritoryMapUI.h"
#include "wars/territory/TerritoryNode.h"

namespace bramble {
namespace {

/// How far beside the territory the camera looks, to keep it clear of the panel.
constexpr float kCameraOffset = 7;

// The result's log text forms the end of the localisation key, so each result that can fail needs
// a string of its own.
void ShowPlaceWeaponError(WarWeaponPlaceResult result) {
    BasicDialog::Show(Lang::GetString("TW_PlaceWeaponFail_" + LogValue(result).text));
}

// Runs whether or not the panel is still open: the server's list of weapons stands either way.
void OnPlaceWeaponSuccess(const BaseResp& response, const Ref<TacticsPanel>& panel) {
    if (const auto& placement = response.respPlaceWarWeapon) {
        // A refusal is reported but does not return early: the weapon list is taken from the
        // answer either way, and the panel still closes.
        if (placement->placementResult != WarWeaponPlaceResult::success)
            ShowPlaceWeaponError(placement->placementResult);
        if (ClanWar* war = TerritoryWarHelper::PlayersWar()) war->UpdateWeapons(placement->activeWarWeapons);
    }
    LoadingPanel::Hide();
    if (panel) panel->Close();
}

// Leaves the tactics panel open, so the player can try again.
void OnPlaceWeaponFail(const BaseResp&) {
    LoadingPanel::Hide();
    BasicDialog::Show(Lang::GetString("TW_PlaceWeaponFailGeneric"));
}

}  // namespace

BRAMBLE_COMPONENT(TacticsSlot);

void TacticsSlot::Describe(ComponentType<TacticsSlot>& type) {
    type.Field("Button", &TacticsSlot::Button);
    type.Field("DisabledButton", &TacticsSlot::DisabledButton);
    type.Field("WeaponName", &TacticsSlot::WeaponName);
    type.Field("WeaponDesc", &TacticsSlot::WeaponDesc);
    type.Field("WeaponImage", &TacticsSlot::WeaponImage);
}

void TacticsSlot::Set(const WarWeaponTemplate& weapon) {
    // Picks which of the two buttons shows. A used-up weapon gets the disabled one, with a text
    // chosen by weapon type, and no price is set.
    const bool usedUp = WarWeaponRules::HasExceededMaxUsagesOfWeapon(&weapon);
    UIUtils::SetActiveIfExists(Button, !usedUp);
    UIUtils::SetActiveIfExists(DisabledButton, usedUp);
    if (usedUp && DisabledButton) {
        DisabledButton->SetEnabled(false);
        DisabledButton->SetText(Lang::GetString("SpentAll" + weapon.weaponType));
    }
    // The chest pays, so what the player holds does not colour the price.
    if (!usedUp && Button) Button->SetCost(WarWeaponRules::PriceOf(weapon));
    UIUtils::SetKey(WeaponName, weapon.nameKey);
    UIUtils::SetKey(WeaponDesc, weapon.descKey);
    UIUtils::SetImage(WeaponImage, weapon.uiSprite);
}

BRAMBLE_COMPONENT(TacticsPanel);

void TacticsPanel::Describe(ComponentType<TacticsPanel>& type) {
    type.Field("TacticsDesc", &TacticsPanel::TacticsDesc);
    type.Field("Heading", &TacticsPanel::Heading);
    type.Field("SolidBar", &TacticsPanel::SolidBar);
    type.Field("LiquidBar", &TacticsPanel::LiquidBar);
    type.Field("PremiumBar", &TacticsPanel::PremiumBar);
    type.Field("slots", &TacticsPanel::slots);
    type.Handler("Weapon1Clicked", &TacticsPanel::Weapon1Clicked);
    type.Handler("Weapon2Clicked", &TacticsPanel::Weapon2Clicked);
    type.Handler("Weapon3Clicked", &TacticsPanel::Weapon3Clicked);
    type.Handler("InfoClick", &TacticsPanel::InfoClick);
}

TacticsPanel* TacticsPanel::Show(Weapons weapons, std::shared_ptr<TerritoryNode> territory) {
    const TerritoryMap* map = TerritoryMap::Current();
    // A territory in the right half of the map takes the Left asset, and any other takes the plain
    // one. Without a map the plain one is used.
    const bool onRight = !map || !map->IsNodeOnRight(territory.get());
    std::string asset = onRight ? "UI/TwTacticSelect" : "UI/TwTacticSelectLeft";
    // The Premium assets need both a weapon in the third slot and a premium war chest. This is
    // read before the weapons are moved into the panel below.
    if (weapons.back() && IsWarchestPremium()) asset += "Premium";

    auto* panel = RootUI::Open<TacticsPanel>(asset);
    if (!panel) return nullptr;
    // Start reads these three fields, so it has to run after they are set here.
    panel->weapons = std::move(weapons);
    panel->territory = std::move(territory);
    panel->onRight = onRight;
    return panel;
}

void TacticsPanel::Start() {
    if (PlayersClan()) {
        ShowChestAmount(SolidBar, ResourceTypes::Solid, false);
        ShowChestAmount(LiquidBar, ResourceTypes::Liquid, false);
        ShowChestAmount(PremiumBar, ResourceTypes::Premium, false);
    }
    // The number of slots comes from the asset while there are always three weapon entries, so the
    // shorter of the two ends the loop. An empty entry leaves its slot as the asset has it.
    for (std::size_t i = 0; i < slots.size() && i < weapons.size(); ++i) {
        if (weapons[i] && slots[i]) slots[i]->Set(*weapons[i]);
    }
    UIUtils::SetKey(TacticsDesc, "TacticsDesc");
    if (!territory) return;
    UIUtils::SetKey(Heading, territory->Template.name);

    TerritoryMap* map = TerritoryMap::Current();
    if (!map) return;
    // Taken before ZoomToNode changes it, because Close returns to this level.
    prevZoom = map->GetCurrentZoom();
    // The camera aims beside the territory: with the territory at x 20 it looks at 27 when onRight
    // is set, and at 13 otherwise.
    map->ZoomToNode(*territory, onRight ? kCameraOffset : -kCameraOffset);
    if (map->UI) map->UI->HideAll();
}

void TacticsPanel::Close() {
    if (TerritoryMap* map = TerritoryMap::Current()) {
        // Zero means that Start recorded no zoom, for want of a territory or a map, so there is no
        // level to go back to.
        if (prevZoom != 0) map->ZoomToLevel(prevZoom);
        if (map->UI) map->UI->ShowAll();
    }
    node().Destroy();
}

void TacticsPanel::InfoClick() { GameManager::Triggers()->ShowPrompt("warchestSlide"); }

// slot indexes the weapons directly and must be 0 to 2, as the three click handlers pass it.
void TacticsPanel::WeaponClicked(std::size_t slot) {
    // Without a territory the purchase would read a node that is not there.
    if (!weapons[slot] || !territory || !PlayersClan()) return;
    const WarWeaponTemplate& weapon = *weapons[slot];
    const ResourceTypes resource = WarWeaponRules::PriceOf(weapon).resource;
    const std::int64_t have = WarchestHelper::GetMyWarchest(resource);
    // Holding exactly the price is enough: 500 buys a weapon that costs 500, while 499 leads to
    // the dialog below.
    if (have >= weapon.purchasePrice) return PurchaseWeapon(weapon);
    BasicDialog::Show(
        Lang::GetString("TW_CantAffordWeapon", {{"currency", ResourceTypesUtil::GetLocalizedResourceName(resource)},
                                                {"have", NumberFormat::Grouped(have)},
                                                {"need", NumberFormat::Grouped(weapon.purchasePrice)},
                                                {"weapon", TerritoryWarHelper::GetLocalisedWeaponName(&weapon)}}));
}

void TacticsPanel::PurchaseWeapon(const WarWeaponTemplate& weapon) {
    if (!GameManager::profile() || !TerritoryWarHelper::PlayersWar()) return;
    const Replacements names{{"weapon", TerritoryWarHelper::GetLocalisedWeaponName(&weapon)},
                             {"node", Lang::GetString(territory->Template.name)}};
    // The objection is a localisation key, or null when there is none. It is filled with the same
    // weapon and node names as the confirmation.
    if (const char* objection = WarWeaponRules::FindObjection(weapon, *territory)) {
        BasicDialog::Show(Lang::GetString(objection, names));
        return;
    }
    // The panel may be gone, or the war over, by the time the player confirms, and placing would read what is gone.
    BasicDialog::Show(Lang::GetString("TW_WeaponConfirm", names), Lang::GetString("TW_WeaponConfirmYes"),
                      Lang::GetString("TW_WeaponConfirmNo"), Guarded(this, [this, weapon](bool confirmed) {
                          // The lambda holds its own copy of the weapon, so it does not rely on
                          // the reference passed to this method.
                          if (confirmed && TerritoryWarHelper::PlayersWar()) Place(weapon);
                      }));
}

void TacticsPanel::Place(const WarWeaponTemplate& weapon) {
    // Runs once the player has confirmed and before the server answers, so placements that are
    // then refused are tracked as well.
    WarWeaponRules::TrackPlacement(weapon, *territory);
    LoadingPanel::Show(
        Lang::GetString("TW_PlacingWeapon", {{"weapon", TerritoryWarHelper::GetLocalisedWeaponName(&weapon)}}));
    // Holds a Ref instead of a bare this, because the panel can close before the answer arrives;
    // OnPlaceWeaponSuccess tests it before closing.
    const auto onAnswer = [panel = Ref(this)](const BaseResp& response) { OnPlaceWeaponSuccess(response, panel); };
    WarWeaponRules::Place(weapon, *territory, onAnswer, OnPlaceWeaponFail);
}

BRAMBLE_COMPONENT(WarWeaponSymbol);

void WarWeaponSymbol::Describe(ComponentType<WarWeaponSymbol>& type) {
    type.Field("Label", &WarWeaponSymbol::Label);
    type.Field("Image", &WarWeaponSymbol::Image);
    type.Field("Owner", &WarWeaponSymbol::Owner);
}

// Needs both a weapon and a clan. If either is missing the whole symbol is hidden and an error is
// logged, with an empty text in place of whatever was null.
void WarWeaponSymbol::Set(const WarWeaponTemplate* weapon, const ClanPtr& clan) {
    const bool known = weapon && clan;
    UIUtils::SetActiveIfExists(Label, known);
    UIUtils::SetActiveIfExists(Image, known);
    UIUtils::SetActiveIfExists(Owner, known);
    if (!known) {
        return Logger::ErrorCh(LogChannels::UI, ErrorCode::WAR_WEAPON_SYMBOL,
                               fmt::format("Attempting to populate war weapon symbol with template {} and alliance {}",
                                           weapon ? weapon->id.Text() : "", clan ? clan->GetName() : ""));
    }
    UIUtils::SetText(Label, TerritoryWarHelper::GetLocalisedWeaponName(weapon));
    UIUtils::SetImage(Image, TerritoryWarHelper::GetUiSpriteForWeapon(weapon));
    if (Owner) Owner->SetClan(clan);
}

}  // namespace bramble
