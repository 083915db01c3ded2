/*
 * Keeps the player's campaign records in one list and answers from it which nodes are done and
 * which one comes next. Records enter in bulk from transfer objects or singly through
 * SetNodeProgress, which also raises the change event. Lookups by id go through FindLast, so a
 * later record of a node hides an earlier one. The highest completed node is worked out on first
 * request and kept until SetNodeProgress drops it.
 */
#include "campaign/NodeProgression.h"

#include <fmt/format.h>

#include "app/GameManager.h"
#include "campaign/NodeTemplateHelper.h"
#include "config/GameConfig.h"
#include "foundation/Containers.h"
#include "foundation/Rounding.h"
#include "proto/state/PlayerState.pb.h"

namespace bramble {

// The braces fill the fields by position, liquid before solid. Both are ints, so swapping them
// would still compile.
void NodeProgress::PopulateFromTransferObject(const NodeProgressTO& to) {
    *this = {to.nodeId, to.completed, to.stars, to.liquidResourceStolen, to.solidResourceStolen};
}

NodeProgressTO& NodeProgress::PopulateToTransferObject(NodeProgressTO& to) const {
    to.nodeId = nodeId;
    to.completed = completed;
    to.stars = stars;
    to.liquidResourceStolen = liquidStolen;
    to.solidResourceStolen = solidStolen;
    return to;
}

// The ids are not compared, so the caller must pass the record of the same node. With 2 stars and
// 100 liquid now, and 3 stars and 250 liquid before, the result is 3 stars and 350 liquid.
void NodeProgress::MergeWithPreviousProgress(const std::optional<NodeProgress>& prevProgress) {
    if (!prevProgress) return;
    completed = completed || prevProgress->completed;
    stars = std::max(stars, prevProgress->stars);
    liquidStolen = WrappingAdd(liquidStolen, prevProgress->liquidStolen);
    solidStolen = WrappingAdd(solidStolen, prevProgress->solidStolen);
}

std::string NodeProgress::ToString() const {
    return fmt::format("NodeProgress completed:{}, nodeId: {}, stars: {}, resources:{}, {}",
                       completed ? "True" : "False", nodeId, stars, solidStolen, liquidStolen);
}

void NodeProgression::populateFromTO(const std::vector<NodeProgressTO>& nodes) {
    for (const NodeProgressTO& to : nodes) nodeProgress.emplace_back().PopulateFromTransferObject(to);
}

void NodeProgression::PopulateToTransferObject(PlayerStateTO& to) const {
    for (const NodeProgress& record : nodeProgress) record.PopulateToTransferObject(to.nodeProgress.emplace_back());
}

std::shared_ptr<NodeProgression> NodeProgression::Clone() const {
    auto copy = std::make_shared<NodeProgression>();
    copy->nodeProgress = nodeProgress;
    return copy;
}

std::vector<NodeProgress>::const_iterator NodeProgression::FindLast(const std::string& id) const {
    const auto found = std::find_if(nodeProgress.rbegin(), nodeProgress.rend(),
                                    [&](const NodeProgress& record) { return record.nodeId == id; });
    // A reverse iterator's base() lies one place after the element it refers to, hence the step
    // back. For records a, b, a the search for a stops at the third; base() is then the end, and
    // the step back gives the third again.
    return found == nodeProgress.rend() ? nodeProgress.end() : std::prev(found.base());
}

std::optional<NodeProgress> NodeProgression::GetNodeProgress(const std::string& id) const {
    const auto found = FindLast(id);
    return found == nodeProgress.end() ? std::nullopt : std::optional(*found);
}

// An empty argument changes no record and raises nothing; it only drops the cached highest node.
// Otherwise the old record goes and the new one joins the end, so replacing a record also changes
// its place in the list, which FindHighestNodeCompleted depends on. The event comes last, so that
// listeners already see the new record.
void NodeProgression::SetNodeProgress(std::optional<NodeProgress> newProgress) {
    highestNodeCompleted.reset();
    if (!newProgress) return;
    if (const auto old = FindLast(newProgress->nodeId); old != nodeProgress.end()) nodeProgress.erase(old);
    nodeProgress.push_back(std::move(*newProgress));
    OnProgressChanged.Raise();
}

bool NodeProgression::HasCompletedNode(const std::string& nodeId) const {
    const auto found = FindLast(nodeId);
    return found != nodeProgress.end() && found->completed;
}

bool NodeProgression::HasCompletedNodePredecessor(const NodeTemplate& node) const {
    const auto predecessor = NodeTemplateHelper::GetNodePredecessorWithCurrentABGroup(node);
    return !predecessor || HasCompletedNode(*predecessor);
}

int NodeProgression::GetNumNodesCompleted() const {
    return static_cast<int>(std::ranges::count_if(nodeProgress, &NodeProgress::completed));
}

std::string NodeProgression::GetHighestNodeCompleted() const {
    // An empty string is a valid answer and is cached too, which is why the cache is an optional.
    if (!highestNodeCompleted) highestNodeCompleted = FindHighestNodeCompleted();
    return *highestNodeCompleted;
}

std::string NodeProgression::FindHighestNodeCompleted() const {
    const GameConfig& content = *GameManager::gameConfig();
    // Null for a node that the content no longer has.
    std::vector<const NodeTemplate*> completed;
    for (const NodeProgress& record : nodeProgress) {
        if (record.completed) completed.push_back(content.GetNodeTemplate(record.nodeId));
    }
    // Starts from all completed nodes and strikes out the predecessor of each. For a chain a, b, c
    // with all three completed, b strikes a and c strikes b, which leaves c. The work is done on a
    // copy because the loop walks the original.
    std::vector<const NodeTemplate*> tips = completed;
    for (const NodeTemplate* node : completed) {
        if (!node) continue;
        if (const auto predecessor = NodeTemplateHelper::GetNodePredecessorWithCurrentABGroup(*node)) {
            RemoveFirst(tips, content.GetNodeTemplate(*predecessor));
        }
    }
    return tips.empty() || !tips.front() ? std::string() : tips.front()->id.Text();
}

// A node without a predecessor or without a revealing node never qualifies, so the campaign's
// opening node is not offered here.
bool NodeProgression::IsNextToPlay(const NodeTemplate& node) const {
    return NodeTemplateHelper::IsNodeActiveForCurrentAbGroup(node) && !node.predecessor.empty() &&
           HasCompletedNodePredecessor(node) && !HasCompletedNode(node.id) && !node.revealedBy.empty() &&
           HasCompletedNode(node.revealedBy);
}

const NodeTemplate* NodeProgression::FindNextNodeToPanTo() const {
    const NodeTemplate* furthest = nullptr;
    for (const NodeTemplate& node : GameManager::gameConfig()->nodes()) {
        // The comparison is strict, so of two candidates with equal sortOrder the one that comes
        // first in the content wins.
        if (IsNextToPlay(node) && (!furthest || node.sortOrder > furthest->sortOrder)) furthest = &node;
    }
    return furthest;
}

}  // namespace bramble
