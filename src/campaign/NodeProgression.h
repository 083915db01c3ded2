#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Event.h"

namespace bramble {

struct NodeProgressTO;
struct NodeTemplate;
struct PlayerStateTO;

/// What the player has achieved at one node, over all its battles.
struct NodeProgress {
    void PopulateFromTransferObject(const NodeProgressTO& to);
    NodeProgressTO& PopulateToTransferObject(NodeProgressTO& to) const;
    /// Keeps an earlier completion and the best stars, and sums the loot.
    void MergeWithPreviousProgress(const std::optional<NodeProgress>& prevProgress);
    std::string ToString() const;

    std::string nodeId;
    bool completed = false;
    int stars = 0;
    int liquidStolen = 0;
    int solidStolen = 0;
};

/// The player's way through the campaign: a record for each node completed or fought.
class NodeProgression {
public:
    /// Appends, without raising the event.
    void populateFromTO(const std::vector<NodeProgressTO>& nodes);
    void PopulateToTransferObject(PlayerStateTO& to) const;
    /// The records, without the listeners.
    std::shared_ptr<NodeProgression> Clone() const;

    /// Of several records of one node, the last.
    std::optional<NodeProgress> GetNodeProgress(const std::string& id) const;
    void SetNodeProgress(std::optional<NodeProgress> newProgress);

    bool HasCompletedNode(const std::string& nodeId) const;
    /// True as well when it has none in the player's test group.
    bool HasCompletedNodePredecessor(const NodeTemplate& node) const;
    int GetNumNodesCompleted() const;
    /// The earliest completed node that no other completed node follows; empty when there is none.
    std::string GetHighestNodeCompleted() const;
    /// The revealed, open node that lies furthest along, or null.
    const NodeTemplate* FindNextNodeToPanTo() const;
    const NodeTemplate* FindNextAvailableNode() const { return FindNextNodeToPanTo(); }

    Event<> OnProgressChanged;

private:
    std::vector<NodeProgress>::const_iterator FindLast(const std::string& id) const;
    std::string FindHighestNodeCompleted() const;
    bool IsNextToPlay(const NodeTemplate& node) const;

    std::vector<NodeProgress> nodeProgress;
    mutable std::optional<std::string> highestNodeCompleted;
};

}  // namespace bramble
