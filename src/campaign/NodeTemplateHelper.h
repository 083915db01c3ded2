#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "army/troops/TroopRecords.h"
#include "economy/Cost.h"
#include "foundation/Vector.h"
#include "proto/content/Campaign.pb.h"

namespace bramble {

class CampaignNode;
class EntityTemplate;
class NodeProgression;

/// The values of `NodeTemplate::nodeType`.
struct NodeTemplateTypes {
    static constexpr std::string_view NONE = "none";
    static constexpr std::string_view RESOURCES = "resources";
    static constexpr std::string_view HONORGATE = "honorgate";
    static constexpr std::string_view SUPPORT = "support";
    static constexpr std::string_view BATTLE = "battle";
    static constexpr std::string_view HONORBATTLE = "honorbattle";
    static constexpr std::string_view ALLIANCE = "alliance";
};

/// Questions about the campaign's node records and the graph that they form.
class NodeTemplateHelper {
public:
    using TroopList = std::vector<TroopCountAndVariation>;

    NodeTemplateHelper() = delete;

    /// An unknown kind gives a plain node, which completes as soon as it is started.
    static std::shared_ptr<CampaignNode> CreateNode(const NodeTemplate& node);

    // The graph.

    /// Any one completed predecessor will do, whatever its test group. No template at all may always start.
    static bool CanStartNode(const NodeTemplate* node, const NodeProgression& progression);
    static std::vector<std::string> GetAllNodePredecessors(const NodeTemplate& node);
    static std::optional<std::string> GetNodePredecessorWithCurrentABGroup(const NodeTemplate& node);
    static std::vector<int> GetAbGroupsForNode(const NodeTemplate& node);
    static bool NodeMatchesAbGroup(const NodeTemplate& node, int group);
    static bool IsNodeActiveForCurrentAbGroup(const NodeTemplate& node);

    // Kinds.

    static bool IsFakeHonorNode(const NodeTemplate& node) { return node.nodeType == NodeTemplateTypes::HONORBATTLE; }
    static bool IsDefensiveBattle(const NodeTemplate& node) { return node.nodeType == NodeTemplateTypes::SUPPORT; }
    static bool MayAutoComplete(const NodeTemplate& node);
    /// A substring test: "nopanic" has the tag "nopan".
    static bool HasTag(const NodeTemplate& node, std::string_view tag);

    // Prices, rewards and troops.

    static Cost GetCost(const NodeTemplate& node);
    static const EntityTemplate* FindTemplateUnlockedByRewardToken(const NodeTemplate& node);
    /// "troopId:count[:variationId], ...". A bad item is logged against the node `id` and skipped.
    static TroopList GetTroopList(const std::string& troopString, const std::string& id);
    static TroopList GetPlayerTroopList(const NodeTemplate& node) { return GetTroopList(node.playerTroops, node.id); }
    static TroopList GetDefensiveTroopList(const NodeTemplate& node) {
        return GetTroopList(node.defensiveTroops, node.id);
    }

    // Texts.

    static std::string GetLocalName(const NodeTemplate& node);
    /// A staged raid on a "player" draws another made-up name at each call.
    static std::string GetVillageName(const NodeTemplate& node);
    static std::string GetSuccessString(const NodeTemplate& node);
    static std::string GetFailString(const NodeTemplate& node);

    // Places, in map units: the node's own x and y, then those of the dots that lead to it.

    static const std::vector<float>& GetPositions(const NodeTemplate& node);
    static float GetPositionX(const NodeTemplate& node);
    static Vector2 GetPositionOfNode(const NodeTemplate& node);
};

}  // namespace bramble
