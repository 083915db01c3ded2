/*
 * Answers questions about progress through the game: perks, levels, badges, triggers, seasons and
 * clans. Simple lookups go straight to the document's records, while the perk tree, skill point
 * costs, ordered triggers and activity steps are worked out on first use and kept in the shared
 * tables. Content mistakes in the perk tree are logged and the faulty entry is left out, so the
 * rest of the tree still loads.
 */
#include <algorithm>

#include "config/ContentLookup.h"
#include "config/GameConfigHelper.h"
#include "config/GameConfigTables.h"
#include "foundation/Logger.h"
#include "foundation/NumberFormat.h"
#include "foundation/ServerTime.h"

namespace bramble {
namespace {

// Pairs the tier's two comma lists by position, then gathers the steps of each type. Types "a,b"
// with icons "x,y" make perk a with icon x and perk b with icon y.
void FillTier(PerkTierDefinition& tier, const PerkList& steps) {
    const auto types = StringUtils::SplitByComma(tier.Template->perkTypes);
    const auto icons = StringUtils::SplitByComma(tier.Template->perkIcons);
    // Without equal lengths the pairing by index would run past the shorter list, so such a tier
    // stays in the tree with no perks.
    if (types.size() != icons.size()) {
        Logger::Log("Tier " + tier.Template->id + " has a different number of perkTypes and perkIcons");
        return;
    }
    for (size_t i = 0; i < types.size(); ++i) {
        PerkList levels;
        std::ranges::copy_if(steps, std::back_inserter(levels),
                             [&](const auto* step) { return step->type == types[i]; });
        if (levels.empty()) {
            Logger::Log("Couldn't find any perk diffs for type: " + types[i]);
        } else {
            // The perk keeps the address of its tier, so the caller must pass the stored tier and
            // not a temporary one.
            tier.Perks.push_back({types[i], icons[i], std::move(levels), &tier});
        }
    }
}

}  // namespace

// ---- Personal perks ----

const PerkTreeDefinition& GameConfig::PerkTree() const {
    if (tables->perkTree) return *tables->perkTree;
    PerkTreeDefinition& tree = tables->perkTree.emplace();
    for (const auto& branchRecord : personalPerkBranches()) {
        PerkBranchDefinition& branch = tree.Branches.emplace_back();
        branch.Template = &branchRecord;
        for (const std::string& tierId : StringUtils::SplitByComma(branchRecord.tiers)) {
            const auto* tierRecord = FindById(personalPerkTiers(), tierId);
            if (!tierRecord) {
                Logger::Log("Couldn't find a tier with the ID: " + tierId);
                continue;
            }
            // The tier goes into the branch before it is filled, because each perk made by
            // FillTier points back at it. Filling a local tier and copying it in afterwards would
            // leave those pointers on the local.
            branch.Tiers.push_back({&branch, tierRecord, {}});
            FillTier(branch.Tiers.back(), personalPerks->GetPerkDiffTemplates());
        }
    }
    return tree;
}

// Maps a skill point number to the experience it requires. An empty list from the server still
// counts as built, so the message below is logged once per build and not on every call.
const std::map<int, int>& GameConfig::skillPointCosts() const {
    if (tables->skillPointCosts) return *tables->skillPointCosts;
    auto& costs = tables->skillPointCosts.emplace();
    if (gameConfigTo->skillPointsCosts.empty()) {
        Logger::DebugCh(LogChannels::SkillPoints,
                        "gameConfigTo.skillPointsCosts list returned from the server with skill points and their xp "
                        "values is empty.");
    }
    // When a skill point is listed twice, the later record wins.
    for (const SkillPointCost& cost : gameConfigTo->skillPointsCosts) costs[cost.skillPoint] = cost.skillXpRequired;
    return costs;
}

// Fills a diff from loose values. Many neighbouring parameters are strings, so two swapped
// arguments would still compile; check their order at each call.
PersonalPerkDiffTemplate GameConfig::CreatePerkDiff(std::string id, std::string type, int level, std::string group,
                                                    std::string refType, std::string refId, std::string refProperty,
                                                    float multiplier, float constant, std::string value) {
    PersonalPerkDiffTemplate diff;
    diff.id = std::move(id);
    diff.type = std::move(type);
    diff.level = level;
    diff.group = std::move(group);
    diff.refType = std::move(refType);
    diff.refId = std::move(refId);
    diff.refProperty = std::move(refProperty);
    diff.multiplier = multiplier;
    diff.constant = constant;
    diff.value = std::move(value);
    return diff;
}

// ---- Levels, campaign and triggers ----

const XPLevel* GameConfig::GetXPLevel(int level) const { return FindFirst(playerLevels(), &XPLevel::level, level); }

ClanLevel* GameConfig::GetClanLevel(int level) const { return FindFirst(clanLevels(), &ClanLevel::level, level); }

// Relies on badges() being in ascending order of minXpLevel, since the loop stops at the first
// badge out of reach. With thresholds 1, 10 and 20, level 15 earns the badge for 10; a level below
// the first threshold gives null.
const BadgeTemplate* GameConfig::FindBadgeForXpLevel(int level) const {
    const BadgeTemplate* earned = nullptr;
    for (const BadgeTemplate* badge : badges()) {
        if (badge->minXpLevel > level) break;
        earned = badge;
    }
    return earned;
}

const NodeTemplate* GameConfig::GetNodeTemplate(const std::string& id) const { return FindById(nodes(), id); }

const PromptTemplate* GameConfig::GetPromptById(const std::string& id) const { return FindById(prompts(), id); }

// Keeps the list of one group at a time. Asking for another group refills the same vector, so a
// reference from an earlier call then shows the new group's triggers.
const std::vector<TriggerTemplate*>& GameConfig::GetFilterOrderedTriggers(int abGroup) const {
    auto& ordered = tables->filterOrderedTriggers;
    if (tables->filteredAbGroup == abGroup) return ordered;
    tables->filteredAbGroup = abGroup;
    ordered.clear();
    for (TriggerTemplate& trigger : triggers()) {
        if (GameConfigHelper::MatchesAbGroup(trigger, abGroup)) ordered.push_back(&trigger);
    }
    // The stable sort leaves triggers with equal ordering in document order, which also decides
    // which one a search meets first.
    std::stable_sort(ordered.begin(), ordered.end(), [](auto* a, auto* b) { return a->ordering < b->ordering; });
    return ordered;
}

// A trigger that exists but belongs to other groups is not found. The first call for a new group
// rebuilds the cached list.
TriggerTemplate* GameConfig::FindTrigger(const std::string& triggerid, int abGroup) const {
    for (TriggerTemplate* trigger : GetFilterOrderedTriggers(abGroup)) {
        if (trigger->id == triggerid) return trigger;
    }
    return nullptr;
}

// The first record with this id that is switched on decides the answer; later ones with the same
// id are not tried.
bool GameConfig::isSeasonActive(const std::string& id) const {
    for (const SeasonTemplate& season : seasonal()) {
        if (season.active == 0 || season.id != id) continue;
        // Seasons alone are dated in seconds.
        const int64_t now = ServerTime::GetInstance().GetCurrentTimeLong() / 1000;
        // A zero date leaves that side open, and both ends are inclusive. With a start of 100 and
        // an end of 0, the season is active from second 100 onwards.
        return (season.dateStart == 0 || now >= season.dateStart) && (season.dateEnd == 0 || now <= season.dateEnd);
    }
    return false;
}

const HomelandTemplate* GameConfig::FindHomelandById(const std::string& id) const { return FindById(homelands(), id); }

// ---- Clans ----

const ClanPerkTemplate* GameConfig::FindClanPerkById(const std::string& id) const { return FindById(clanPerks(), id); }

const ClanFlagSprite* GameConfig::GetClanFlagSprite(const std::string& id) const {
    return FindById(clanFlagSprites(), id);
}

const ClanFlagColor* GameConfig::GetClanFlagColor(const std::string& id) const {
    return FindById(clanFlagColors(), id);
}

const std::vector<int>& GameConfig::GetMemberActivityTimeSteps() const {
    // Read once, so that a later diff of the setting is not followed; a text that is no list is tried again.
    auto& steps = tables->memberActivityTimeSteps;
    if (steps) return *steps;
    const std::string& text = globalSettings().allianceMemberActivitySteps;
    try {
        return steps.emplace(StringUtils::SplitToIntByComma(text));
    } catch (const FormatError&) {
        Logger::ErrorCh(LogChannels::Config, ErrorCode::CMS_ERROR, "Not a list of integers: " + text);
        // The result is a reference, so the empty list must outlive the call; it is kept apart
        // from the cache, which stays unset.
        static const std::vector<int> none;
        return none;
    }
}

}  // namespace bramble
