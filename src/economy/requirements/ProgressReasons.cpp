/*
 * Builds the refusals that depend on progress: shields, clan level and honour, player honour,
 * energy and unlock tokens. Most of them only format stored or current values for the text.
 * NoUnlockTokenReason does more: it finds out how a token can be obtained, by purchase, on the map
 * or in a contest, and its text, button and action all follow from that answer. The search runs on
 * first need, and methods that read the node or contest must call DetermineUnlockType first,
 * because that is what fills them in.
 */
#include "economy/requirements/ProgressReasons.h"

#include "app/GameManager.h"
#include "battle/BattleHelper.h"
#include "campaign/NodeTemplateHelper.h"
#include "config/GameConfig.h"
#include "config/Lang.h"
#include "contests/ContestHelper.h"
#include "economy/requirements/RequirementChecker.h"
#include "economy/requirements/RequirementsHelper.h"
#include "economy/shop/ShopCommands.h"
#include "foundation/DateUtils.h"
#include "profile/UserProfile.h"

namespace bramble {

HasLongerShieldReason::HasLongerShieldReason(UserProfile& profile)
    : RequirementFailedReason({.prefix = "HasLongerShield", .viewAsset = ReasonTraits::kOneButton}), profile(profile) {}

Replacements HasLongerShieldReason::GetReplacements() const {
    // Read from the profile at each call, so the time shown is the remainder at that moment.
    return {{"time", DateUtils::CreateFriendlyTimeSpanString(profile->GetShieldRemaining())}};
}

Replacements NotEnoughClanLevelReason::GetReplacements() const { return {{"level", std::to_string(required)}}; }

NotEnoughClanHonourReason::NotEnoughClanHonourReason(std::string clanName, int clanHonour, int required)
    : RequirementFailedReason({.prefix = "NotEnoughClanHonour", .cancelButton = false, .overwritesButtonText = false}),
      clanName(std::move(clanName)),
      clanHonour(clanHonour),
      required(required) {}

Replacements NotEnoughClanHonourReason::GetReplacements() const {
    return {{"required", std::to_string(required)}, {"honour", std::to_string(clanHonour)}, {"clan", clanName}};
}

NotEnoughHonourReason::NotEnoughHonourReason(const EntityTemplate& entityTemplate, int honourRequired,
                                             UserProfile& profile)
    : RequirementFailedReason({.prefix = "NotEnoughHonour", .breaks = true}),
      honourRequired(honourRequired),
      entityTemplate(entityTemplate),
      profile(profile) {}

Replacements NotEnoughHonourReason::GetReplacements() const {
    return {{"honourRequired", std::to_string(honourRequired)}, {"entity", entityTemplate.GetLocalName()}};
}

// Sends the player into a search for a battle.
void NotEnoughHonourReason::DoAction(int) { BattleHelper::StartFindBattle(*profile); }

NotEnoughEnergyForTerritoryWarReason::NotEnoughEnergyForTerritoryWarReason(const TerritoryWarTemplate& warTemplate,
                                                                           UserProfile& profile)
    : RequirementFailedReason({.prefix = "TW_NotEnoughEnergy", .viewAsset = "UI/ReqNotMetExt"}),
      warTemplate(warTemplate),
      profile(profile) {}

Replacements NotEnoughEnergyForTerritoryWarReason::GetReplacements() const {
    // Without a profile neither the configuration nor the timer can be read.
    if (!profile) return {};
    Replacements values;
    if (const EnergyTemplate* energy = profile->config().FindEnergyTemplate(warTemplate.energy)) {
        const TimeSpan rechargeTime = TimeSpan::FromSeconds(energy->rechargeTimeSeconds);
        // This assignment replaces the whole list, so it has to come before timeRemaining is
        // appended. If the energy template is not found, only timeRemaining is supplied.
        values = {{"energyName", Lang::GetString(energy->nameKey)},
                  {"energyQuantity", std::to_string(energy->rechargeNumber)},
                  {"energyMaximum", std::to_string(energy->maxCount)},
                  {"energyRechargeTime", DateUtils::CreateFriendlyTimeSpanString(rechargeTime, true)}};
    }
    values.emplace_back("timeRemaining", DateUtils::CreateFriendlyTimeSpanString(profile->GetTimeUntilMoreEnergy()));
    return values;
}

bool NotEnoughEnergyForTerritoryWarReason::ShouldHideDialog() const {
    // The dialog is no longer needed once energy has recharged while it was open; a lost profile
    // hides it too.
    return !profile || RequirementChecker::EnoughEnergyForTerritoryWar(*profile);
}

NoUnlockTokenReason::NoUnlockTokenReason(std::string id)
    : tokenId(std::move(id)), tokenTemplate(GameManager::gameConfig()->FindRewardTokenById(tokenId)) {}

// A price of zero means that the token is not sold.
bool NoUnlockTokenReason::IsTokenPurchasable() const { return tokenTemplate && tokenTemplate->purchasePrice > 0; }

// Tries purchase, then map, then contest, and the first match wins: a token that is both sold and
// unlocked by a node counts as a purchase, and the node is not looked up. A match is remembered.
// Unknown is also the mark for "not searched yet", so a token without any source is searched for
// again at each call.
NoUnlockTokenReason::UnlockType NoUnlockTokenReason::DetermineUnlockType() const {
    if (unlockType != UnlockType::Unknown) return unlockType;
    if (IsTokenPurchasable()) return unlockType = UnlockType::Purchase;
    node = GameManager::gameConfig()->FindNodeThatUnlocksToken(tokenId);
    if (node) return unlockType = UnlockType::Map;
    contest = GameManager::gameConfig()->FindContestsThatRewardToken(tokenId);
    if (contest) unlockType = UnlockType::Contest;
    return unlockType;
}

std::string NoUnlockTokenReason::GetLangPrefix() const {
    switch (DetermineUnlockType()) {
        case UnlockType::Map: return "NotUnlocked";
        case UnlockType::Contest: return "LockedByContest";
        case UnlockType::Purchase: return "MustPurchaseToken";
        case UnlockType::Unknown: break;
    }
    return "UnknownToken";
}

std::string NoUnlockTokenReason::GetReasonString() const {
    // A text set on the token itself takes precedence over the one chosen by prefix.
    if (tokenTemplate && !tokenTemplate->reqNotMetKey.empty()) return Lang::GetString(tokenTemplate->reqNotMetKey);
    return RequirementFailedReason::GetReasonString();
}

Replacements NoUnlockTokenReason::GetReplacements() const {
    // Called for its side effect: it sets node and contest, which are read below.
    DetermineUnlockType();
    Replacements values{{"token", tokenId}};
    if (node) values.emplace_back("node", NodeTemplateHelper::GetLocalName(*node));
    // Create is skipped without a contest, and its result is tested before use.
    if (const auto helper = contest ? ContestHelper::Create(*contest) : nullptr)
        values.emplace_back("contest", helper->GetContestName());
    // IsTokenPurchasable also ensures that tokenTemplate is not null here.
    if (IsTokenPurchasable()) values.emplace_back("cost", BuyTokenCommand::PriceOf(*tokenTemplate).GetLocalString());
    return values;
}

ButtonOutcome NoUnlockTokenReason::OnButtonClicked(int) {
    // Only a token for sale can be settled by the button; for the others the click breaks off the
    // current flow.
    if (DetermineUnlockType() != UnlockType::Purchase) return {.shouldBreak = true};
    return {.shouldSucceed = RequirementsHelper::BuyToken(tokenTemplate)};
}

void NoUnlockTokenReason::DoAction(int) {
    // The Map answer implies that node is set, so the world map can open at it. Other types have
    // no action here.
    if (DetermineUnlockType() == UnlockType::Map) GameManager::instance().ShowWorldMap(node);
}

}  // namespace bramble
