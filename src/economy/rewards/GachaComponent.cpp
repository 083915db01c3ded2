/*
 * Runs the recharge and the claim of a building's chest. The first Update that finds a template
 * subscribes to the profile's claim event and works out the claim times; until then the chest does
 * not count as ready. Claim raises claimingGacha, stores the claim time in the profile,
 * recalculates and sends the request. One of the two static handlers later lowers the flag, if the
 * building still exists.
 */
#include "economy/rewards/GachaComponent.h"

#include "app/GameManager.h"
#include "config/GameConfig.h"
#include "economy/EconomyPresenter.h"
#include "economy/rewards/GachaClaimDetails.h"
#include "economy/rewards/GachaCommands.h"
#include "economy/rewards/GachaPrizes.h"
#include "foundation/Containers.h"
#include "foundation/Logger.h"
#include "foundation/Presenter.h"
#include "foundation/ServerTime.h"
#include "profile/UserProfile.h"
#include "proto/messages/BaseResp.pb.h"
#include "services/notifications/Notifications.h"
#include "world/TileEntity.h"

namespace bramble {

const GachaTemplate* GachaComponent::GetGachaById(const std::string& gachaId) {
    // A chest outside its active period is treated like an unknown id, and the result is null.
    return FindIf(GameManager::gameConfig()->gachas(),
                  [&](const GachaTemplate& gacha) { return gacha.id == gachaId && IsGachaTemplateActive(&gacha); });
}

bool GachaComponent::IsGachaTemplateActive(const GachaTemplate* gacha) {
    const std::int64_t now = ServerTime::NowMs();
    // The start belongs to the period and the end does not: from 1000 to 2000, a chest is active
    // at 1000 and at 1999 but not at 2000.
    return gacha && gacha->startTimeMs <= now && now < gacha->endTimeMs;
}

// Not in Init: at login the village is built before the profile is installed.
void GachaComponent::Update(float) {
    // Runs its work once. Without a template there is nothing to time, so the component stays
    // idle.
    if (setInitialClaimTime || !gachaTemplate) return;
    if (UserProfile* profile = GameManager::profile()) {
        profile->OnGachaClaimedChanged.Add(this, [this](const std::string& gachaId) { OnGachaClaimed(gachaId); });
    }
    CalculateClaimTimes();
    setInitialClaimTime = true;
}

void GachaComponent::Destroy() {
    if (UserProfile* profile = GameManager::profile()) profile->OnGachaClaimedChanged.Remove(this);
}

void GachaComponent::OnGachaClaimed(const std::string& gachaId) {
    // Update subscribes only when there is a template, so it is read here without a check.
    if (!gachaId.empty() && gachaId == gachaTemplate->id) Notifications::Invalidate();
}

DateTime GachaComponent::GetLastClaimTime() const {
    if (!gachaTemplate) return ServerTime::Now();
    const UserProfile* profile = GameManager::profile();
    if (const GachaClaimDetails* claim = profile ? profile->GetGachaClaimDetailsForId(gachaTemplate->id) : nullptr) {
        return DateTime::FromUnixMs(claim->GetLastClaimedTime());
    }
    // A chest that was never opened is ready at once.
    return ServerTime::Now() - TimeSpan::FromSeconds(gachaTemplate->rechargeTimeSeconds);
}

// With a recharge of 3600 seconds, a claim at 10:00 gives a next claim at 11:00. For a chest never
// opened the last claim is set an hour back, which makes the next claim now.
void GachaComponent::CalculateClaimTimes() {
    lastClaimTime = GetLastClaimTime();
    nextClaimTime = lastClaimTime.AddSeconds(gachaTemplate ? gachaTemplate->rechargeTimeSeconds : 0);
}

// Goes negative once the recharge is over.
TimeSpan GachaComponent::GetRemainingTimeUntilCollect() const { return nextClaimTime - ServerTime::Now(); }

TimeSpan GachaComponent::GetRemainingTimeUntilExpires() const {
    return gachaTemplate ? DateTime::FromUnixMs(gachaTemplate->endTimeMs) - ServerTime::Now() : TimeSpan::Zero();
}

bool GachaComponent::HaveTimeToClaimBeforeExpires() const {
    // Both spans count from now, so this asks whether the recharge ends before the chest does. A
    // recharge that ends at 12:00 fails for a chest that expires at 11:30.
    return GetRemainingTimeUntilCollect() < GetRemainingTimeUntilExpires();
}

bool GachaComponent::CanClaim() const {
    return parent->State() != TileEntityState_Underconstruction && !claimingGacha && HasActiveGacha();
}

bool GachaComponent::IsReadyToCollect() const {
    // The first test holds back the answer until Update has set nextClaimTime; before that the
    // comparison with the clock would mean nothing.
    return setInitialClaimTime && !parent->InHoldingArea && CanClaim() && ServerTime::Now() >= nextClaimTime &&
           HaveTimeToClaimBeforeExpires();
}

void GachaComponent::Claim() {
    if (claimingGacha) return;
    if (!HasActiveGacha()) {
        Logger::WarnCh(LogChannels::Gacha, "Not allowing gacha claim as it is no longer active.");
        return;
    }
    claimingGacha = true;
    // The profile comes first, because CalculateClaimTimes reads the claim time back from it. The
    // recharge thus starts with the request and not with the answer.
    GameManager::profile()->UpdateGachaClaimTime(gachaTemplate->id);
    CalculateClaimTimes();

    const Ref<GachaComponent> chest = this;
    // The template is copied into the success handler, so recording and showing the prize do not
    // depend on the building still being there.
    std::make_shared<GachaClaimCommand>(gachaTemplate->id)
        ->Send(
            [chest, gacha = *gachaTemplate](const BaseResp& response) { onClaimGachaSuccess(chest, gacha, response); },
            [chest](const BaseResp& response) { onClaimGachaFailure(chest, response); });
}

void GachaComponent::onClaimGachaSuccess(Ref<GachaComponent> chest, const GachaTemplate& gacha,
                                         const BaseResp& response) {
    const std::string& prizeId = response.respClaimGacha.OrDefault().gachaRewardTemplateId;
    // The prize is recorded and queued even when the building is gone; a prize missing from the
    // content is not shown.
    if (const GachaRewardTemplate* prize = RecordGachaPrize(gacha.id, prizeId, "PrizeCollect")) {
        Presenter<EconomyPresenter>().QueueGachaPrize(gacha, *prize);
    }
    if (chest) chest->claimingGacha = false;
}

void GachaComponent::onClaimGachaFailure(Ref<GachaComponent> chest, const BaseResp& response) {
    Logger::Error(ErrorCodeDetails(static_cast<int>(response.status)), "Gacha Claim Failed: " + response.errorMessage);
    if (!chest) return;
    // Moving the next claim back to the last one removes the recharge wait, so the player can try
    // again without sitting through it.
    chest->nextClaimTime = chest->lastClaimTime;
    chest->claimingGacha = false;
}

}  // namespace bramble
