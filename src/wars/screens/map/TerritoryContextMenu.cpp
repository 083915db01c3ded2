/*
 * Fills the menu for the selected territory and handles its battle and tactics buttons. Show
 * subscribes to the territory's change event, so a selection and each later change both end in
 * Redraw. Redraw writes the labels and shows one of three states: owned, contested or uncontested.
 * The last two share a line that names a weapon placed there, and the contested one also fills a
 * slot for each clan's progress. The buttons lead on to the battle search, behind a requirement
 * check, or to TacticsPanel with the weapons on offer.
 */
#include "wars/screens/map/TerritoryContextMenu.h"

#include "app/GameManager.h"
#include "battle/BattleHelper.h"
#include "clans/Clan.h"
#include "clans/ClanHandler.h"
#include "clans/screens/ClanScreenSupport.h"
#include "economy/requirements/RequirementChecker.h"
#include "economy/screens/RequirementNotMetDialog.h"
#include "foundation/NumberFormat.h"
#include "platform/widgets/SliderWidget.h"
#include "profile/UserProfile.h"
#include "proto/content/Wars.pb.h"
#include "proto/state/ClanFlag.pb.h"
#include "proto/state/ClanWars.pb.h"
#include "ui/Ui.h"
#include "wars/ClanWar.h"
#include "wars/TerritoryWarHelper.h"
#include "wars/WarDeclaration.h"
#include "wars/screens/WarScreenSupport.h"
#include "wars/screens/map/TacticsPanel.h"
#include "wars/screens/map/TerritoryNodeUI.h"
#include "wars/territory/TerritoryNode.h"

