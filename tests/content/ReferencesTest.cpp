/*
 * Checks that names written in the built-in content point at something that exists. The known
 * names are gathered in sets, often with Ids, and ExpectAmong walks the texts of the content to
 * compare the fields given to it. Fields are matched by name alone, so a field name must mean the
 * same kind of reference in every record that has it. Text keys made from an id and an ending are
 * looked up directly, and the last two tests check rules for staged raids and perks.
 */
#include <map>
#include <set>

#include "config/FeatureFlags.h"
#include "foundation/StringUtils.h"
#include "tests/content/BuiltInContent.h"

namespace bramble {
namespace {

using Names = std::set<std::string>;

// Takes the id from `entityTo` where a record has one, otherwise from the record itself. The
// choice is made at compile time, so a record type needs only one of the two.
template <class Record>
Names Ids(const std::vector<Record>& records) {
    Names ids;
    for (const Record& record : records) {
        if constexpr (requires { record.entityTo; }) {
            ids.insert(record.entityTo->id);
        } else {
            ids.insert(record.id);
        }
    }
    return ids;
}

// `first` is taken by value, so the caller's set stays as it was and can be used again.
Names Both(Names first, const Names& second) {
    first.insert(second.begin(), second.end());
    return first;
}

class References : public BuiltInContent {
public:
    /// Each of these fields, wherever it stands, holds a comma list of `known` names.
    void ExpectAmong(const Names& fields, const Names& known) {
        // ForEachText passes over empty texts, so a reference that is left blank is allowed.
        ForEachText(content.document, [&](const std::string& field, const std::string& text) {
            if (!fields.contains(field)) return;
            for (const std::string& item : StringUtils::SplitByComma(text)) {
                // Drops whatever follows a colon: "TRP_swordsman_1:5" is looked up as
                // "TRP_swordsman_1". Without a colon `find` gives npos and `substr` keeps the
                // whole item.
                const std::string name = item.substr(0, item.find(':'));
                EXPECT_TRUE(known.contains(name)) << field << " names " << name;
            }
        });
    }

