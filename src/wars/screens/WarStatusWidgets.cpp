/*
 * Three HUD widgets that poll the profile and the war state instead of waiting for events. The
 * info panel rewrites its labels each frame, the tournament panel picks at most one of its three
 * children each frame, and the trophy icon refreshes at Start and then on a timer. IsTerritoryWar
 * is the gate they share: it also proves that the profile exists, so the code behind it
 * dereferences the profile without a check of its own.
 */
#include "wars/screens/WarStatusWidgets.h"

#include "app/GameManager.h"
#include "clans/screens/ClanScreenSupport.h"
#include "contests/ContestHelper.h"
#include "contests/enrolment/ActiveContest.h"
#include "contests/screens/LegendsOfWarInfoPanel.h"
#include "economy/ResourceTypes.h"
#include "foundation/DateTime.h"
#include "foundation/DateUtils.h"
#include "foundation/Time.h"
#include "foundation/TimeSpan.h"
#include "profile/UserProfile.h"
#include "proto/state/ClanWars.pb.h"
#include "ui/Ui.h"
#include "wars/ClanWar.h"
#include "wars/TerritoryWarHelper.h"
#include "wars/WarPlacingUtils.h"
#include "wars/screens/WarScreenSupport.h"
#include "wars/territory/TerritoryConfigUtils.h"
#include "wars/territory/TerritoryState.h"