namespace bramble {
namespace {

// The smallest positive float, so a share has to be zero or less to fall below it. A single point
// is enough to leave the lowest band.
constexpr float kEpsilon = std::numeric_limits<float>::denorm_min();

// Turns a share into one of four fixed fill levels, so the bar gives away a stage and not the
// exact figure. A share of 0 gives 0.125, 0.3 gives 0.375, 0.5 gives 0.625, and 0.8 or more gives
// 0.875. The bounds match the text ranges in SetClan and should change together with them.
float Banded(float share) {
    if (share < kEpsilon) return 5.f / 40;
    if (share < 0.5f) return 15.f / 40;
    return share < 0.8f ? 25.f / 40 : 35.f / 40;
}

}  // namespace

BRAMBLE_COMPONENT(TerritoryContestedClanSymbol);

void TerritoryContestedClanSymbol::Describe(ComponentType<TerritoryContestedClanSymbol>& type) {
    type.Field("ClanFlag", &TerritoryContestedClanSymbol::ClanFlag);
    type.Field("ClanName", &TerritoryContestedClanSymbol::ClanName);
    type.Field("PointsGained", &TerritoryContestedClanSymbol::PointsGained);
    type.Field("ProgressBar", &TerritoryContestedClanSymbol::ProgressBar);
    type.Field("ProgressBarView", &TerritoryContestedClanSymbol::ProgressBarView);
    type.Field("UseText", &TerritoryContestedClanSymbol::UseText);
}

void TerritoryContestedClanSymbol::SetClan(const TerritoryNodeClan* clanNode, const TerritoryNode& territory) {
    // Switches the slot on as well as off, because the same slot is filled again on each redraw
    // and may have been hidden before.
    node().SetActive(clanNode != nullptr);
    if (!clanNode) return;
    const ClanPtr clan = ClanHandler::GetInstance().FindClan(clanNode->ClanId);
    const ClanFlagSettingTO* warFlag = TerritoryWarHelper::GetFlagSettingsForClanId(clanNode->ClanId);
    // The flag settings from the war come first, which lets a flag show even when the clan itself
    // is not found. The name has no such fallback and keeps its last text.
    if (ClanFlag && warFlag) {
        ClanFlag->SetClanSettingsAndId(clanNode->ClanId, *warFlag);
    } else if (ClanFlag && clan) {
        ClanFlag->SetClan(clan);
    }
    if (clan) UIUtils::SetText(ClanName, clan->GetName());
    // With UseText set the points are hidden and the bar below is banded, so neither shows the
    // exact progress.
    UIUtils::SetActiveIfExists(PointsGained, !UseText);
    UIUtils::SetText(PointsGained, NumberFormat::Grouped(clanNode->Points));

    const int required = territory.GetPointsRequired();
    // A territory that requires no points counts as a share of 0, which avoids dividing by zero.
    // With 30 of 120 points the share is 0.25, and Banded would draw it as 0.375.
    const float share = required > 0 ? static_cast<float>(clanNode->Points) / static_cast<float>(required) : 0;
    if (ProgressBar) ProgressBar->SetValue(UseText ? Banded(share) : share);
    if (!ProgressBarView) return;
    // The slot may have shown another clan before. For the player's own clan the list stays empty,
    // so the view keeps its numbers.
    ProgressBarView->TextInsteadOfNumbersRanges.clear();
    if (!IsPlayersClan(clanNode->ClanId)) {
        // The first range straddles zero so that a share of exactly 0 lies inside it, and the last
        // runs past 1 so that a full share still does.
        ProgressBarView->TextInsteadOfNumbersRanges = {{-kEpsilon, kEpsilon, "TerritoryWarProgressNone", 0},
                                                       {kEpsilon, 0.5, "TerritoryWarProgressSieging", 0.25},
                                                       {0.5, 0.8, "TerritoryWarProgressHeavilySieging", 0.5},
                                                       {0.8, 1.1, "TerritoryWarProgressFinalPush", 0.75}};
    }
    ProgressBarView->SetValue(clanNode->Points, required);
}

BRAMBLE_COMPONENT(TerritoryContextOwned);

void TerritoryContextOwned::Describe(ComponentType<TerritoryContextOwned>& type) {
    type.Field("ClanNameLabel", &TerritoryContextOwned::ClanNameLabel);
    type.Field("ClanFlag", &TerritoryContextOwned::ClanFlag);
}

void TerritoryContextOwned::SetOwner(Clan& clan) {
    // The clan must already be held by a shared pointer, or shared_from_this has none to hand out.
    if (ClanFlag) ClanFlag->SetClan(clan.shared_from_this());
    UIUtils::SetText(ClanNameLabel, clan.GetName());
}

BRAMBLE_COMPONENT(TerritoryContextWeaponLine);

void TerritoryContextWeaponLine::Describe(ComponentType<TerritoryContextWeaponLine>& type) {
    type.Field("weaponLabel", &TerritoryContextWeaponLine::weaponLabel);
    type.Field("clanLabel", &TerritoryContextWeaponLine::clanLabel);
    type.Field("weaponContainer", &TerritoryContextWeaponLine::weaponContainer);
}

void TerritoryContextWeaponLine::FillInWeaponInfoForNode(const TerritoryNode& territory) {
    // Blanked and hidden first, so that each early return below leaves an empty line and not the
    // weapon of an earlier redraw.
    UIUtils::SetText(weaponLabel, "");
    UIUtils::SetText(clanLabel, "");
    UIUtils::SetActiveIfExists(weaponContainer, false);
    const ClanWar* war = TerritoryWarHelper::PlayersWar();
    if (!war) return;
    const auto weapons = TerritoryWarHelper::GetWeaponsOnNodeVisibleToClan(war, &territory, PlayersClan().get());
    if (weapons.empty()) return;
    // A weapon that the content no longer lists leaves the line empty.
    const WarWeaponTemplate* weapon = TerritoryWarHelper::FindWarWeaponById(weapons.front().weaponId);
    if (!weapon) return;
    const std::string clanName = war->GetClanNameForId(weapons.front().ownerClanId);
    if (clanName.empty()) return;
    UIUtils::SetActiveIfExists(weaponContainer, true);
    UIUtils::SetText(clanLabel, clanName);
    // The weapon type is part of the key, so each type needs its own placed string.
    UIUtils::SetKey(weaponLabel, "weapon_" + weapon->weaponType + "_placed", {{"clan", clanName}});
}

BRAMBLE_COMPONENT(TerritoryContextContested);

void TerritoryContextContested::Describe(ComponentType<TerritoryContextContested>& type) {
    type.Field("Slots", &TerritoryContextContested::Slots);
}

void TerritoryContextContested::SetContested(const TerritoryNode& territory) {
    // Walks the slots and not the clans. With 3 slots and 2 clans the third slot is given null and
    // hides itself; clans beyond the last slot are not shown.
    for (std::size_t k = 0; k < Slots.size(); ++k)
        Slots[k]->SetClan(k < territory.Clans.size() ? &territory.Clans[k] : nullptr, territory);
    FillInWeaponInfoForNode(territory);
}

BRAMBLE_COMPONENT(TerritoryContextUncontested);

void TerritoryContextUncontested::Describe(ComponentType<TerritoryContextUncontested>& type) {
    type.Field("regular", &TerritoryContextUncontested::regular);
    type.Field("winNode", &TerritoryContextUncontested::winNode);
}

void TerritoryContextUncontested::SetUncontested(const TerritoryNode& territory) {
    FillInWeaponInfoForNode(territory);
    // The flag and its negation keep the two nodes exclusive: a winning territory shows winNode,
    // any other shows regular.
    UIUtils::SetActiveIfExists(regular, !territory.Template.isWin);
    UIUtils::SetActiveIfExists(winNode, territory.Template.isWin);
}

BRAMBLE_COMPONENT(TerritoryContextMenu);

void TerritoryContextMenu::Describe(ComponentType<TerritoryContextMenu>& type) {
    type.Field("TitleLbl", &TerritoryContextMenu::TitleLbl);
    type.Field("WPNeededLbl", &TerritoryContextMenu::WPNeededLbl);
    type.Field("ConquestPointsAvailable", &TerritoryContextMenu::ConquestPointsAvailable);
    type.Field("WPNeededContainer", &TerritoryContextMenu::WPNeededContainer);
    type.Field("OwnedState", &TerritoryContextMenu::OwnedState);
    type.Field("ContestedState", &TerritoryContextMenu::ContestedState);
    type.Field("UncontestedState", &TerritoryContextMenu::UncontestedState);
    type.Field("BattleButton", &TerritoryContextMenu::BattleButton);
    type.Field("TacticsButton", &TerritoryContextMenu::TacticsButton);
    type.Handler("OnBattleClicked", &TerritoryContextMenu::OnBattleClicked);
    type.Handler("OnTacticsClick", &TerritoryContextMenu::OnTacticsClick);
}

void TerritoryContextMenu::Show(const TerritoryNodeUI* nodeUI) {
    // Unsubscribes while the old territory is still known. Without this the menu would go on
    // redrawing for changes to a territory it no longer shows, and selecting the same one twice
    // would add a second handler.
    if (territory) territory->OnChanged.Remove(this);
    territory = nodeUI ? nodeUI->territory : nullptr;
    if (territory) {
        territory->OnChanged.Add(this, [this](TerritoryNode&) { Redraw(); });
    } else {
        // Raised on each call with null, even when the menu was already hidden, so listeners must
        // cope with repeats.
        OnClose.Raise();
    }
    Redraw();
}

void TerritoryContextMenu::Redraw() {
    node().SetActive(territory != nullptr);
    // Runs before the null test below, so it must not read the territory.
    UpdateTacticsButton();
    if (!territory) return;

    UIUtils::SetKey(TitleLbl, territory->Template.name);
    // Points that the player's clan still lacks. With 100 required and 120 held this is -20, which
    // the label shows as 0; without a clan it is 0 too.
    const int needed =
        PlayersClan() ? territory->GetPointsRequired() - territory->GetPointsForClanId(PlayersClanId()) : 0;
    UIUtils::SetKey(WPNeededLbl, "TwPointsNeeded", {{"points", NumberFormat::Grouped(std::max(needed, 0))}});
    UIUtils::SetKey(ConquestPointsAvailable, "TW_ConquestPointsCount",
                    {{"quantity", std::to_string(territory->Template.territoryPoints)}});
    ShowState();
    if (!BattleButton) return;
    // The reason doubles as the switch: an empty one enables the button and gives it its usual
    // text, any other disables it and becomes the text.
    const std::string reason = ReasonNotToAttack();
    BattleButton->SetEnabled(reason.empty());
    BattleButton->SetText(reason.empty() ? Lang::GetString("Battle") : reason);
}

void TerritoryContextMenu::ShowState() {
    const bool owned = territory->HasOwner();
    // An owner takes precedence over points, so a territory that is owned is not contested even
    // when other clans have scored on it. Without an owner, one point from any clan is enough.
    const bool contested = !owned && territory->GetHighestClanPoints() >= 1;
    UIUtils::SetActiveIfExists(WPNeededContainer, !owned);
    UIUtils::SetActiveIfExists(BattleButton, !owned);
    UIUtils::SetActiveIfExists(TacticsButton, !owned);
    UIUtils::SetActiveIfExists(OwnedState, owned);
    UIUtils::SetActiveIfExists(ContestedState, contested);
    UIUtils::SetActiveIfExists(UncontestedState, !owned && !contested);
    if (owned) {
        if (OwnedState) OwnedState->SetOwner(*territory->GetOwnerClan());
    } else if (contested) {
        if (ContestedState) ContestedState->SetContested(*territory);
    } else if (UncontestedState) {
        UncontestedState->SetUncontested(*territory);
    }
}

// Reads the territory untested, so it may run only while one is selected. The first match wins: an
// owned territory is reported as owned even if the clan could not attack it anyway.
std::string TerritoryContextMenu::ReasonNotToAttack() const {
    if (!PlayersClan()) return Lang::GetString("Territory_unrechable");
    if (territory->HasOwner()) return Lang::GetString("Territory_alreadyOwned");
    if (!territory->CanClanAttack(PlayersClanId())) return Lang::GetString("Territory_unrechable");
    return territory->HasPotentialOwner() ? Lang::GetString("Territory_almostOwned", std::string()) : "";
}

void TerritoryContextMenu::UpdateTacticsButton() {
    if (!TacticsButton || !PlayersClan()) return;
    TacticsButton->SetText(Lang::GetString("TacticsButton"));
    // Depends on the player's rank alone. Whether a weapon is on offer or affordable is left to
    // the tactics panel, and ShowState decides whether the button is visible.
    TacticsButton->SetEnabled(WarDeclaration::HasRank(*GameManager::profile()));
}

void TerritoryContextMenu::OnBattleClicked() {
    if (!territory) return;
    // Both lambdas keep their own share of the territory. The selection can change while a dialog
    // is up, and the battle must still be for the territory that was clicked.
    const auto check = [target = territory](UserProfile& player) {
        return RequirementChecker::CanFindBattleForTerritoryNode(player, target.get());
    };
    RequirementNotMetDialog::TryOperation(PlayerCheck(this, check), [target = territory] {
        BattleHelper::StartFindBattle(*GameManager::profile(), std::nullopt, target->Template.id);
    });
}

void TerritoryContextMenu::OnTacticsClick() {
    if (!territory || !PlayersClan()) return;
    TacticsPanel::Weapons weapons;
    const TerritoryWarTemplate* war = GameManager::profile()->GetTerritoryWarTemplate();
    const ClanWarRivalTO* ours =
        TerritoryWarHelper::GetClanFromWarAndClanId(TerritoryWarHelper::PlayersWar(), PlayersClanId());
    // Weapons keep the position of their type. If the second of three types is unavailable, its
    // slot stays empty and the third does not move up. Without a war template all the slots stay
    // empty.
    for (std::size_t i = 0; war && i < weapons.size() && i < war->weaponTypes.size(); ++i) {
        if (const WarWeaponTemplate* next = TerritoryWarHelper::GetWeaponAvailableToAlliance(ours, war->weaponTypes[i]))
            weapons[i] = *next;
    }
    TacticsPanel::Show(std::move(weapons), territory);
}

}  // namespace bramble
