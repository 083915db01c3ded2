#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Event.h"
#include "proto/Content.h"
#include "proto/State.h"

namespace bramble {

class Clan;
class TerritoryState;

struct TerritoryNodeClan {
    std::string ClanId;
    /// The members who fought on the node.
    std::vector<std::string> Clides;
    int Points = 0;
};

struct TerritoryNodeAttackInfo {
    std::string ClanId;
    int PointsChanged = 0;
};

/// One territory of the war map: who owns it, and the points that each clan has on it. Only the server gives it an
/// owner. Its state owns it.
class TerritoryNode : public Tracked {
public:
    TerritoryNode(const TerritoryNodeTemplate& nodeTemplate, TerritoryState& state);

    /// Keeps the node, and with it its whole state, alive after the war model has replaced them.
    std::shared_ptr<TerritoryNode> Shared();
    /// In both directions. They are made if they do not exist yet.
    std::vector<TerritoryNode*> Neighbours();

    bool HasOwner() const { return !OwnerClanId.empty(); }
    bool IsOwnedBy(const std::string& clanId) const { return HasOwner() && OwnerClanId == clanId; }
    Clan* GetOwnerClan() const;
    bool CanBeAttackedByAnyClan() const { return !HasOwner(); }
    /// From a neighbour that it owns, or through a weapon that it has placed here.
    bool CanClanAttack(const std::string& clanId);
    bool HasPotentialOwner() const { return GetHighestClanPoints() >= GetPointsRequired(); }
    bool ShouldBeNudgedForOwnership() const { return !HasOwner() && HasPotentialOwner(); }

    int GetPointsRequired() const;
    int GetHighestClanPoints() const;
    int GetPointsForClanId(const std::string& clanId) const;
    int GetPointsForClan(const Clan* clan) const;
    std::vector<std::string> GetClidesFromClan(const std::string& clanId) const;
    const TerritoryNodeClan* FindClan(const std::string& clanId) const;
    /// On a tie, the later one.
    const TerritoryNodeClan* FindWinningClan() const;

    /// Raises nothing.
    void PopulateFromTo(const TerritoryNodeTO& to);
    /// What the server has announced.
    void SetState(const std::string& clanId, int points, bool owned);
    /// What the player's own attack has earned.
    void AddClanPoints(const std::string& clanId, int pointsGained);
    // For the offline map.
    void SetOwnerClan(const std::string& clanId);
    void SetClanValues(const std::string& clanId, int points, std::vector<std::string> clides);

    /// With the neighbours go all start nodes, whose views show their clan's standing.
    void BroadcastChanged(bool andNeighbours);

    /// A copy, since a war outlives a replacement of the content.
    const TerritoryNodeTemplate Template;
    TerritoryState& State;
    std::string OwnerClanId;
    std::vector<TerritoryNodeClan> Clans;
    /// The capture has been shown, or happened before we looked.
    bool DisplayedOwnedAnimation = false;

    Event<TerritoryNode&> OnChanged;
    Event<TerritoryNode&, const TerritoryNodeAttackInfo&> OnNodeAttacked;
    Event<TerritoryNode&> OnNodeCaptured;

private:
    TerritoryNodeClan& FindClanOrCreate(const std::string& clanId);
    void AddMissingRivals();
    std::vector<std::string> FindNeighbourIds() const;

    std::optional<std::vector<std::string>> neighbourIds;
};

}  // namespace bramble