namespace bramble {

BRAMBLE_COMPONENT(TerritoryWarsInfoPanel);

void TerritoryWarsInfoPanel::Describe(ComponentType<TerritoryWarsInfoPanel>& type) {
    type.Field("SpiritLabel", &TerritoryWarsInfoPanel::SpiritLabel);
    type.Field("TerritoryPointsLabel", &TerritoryWarsInfoPanel::TerritoryPointsLabel);
    type.Field("EnergyCountLabel", &TerritoryWarsInfoPanel::EnergyCountLabel);
}

bool TerritoryWarsInfoPanel::IsTerritoryWar() {
    return GameManager::profile() && GameManager::profile()->IsInActiveTerritoryWar();
}

// A missing profile counts as a wait of zero, and a wait of zero or less gives the empty string,
// so callers can put the result on a label as it is.
std::string TerritoryWarsInfoPanel::TimeUntilEnergyText() {
    const TimeSpan wait = GameManager::profile() ? GameManager::profile()->GetTimeUntilMoreEnergy() : TimeSpan::Zero();
    if (wait <= TimeSpan::Zero()) return {};
    return Lang::GetString("TW_energyTimeBottom",
                           {{"time", DateUtils::CreateFriendlyTimeSpanString(wait)},
                            {"energy", TerritoryConfigUtils::GetEnergyNameForCurrentTerritoryWar()}});
}

void TerritoryWarsInfoPanel::FrameStep() {
    UpdateSpirit();
    UpdateTerritoryPoints();
}

void TerritoryWarsInfoPanel::UpdateSpirit() {
    // Outside a territory war the pair 0 and 1 keeps the count below the cap, which leaves it to
    // TimeUntilEnergyText whether a text appears. In a war, 3 of 5 shows the wait, while 5 of 5
    // blanks the label whatever the wait is.
    const int count = IsTerritoryWar() ? GameManager::profile()->GetEnergyCountForCurrentWar() : 0;
    const int cap = IsTerritoryWar() ? GameManager::profile()->GetEnergyCapForCurrentWar() : 1;
    UIUtils::SetText(SpiritLabel, count < cap ? TimeUntilEnergyText() : "");
    UIUtils::SetKey(EnergyCountLabel, "TW_EnergyCount", {{"quantity", std::to_string(count)}});
}

void TerritoryWarsInfoPanel::UpdateTerritoryPoints() {
    const TerritoryState* state = IsTerritoryWar() ? TerritoryWarHelper::PlayersTerritoryState() : nullptr;
    UIUtils::SetText(TerritoryPointsLabel,
                     std::to_string(state ? state->CalculateTerritoryPointsForClanId(PlayersClanId()) : 0));
}

BRAMBLE_COMPONENT(TournamentInfoPanel);

void TournamentInfoPanel::Describe(ComponentType<TournamentInfoPanel>& type) {
    type.Field("clanWarPanel", &TournamentInfoPanel::clanWarPanel);
    type.Field("legendsPanel", &TournamentInfoPanel::legendsPanel);
    type.Field("territoryPanel", &TournamentInfoPanel::territoryPanel);
}

bool TournamentInfoPanel::ShouldShowTerritoryWarsPanel() const {
    return territoryPanel && TerritoryWarsInfoPanel::IsTerritoryWar();
}

bool TournamentInfoPanel::ShouldShowLegendsOfWarPanel() const { return legendsPanel && legendsPanel->IsLegendsOfWar(); }

// The checks run from the strongest evidence to the weakest: a running war, then the player's
// enrolment, then a contest that is about to start or open for enrolment. An enrolment settles the
// answer either way, so with an end time of MinValue the contest's phase is not looked at.
bool TournamentInfoPanel::ShouldShowClanWarPanel() {
    if (!GameManager::profile()) return false;
    if (GameManager::profile()->IsInActiveWar()) return true;
    if (const ActiveContest* enrolment = ActiveContest::GetActiveEnrollment())
        return enrolment->GetEndTimeForMe() != DateTime::MinValue();
    const ContestHelper* contest = ContestHelper::GetActive();
    if (!contest || (!contest->IsInPreEventPhase() && !contest->IsInEnrollPhase())) return false;
    // A player without a clan still sees the panel when the contest doesn't ask for one.
    return PlayersClan() || !contest->DoesContestRequireClan();
}

void TournamentInfoPanel::FrameStep() {
    // Territory comes before legends and legends before the clan war, and each flag excludes the
    // later ones, so two panels are never switched on together. A territory panel that isn't
    // assigned counts as not wanted, and the next in line gets its chance.
    const bool territory = ShouldShowTerritoryWarsPanel();
    const bool legends = !territory && ShouldShowLegendsOfWarPanel();
    UIUtils::SetActiveIfExists(territoryPanel, territory);
    UIUtils::SetActiveIfExists(legendsPanel, legends);
    UIUtils::SetActiveIfExists(clanWarPanel, !territory && !legends && ShouldShowClanWarPanel());
}

BRAMBLE_COMPONENT(TerritoryWarTrophyIcon);

void TerritoryWarTrophyIcon::Describe(ComponentType<TerritoryWarTrophyIcon>& type) {
    type.Field("FirstPlaceTerritoryWarShieldIconName", &TerritoryWarTrophyIcon::FirstPlaceTerritoryWarShieldIconName);
    type.Field("UpdateShieldIconDurationInSeconds", &TerritoryWarTrophyIcon::UpdateShieldIconDurationInSeconds);
}

// Empty unless the player's war is in progress, so a war that is being prepared or has ended
// yields no place.
std::optional<ClanWarPosition> TerritoryWarTrophyIcon::GetPlaceInWar() {
    const ClanWar* war = TerritoryWarHelper::PlayersWar();
    return war && war->Status == ClanWarStatusTO::InProgress ? war->GetClanPosition(PlayersClan().get()) : std::nullopt;
}

std::string TerritoryWarTrophyIcon::GetLangKeyForCurrentPosition() {
    const auto place = GetPlaceInWar();
    // Only places 1 to 4 have a text of their own. A tied third place gives
    // "TW_progress_place_3_Tied", while a fifth place, or one that is too early to tell, falls
    // back to the unknown key.
    if (!place || place->TooEarlyToTell || place->Position < 1 || place->Position > 4)
        return "TW_progress_place_unknown";
    return "TW_progress_place_" + std::to_string(place->Position) + (place->Tied ? "_Tied" : "");
}

std::string TerritoryWarTrophyIcon::GetExpectedWarShieldIconName() const {
    const auto place = TerritoryWarsInfoPanel::IsTerritoryWar() ? GetPlaceInWar() : std::nullopt;
    // A tie is not looked at here, so a clan that shares first place gets the winner's icon too.
    return place && !place->TooEarlyToTell && place->Position == 1 ? FirstPlaceTerritoryWarShieldIconName
                                                                   : existingShieldIconName;
}

void TerritoryWarTrophyIcon::Start() {
    shieldDisplaySymbol = node().Get<CurrencyBarSymbol>();
    // Has to be read before the first Update, which may overwrite IconName; this copy is what
    // brings the usual icon back once the lead is lost.
    if (shieldDisplaySymbol) existingShieldIconName = shieldDisplaySymbol->IconName;
    Update();
}

void TerritoryWarTrophyIcon::FrameStep() {
    // Adds up frame times and lets Update through on the first frame past the limit. With the
    // default of 60 the place on the bar can therefore lag about a minute behind the war.
    if ((lastUpdateTime += Time::Delta()) <= UpdateShieldIconDurationInSeconds) return;
    lastUpdateTime = 0;
    Update();
}

void TerritoryWarTrophyIcon::Update() {
    if (!shieldDisplaySymbol) return;
    if (const std::string icon = GetExpectedWarShieldIconName(); icon != shieldDisplaySymbol->IconName) {
        shieldDisplaySymbol->IconName = icon;
        shieldDisplaySymbol->SetResource(ResourceTypes::Solid);
    }
    shieldDisplaySymbol->SetTextDirectly(Lang::GetString(GetLangKeyForCurrentPosition()));
}

}  // namespace bramble
