#pragma once

#include <memory>

#include "wars/TerritoryWarHelper.h"
#include "wars/territory/TerritoryNode.h"
#include "wars/territory/TerritoryNodeNudger.h"

namespace bramble {

/// The map of one running territory war. Nodes are made when first asked for, and every walk over them goes in that
/// order. Always held by shared_ptr.
class TerritoryState : public Tracked, public std::enable_shared_from_this<TerritoryState> {
public:
    using Nodes = std::vector<TerritoryNode*>;

    void PopulateFromTo(const TerritoryWarTO& to, std::shared_ptr<WarRivals> rivals, FlagsByClanId flags);
    /// Makes up a war for the player's clan, for offline mode.
    void PopulateForOfflineTesting();

    /// Null, with an error, when asked to make one that the content does not have.
    TerritoryNode* GetNode(const std::string& nodeId, bool createIfRequired);
    TerritoryNode* GetNode(const TerritoryNodeTemplate* node) { return node ? GetNode(node->id, true) : nullptr; }
    Nodes GetStartNodes() const;
    TerritoryNode* FindStarterNodeForClan(const std::string& clanId) const;

    /// The clan's start slot, from 0.
    int GetIndexForClanId(const std::string& clanId) const;
    const ClanFlagSettingTO* GetFlagSettingsForClanId(const std::string& clanId) const;
    float GetPointMultiplier() const { return pointsMultiplier; }
    const TerritoryWarTemplate* FindTerritoryWarTemplate() const;

    int CalculateTotalTerritoryPointsInMap() const;
    int CalculateTerritoryPointsTakenInMap() const;
    /// Only of nodes that exist.
    int CalculateTerritoryPointsNotTakenInMap() const;
    int FindTotalTerritoriesCount() const;
    int FindTerritoriesTakenCount() const;
    /// Also those that do not exist yet.
    int FindTerritoriesLeftCount() const;
    int CalculateTerritoryPointsForClanId(const std::string& clanId) const;
    std::vector<std::string> FindPerksUnlockedForClanId(const std::string& clanId) const;
    bool AreAllTerritoriesTaken() const { return AreAllTaken(false); }
    /// True for a map that has no targets.
    bool AreAllTargetTerritoriesTaken() const { return AreAllTaken(true); }

    bool CanClanAttackNodeId(const std::string& clanId, const std::string& nodeId);
    /// The free neighbours of the clan's nodes; not those that a weapon opens.
    Nodes FindAllNodesAttackableByClan(const std::string& clanId);
    static int GetSortingScoreForAttack(const TerritoryNode& node);
    /// The selection if it can still be attacked, else the node that is closest to falling.
    TerritoryNode* FindGoodNodeToAttackForClan(const std::string& clanId, const std::string& currentSelection);

    void WeaponsWereUpdated();
    void BroadcastChanged(TerritoryNode* nodeChanged) { OnChanged.Raise(nodeChanged); }

    /// With the node that changed, or null after a fill.
    Event<TerritoryNode*> OnChanged;

    std::string WarTemplateId;
    /// By start slot; empty where the clan is not known.
    std::vector<std::string> ClanIds;
    /// Shared with the war model.
    std::shared_ptr<WarRivals> Rivals = std::make_shared<WarRivals>();
    TerritoryNodeNudger Nudger{*this};

private:
    void PopulateEmptyClanIds(std::size_t count) { ClanIds.assign(count, ""); }
    void CalculatePointsMultiplier();
    void OnTerritoryNodeChanged(TerritoryNode& node);
    bool AreAllTaken(bool targetsOnly) const;

    TerritoryNode* Existing(const std::string& nodeId) const;
    /// A copy, since looking at neighbours makes more.
    template <class Predicate>
    Nodes NodesWhere(Predicate holds) const;
    std::vector<const TerritoryNodeTemplate*> TemplatesOfMap() const;
    /// The nodes of the war's map that exist and have an owner, or that exist and have none.
    Nodes NodesOfMap(bool owned) const;

    std::vector<std::unique_ptr<TerritoryNode>> nodes;
    FlagsByClanId flagSettings;
    float pointsMultiplier = 1;
};

}  // namespace bramble
