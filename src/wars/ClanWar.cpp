/*
 * Takes a war over from the server's data and keeps its scores, weapons and status current until
 * the next fill. PopulateFromTO puts a new rival list behind a shared pointer and gives the same
 * list to the territory state, so a write through Rivals() or FindRival reaches both. Point
 * changes end in UpdateWarPoints, which raises OnStatusChanged, while UpdateWeapons notifies the
 * territory state instead. GetCurrentWarPlacings sorts that shared list in place, so a pointer
 * taken from FindRival before the call can name another clan after it.
 */
#include "wars/ClanWar.h"

#include "clans/Clan.h"
#include "contests/ContestHelper.h"
#include "foundation/Containers.h"
#include "foundation/ServerTime.h"
#include "foundation/StringUtils.h"
#include "wars/TerritoryWarHelper.h"
#include "wars/territory/TerritoryState.h"

namespace bramble {
namespace {

// A matching owner is not enough: a weapon without a node or a weapon id counts for nobody, so
// UpdateWeapons drops it.
bool BelongsTo(const ActiveWarWeaponTO& weapon, const ClanWarRivalTO& rival) {
    return weapon.ownerClanId == rival.clanId && !weapon.nodeId.empty() && !weapon.weaponId.empty();
}

// The member pointer lets ids and names share one loop. Ids a, b and c with b as our own and a
// comma as separator give "a,c".
template <class Field>
std::string JoinOthers(const WarRivals& rivals, Field field, const std::string& own, std::string_view separator) {
    std::vector<std::string> others;
    for (const ClanWarRivalTO& rival : rivals) {
        if (rival.*field != own) others.push_back(rival.*field);
    }
    return StringUtils::Join(others, separator);
}

}  // namespace

void ClanWar::PopulateFromTO(const ClanWarTO& clanWarTo, const TerritoryWarTO* territoryTo, const std::string& clanId,
                             bool forceTw) {
    id = clanWarTo.warId;
    // A new list, not an assignment into the old one, so whoever still holds the old list goes on
    // seeing the old rivals.
    rivals = std::make_shared<WarRivals>(clanWarTo.rivals);
    StartTime = DateTime::FromUnixMs(clanWarTo.starttime);
    EndTime = DateTime::FromUnixMs(clanWarTo.endtime);
    rewarded = clanWarTo.rewarded;
    rewardMultiplier = clanWarTo.rewardMultiplier;
    Status = clanWarTo.clanwarStatus;
    TerritoryWarTemplateId = clanWarTo.territoryWarTemplateId;
    isTerritoryWar = clanWarTo.isTerritoryWar;

    // A forced fill without territory data clears the state, while an unforced one keeps it.
    // ProcessClanFlags may recolour the flags inside the new rival list while it builds the map of
    // flags that the state receives.
    if (!TerritoryState || forceTw) {
        auto state = territoryTo ? std::make_shared<bramble::TerritoryState>() : nullptr;
        if (state) state->PopulateFromTo(*territoryTo, rivals, TerritoryWarHelper::ProcessClanFlags(*rivals, clanId));
        TerritoryState = std::move(state);
    } else {
        // The state that stays must see the weapons that are placed from now on.
        TerritoryState->Rivals = rivals;
    }
    // Raised last, so that listeners find the new rivals and the matching territory state
    // together.
    OnStatusChanged.Raise();
}

std::shared_ptr<ClanWar> ClanWar::clone() const {
    auto copy = std::make_shared<ClanWar>();
    copy->id = id;
    copy->StartTime = StartTime;
    copy->EndTime = EndTime;
    copy->Status = Status;
    copy->rewarded = rewarded;
    copy->TerritoryWarTemplateId = TerritoryWarTemplateId;
    copy->isTerritoryWar = isTerritoryWar;
    // Copies the rivals by value into the list that the new war made for itself. Sharing the
    // pointer instead would let points added to the snapshot show up in the running war. The event
    // is not copied either, so the snapshot starts without listeners.
    copy->Rivals() = Rivals();
    return copy;
}

void ClanWar::DeclaredWar(DeclareTypeTO declareType) {
    // A repeated call ends here, because the first one has already moved the status to
    // WaitingForRivals. The next fill overwrites that status with the server's.
    if (Status != ClanWarStatusTO::NotInWar && Status != ClanWarStatusTO::Finished) return;
    Status = ClanWarStatusTO::WaitingForRivals;
    if (declareType == DeclareTypeTO::DeclareTypeTerritoryWar) isTerritoryWar = true;
    ContestHelper::TriggerStatusUpdated();
    OnStatusChanged.Raise();
}

TimeSpan ClanWar::GetRemianingTimeSpan() const { return EndTime - ServerTime::Now(); }

ClanWarRivalTO* ClanWar::FindRival(const std::string& clanId) const {
    return FindIf(Rivals(), [&clanId](const ClanWarRivalTO& rival) { return rival.clanId == clanId; });
}

void ClanWar::AddWarPointsToClan(const std::string& clanId, int amount) {
    // The amount is relative and the callee takes a total: 120 points and an amount of 30 pass on
    // 150. An unknown clan changes nothing and raises nothing.
    if (const ClanWarRivalTO* rival = FindRival(clanId)) UpdateWarPoints(clanId, rival->warPoints + amount);
}

void ClanWar::UpdateWarPoints(const std::string& clanId, int warPoints) {
    ClanWarRivalTO* rival = FindRival(clanId);
    if (!rival) return;
    rival->warPoints = warPoints;
    OnStatusChanged.Raise();
}

bool ClanWar::IsClanNameInRivals(const std::string& clanName) const {
    return std::ranges::any_of(Rivals(),
                               [&clanName](const ClanWarRivalTO& rival) { return rival.clanName == clanName; });
}

bool ClanWar::IsClanWinner(const std::string& clanName) const {
    // Searches from the back, so the last rival of that name counts where a name occurs twice.
    const auto named = std::find_if(Rivals().rbegin(), Rivals().rend(),
                                    [&clanName](const auto& rival) { return rival.clanName == clanName; });
    // The check for a found rival must come first: it proves that the list is not empty, without
    // which the result of max_element could not be dereferenced.
    return named != Rivals().rend() &&
           named->warPoints == std::ranges::max_element(Rivals(), {}, &ClanWarRivalTO::warPoints)->warPoints;
}

std::string ClanWar::GetClanNameForId(const std::string& clanId) const {
    const ClanWarRivalTO* rival = FindRival(clanId);
    return rival ? std::string(rival->clanName) : std::string();
}

PlacingInfo ClanWar::GetCurrentWarPlacings() const {
    // Being stable, the sort leaves clans with equal points in the order they had, so repeated
    // calls do not swap them.
    std::ranges::stable_sort(Rivals(), std::greater(), &ClanWarRivalTO::warPoints);
    std::vector<RivalScorePair> scores;
    for (const ClanWarRivalTO& rival : Rivals()) {
        const int score =
            TerritoryState ? TerritoryState->CalculateTerritoryPointsForClanId(rival.clanId) : rival.warPoints;
        // The place is the position in the sorted list: war points of 10, 30 and 20 become 30, 20,
        // 10 with places 1, 2, 3. With a territory state the score comes from the map, but the
        // place still follows the war points.
        scores.push_back({rival.clanId, score, static_cast<int>(scores.size()) + 1});
    }
    return WarPlacingUtils::CreatePlacingInfoFromRivalScores(scores);
}

std::optional<ClanWarPosition> ClanWar::GetClanPosition(const Clan* clan) const {
    // Even this lookup reorders the rivals, as it builds the placings anew.
    return clan ? GetCurrentWarPlacings().GetPlacingForClanId(clan->GetId()) : std::nullopt;
}

std::optional<ActiveWarWeaponTO> ClanWar::UpdateWeapons(const std::vector<ActiveWarWeaponTO>& weapons) {
    std::optional<ActiveWarWeaponTO> newlyPlaced;
    for (ClanWarRivalTO& rival : Rivals()) {
        // Takes the old weapons out for the comparison below and leaves the rival empty, so a
        // rival that the new list does not mention ends up with none.
        const auto previous = std::exchange(rival.placedWeapons, {});
        for (const ActiveWarWeaponTO& weapon : weapons) {
            if (!BelongsTo(weapon, rival)) continue;
            rival.placedWeapons.push_back(weapon);
            // Compares weapon ids within one rival, so a known weapon that moved to another node
            // is not new. If a rival held w1 and the list brings w1 and w2, the result is w2; a
            // later find overwrites it.
            if (std::ranges::none_of(previous, [&weapon](const auto& old) { return old.weaponId == weapon.weaponId; }))
                newlyPlaced = weapon;
        }
    }
    // Comes after the loop, since the state shares the rival list and would otherwise meet a
    // half-updated one.
    if (TerritoryState) TerritoryState->WeaponsWereUpdated();
    return newlyPlaced;
}

std::vector<ActiveWarWeaponTO> ClanWar::GetAllWeapons() const {
    std::vector<ActiveWarWeaponTO> weapons;
    for (const ClanWarRivalTO& rival : Rivals())
        weapons.insert(weapons.end(), rival.placedWeapons.begin(), rival.placedWeapons.end());
    return weapons;
}

void ClanWar::AddDebugWeapon(const ActiveWarWeaponTO& weapon) {
    // UpdateWeapons replaces the whole set, so the present weapons must go in again with the new
    // one or they would be lost.
    auto weapons = GetAllWeapons();
    weapons.push_back(weapon);
    UpdateWeapons(weapons);
}

std::string ClanWar::GetRivalIds(const WarRivals& list, const std::string& myClanId, std::string_view separator) {
    return JoinOthers(list, &ClanWarRivalTO::clanId, myClanId, separator);
}

std::string ClanWar::GetRivalNames(const WarRivals& list, const std::string& myClanName, std::string_view separator) {
    return JoinOthers(list, &ClanWarRivalTO::clanName, myClanName, separator);
}

}  // namespace bramble
