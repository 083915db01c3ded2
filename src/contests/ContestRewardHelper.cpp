/*
 * Sorts rewards by the type text in the content and finds the name, description or building to
 * show for them. The type decides how rewardObject is read: as a resource, a building id or a
 * token. Apart from AddTimedBuilding, which puts an entity into the player's world, these methods
 * only look things up in the content and change no state.
 */
#include "contests/ContestRewardHelper.h"

#include "app/GameManager.h"
#include "behaviours/building/StructureTileEntityComponent.h"
#include "config/BuildingTemplate.h"
#include "config/GameConfig.h"
#include "config/Lang.h"
#include "contests/ContestHelper.h"
#include "economy/ResourceTypesUtil.h"
#include "economy/shop/HomelandConfigHelper.h"
#include "foundation/ServerTime.h"
#include "foundation/StringUtils.h"
#include "profile/UserProfile.h"
#include "world/GameWorld.h"
#include "world/TileEntity.h"

namespace bramble {
namespace {

// What the token unlocks: a homeland, else a contest, else just itself.
std::optional<std::string> NameOfToken(const std::string& token) {
    // If a token unlocks several homelands, the first one gives the name.
    if (const auto homelands = HomelandConfigHelper::HomelandsUnlockedByToken(token); !homelands.empty()) {
        return Lang::GetString(homelands.front()->name);
    }
    const GameConfig& config = *GameManager::gameConfig();
    for (const auto& [id, helper] : config.contestHelpers()) {
        // Helpers can be null, as ContestHelper::Create gives null for an unknown type. The first
        // contest found that requires the token gives the name.
        if (helper && helper->Template().contestRewardRequired == token) return helper->GetContestName();
    }
    const RewardTokenTemplate* row = config.FindRewardTokenById(token);
    // No row means no name at all, which the caller reports as an error.
    return row ? std::optional(Lang::GetString(row->shopNameKey)) : std::nullopt;
}

}  // namespace

// The match is exact and case-sensitive, so "Building" is Unknown. Unknown is not logged here.
ContestRewardType ContestRewardHelper::GetRewardType(std::string_view text) {
    if (text == BUILDING) return ContestRewardType::Building;
    if (text == CURRENCY) return ContestRewardType::Currency;
    return text == CONTEST_UNLOCK ? ContestRewardType::ContestUnlock : ContestRewardType::Unknown;
}

ContestRewardType ContestRewardHelper::GetRewardType(Reward reward) { return GetRewardType(reward.rewardType); }

bool ContestRewardHelper::IsRewardHomelandUnlock(Reward reward) {
    // The type is checked first, so that the id of a building or resource is not looked up as a
    // token.
    return IsContestUnlock(reward) && HomelandConfigHelper::RewardTokenUnlocksHomeland(reward.rewardObject);
}

bool ContestRewardHelper::IsPremiumCurrency(Reward reward) {
    return IsCurrency(reward) && reward.rewardObject == "premium";
}

// The content's id for this currency is "gas", not the name used in the method.
bool ContestRewardHelper::IsOnyxCurrency(Reward reward) { return IsCurrency(reward) && reward.rewardObject == "gas"; }

PositionRange ContestRewardHelper::GetPositionRange(Reward reward) {
    // The text is parsed again on each call, which sorting by position and searching by rank
    // repeat for every reward they look at.
    return PositionRange::Parse(reward.leaderboardPositionRange, ErrorCode::CONTEST_TEMPLATE_ERROR,
                                "Failed to get leaderboard position range from range string ");
}

std::string ContestRewardHelper::GetRewardName(Reward reward) {
    // A name given in the content wins over anything derived from the type. After that a currency
    // always gets a name with its quantity, while a building without a template or a token without
    // a name falls through to the error and an empty text.
    if (!reward.rewardNameKey.empty()) return Lang::GetString(reward.rewardNameKey);
    if (IsCurrency(reward)) {
        const ResourceTypes resource = ResourceTypesUtil::ResourceFromString(reward.rewardObject);
        return Lang::GetString("ContestResourceReward",
                               {{"quantity", StringUtils::AddCommasToNumber(reward.rewardQuantity)},
                                {"resource", ResourceTypesUtil::GetLocalizedResourceName(resource)}});
    }
    if (const BuildingTemplate* building = GetBuildingForReward(reward)) return Lang::GetString(building->GetNameKey());
    if (const auto name = IsContestUnlock(reward) ? NameOfToken(reward.rewardObject) : std::nullopt) return *name;
    Logger::ErrorCh(LogChannels::Contests, ErrorCode::CONTEST_TEMPLATE_ERROR,
                    "Could not find reward name for reward " + reward.rewardObject);
    return {};
}

std::string ContestRewardHelper::GetRewardDesc(Reward reward) {
    // Unlike a missing name, a missing description is not an error.
    return reward.rewardDescKey.empty() ? "" : Lang::GetString(reward.rewardDescKey);
}

const BuildingTemplate* ContestRewardHelper::GetBuildingForReward(Reward reward) {
    return IsBuilding(reward) ? GameManager::gameConfig()->getBuildingTemplate(reward.rewardObject) : nullptr;
}

int ContestRewardHelper::GetDiamondsForReward(Reward reward) {
    // Fifty of the premium currency give 50 and fifty of any other reward give 0, so a caller can
    // add up a mixed list without filtering it.
    return IsPremiumCurrency(reward) ? reward.rewardQuantity : 0;
}

void ContestRewardHelper::AddTimedBuilding(UserProfile& profile, const BuildingTemplate& building,
                                           TilePosition position, TimeSpan duration) {
    // The template must create an entity that has a structure component, since it is used below
    // without a check. Whether the position is free is not checked here either.
    const TileEntityPtr entity = building.createEntity(Owner_Defence);
    entity->SetId(profile.NextItemId());
    entity->SetTilePosition(position);
    // A fixed moment on the server clock, counted from now. It is set before AddEntity, so the
    // world does not receive the building without its end time.
    entity->StructureComponent()->buildingDestroyTime = ServerTime::Now() + duration;
    profile.world->AddEntity(entity);
}

}  // namespace bramble