    // Only the default locale is read, so a key that is absent from another language goes
    // unnoticed here.
    Names TextKeys() const {
        Names keys;
        for (const LangText& text : document().defaultLocale->lang) keys.insert(text.key);
        return keys;
    }
};

TEST_F(References, EveryIdResolves) {
    const GameConfigTo& all = document();
    const Names troops = Ids(all.troops);
    const Names projectiles = Ids(all.projectiles);
    const Names buffs = Ids(all.buffs);

    ExpectAmong({"transportedTroopId", "bonusTroopId", "resurrectTroopId", "spawnedTroop", "troopTemplateId",
                 "playerTroops", "defensiveTroops"},
                troops);
    ExpectAmong(
        {"projectileId", "secondaryAttackProjectile", "chainProjectile", "spawnedProjectile", "replacementProjectile"},
        projectiles);
    // This field may name either a projectile or a troop.
    ExpectAmong({"projectileUsed"}, Both(projectiles, troops));
    ExpectAmong({"buffAppliedOnAttack", "passiveBuffId", "allyBuffType", "buffImunity", "varrowBuff"}, buffs);
    // The two extra effects are accepted by name, without a buff of that id.
    ExpectAmong({"spellEffect"}, Both(buffs, {"spell_damage_effect", "varrow_target"}));
    ExpectAmong({"buildingTemplate", "buildingIds", "reward"}, Ids(all.buildings));
    ExpectAmong({"unlockTokenRequired", "tokenRequired", "rewardTokenId"}, Ids(all.rewardTokens));
    ExpectAmong({"predecessor", "revealedBy", "fakePvpNode", "battleNode"}, Ids(all.nodes));
    ExpectAmong({"showprompt", "introPrompts", "winPrompts", "losePrompts"}, Ids(all.prompts));
    ExpectAmong({"boostEffect"}, Ids(all.buildingBoosts));
    ExpectAmong({"conversionId"}, Ids(all.conversions));
    ExpectAmong({"gachaId"}, Both(Ids(all.gachas), {all.videoGacha->gachaRewardGroupId}));
    ExpectAmong({"bonusBundleIds"}, Ids(all.bonusBundles));
    ExpectAmong({"homeland"}, Ids(all.homelands));
    ExpectAmong({"tiers"}, Ids(all.personalPerkTiers));
    ExpectAmong({"purchaseResource", "upgradeResource", "sellResource", "boostCostResource", "trapRechargeResource",
                 "productionResource", "inputResource", "outputResource", "rewardResource"},
                {"solid", "liquid", "premium", "gas", "gold"});

    // Types of buildings and troops go into one set, so either field may name either sort. Levels
    // that share a type add it only once.
    Names types;
    for (const auto& building : all.buildings) types.insert(building.entityTo->type);
    for (const auto& troop : all.troops) types.insert(troop.entityTo->type);
    ExpectAmong({"dojoType", "refType"}, types);

    Names perks;
    for (const auto& perk : all.personalPerkDiffs) perks.insert(perk.type);
    ExpectAmong({"perkTypes"}, perks);

    for (const auto& flag : all.featureFlags) EXPECT_TRUE(ParseEnum<FeatureFlags>(flag.id.Text())) << flag.id.Text();
}

TEST_F(References, EveryTextExists) {
    const Names keys = TextKeys();
    ExpectAmong({"nameKey",        "descKey",       "actionText",    "hudMessage",       "variantName",
                 "specialAbility", "boostDescKey",  "CTANameKey",    "shopNameKey",      "shopDescKey",
                 "shopConfirmKey", "rewardNameKey", "rewardDescKey", "buttonKey",        "textId",
                 "titleId",        "subtitleId",    "actionId",      "battleSuccessKey", "battleFailKey"},
                keys);

    // These keys are built, not read from a field: a perk type "speed" needs the texts
    // "PERK_speed_name" and "PERK_speed_desc".
    const auto expect = [&](const std::string& stem, std::initializer_list<const char*> endings) {
        for (const char* ending : endings) EXPECT_TRUE(keys.contains(stem + ending)) << stem << ending;
    };
    const GameConfigTo& all = document();
    for (const auto& node : all.nodes) expect(node.id, {"", "_desc"});
    for (const auto& variation : all.troopVariations) expect(variation.name, {"", "_desc"});
    for (const auto& variation : all.buildingVariations) expect(variation.name, {"", "_desc"});
    for (const auto& perk : all.personalPerkDiffs) expect("PERK_" + perk.type, {"_name", "_desc"});
    // Branches end in "_description", where the other records here use "_desc".
    for (const auto& branch : all.personalPerkBranches) expect(branch.id, {"_name", "_description"});
    for (const auto& homeland : all.homelands) expect(homeland.name, {""});
    for (const auto& size : all.canvasSizes) expect(size.name, {""});
    for (const auto& group : all.collectableGroups) {
        expect(group.name, {""});
        for (const auto& collectable : group.collectables) expect(collectable.id, {""});
        for (const auto& reward : group.rewards) expect(reward.rewardType, {"_text"});
    }
}

// A staged raid is shown as one against another player, so its win may not end with the generic words of the
// campaign, which speak of the Baron's gang.
TEST_F(References, AStagedRaidIsWonInWordsOfItsOwn) {
    int staged = 0;
    for (const auto& node : document().nodes) {
        if (node.nodeType != "honorbattle") continue;
        ++staged;
        EXPECT_FALSE(node.battleSuccessKey.empty()) << node.id.Text();
    }
    // Without this, content with no staged raid would pass with nothing checked.
    EXPECT_GT(staged, 0);
}

TEST_F(References, NoPerkMatchesATroopByAccident) {
    for (const auto& perk : document().personalPerkDiffs) {
        const std::string& named = perk.refType;
        const auto types = StringUtils::SplitByComma(named);
        for (const auto& troop : document().troops) {
            const std::string& type = troop.entityTo->type;
            // Looks for the type anywhere in the text, then asks for it as a whole item. A perk
            // for "archer_elite" contains the troop type "archer" but does not list it, so that
            // pair fails.
            if (named.find(type) == std::string::npos) continue;
            EXPECT_NE(std::ranges::find(types, type), types.end()) << type << " in " << named;
        }
    }
}

}  // namespace
}  // namespace bramble
