#pragma once

#include "clans/screens/flags/ClanFlagSymbol.h"
#include "contests/ContestHelper.h"
#include "contests/enrolment/ActiveAllianceContest.h"
#include "platform/scene/ComponentType.h"
#include "proto/state/Contests.pb.h"
#include "ui/root/GameUiPanel.h"

namespace bramble {

/// What the popups that lay out a row of prizes share.
class PrizePopup : public ClosablePanel {
public:
    static void Describe(ComponentType<PrizePopup>& type);
    void Close() override;

protected:
    void ContinueClicked() { OnContinue(); }
    virtual void OnContinue() { Close(); }

    Ref<LabelWidget> TitleLabel, SubTitleLabel;
    Ref<GridLayout> Grid;
    /// Runs once, however the popup is closed.
    std::function<void()> OnClose;
};

/// The invitation to a personal tournament.
class ContestIntroPopup : public PrizePopup {
public:
    static void Describe(ComponentType<ContestIntroPopup>& type);
    static ContestIntroPopup* Show(ContestHelper* contest, std::function<void()> onClose = {});

protected:
    void FrameStep() override;

private:
    void Setup(ContestHelper* contest);
    void OnContinue() override;
    void StatsClicked();

    std::shared_ptr<ContestHelper> contestHelper;
};

/// The end of the clan's contest, with every prize as won or lost.
class ContestOverPopup : public PrizePopup {
public:
    static void Describe(ComponentType<ContestOverPopup>& type);
    static ContestOverPopup* Show(const ActiveAllianceContest* contest, std::function<void()> onClose = {});

private:
    void Set(const ActiveAllianceContest* contest);
    void StatsClicked();
};

/// The winner of a war contest. Only its buttons close it.
class ContestFinishedPanel : public GameUiPanel {
public:
    static void Describe(ComponentType<ContestFinishedPanel>& type);
    static ContestFinishedPanel* AddToRootUI(const ContestHelper& contest, const ContestResultTO& result);

private:
    void OnContinueClicked() { node().Destroy(); }
    void OnLeaderboardClicked();
    void LeaderboardClicked();
    void CloseFromBackground(CloseResult& result) { result.done = true; }

    Ref<ClanFlagSymbol> ClanFlag;
    Ref<LabelWidget> victoryLabel, contestEndedTitle;
    Ref<LabelWithIconSymbol> WarPointsSymbol;
};

/// The clan's next prize, and the points that it still takes.
class PostBattleContestElement : public Component {
public:
    static void Describe(ComponentType<PostBattleContestElement>& type);
    static PostBattleContestElement* AddToParent(Node& parent, std::shared_ptr<ActiveAllianceContest> contest);

protected:
    void Start() override;

private:
    Ref<LabelWidget> PointsToGo, NextRewardName, NextRewardDesc;
    Ref<UIImageWithPathSymbol> NextRewardSymbol;
    std::shared_ptr<ActiveAllianceContest> contest;
};

}  // namespace bramble
