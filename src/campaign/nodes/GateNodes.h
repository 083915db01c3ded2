#pragma once

#include "campaign/nodes/CampaignNode.h"

namespace bramble {

/// A node that is passed without a battle, and only once.
class OneTimeNode : public CampaignNode {
public:
    using CampaignNode::CampaignNode;
    bool CanStart(const UserProfile& profile) const override;
};

/// A toll.
class SpendResourceNode : public OneTimeNode {
public:
    using OneTimeNode::OneTimeNode;
    void StartNode(UserProfile& profile, bool returnToCanvas) override;
    void ShowNodeResultUI(UserProfile& profile, Callback callback, bool force) override;
    Node* CreateAndAttachNodeInfoUI(Node& parentUI) const override;

protected:
    void ApplyFirstTimeNodeCompletionRewards(UserProfile& profile, const NodeProgress& progress) override;
};

class HonorGateNode : public OneTimeNode {
public:
    using OneTimeNode::OneTimeNode;
    void StartNode(UserProfile& profile, bool returnToCanvas) override;
    bool TryToAutoComplete(UserProfile& profile) override;
    Node* CreateAndAttachNodeInfoUI(Node& parentUI) const override;
    bool HasEnoughHonorUserProfile(const UserProfile& profile) const;
};

/// Open to the members of a clan of some level.
class AllianceGateNode : public OneTimeNode {
public:
    using OneTimeNode::OneTimeNode;
    void StartNode(UserProfile& profile, bool returnToCanvas) override;
    bool TryToAutoComplete(UserProfile& profile) override;
    Node* CreateAndAttachNodeInfoUI(Node& parentUI) const override;
    bool PassesCriteria(const UserProfile& profile) const;
};

/// Scenery, which the map completes as soon as it is in reach.
class DecorationNode : public OneTimeNode {
public:
    using OneTimeNode::OneTimeNode;
    /// Shows nothing and does not call back: the map refreshes on the change of progress.
    void ShowNodeResultUI(UserProfile&, Callback, bool) override {}
};

}  // namespace bramble
