/*
 * Interprets the text fields of the campaign's node records: comma lists of predecessors, test
 * groups, troops and positions become typed values, and the node type becomes a node object. It
 * keeps no state of its own; the parsed positions are cached in the record itself. Graph questions
 * combine a record's predecessor list with the player's test group, taken from the profile or,
 * without one, from the global settings. Bad content is logged and then skipped or replaced, so
 * one faulty entry does not stop the rest from being read.
 */
#include "campaign/NodeTemplateHelper.h"

#include <limits>

#include "app/GameManager.h"
#include "campaign/NodeProgression.h"
#include "campaign/nodes/BattleNode.h"
#include "campaign/nodes/GateNodes.h"
#include "config/GameConfig.h"
#include "config/Lang.h"
#include "economy/ResourceTypesUtil.h"
#include "foundation/Containers.h"
#include "foundation/Logger.h"
#include "foundation/NonBattleRandomGenerator.h"
#include "foundation/StringUtils.h"
#include "profile/UserProfile.h"

namespace bramble {
namespace {

// Content gives positions in hundredths of a map unit: an entry of 250 becomes 2.5.
constexpr float positionsPerMapUnit = 100;

// Gives every node class a factory of one signature, so that the table below can hold them as
// plain function pointers.
template <class Kind>
std::shared_ptr<CampaignNode> Make(const NodeTemplate& node) {
    return std::make_shared<Kind>(node);
}

// Three types share BattleNode, which tells them apart later by reading nodeType from its
// template. A type that is added to NodeTemplateTypes needs a row here, or CreateNode falls back
// to the plain node.
constexpr struct {
    std::string_view nodeType;
    std::shared_ptr<CampaignNode> (*make)(const NodeTemplate&);
} nodeKinds[] = {
    {NodeTemplateTypes::RESOURCES, Make<SpendResourceNode>}, {NodeTemplateTypes::HONORGATE, Make<HonorGateNode>},
    {NodeTemplateTypes::SUPPORT, Make<BattleNode>},          {NodeTemplateTypes::BATTLE, Make<BattleNode>},
    {NodeTemplateTypes::HONORBATTLE, Make<BattleNode>},      {NodeTemplateTypes::ALLIANCE, Make<AllianceGateNode>},
    {NodeTemplateTypes::NONE, Make<DecorationNode>},
};

std::vector<std::string> Entries(std::string_view commaList) {
    auto entries = StringUtils::SplitByComma(commaList);
    // Drops what stray commas leave behind: "a,,b" gives a and b. An empty field thus gives an
    // empty list, not a list with one empty id.
    std::erase(entries, "");
    return entries;
}

int CurrentNodeGroup() {
    const UserProfile* player = GameManager::profile();
    return player ? player->nodeABGroup : GameManager::gameConfig()->globalSettings().nodeAbGroup;
}

// "archer:5" gives five of that troop without a variation, and a third part names the variation. A
// missing count, an unknown troop or a count that is no number gives nullopt, which GetTroopList
// logs.
std::optional<TroopCountAndVariation> ParseTroop(const std::string& item) {
    const auto parts = StringUtils::Split(item, ':');
    if (parts.size() < 2) return std::nullopt;
    const GameConfig& content = *GameManager::gameConfig();
    const TroopTemplate* troop = content.getTroopTemplate(parts[0]);
    const auto count = NumberFormat::TryParseInt(parts[1]);
    if (!troop || !count) return std::nullopt;
    return TroopCountAndVariation{troop, *count, parts.size() > 2 ? content.GetTroopVariationById(parts[2]) : nullptr};
}

void LogBadNumber(const NodeTemplate& node, const std::string& list) {
    Logger::ErrorCh(LogChannels::Config, ErrorCode::CMS_ERROR, "Bad number in '" + list + "' of node " + node.id);
}

}  // namespace

std::shared_ptr<CampaignNode> NodeTemplateHelper::CreateNode(const NodeTemplate& node) {
    const auto* kind = FindIf(nodeKinds, [&](const auto& known) { return known.nodeType == node.nodeType; });
    return kind ? kind->make(node) : Make<CampaignNode>(node);
}

// Looks at every listed predecessor, unlike NodeProgression::HasCompletedNodePredecessor, which
// asks only about the one for the player's test group. A player whose group has changed can
// therefore still go on from a node completed under the old one.
bool NodeTemplateHelper::CanStartNode(const NodeTemplate* node, const NodeProgression& progression) {
    if (!node || node->predecessor.empty()) return true;
    return std::ranges::any_of(GetAllNodePredecessors(*node),
                               [&](const std::string& id) { return progression.HasCompletedNode(id); });
}

std::vector<std::string> NodeTemplateHelper::GetAllNodePredecessors(const NodeTemplate& node) {
    return Entries(node.predecessor);
}

// Expects at most one predecessor per test group. If a node lists p1 for group 1 and p2 for group
// 2, a player in group 2 gets p2. With two matches the first in the list stands and the other is
// logged. Nullopt means that no listed node exists in this group.
std::optional<std::string> NodeTemplateHelper::GetNodePredecessorWithCurrentABGroup(const NodeTemplate& node) {
    const int group = CurrentNodeGroup();
    std::optional<std::string> found;
    for (const std::string& id : GetAllNodePredecessors(node)) {
        const NodeTemplate* predecessor = GameManager::gameConfig()->GetNodeTemplate(id);
        if (!predecessor) {
            Logger::WarnCh(LogChannels::Map, "invalid node in pred list: " + id);
        } else if (!NodeMatchesAbGroup(*predecessor, group)) {
            // Predecessors for other groups are normal content, so they pass without a log entry.
            continue;
        } else if (found) {
            Logger::WarnCh(LogChannels::Config, "Node " + node.id + " has more than one predecessor for ab group " +
                                                    std::to_string(group) + ": " + *found + " and " + id);
        } else {
            found = id;
        }
    }
    return found;
}

std::vector<int> NodeTemplateHelper::GetAbGroupsForNode(const NodeTemplate& node) {
    std::vector<int> groups;
    for (const std::string& entry : Entries(node.abGroups)) {
        if (const auto group = NumberFormat::TryParseInt(entry)) {
            groups.push_back(*group);
        } else {
            LogBadNumber(node, node.abGroups);
        }
    }
    return groups;
}

bool NodeTemplateHelper::NodeMatchesAbGroup(const NodeTemplate& node, int group) {
    const auto groups = GetAbGroupsForNode(node);
    // A node that names no groups belongs to all of them.
    return groups.empty() || Contains(groups, group);
}

bool NodeTemplateHelper::IsNodeActiveForCurrentAbGroup(const NodeTemplate& node) {
    // Only the value 1 hides a node; this holds before its groups are even looked at.
    return node.hidden != 1 && NodeMatchesAbGroup(node, CurrentNodeGroup());
}

bool NodeTemplateHelper::MayAutoComplete(const NodeTemplate& node) {
    return node.nodeType == NodeTemplateTypes::NONE || node.nodeType == NodeTemplateTypes::HONORGATE;
}

bool NodeTemplateHelper::HasTag(const NodeTemplate& node, std::string_view tag) {
    return !node.tags.empty() && node.tags.find(tag) != std::string::npos;
}

Cost NodeTemplateHelper::GetCost(const NodeTemplate& node) {
    return {node.resourceCost, ResourceTypesUtil::ResourceFromString(node.resourceType)};
}

const EntityTemplate* NodeTemplateHelper::FindTemplateUnlockedByRewardToken(const NodeTemplate& node) {
    if (node.rewardTokenId.empty()) return nullptr;
    // Null here means that the token unlocks nothing to show; CampaignNode::ShowNodeResultUI then
    // goes on to the premium reward.
    return GameManager::gameConfig()->FindTemplateUnlockedByToken(node.rewardTokenId);
}

NodeTemplateHelper::TroopList NodeTemplateHelper::GetTroopList(const std::string& troopString, const std::string& id) {
    TroopList troops;
    // An empty list is ordinary content and must not end up in the error log.
    if (troopString.empty()) return troops;
    // Blanks go first, so that "archer:5, knight:2" does not leave a space in front of the second
    // id, which would then not be found.
    for (const std::string& item : StringUtils::Split(StringUtils::RemoveBlanks(troopString), ',')) {
        if (const auto troop = ParseTroop(item)) {
            troops.push_back(*troop);
        } else {
            Logger::ErrorCh(LogChannels::World, ErrorCode::CMS_ERROR,
                            "Error parsing troop list " + troopString + " for node " + id);
        }
    }
    return troops;
}

std::string NodeTemplateHelper::GetLocalName(const NodeTemplate& node) { return Lang::GetString(node.id); }

std::string NodeTemplateHelper::GetVillageName(const NodeTemplate& node) {
    if (!IsFakeHonorNode(node)) return GetLocalName(node);
    // The names are one localized text, split at its commas. Code that shows the name in several
    // places has to keep the result, since a second call may draw a different one.
    return NonBattleRandomGenerator::GetInstance().ChooseRandomFromArray(Entries(Lang::GetString("FakePvpNames")));
}

std::string NodeTemplateHelper::GetSuccessString(const NodeTemplate& node) {
    return Lang::GetString(node.battleSuccessKey.empty() ? "NodeWonGeneric" : node.battleSuccessKey);
}

std::string NodeTemplateHelper::GetFailString(const NodeTemplate& node) {
    return Lang::GetString(node.battleFailKey.empty() ? "NodeLostGeneric" : node.battleFailKey);
}

// Parses on the first call and afterwards returns the list stored in the record, so the reference
// lasts as long as the record and its cache do. An empty cache counts as not yet parsed; a node
// without positions simply goes through the empty loop again.
const std::vector<float>& NodeTemplateHelper::GetPositions(const NodeTemplate& node) {
    // The one thing ever written to a node record. The content owns them all, and none is really const.
    auto& cache = const_cast<NodeTemplate&>(node).positionsCache;
    if (!cache.empty()) return cache;
    for (const std::string& entry : Entries(node.positions)) {
        const auto hundredths = NumberFormat::TryParseFloat(entry);
        if (!hundredths) LogBadNumber(node, node.positions);
        // A bad entry is stored as 0 instead of being left out, because callers find x and y by
        // index. "100,oops,300" gives 1, 0, 3; without the placeholder the 3 would move into the
        // place of y.
        cache.push_back(hundredths.value_or(0) / positionsPerMapUnit);
    }
    return cache;
}

float NodeTemplateHelper::GetPositionX(const NodeTemplate& node) {
    const auto& positions = GetPositions(node);
    // A node without a position gets the lowest float, so in a comparison by x it comes to the
    // left of every placed node.
    return positions.empty() ? std::numeric_limits<float>::lowest() : positions[0];
}

Vector2 NodeTemplateHelper::GetPositionOfNode(const NodeTemplate& node) {
    const auto& positions = GetPositions(node);
    // Both coordinates are needed; a lone x counts as no position and gives the origin.
    return positions.size() < 2 ? Vector2{0, 0} : Vector2{positions[0], positions[1]};
}

}  // namespace bramble
