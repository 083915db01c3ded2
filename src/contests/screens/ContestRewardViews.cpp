/*
 * Turns a contest reward into something to look at: a picture, an unlock popup or a tile. The kind
 * of reward, as judged by ContestRewardHelper, picks the path, and the helpers at the top resolve
 * the id in rewardObject to a building, homeland or token, logging an error when the content has
 * none. A tile's SetReward shows the state first and then fills in the picture through
 * PopulateImageForReward.
 */
#include "contests/screens/ContestRewardViews.h"

#include "app/GameManager.h"
#include "config/BuildingTemplate.h"
#include "config/GameConfig.h"
#include "contests/ContestRewardHelper.h"
#include "economy/ResourceTypesUtil.h"
#include "economy/notifications/BaseRewardNotificationItem.h"
#include "economy/screens/EntityUnlockedPopup.h"
#include "economy/shop/HomelandConfigHelper.h"
#include "ui/Ui.h"

namespace bramble {
namespace {

using Rewards = ContestRewardHelper;

void Complain(const std::string& text) {
    Logger::ErrorCh(LogChannels::Contests, ErrorCode::CONTEST_TEMPLATE_ERROR, text);
}

const BuildingTemplate* BuildingOf(const ContestRewardTemplate& reward) {
    const BuildingTemplate* building = GameManager::gameConfig()->getBuildingTemplate(reward.rewardObject);
    if (!building)
        Complain("Could not find building template " + reward.rewardObject + " referred to by contest reward " +
                 reward.id);
    return building;
}

// A token may unlock several homelands, and the first stands for them all. The text in wanted goes
// into the error message and has no effect on the choice.
const HomelandTemplate* HomelandOf(const ContestRewardTemplate& reward, const std::string& wanted) {
    const auto homelands = HomelandConfigHelper::HomelandsUnlockedByToken(reward.rewardObject);
    if (homelands.empty()) Complain("Could not show HOMELAND " + wanted + " for contest reward " + reward.id);
    return homelands.empty() ? nullptr : homelands.front();
}

// The reward's own image beats anything derived from its kind. An empty result means that there is
// no picture, and PopulateImageForReward then leaves the image alone.
std::string PathOfPicture(const ContestRewardTemplate& reward) {
    if (!reward.rewardImage.empty()) return reward.rewardImage;
    if (Rewards::IsCurrency(reward)) {
        return RewardImageUtils::ImageForResourceType(ResourceTypesUtil::ResourceFromString(reward.rewardObject));
    }
    if (Rewards::IsRewardHomelandUnlock(reward)) {
        const HomelandTemplate* homeland = HomelandOf(reward, "image");
        return homeland ? homeland->smallImage : std::string();
    }
    if (!Rewards::IsContestUnlock(reward)) {
        Complain("Could not choose image to display for contest reward " + reward.id);
    } else if (const auto* token = GameManager::gameConfig()->FindRewardTokenById(reward.rewardObject)) {
        return token->shopImage;
    } else {
        Complain("Could not find reward token: " + reward.rewardObject + " for " + reward.id);
    }
    return {};
}

}  // namespace

void PopulateImageForReward(UIImageWithPathSymbol& image, const ContestRewardTemplate& reward) {
    // A building without an image of its own is drawn from its template instead of a path, so it
    // never reaches PathOfPicture, which has no case for buildings. A building with its own image
    // takes the path branch like the rest.
    if (reward.rewardImage.empty() && Rewards::IsBuilding(reward)) {
        if (const BuildingTemplate* building = BuildingOf(reward)) image.SetStructureTemplate(building);
    } else if (const std::string path = PathOfPicture(reward); !path.empty()) {
        image.SetPath(path);
    }
}

// The kinds are tried in order, and a building, currency or homeland gets its own popup even if
// the reward also carries an image. The callback is moved into the one popup that is opened. Where
// a missing homeland or the last line gives null, it is dropped without being called, so the
// caller has to carry on by itself.
EntityUnlockedPopup* ShowRewardPopup(const ContestRewardTemplate& reward, std::function<void()> callback) {
    if (Rewards::IsBuilding(reward)) {
        EntityUnlockedPopup* popup = EntityUnlockedPopup::Show(BuildingOf(reward), std::move(callback), true);
        if (popup) {
            popup->SetStrings(Lang::GetString("ContestRewardUnlocked", {{"reward", Rewards::GetRewardName(reward)}}),
                              Rewards::GetRewardDesc(reward));
        }
        return popup;
    }
    if (Rewards::IsCurrency(reward)) return EntityUnlockedPopup::ShowCurrency(reward, std::move(callback), true);
    if (Rewards::IsRewardHomelandUnlock(reward)) {
        const HomelandTemplate* homeland = HomelandOf(reward, "popup");
        return homeland ? EntityUnlockedPopup::ShowHomeland(*homeland, std::move(callback), true) : nullptr;
    }
    // Rewards of other kinds need both an image and a description key, since no other source
    // supplies them here.
    if (!reward.rewardImage.empty() && !reward.rewardDescKey.empty()) {
        return EntityUnlockedPopup::ShowContestReward(&reward, std::move(callback), true);
    }
    Complain("Could not show popup for contest reward " + reward.id);
    return nullptr;
}

BRAMBLE_COMPONENT(ContestRewardDisplaySymbol);

void ContestRewardDisplaySymbol::Describe(ComponentType<ContestRewardDisplaySymbol>& type) {
    type.Field("WonContainer", &ContestRewardDisplaySymbol::WonContainer);
    type.Field("CanWinContainer", &ContestRewardDisplaySymbol::CanWinContainer);
    type.Field("LostContainer", &ContestRewardDisplaySymbol::LostContainer);
    type.Field("CompletedTick", &ContestRewardDisplaySymbol::CompletedTick);
    type.Field("topLabel", &ContestRewardDisplaySymbol::topLabel);
    type.Field("bottomLabel", &ContestRewardDisplaySymbol::bottomLabel);
    type.Field("Image", &ContestRewardDisplaySymbol::Image);
    type.Field("showTopLabel", &ContestRewardDisplaySymbol::showTopLabel);
}

void ContestRewardDisplaySymbol::SetReward(const ContestRewardTemplate* reward, RewardState state) {
    // Indexed by RewardState, so the order must follow the enum: CanWin is 2 and picks "WIN". A
    // new state needs a key at the same place, or at() throws.
    static constexpr std::array kStateKeys{"WON", "LOST", "WIN", "ALREADYWON"};
    UIUtils::SetActiveIfExists(WonContainer, state == RewardState::Won);
    UIUtils::SetActiveIfExists(CanWinContainer, state == RewardState::CanWin);
    // Lost and AlreadyWon share a container; the key on the top label is what tells them apart.
    UIUtils::SetActiveIfExists(LostContainer, state == RewardState::Lost || state == RewardState::AlreadyWon);
    UIUtils::SetKey(topLabel, kStateKeys.at(static_cast<std::size_t>(state)));
    UIUtils::SetActiveIfExists(topLabel, showTopLabel);
    // Without a reward the containers and the top label still follow the state, while the tick,
    // the bottom label and the image keep what they had.
    if (!reward) return;
    UIUtils::SetActiveIfExists(CompletedTick, state == RewardState::Won);
    UIUtils::SetText(bottomLabel, Rewards::GetRewardName(*reward));
    if (Image) PopulateImageForReward(*Image, *reward);
}

}  // namespace bramble
