/*
 * Builds the panels that list a chest's prizes and the one that shows a prize won. Video chests
 * are first turned into ordinary chest templates, and prizes into contest rewards, so that one set
 * of panels and one tile symbol serves both kinds. Each static creator opens or queues an asset
 * and then calls Populate, which adds the tiles through AddTile. The advert panel closes itself
 * before its routine starts the video.
 */
#include "economy/screens/rewards/GachaPanels.h"

#include "app/GameManager.h"
#include "config/GameConfig.h"
#include "contests/ContestRewardHelper.h"
#include "contests/screens/ContestRewardViews.h"
#include "economy/rewards/GachaClaimDetails.h"
#include "economy/rewards/VideoGachaManager.h"
#include "foundation/Logger.h"
#include "foundation/RoutineHelperManager.h"
#include "profile/UserProfile.h"
#include "ui/Ui.h"

namespace bramble {
namespace {

using RewardState = ContestRewardDisplaySymbol::RewardState;

// The id becomes the reward group's, not the video template's own, because Populate looks the
// prizes up by chest id.
GachaTemplate AsChest(const VideoGachaTemplate& video) {
    GachaTemplate chest;
    chest.id = video.gachaRewardGroupId;
    chest.nameKey = video.nameKey;
    chest.descKey = video.descKey;
    return chest;
}

ContestRewardTemplate AsReward(const GachaRewardTemplate& prize) {
    ContestRewardTemplate reward;
    reward.id = prize.id;
    reward.rewardDescKey = prize.rewardDescKey;
    reward.rewardImage = prize.rewardImage;
    reward.rewardNameKey = prize.rewardNameKey;
    reward.rewardObject = prize.rewardObject;
    reward.rewardType = prize.rewardType;
    reward.rewardQuantity = prize.rewardQuantity;
    reward.rewardTimeDays = prize.rewardTimeDays;
    return reward;
}

// Returns null if no tile could be made; callers use that to count tiles or to stop.
ContestRewardDisplaySymbol* AddTile(const Ref<GridLayout>& grid, const GachaRewardTemplate& prize, RewardState state) {
    auto* tile = UIUtils::AddChild<ContestRewardDisplaySymbol>(grid, "UI/Symbols/AllianceTournamentRewardSymbol");
    const ContestRewardTemplate reward = AsReward(prize);
    if (tile) tile->SetReward(&reward, state);
    return tile;
}

}  // namespace

BRAMBLE_COMPONENT(GachaPrizeListPanel);

void GachaPrizeListPanel::Describe(ComponentType<GachaPrizeListPanel>& type) {
    type.Field("TitleLabel", &GachaPrizeListPanel::TitleLabel);
    type.Field("DetailsLabel", &GachaPrizeListPanel::DetailsLabel);
    type.Field("Grid", &GachaPrizeListPanel::Grid);
    // The pointer names a virtual method, so a click on the advert panel reaches that class's
    // override.
    type.Handler("ContinueClicked", &GachaPrizeListPanel::ContinueClicked);
}

void GachaPrizeListPanel::Populate(const GachaTemplate& gacha) {
    auto prizes = GameConfig::GetVideoGachaRewards(gacha.id);
    // Ascending points put the least likely prize first. The sort is stable, so prizes with equal
    // points keep the order of the configuration.
    std::stable_sort(prizes.begin(), prizes.end(),
                     [](auto* a, auto* b) { return a->probabilityPoints < b->probabilityPoints; });
    int count = 0;
    // Counts the tiles that were made, not the prizes configured; the text and the centring below
    // both use this number.
    for (const GachaRewardTemplate* prize : prizes) count += AddReward(*prize) ? 1 : 0;

    UIUtils::SetKey(TitleLabel, gacha.nameKey);
    UIUtils::SetKey(DetailsLabel, gacha.descKey, {{"prizecount", std::to_string(count)}});
    if (!Grid) return;
    Grid->Reposition();
    // Moves the grid left by half the distance between the first and last tile: four tiles of
    // width 100 give 3 * 100 / 2 = 150. The shift starts from the current position, so Populate is
    // meant to run once per panel.
    Grid->node().SetLocalX(Grid->node().LocalPosition().x - Grid->cellWidth * static_cast<float>(count - 1) / 2);
}

bool GachaPrizeListPanel::AddReward(const GachaRewardTemplate& prize) {
    const GachaClaimDetails* record = GameManager::profile()->GetGachaClaimDetailsForId(prize.gachaId);
    // Only a prize that can be won once is shown as already won. One that can be won repeatedly
    // stays winnable even if the record has it.
    const bool spent = prize.winOnce && record && record->HasClaimedPrize(prize.id);
    return AddTile(Grid, prize, spent ? RewardState::AlreadyWon : RewardState::CanWin) != nullptr;
}

BRAMBLE_COMPONENT(GachaBuildingInfoPanel);

GachaBuildingInfoPanel* GachaBuildingInfoPanel::CreateUsingTemplate(const GachaTemplate& gacha, bool useBlur) {
    auto* panel = RootUI::Open<GachaBuildingInfoPanel>("UI/BuildingInfoGacha", PanelOptions(useBlur));
    if (panel) panel->Populate(gacha);
    return panel;
}

BRAMBLE_COMPONENT(VideoGachaAdvertPanel);

VideoGachaAdvertPanel* VideoGachaAdvertPanel::CreateUsingTemplate(const VideoGachaTemplate& gacha, bool useBlur) {
    auto* panel = RootUI::Open<VideoGachaAdvertPanel>("UI/VideoGachaAdvertPanel", PanelOptions(useBlur));
    if (panel) panel->Populate(AsChest(gacha));
    return panel;
}

void VideoGachaAdvertPanel::ContinueClicked() {
    if (IsMarkedForDestruction()) return;
    Close();
    // The routine runs on the shared helper and not on this panel, which is closing. PlayVideo is
    // static for the same reason: it uses nothing of the panel after the wait.
    RoutineHelperManager::GetRoutineHelper().StartRoutine(PlayVideo());
}

// The panel is off the screen by the time the advert takes it over.
Routine VideoGachaAdvertPanel::PlayVideo() {
    co_await NextFrame();
    GameManager::instance().videoGacha()->PlayVideo();
}

BRAMBLE_COMPONENT(GachaPrizePanel);

void GachaPrizePanel::Describe(ComponentType<GachaPrizePanel>& type) {
    type.Field("SubTitleRankLabel", &GachaPrizePanel::SubTitleRankLabel);
    type.Field("SubTitlePrizesLabel", &GachaPrizePanel::SubTitlePrizesLabel);
    type.Field("RewardGrid", &GachaPrizePanel::RewardGrid);
    type.Handler("RankingClicked", &GachaPrizePanel::RankingClicked);
    type.Handler("ContinueClicked", &GachaPrizePanel::ContinueClicked);
}

GachaPrizePanel* GachaPrizePanel::AddToRootUI(const GachaTemplate& gacha, const GachaRewardTemplate& prize) {
    // Queued, whereas the video overload below opens its panel directly.
    auto* panel = RootUI::Queue<GachaPrizePanel>("UI/GachaWonPanel");
    if (panel) panel->Populate(gacha, prize);
    return panel;
}

GachaPrizePanel* GachaPrizePanel::AddToRootUI(const VideoGachaTemplate& gacha, const GachaRewardTemplate& prize) {
    auto* panel = RootUI::Open<GachaPrizePanel>("UI/VideoGachaWonPanel");
    if (panel) panel->Populate(AsChest(gacha), prize);
    return panel;
}

void GachaPrizePanel::Populate(const GachaTemplate& chest, const GachaRewardTemplate& prize) {
    // Copied before the early return, so RankingClicked has a chest to show even when no tile was
    // made. A copy is needed because the video overload passes a temporary.
    gacha = chest;
    const ContestRewardDisplaySymbol* tile = AddTile(RewardGrid, prize, RewardState::Won);
    if (!tile) return;
    if (tile->bottomLabel) {
        // The tile has been filled by now, so the subtitle repeats exactly the name that it shows.
        SetPrize(tile->bottomLabel->text);
    } else {
        // The player is still told what they won.
        Logger::ErrorCh(LogChannels::Gacha, ErrorCode::VIEW_ASSET_SETUP_ERROR,
                        "The prize symbol has no bottom label for prize ", prize.id);
        SetPrize(ContestRewardHelper::GetRewardName(AsReward(prize)));
    }
    RewardGrid->Reposition();
}

void GachaPrizePanel::SetPrize(const std::string& prizeName) {
    UIUtils::SetKey(SubTitlePrizesLabel, "Text_Gacha_Youhavewon", {{"prizename", prizeName}});
}

}  // namespace bramble
