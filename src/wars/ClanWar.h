#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/DateTime.h"
#include "foundation/Event.h"
#include "proto/State.h"
#include "wars/WarPlacingUtils.h"

namespace bramble {

class Clan;
class TerritoryState;

using WarRivals = std::vector<ClanWarRivalTO>;

/// A clan's current war, of either kind; every clan has one, whose status says whether it is fighting.
/// The server's state fills it, and between two fills the client keeps it current.
class ClanWar : public Tracked {
public:
    ClanWar() = default;
    ClanWar(const ClanWar&) = delete;
    ClanWar& operator=(const ClanWar&) = delete;

    /// `clanId` is the player's clan. Without `forceTw`, a territory state that is already held stays.
    void PopulateFromTO(const ClanWarTO& clanWarTo, const TerritoryWarTO* territoryTo, const std::string& clanId,
                        bool forceTw);
    /// A snapshot without the territory state, for a battle to add its points to.
    std::shared_ptr<ClanWar> clone() const;
    void DeclaredWar(DeclareTypeTO declareType);

    const std::string& GetId() const { return id; }
    bool IsTerritoryWar() const { return isTerritoryWar || TerritoryState || !TerritoryWarTemplateId.empty(); }
    /// Negative once the end has passed.
    TimeSpan GetRemianingTimeSpan() const;

    /// Every clan of the war, ours included. The list is sorted in place: keep no pointer into it.
    WarRivals& Rivals() const { return *rivals; }
    ClanWarRivalTO* FindRival(const std::string& clanId) const;
    void AddWarPointsToClan(const std::string& clanId, int amount);
    void UpdateWarPoints(const std::string& clanId, int warPoints);
    bool IsClanNameInRivals(const std::string& clanName) const;
    /// Every clan that shares the top score is one.
    bool IsClanWinner(const std::string& clanName) const;
    /// Empty for a clan that is no rival.
    std::string GetClanNameForId(const std::string& clanId) const;
    /// By war points, which also becomes the order of the rivals. Live placings never tie.
    PlacingInfo GetCurrentWarPlacings() const;
    std::optional<ClanWarPosition> GetClanPosition(const Clan* clan) const;

    /// Replaces the weapons of all rivals, and gives the last that was not placed before.
    std::optional<ActiveWarWeaponTO> UpdateWeapons(const std::vector<ActiveWarWeaponTO>& weapons);
    std::vector<ActiveWarWeaponTO> GetAllWeapons() const;

    void SetDebugTerritoryState(std::shared_ptr<bramble::TerritoryState> state) { TerritoryState = std::move(state); }
    void AddDebugWeapon(const ActiveWarWeaponTO& weapon);

    static std::string GetRivalIds(const WarRivals& list, const std::string& myClanId, std::string_view separator);
    static std::string GetRivalNames(const WarRivals& list, const std::string& myClanName, std::string_view separator);
    static std::string GetClanIdsString(const WarRivals& list, std::string_view separator) {
        return GetRivalIds(list, "", separator);
    }

    /// Also raised when points change, and after every fill.
    Event<> OnStatusChanged;

    std::string id;
    ClanWarStatusTO Status = ClanWarStatusTO::NotInWar;
    /// Null for a classic war. A fill replaces it, so whoever keeps its nodes must share it.
    std::shared_ptr<bramble::TerritoryState> TerritoryState;
    DateTime StartTime;
    DateTime EndTime;
    bool rewarded = false;
    float rewardMultiplier = 0;
    std::string TerritoryWarTemplateId;
    bool isTerritoryWar = false;

private:
    /// Shared with the territory state.
    std::shared_ptr<WarRivals> rivals = std::make_shared<WarRivals>();
};

}  // namespace bramble
