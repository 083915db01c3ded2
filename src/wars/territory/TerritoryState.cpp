/*
 * Owns the nodes of one war, fills them from the server's record and answers questions about the
 * map. GetNode makes nodes and hooks up their OnChanged, which leads to OnTerritoryNodeChanged:
 * the nudger looks first, then the state's own event is raised. Some queries walk the nodes made
 * so far, while others start from the templates of the war's map, so their results can differ as
 * long as some nodes have not been made.
 */
#include "wars/territory/TerritoryState.h"

#include "app/GameManager.h"
#include "config/GameConfig.h"
#include "foundation/Containers.h"
#include "wars/territory/TerritoryConfigUtils.h"

namespace bramble {
namespace {

int TerritoryPointsOf(const TerritoryState::Nodes& nodes) {
    int points = 0;
    for (const TerritoryNode* node : nodes) points += node->Template.territoryPoints;
    return points;
}

auto OwnedBy(const std::string& clanId) {
    // Holds the id by reference, so the predicate must be used up while the caller's string still
    // exists.
    return [&clanId](const TerritoryNode& node) { return node.IsOwnedBy(clanId); };
}

}  // namespace

template <class Predicate>
TerritoryState::Nodes TerritoryState::NodesWhere(Predicate holds) const {
    // These plain pointers stay good when the node list grows, since each node has its own
    // allocation.
    Nodes found;
    for (const auto& node : nodes) {
        if (holds(*node)) found.push_back(node.get());
    }
    return found;
}

void TerritoryState::PopulateFromTo(const TerritoryWarTO& to, std::shared_ptr<WarRivals> rivals, FlagsByClanId flags) {
    flagSettings = std::move(flags);
    // Must come before the loop, because nodes read the rivals both when they are made and when
    // they are filled.
    Rivals = std::move(rivals);
    WarTemplateId = to.territoryWarTemplateId;
    // One empty slot for each rival, which also wipes the slots of an earlier fill.
    PopulateEmptyClanIds(Rivals->size());
    for (const TerritoryNodeTO& record : to.nodes) {
        TerritoryNode* node = GetNode(record.nodeId, true);
        // The content does not have this node; GetNode has logged it, and the rest of the record
        // is still used.
        if (!node) continue;
        node->PopulateFromTo(record);
        const int slot = node->Template.ownerClan;
        // Slots count from 1 in the content and from 0 here, so ownerClan 2 fills ClanIds[1]. A
        // slot of 0 marks a node that is not a start, and one beyond the number of rivals is
        // ignored.
        if (slot > 0 && slot <= std::ssize(ClanIds) && node->HasOwner()) ClanIds[slot - 1] = node->OwnerClanId;
        // The multiplier is still 1 here; the nudger looks again before it sends anything.
        Nudger.NodeChanged(*node);
    }
    CalculatePointsMultiplier();
    BroadcastChanged(nullptr);
}

// In a territory war `startTrophies` holds the clan's castle level.
void TerritoryState::CalculatePointsMultiplier() {
    int lowest = std::numeric_limits<int>::max();
    // The lowest level among the rivals decides: levels 7, 5 and 9 pass on 5.
    for (const ClanWarRivalTO& rival : *Rivals) lowest = std::min(lowest, rival.startTrophies);
    pointsMultiplier = GameManager::gameConfig()->CalcTerritoryWarPointMultiplier(lowest, WarTemplateId);
}

TerritoryNode* TerritoryState::Existing(const std::string& nodeId) const {
    // The match is a pointer to the unique_ptr in the list, hence the extra step to reach the node
    // itself.
    const auto* found = FindIf(nodes, [&nodeId](const auto& node) { return node->Template.id == nodeId; });
    return found ? found->get() : nullptr;
}

TerritoryNode* TerritoryState::GetNode(const std::string& nodeId, bool createIfRequired) {
    if (TerritoryNode* node = Existing(nodeId); node || !createIfRequired) return node;
    const TerritoryNodeTemplate* nodeTemplate = TerritoryConfigUtils::FindNodeById(nodeId);
    if (!nodeTemplate) {
        Logger::ErrorCh(LogChannels::Config, ErrorCode::CMS_ERROR,
                        "Territory node with id: " + nodeId + " does not exist.");
        return nullptr;
    }
    TerritoryNode& node = *nodes.emplace_back(std::make_unique<TerritoryNode>(*nodeTemplate, *this));
    // From here on a change of the node reaches the nudger and the state's listeners. Filling a
    // node raises nothing, which is why PopulateFromTo calls the nudger itself.
    node.OnChanged.Add(this, [this](TerritoryNode& changed) { OnTerritoryNodeChanged(changed); });
    return &node;
}

TerritoryState::Nodes TerritoryState::GetStartNodes() const {
    return NodesWhere([](const TerritoryNode& node) { return node.Template.ownerClan != 0; });
}

TerritoryNode* TerritoryState::FindStarterNodeForClan(const std::string& clanId) const {
    // Goes by the present owner and not by the start slot; if the clan holds several start nodes,
    // the one made first is returned.
    for (TerritoryNode* node : GetStartNodes()) {
        if (node->IsOwnedBy(clanId)) return node;
    }
    return nullptr;
}

int TerritoryState::GetIndexForClanId(const std::string& clanId) const {
    const auto slot = std::ranges::find(ClanIds, clanId);
    if (slot != ClanIds.end()) return static_cast<int>(slot - ClanIds.begin());
    Logger::ErrorCh(LogChannels::Config, ErrorCode::TW_CLAN_INDEX,
                    "Clan id " + clanId + " is not part of the territory war");
    // An unknown clan is logged and falls back to the first slot.
    return 0;
}

const ClanFlagSettingTO* TerritoryState::GetFlagSettingsForClanId(const std::string& clanId) const {
    return FindValue(flagSettings, clanId);
}

const TerritoryWarTemplate* TerritoryState::FindTerritoryWarTemplate() const {
    const TerritoryWarTemplate* war = GameManager::gameConfig()->GetTerritoryWarTemplate(WarTemplateId);
    if (!war)
        Logger::ErrorCh(LogChannels::Config, ErrorCode::TERRITORY_WAR_TEMPLATE_NOT_FOUND,
                        "Could not find territory war template: " + WarTemplateId);
    return war;
}

std::vector<const TerritoryNodeTemplate*> TerritoryState::TemplatesOfMap() const {
    const TerritoryWarTemplate* war = FindTerritoryWarTemplate();
    // Without a war template the map is unknown, and the point sums and counts built on this list
    // come out as 0.
    if (!war) return {};
    return TerritoryConfigUtils::FindAllNodesForMapId(war->territoryMapId);
}

TerritoryState::Nodes TerritoryState::NodesOfMap(bool owned) const {
    Nodes found;
    for (const TerritoryNodeTemplate* nodeTemplate : TemplatesOfMap()) {
        // Uses Existing so that counting does not make nodes. A template whose node has not been
        // made falls into neither group.
        if (TerritoryNode* node = Existing(nodeTemplate->id); node && node->HasOwner() == owned) found.push_back(node);
    }
    return found;
}

int TerritoryState::CalculateTotalTerritoryPointsInMap() const {
    int points = 0;
    for (const TerritoryNodeTemplate* node : TemplatesOfMap()) points += node->territoryPoints;
    return points;
}

int TerritoryState::CalculateTerritoryPointsTakenInMap() const { return TerritoryPointsOf(NodesOfMap(true)); }
int TerritoryState::CalculateTerritoryPointsNotTakenInMap() const { return TerritoryPointsOf(NodesOfMap(false)); }
int TerritoryState::FindTerritoriesTakenCount() const { return static_cast<int>(NodesOfMap(true).size()); }
int TerritoryState::FindTotalTerritoriesCount() const {
    // Covers only nodes that exist: with 10 templates, 4 owned nodes and 3 free ones this gives 7,
    // while FindTerritoriesLeftCount gives 10 - 4 = 6.
    return FindTerritoriesTakenCount() + static_cast<int>(NodesOfMap(false).size());
}
int TerritoryState::FindTerritoriesLeftCount() const {
    return static_cast<int>(TemplatesOfMap().size()) - FindTerritoriesTakenCount();
}

int TerritoryState::CalculateTerritoryPointsForClanId(const std::string& clanId) const {
    return TerritoryPointsOf(NodesWhere(OwnedBy(clanId)));
}

std::vector<std::string> TerritoryState::FindPerksUnlockedForClanId(const std::string& clanId) const {
    std::vector<std::string> perks;
    for (const TerritoryNode* node : NodesWhere(OwnedBy(clanId)))
        perks.insert(perks.end(), node->Template.perks.begin(), node->Template.perks.end());
    return perks;
}

bool TerritoryState::AreAllTaken(bool targetsOnly) const {
    const auto counts = [targetsOnly](const TerritoryNodeTemplate* node) { return !targetsOnly || node->isWin; };
    const Nodes existing = NodesWhere([&counts](const TerritoryNode& node) { return counts(&node.Template); });
    // A missing war template has to give false here, because the map's list would then be empty
    // and the comparison below could pass as 0 >= 0.
    if (!std::ranges::all_of(existing, &TerritoryNode::HasOwner) || !FindTerritoryWarTemplate()) return false;
    // Nodes that do not exist yet count as not taken: if 3 of 5 templates have nodes, all of them
    // owned, 3 >= 5 still fails.
    return std::ssize(existing) >= std::ranges::count_if(TemplatesOfMap(), counts);
}

bool TerritoryState::CanClanAttackNodeId(const std::string& clanId, const std::string& nodeId) {
    TerritoryNode* node = GetNode(nodeId, true);
    return node && node->CanClanAttack(clanId);
}

TerritoryState::Nodes TerritoryState::FindAllNodesAttackableByClan(const std::string& clanId) {
    Nodes attackable;
    for (TerritoryNode* owned : NodesWhere(OwnedBy(clanId))) {
        for (TerritoryNode* neighbour : owned->Neighbours()) {
            // Two owned nodes can share a neighbour, which is added only once.
            if (!neighbour->HasOwner() && !Contains(attackable, neighbour)) attackable.push_back(neighbour);
        }
    }
    return attackable;
}

int TerritoryState::GetSortingScoreForAttack(const TerritoryNode& node) {
    // A node whose best clan is past the requirement only waits for its owner, so it ranks behind
    // even an untouched one: with 100 required, 80 points score 80, 0 score 0 and 120 score -1.
    return node.GetHighestClanPoints() <= node.GetPointsRequired() ? node.GetHighestClanPoints() : -1;
}

TerritoryNode* TerritoryState::FindGoodNodeToAttackForClan(const std::string& clanId,
                                                           const std::string& currentSelection) {
    // The check makes the node if it was missing, so Existing is sure to find it afterwards.
    if (!currentSelection.empty() && CanClanAttackNodeId(clanId, currentSelection)) return Existing(currentSelection);
    const Nodes attackable = FindAllNodesAttackableByClan(clanId);
    if (attackable.empty()) return nullptr;
    // On equal scores the node found first wins. If all of them score -1, one is still returned.
    return *std::ranges::max_element(attackable, {},
                                     [](const TerritoryNode* node) { return GetSortingScoreForAttack(*node); });
}

void TerritoryState::WeaponsWereUpdated() {
    // The predicate that accepts each node yields a copy of the list, so listeners may cause new
    // nodes to be made during the walk.
    for (TerritoryNode* node : NodesWhere([](const TerritoryNode&) { return true; })) node->BroadcastChanged(false);
}

void TerritoryState::OnTerritoryNodeChanged(TerritoryNode& node) {
    Nudger.NodeChanged(node);
    // Runs for each node that a broadcast reaches, so a single capture can raise the state's event
    // several times.
    BroadcastChanged(&node);
}

}  // namespace bramble
