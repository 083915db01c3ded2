/*
 * Builds a profile with its parts and implements its identity queries and small lists. The
 * constructor makes nearly all parts at once, so their getters need no null test; the skill point
 * costs and the clan feed state wait for their first use. Changing the name or muting a player
 * raises an event after the data has changed, so handlers read the new state.
 */
#include "profile/UserProfile.h"

#include <cmath>
#include "profile/RoosterTimes.h"

#include "app/GameManager.h"
#include "army/perks/PerkApplicator.h"
#include "army/perks/PersonalPerkRepository.h"
#include "army/perks/UserPerks.h"
#include "army/perks/UserSkillPoints.h"
#include "campaign/NodeProgression.h"
#include "config/GameConfig.h"
#include "config/Lang.h"
#include "economy/progress/UserXPLevel.h"
#include "economy/shop/UserCollectables.h"
#include "foundation/Constants.h"
#include "foundation/Containers.h"
#include "foundation/ServerTime.h"
#include "foundation/Utf16.h"
#include "proto/state/PlayerState.pb.h"
#include "services/device/BrambleDevice.h"
#include "social/feed/ClanFeedState.h"

namespace bramble {

UserProfile::UserProfile()
    : clanRole(ClanRoleTO::None),
      content(GameManager::instance().sharedGameConfig()),
      level(std::make_unique<UserXPLevel>()),
      perks(std::make_unique<UserPerks>()),
      collectables(std::make_unique<UserCollectables>()),
      nodeProgression(std::make_shared<bramble::NodeProgression>()),
      roosterTimes(std::make_shared<bramble::RoosterTimes>()),
      settings(std::make_unique<ProfileSettingsTO>()),
      perkRepository(std::make_unique<PersonalPerkRepository>()),
      perkApplicator(std::make_unique<bramble::PerkApplicator>(*perkRepository)),
      _skillPoints(std::make_unique<UserSkillPoints>()) {
    // Only a starting value: `settings` can be changed through `Settings()` afterwards.
    settings->energySaving = BrambleDevice::IsLowPerformance();
}

// Defaulted here, where the types held by unique_ptr are complete.
UserProfile::~UserProfile() = default;

void UserProfile::setUsername(std::string name) {
    _username = std::move(name);
    OnUserNameChanged.Raise();
}

bool UserProfile::IsValidUserName(const std::string& name) {
    // Only the minimum length is tested, measured in UTF-16 rather than in the bytes of the
    // string.
    return Utf16::Length(name) >= static_cast<std::size_t>(Constants::MIN_USERNAME);
}

std::string UserProfile::GetDisplayUserName(const std::string& name) {
    return IsValidUserName(name) ? name : Lang::GetString("NoUsername");
}

bool UserProfile::HasTag(const std::string& tag) const { return Contains(Tags, tag); }

bool UserProfile::HasRewardToken(const std::string& tokenId) const {
    // An empty id counts as owned, whatever the list holds.
    return tokenId.empty() || Contains(rewardTokens, tokenId);
}

void UserProfile::AddRewardToken(const std::string& tokenId) {
    if (!Contains(rewardTokens, tokenId)) rewardTokens.push_back(tokenId);
}

TimeSpan UserProfile::TimeSinceLotteryPackTime() const { return ServerTime::Now() - lotteryPackTime; }

int UserProfile::GetCohort() const {
    const DateTime firstWeek(2013, 7, 8);
    // Ten days after the first week began gives floor(10 / 7) = 1. One day before it gives -1,
    // where the cast alone would cut -0.14 to 0 and merge that account into the first week.
    return static_cast<int>(std::floor((creationTime - firstWeek).TotalDays() / 7));
}

int UserProfile::GetNumNodesCompleted() const { return nodeProgression->GetNumNodesCompleted(); }

std::string UserProfile::GetHighestNodeCompleted() const { return nodeProgression->GetHighestNodeCompleted(); }

bool UserProfile::HasProcessedNotification(const std::string& timestamp) const {
    return processedNotifications.contains(timestamp);
}

// Returns false, and raises nothing, for a player who is already muted.
bool UserProfile::MuteClide(const std::string& playerId) {
    if (Contains(MutedClides, playerId)) return false;
    MutedClides.push_back(playerId);
    OnPlayerMuted.Raise();
    return true;
}

int UserProfile::GetQuantityOfCollectablesOwnedFromGroup(const CollectableGroup& group) const {
    return collectables->GetNumberOfCollectablesBelongingToGroup(group);
}

UserSkillPoints& UserProfile::SkillPoints() const {
    // An empty cost table marks the first use. Once it is filled, later changes to the config's
    // costs are not picked up.
    if (_skillPoints->SkillPointCosts.empty()) {
        // The pointer does not own the repository, which belongs to this profile.
        _skillPoints->PerkRepository = perkRepository.get();
        _skillPoints->SkillPointCosts.insert(config().skillPointCosts().begin(), config().skillPointCosts().end());
    }
    return *_skillPoints;
}

ClanFeedState* UserProfile::ClanFeedState() {
    if (!clanFeedState) clanFeedState = std::make_shared<bramble::ClanFeedState>();
    return clanFeedState.get();
}

}  // namespace bramble
