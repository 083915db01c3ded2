#pragma once

#include <functional>

namespace bramble {

class EntityTemplate;
class Node;
struct NodeTemplate;

/// Which block of details a node shows in the map's panel.
enum class NodeInfoKind { Battle, Resource, HonorGate, AllianceGate };

/// What the campaign's nodes ask to have shown. Plain dialogs and the loading panel are `AppPresenter`'s.
class CampaignPresenter {
public:
    /// May be empty.
    using OnClosed = std::function<void()>;

    virtual ~CampaignPresenter() = default;

    virtual void ShowEntityUnlocked(const EntityTemplate&, OnClosed) {}
    virtual void ShowPremiumReward(int /*amount*/, OnClosed) {}
    /// Returns the block, a new child of `parentUI`.
    virtual Node* AttachNodeInfo(NodeInfoKind, const NodeTemplate&, Node& /*parentUI*/) { return nullptr; }
    virtual void ShowClanSearch() {}
};

}  // namespace bramble
