/*
 * Finds what contests, campaign nodes and unlock tokens lead to, and looks up collectables. Tokens
 * are the link: a contest reward or a node grants one, and a troop, a building or another contest
 * may require it. Contest helpers and the flat list of collectables are built on first use and
 * kept in the shared tables; the other searches walk the content each time. A search without a
 * match returns null.
 */
#include "campaign/NodeTemplateHelper.h"
#include "config/ContentLookup.h"
#include "config/GameConfigHelper.h"
#include "config/GameConfigTables.h"
#include "config/Lang.h"
#include "contests/ContestHelper.h"
#include "foundation/Logger.h"
#include "foundation/ServerTime.h"

namespace bramble {
namespace {

// Skips templates hidden in the shop, so a token that unlocks only hidden ones gives null. Of
// levels 3, 1 and 2 it picks 1; on a tie the one met first stays.
template <class Template>
const Template* LowestLevelUnlockedBy(const GameConfig::Table<const Template*>& table, const std::string& token) {
    const Template* lowest = nullptr;
    for (const auto& [id, candidate] : table) {
        if (candidate->unlockTokenRequired() != token || candidate->hideInShop() != 0) continue;
        if (!lowest || candidate->level() < lowest->level()) lowest = candidate;
    }
    return lowest;
}

}  // namespace

const GameConfig::Table<std::shared_ptr<ContestHelper>>& GameConfig::contestHelpers() const {
    if (!tables->contestHelpers) {
        auto& helpers = tables->contestHelpers.emplace();
        // Helpers are keyed by contest id, so a later contest with a repeated id replaces the
        // earlier helper.
        for (const ContestTemplate& contest : contests()) helpers[contest.id] = ContestHelper::Create(contest);
    }
    return *tables->contestHelpers;
}

ContestHelper* GameConfig::GetContestHelper(const ContestTemplate& contest) const {
    return GetContestHelper(contest.id);
}

// The table keeps ownership; callers get a plain pointer and must not delete it. An unknown id is
// logged as a warning.
ContestHelper* GameConfig::GetContestHelper(const std::string& contestId) const {
    const auto found = contestHelpers().find(contestId);
    if (found != contestHelpers().end()) return found->second.get();
    Logger::Warn("Couldn't find contest helper for '" + contestId + "'.");
    return nullptr;
}

const ContestTemplate* GameConfig::FindContestById(const std::string& contestId) const {
    return FindById(contests(), contestId);
}

const ContestRewardTemplate* GameConfig::FindContestRewardById(const std::string& rewardId) const {
    for (ContestTemplate& contest : contests()) {
        if (const auto* reward = FindById(contest.rewards, rewardId)) return reward;
    }
    return nullptr;
}

// Only rewards of type "contestUnlock" count. A reward of another type that names the same object
// is passed over.
const ContestTemplate* GameConfig::FindContestsThatRewardToken(const std::string& tokenId) const {
    for (const ContestTemplate& contest : contests()) {
        for (const auto& reward : contest.rewards) {
            if (reward.rewardType == "contestUnlock" && reward.rewardObject == tokenId) return &contest;
        }
    }
    return nullptr;
}

// Picks the contest needing this token whose registration starts first, among those whose
// registration has not ended. It may already be open: at time 12, windows 5 to 10 and 11 to 30
// give the second one.
ContestHelper* GameConfig::FindNextContestByUnlockToken(const std::string& unlockToken) const {
    ContestHelper* next = nullptr;
    for (const auto& [id, helper] : contestHelpers()) {
        if (!helper || helper->Template().contestRewardRequired != unlockToken) continue;
        if (helper->GetRegistrationEndTime() <= ServerTime::Now()) continue;
        if (!next || helper->GetRegistrationStartTime() < next->GetRegistrationStartTime()) next = helper.get();
    }
    return next;
}

const RewardTokenTemplate* GameConfig::FindRewardTokenById(const std::string& tokenId) const {
    return FindById(rewardTokens(), tokenId);
}

const NodeTemplate* GameConfig::FindNodeThatUnlocksToken(const std::string& tokenId) const {
    for (const NodeTemplate& node : nodes()) {
        // A node that grants the token but is not active for the current group is skipped, and the
        // search goes on to later nodes.
        if (node.rewardTokenId == tokenId && NodeTemplateHelper::IsNodeActiveForCurrentAbGroup(node)) return &node;
    }
    return nullptr;
}

// Troops take precedence: a building is looked for only when no visible troop needs the token,
// whatever their levels.
const EntityTemplate* GameConfig::FindTemplateUnlockedByToken(const std::string& unlockToken) const {
    if (const auto* troop = LowestLevelUnlockedBy(troopConfig(), unlockToken)) return troop;
    return LowestLevelUnlockedBy(buildingConfig(), unlockToken);
}

const CollectableGroup* GameConfig::GetCollectableGroupById(const std::string& id) const {
    return FindById(collectableGroups(), id);
}

const Collectable* GameConfig::FindCollectableById(const std::string& id) const {
    for (const CollectableGroup& group : collectableGroups()) {
        if (const auto* collectable = GameConfigHelper::FindCollectableById(group, id)) return collectable;
    }
    return nullptr;
}

const std::vector<const Collectable*>& GameConfig::GetAllCollectables() const {
    auto& all = tables->allCollectablesCache;
    // Emptiness marks the list as not built, so content without collectables is scanned again on
    // each call, with the same empty result.
    if (all.empty()) {
        for (const CollectableGroup& group : collectableGroups()) {
            for (const Collectable& collectable : group.collectables) all.push_back(&collectable);
        }
    }
    return all;
}

std::string GameConfig::GetHonorText() { return Lang::GetString("Text_honor"); }

}  // namespace bramble
