/*
 * Buys perk levels and resets them all, along two different paths. A purchase changes the profile
 * at once and records the skill points before and after for the server. A reset first sends a
 * request with the balances it expects, and touches the profile only when a success answer
 * arrives.
 */
#include "army/perks/PerkCommands.h"

#include "app/GameManager.h"
#include "army/perks/PersonalPerkUtils.h"
#include "army/perks/UserSkillPoints.h"
#include "config/GameConfig.h"
#include "foundation/Logger.h"
#include "profile/UserProfile.h"
#include "proto/messages/BaseAuditChange.pb.h"
#include "proto/messages/BaseReq.pb.h"
#include "proto/messages/BaseResp.pb.h"

namespace bramble {

void GainPerkCommand::executeAndPopulateAuditForRemote(BaseAuditChange& change) {
    Logger::InfoCh(LogChannels::PersonalPerks, "Gaining perk '", perkType, ":", perkLevel, "'.");
    const PersonalPerkDiffTemplate* diff = PersonalPerkUtils::GetPerkDiffAtLevel(perkType, perkLevel);
    // Thrown before the profile is touched, so a failed purchase leaves the old level and the
    // points as they were.
    if (!diff) throw std::invalid_argument("The content has no such level of the perk " + perkType);
    // The old level goes first; PerkField combines all the perks it is given, so two levels side
    // by side would both take effect.
    profile.PerkRepository().RemovePerksByType(perkType);
    profile.PerkRepository().Add(*diff);

    change.type = AuditChangeType::GainPerkType;
    auto& record = change.gainPerk.Ensure();
    record.perkType = perkType;
    record.level = perkLevel;

    // One point, whatever the tier asks for: that is what the server moves.
    UserSkillPoints& points = profile.SkillPoints();
    record.skillPointsAvailableBefore = points.SkillPointsAvailable;
    record.skillPointsSpentBefore = points.SkillPointsSpent;
    // The decrement changes the profile and the record together, so the two values before it must
    // be read first. With 3 available and 5 spent, the record reads 3 and 5 before, 2 and 6 after.
    record.skillPointsAvailableAfter = --points.SkillPointsAvailable;
    record.skillPointsSpentAfter = ++points.SkillPointsSpent;
}

ClearPersonalPerksCommand::ClearPersonalPerksCommand(Cost costToResetAllPerks, UserProfile& profile)
    : costToResetAllPerks(costToResetAllPerks), profile(profile) {}

BaseReq ClearPersonalPerksCommand::buildReq() {
    BaseReq request;
    request.type = ReqRepType::ClearPersonalPerks;
    const UserSkillPoints& points = profile->SkillPoints();
    auto& reset = request.reqClearPersonalPerks.Ensure();
    reset.diamondsBefore = profile->GetPremiumResourceAmount();
    // A forecast only: with 500 diamonds and a cost of 100 it says 400, while the profile keeps
    // its 500 until the answer.
    reset.diamondsAfter = reset.diamondsBefore - costToResetAllPerks.amount;
    reset.skillPointsAvailableBefore = points.SkillPointsAvailable;
    reset.skillPointsAvailableAfter = points.GetTotalEarnedSkillPoints();
    reset.skillPointsSpentBefore = points.SkillPointsSpent;
    reset.skillPointsSpentAfter = 0;
    return request;
}

// A profile that a new login has replaced needs nothing: its successor came from the server after the reset.
void ClearPersonalPerksCommand::onResponseSuccess(const BaseResp& envelope) {
    if (!profile || !GameManager::gameConfig()->FeatureEnabled(FeatureFlags::AllowSkillPointResets)) return;
    Logger::InfoCh(LogChannels::PersonalPerks, "Clearing personal perks.");
    profile->SpendResource(costToResetAllPerks);
    profile->SkillPoints().ResetSkillPoints();
    RpcCommand::onResponseSuccess(envelope);
}

void ClearPersonalPerksCommand::HandleMocked() {
    BaseResp answer;
    answer.respClearPersonalPerks.Ensure();
    // Goes through the real success handler, so a mocked reset spends and resets just as an
    // answered one does.
    onResponseSuccess(answer);
}

}  // namespace bramble
