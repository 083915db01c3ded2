#pragma once

#include "campaign/nodes/CampaignNode.h"
#include "foundation/Ref.h"
#include "proto/state/BattleResults.pb.h"

namespace bramble {

class BattleManager;
class BattleOutcome;
class TileMap;
class Village;

/// A battle in a hand-made village: an attack, a defence, or the staged first raid on a "player".
class BattleNode : public CampaignNode {
public:
    using CampaignNode::CampaignNode;

    void StartNode(UserProfile& profile, bool returnToCanvas) override;
    void DebugCompleteNode(UserProfile& profile) override;
    void ShowNodeResultUI(UserProfile& profile, Callback callback, bool force) override;
    Node* CreateAndAttachNodeInfoUI(Node& parentUI) const override;
    bool IsFakeHonorNode() const;

    // Setting the battle up.

    /// Fills the village's storages with the loot that earlier battles have left. A replay's village gets what the
    /// battle's held, before that battle took its share.
    void GiveResources(UserProfile& aiProfile, bool forReplay);
    void GiveDefensiveTroops(UserProfile& aiProfile) const;
    void ApplyPlayerTroopAvailabilityToBattle(BattleManager& battle) const;
    /// True when the walk costs are out of date afterwards.
    bool ApplyVariantsToWorld(TileMap& map) const;
    int GetSolidResourceRemaining(const UserProfile* profile) const;
    int GetLiquidResourceRemaining(const UserProfile* profile) const;

    // Its end.

    void CompletedBattle(const BattleOutcome& outcome);
    void QuitBattleBeforeStart() { didntStartBattle = true; }
    NodeProgress CreateNodeProgressUponCompletion() const override;
    const TroopCounts* GetTroopsSpent() const override { return spentTroops ? &*spentTroops : nullptr; }
    bool GetAttackDonatedTroopsUsed() const override { return spentDonatedAttackingTroops; }
    std::vector<HeroDamageTO> GetHeroDamageTaken() const override { return heroDamage; }
    std::vector<SpentCampTO> GetSpentBonusCamps() const override { return spentBonusCamps; }

    /// Shows one prompt of a comma list.
    static void PickRandomPrompt(const std::string& promptids, Callback callback = {});
    static void RunMacrosFromRandomPrompt(const std::string& promptids);

    /// Steps that the live battle waited for its first drop; the replay waits as long.
    int NumPrebattleUpdates = 0;
    bool didntStartBattle = false;
    /// The node had at least one star when this battle began.
    bool completedBeforeStart = false;

protected:
    void ApplyEveryTimeNodeCompletionRewards(UserProfile& profile, const NodeProgress& progress) override;

private:
    void OnGetVillage(const Village* village, bool returnToCanvas);
    NodeProgress ProgressOf(const UserProfile* profile) const;
    int LootOnOffer(int remaining, int total) const;

    /// Weak, because the profile holds its last node.
    Ref<UserProfile> prof;
    int liquidStolen = 0;
    int solidStolen = 0;
    /// What the last battle's village held, for its replay.
    int solidOffered = 0;
    int liquidOffered = 0;
    int stars = 0;
    /// The battle counts as won.
    bool castleDestroyed = false;
    std::optional<TroopCounts> spentTroops;
    bool spentDonatedAttackingTroops = false;
    std::vector<HeroDamageTO> heroDamage;
    std::vector<SpentCampTO> spentBonusCamps;
};

}  // namespace bramble
