#include "app/GameServiceManager.h"
#include "config/GameConfig.h"
#include "economy/ResourceTypesUtil.h"
#include "economy/requirements/FeatureEnabledRequirment.h"
#include "economy/rewards/ViralsGameService.h"
#include "foundation/Logger.h"
#include "profile/UserProfile.h"
#include "proto/messages/Kinds.pb.h"

namespace bramble {

std::vector<const ViralTemplate*> UserProfile::FindAvailableVirals() {
    std::vector<const ViralTemplate*> available;
    if (!FeatureEnabledRequirment::IsAvailable(Features::VIRAL_OFFERS)) return available;
    auto* service = GameServiceManager::GetService<ViralsGameService>();
    if (!service) return available;
    for (const ViralTemplate& viral : config().virals()) {
        if (service->CanUserClaimViral(*this, viral)) available.push_back(&viral);
    }
    return available;
}

int UserProfile::FindNumberOfAvailableVirals() { return static_cast<int>(FindAvailableVirals().size()); }

void UserProfile::ClaimViralOffer(const ViralTemplate* viralTemplate) {
    if (!viralTemplate) return;
    claimedVirals.push_back(viralTemplate->id);
    if (viralTemplate->rewardResource.empty()) return;
    if (viralTemplate->rewardAmount > 0) {
        AddResource(ResourceTypesUtil::ResourceFromString(viralTemplate->rewardResource), viralTemplate->rewardAmount);
    } else {
        Logger::Warn(ErrorCode::ERROR, "Trying to recieve viral reward but the amount is zero. This is suspect.");
    }
}

}  // namespace bramble
