#pragma once

#include <tsl/ordered_map.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "campaign/NodeProgression.h"
#include "campaign/nodes/NodeCommands.h"
#include "proto/content/Campaign.pb.h"

namespace bramble {

class GameConfig;
class Node;
class UserProfile;
struct HeroDamageTO;
struct SpentCampTO;

/// A node of the campaign map while something is being done with it. `NodeTemplateHelper::CreateNode` makes one for
/// each action, and whoever takes part in that action shares it. The plain kind completes as soon as it is started.
class CampaignNode : public std::enable_shared_from_this<CampaignNode> {
public:
    using Callback = std::function<void()>;
    /// By troop type, in the order in which the server receives them.
    using TroopCounts = tsl::ordered_map<std::string, int>;

    /// The template is one of the installed content, which the node then keeps alive.
    explicit CampaignNode(const NodeTemplate& from);
    virtual ~CampaignNode();

    virtual bool CanStart(const UserProfile& profile) const;
    /// Does not ask `CanStart`. `returnToCanvas` leads back to the village, not the map, after a battle.
    virtual void StartNode(UserProfile& profile, bool returnToCanvas);
    virtual bool TryToAutoComplete(UserProfile& profile);
    virtual void DebugCompleteNode(UserProfile& profile);
    bool HaveCompletedOnce(const UserProfile& profile) const;

    /// The reward popup, then `callback`, which may be empty. `force` shows the popup although nothing was won.
    virtual void ShowNodeResultUI(UserProfile& profile, Callback callback, bool force);
    /// The node's own block for the map's panel; null when its kind has none.
    virtual Node* CreateAndAttachNodeInfoUI(Node& /*parentUI*/) const { return nullptr; }

    // Completion, as `CompleteNodeCommand` runs it.

    /// Not executed yet.
    CompleteNodeCommand CompleteNode(UserProfile& profile) { return {profile, *this}; }
    /// Gives the rewards and returns the record to store.
    NodeProgress ProcessCompletionGivenPreviousProgress(UserProfile& profile,
                                                        const std::optional<NodeProgress>& prevProgress);
    virtual NodeProgress CreateNodeProgressUponCompletion() const;
    /// Null when no battle was fought.
    virtual const TroopCounts* GetTroopsSpent() const { return nullptr; }
    virtual bool GetAttackDonatedTroopsUsed() const { return false; }
    virtual std::vector<HeroDamageTO> GetHeroDamageTaken() const;
    virtual std::vector<SpentCampTO> GetSpentBonusCamps() const;

    const NodeTemplate* const nodeTemplate;

protected:
    virtual void ApplyFirstTimeNodeCompletionRewards(UserProfile& profile, const NodeProgress& progress);
    virtual void ApplyEveryTimeNodeCompletionRewards(UserProfile&, const NodeProgress&) {}
    /// One of the node's win prompts if it has any, and after it the reward popup.
    void ShowWinPromptThenReward(UserProfile& profile, Callback callback);

private:
    void GiveCompletionRewardsToProfile(UserProfile& profile, bool wasPreviouslyCompleted,
                                        const NodeProgress& newProgress);
    void ApplyCompletionRewards(UserProfile& profile) const;

    std::shared_ptr<GameConfig> content;
};

}  // namespace bramble
