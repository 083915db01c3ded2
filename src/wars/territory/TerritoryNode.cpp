/*
 * Keeps the owner and the clan points of one node and tells listeners when they change. SetState
 * takes a new total and AddClanPoints a gain; both raise the specific event first and then go
 * through BroadcastChanged, which also reaches the neighbours and the start nodes. PopulateFromTo
 * and SetClanValues write the same data silently. Neighbours are found through the state, which
 * may make new nodes on the way.
 */
#include "wars/territory/TerritoryNode.h"

#include "clans/Clan.h"
#include "clans/ClanHandler.h"
#include "foundation/Containers.h"
#include "wars/territory/TerritoryConfigUtils.h"
#include "wars/territory/TerritoryState.h"

namespace bramble {

TerritoryNode::TerritoryNode(const TerritoryNodeTemplate& nodeTemplate, TerritoryState& state)
    : Template(nodeTemplate), State(state) {
    // Reads the state's rivals, so these must be set before the node is made. A rival that has not
    // fought here still gets an entry with 0 points.
    AddMissingRivals();
}

// Shares the state's reference count but points at this node, so the node is not deleted on its
// own. The state must already be held by a shared_ptr, otherwise shared_from_this throws.
std::shared_ptr<TerritoryNode> TerritoryNode::Shared() { return {State.shared_from_this(), this}; }

std::vector<TerritoryNode*> TerritoryNode::Neighbours() {
    // The ids depend on content alone and are worked out once; the nodes are looked up again on
    // each call.
    if (!neighbourIds) neighbourIds = FindNeighbourIds();
    std::vector<TerritoryNode*> nodes;
    for (const std::string& id : *neighbourIds) {
        if (TerritoryNode* node = State.GetNode(id, true)) nodes.push_back(node);
    }
    return nodes;
}

// Both lists are walked from the back: this order decides the order in which nodes are made.
std::vector<std::string> TerritoryNode::FindNeighbourIds() const {
    std::vector<std::string> ids;
    for (auto id = Template.neighbours.rbegin(); id != Template.neighbours.rend(); ++id) {
        if (!TerritoryConfigUtils::FindNodeById(*id)) {
            Logger::ErrorCh(LogChannels::Config, ErrorCode::TERRITORY_WAR_ERROR,
                            "Could not find neighbour for template " + Template.id + ": " + *id);
        } else if (!Contains(ids, *id)) {
            ids.push_back(*id);
        }
    }
    // Links may be written on one side only. If A names B but B does not name A, this walk still
    // gives B its neighbour A, as long as both are on the same map.
    const auto sameMap = TerritoryConfigUtils::FindAllNodesForMapId(Template.territoryMapId);
    for (auto other = sameMap.rbegin(); other != sameMap.rend(); ++other) {
        if (Contains((*other)->neighbours, Template.id.Text()) && !Contains(ids, (*other)->id.Text()))
            ids.push_back((*other)->id);
    }
    return ids;
}

Clan* TerritoryNode::GetOwnerClan() const {
    return HasOwner() ? ClanHandler::GetInstance().FindOrCreateClan(OwnerClanId, OwnerClanId).get() : nullptr;
}

bool TerritoryNode::CanClanAttack(const std::string& clanId) {
    // An owned node is closed to its owner as well.
    if (HasOwner()) return false;
    if (std::ranges::any_of(Neighbours(), [&clanId](const TerritoryNode* node) { return node->IsOwnedBy(clanId); }))
        return true;

    const ClanWarRivalTO* rival =
        FindIf(*State.Rivals, [&clanId](const ClanWarRivalTO& each) { return each.clanId == clanId; });
    return rival && std::ranges::any_of(rival->placedWeapons, [this](const ActiveWarWeaponTO& placed) {
               const WarWeaponTemplate* weapon = TerritoryWarHelper::FindWarWeaponById(placed.weaponId);
               return placed.nodeId == Template.id && weapon && weapon->allowsNodeAttack;
           });
}

int TerritoryNode::GetPointsRequired() const { return TerritoryWarHelper::GetPointsRequired(Template, State); }

int TerritoryNode::GetHighestClanPoints() const { return Clans.empty() ? 0 : std::max(FindWinningClan()->Points, 0); }

int TerritoryNode::GetPointsForClanId(const std::string& clanId) const {
    const TerritoryNodeClan* clan = FindClan(clanId);
    return clan ? clan->Points : 0;
}

int TerritoryNode::GetPointsForClan(const Clan* clan) const { return clan ? GetPointsForClanId(clan->GetId()) : 0; }

std::vector<std::string> TerritoryNode::GetClidesFromClan(const std::string& clanId) const {
    const TerritoryNodeClan* clan = FindClan(clanId);
    return clan ? clan->Clides : std::vector<std::string>();
}

const TerritoryNodeClan* TerritoryNode::FindClan(const std::string& clanId) const {
    return FindIf(Clans, [&clanId](const TerritoryNodeClan& clan) { return clan.ClanId == clanId; });
}

const TerritoryNodeClan* TerritoryNode::FindWinningClan() const {
    // max_element keeps the first of equal values, so the walk from the back lets the later entry
    // win: points 5, 8, 8 give the third. The pointer holds only until Clans changes.
    return Clans.empty() ? nullptr
                         : &*std::ranges::max_element(Clans.rbegin(), Clans.rend(), {}, &TerritoryNodeClan::Points);
}

TerritoryNodeClan& TerritoryNode::FindClanOrCreate(const std::string& clanId) {
    const auto found = std::ranges::find(Clans, clanId, &TerritoryNodeClan::ClanId);
    // Adding an entry may move the others, so the returned reference must not be kept across
    // another call.
    return found != Clans.end() ? *found : Clans.emplace_back(TerritoryNodeClan{clanId});
}

void TerritoryNode::AddMissingRivals() {
    for (const ClanWarRivalTO& rival : *State.Rivals) FindClanOrCreate(rival.clanId);
}

void TerritoryNode::PopulateFromTo(const TerritoryNodeTO& to) {
    OwnerClanId = to.ownedClanId;
    // The |= keeps an earlier true even if the new record has no owner.
    DisplayedOwnedAnimation |= HasOwner();
    Clans.clear();
    for (const TerritoryNodeClanTO& clan : to.clans) Clans.push_back({clan.clanId, clan.clides, clan.points});
    // The record may leave out rivals; they come back here with 0 points.
    AddMissingRivals();
}

void TerritoryNode::SetState(const std::string& clanId, int points, bool owned) {
    // exchange stores the new total and returns the old one, so going from 30 to 45 gives a change
    // of 15. A clan without an entry starts from 0.
    const int change = points - std::exchange(FindClanOrCreate(clanId).Points, points);
    if (owned) {
        if (HasOwner() && OwnerClanId != clanId) {
            Logger::WarnCh(LogChannels::Contests,
                           "Conflicted owner state change before: " + OwnerClanId + " change: " + clanId);
        }
        // Set before the event, so listeners already see the new owner. A conflicting owner is
        // logged and then replaced.
        OwnerClanId = clanId;
        OnNodeCaptured.Raise(*this);
    } else {
        OnNodeAttacked.Raise(*this, {clanId, change});
    }
    BroadcastChanged(true);
}

void TerritoryNode::AddClanPoints(const std::string& clanId, int pointsGained) {
    // Once the node has an owner, a late gain is dropped without any event.
    if (HasOwner()) return;
    TerritoryNodeClan& clan = FindClanOrCreate(clanId);
    // A loss stops at 0: 10 points and a change of -25 leave 0.
    clan.Points = std::max(clan.Points + pointsGained, 0);
    OnNodeAttacked.Raise(*this, {clanId, pointsGained});
    BroadcastChanged(true);
}

void TerritoryNode::SetOwnerClan(const std::string& clanId) {
    OwnerClanId = clanId;
    BroadcastChanged(true);
}

void TerritoryNode::SetClanValues(const std::string& clanId, int points, std::vector<std::string> clides) {
    FindClanOrCreate(clanId) = {clanId, std::move(clides), points};
}

void TerritoryNode::BroadcastChanged(bool andNeighbours) {
    OnChanged.Raise(*this);
    if (!andNeighbours) return;
    // Passing false ends the spread after one step; with true, two neighbours would call each
    // other without end. A start node that is also a neighbour is told twice.
    for (TerritoryNode* neighbour : Neighbours()) neighbour->BroadcastChanged(false);
    for (TerritoryNode* start : State.GetStartNodes()) start->BroadcastChanged(false);
}

}  // namespace bramble
