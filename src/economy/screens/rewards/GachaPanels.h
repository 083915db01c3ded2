/*
 * Declares the chest panels: a base that lists prizes, two variants that differ in their asset and
 * in what the continue button does, and a separate panel for a prize won. Callers use the static
 * creators, which return null if no panel was made; Populate stays out of their reach.
 */
#pragma once

#include <string>

#include "proto/Content.h"
#include "ui/root/GameUiPanel.h"

namespace bramble {

/// Every prize of a chest in a row, the rarest first.
class GachaPrizeListPanel : public ClosablePanel {
public:
    static void Describe(ComponentType<GachaPrizeListPanel>& type);

protected:
    // Takes a plain chest template; a video chest has to be converted first.
    void Populate(const GachaTemplate& gacha);
    // Virtual so that a variant can do more than close.
    virtual void ContinueClicked() { Close(); }

private:
    // True if a tile was added, which is what the prize count rests on.
    bool AddReward(const GachaRewardTemplate& prize);

    Ref<LabelWidget> TitleLabel, DetailsLabel;
    Ref<GridLayout> Grid;
};

// Adds no behaviour to the list, only its creators.
class GachaBuildingInfoPanel : public GachaPrizeListPanel {
public:
    static GachaBuildingInfoPanel* Create(const GachaTemplate& gacha) { return CreateUsingTemplate(gacha, false); }
    static GachaBuildingInfoPanel* CreateUsingTemplate(const GachaTemplate& gacha, bool useBlur);
};

/// Its button plays the advert.
class VideoGachaAdvertPanel : public GachaPrizeListPanel {
public:
    static VideoGachaAdvertPanel* Create(const VideoGachaTemplate& gacha) { return CreateUsingTemplate(gacha, false); }
    static VideoGachaAdvertPanel* CreateUsingTemplate(const VideoGachaTemplate& gacha, bool useBlur);

private:
    void ContinueClicked() override;
    // Static, because it runs on after the panel has been closed.
    static Routine PlayVideo();
};

/// The prize that the server has drawn.
class GachaPrizePanel : public ClosablePanel {
public:
    static void Describe(ComponentType<GachaPrizePanel>& type);
    /// Waits behind whatever panel is open.
    static GachaPrizePanel* AddToRootUI(const GachaTemplate& gacha, const GachaRewardTemplate& prize);
    // Opens at once instead of waiting in the queue.
    static GachaPrizePanel* AddToRootUI(const VideoGachaTemplate& gacha, const GachaRewardTemplate& prize);

private:
    void Populate(const GachaTemplate& chest, const GachaRewardTemplate& prize);
    void SetPrize(const std::string& prizeName);
    void RankingClicked() { GachaBuildingInfoPanel::Create(gacha); }
    void ContinueClicked() { Close(); }

    // A copy kept for RankingClicked, which opens the prize list of this same chest.
    GachaTemplate gacha;
    Ref<LabelWidget> SubTitleRankLabel, SubTitlePrizesLabel;
    Ref<GridLayout> RewardGrid;
};

}  // namespace bramble
