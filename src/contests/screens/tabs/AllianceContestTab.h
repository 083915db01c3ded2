/*
 * Declares the clan contest tab, the panels for its phases and the phase states that the personal
 * contest tab uses as well. The tab talks to its panels through their common base, whose Refresh
 * does the shared work and then calls the DoRefresh of the phase. The clan and the helper live in
 * the base, so a phase can read them in DoRefresh, in FrameStep and on clicks.
 */
#pragma once

#include "clans/Clan.h"
#include "contests/ContestHelper.h"
#include "contests/enrolment/ActiveContest.h"
#include "platform/scene/ComponentType.h"
#include "social/screens/ISideBarTabContents.h"
#include "ui/UiFwd.h"

namespace bramble {

class ClipPanel;
class ContestRewardSidebarItem;

// PhaseOf yields the first three from the clock. PendingReward and Active come from an enrolment.
enum class ContestTabState { PreContest, PostContest, ReadyToEnroll, PendingReward, Active };

/// Where the clock stands for somebody who is not enrolled. Nothing outside the contest's phases.
std::optional<ContestTabState> PhaseOf(const ContestHelper& contest);

/// One phase of a clan contest in the side bar.
class AllianceContestSubTab : public Component {
public:
    static void Describe(ComponentType<AllianceContestSubTab>& type);
    /// A null contest keeps the last one.
    void Refresh(ClanPtr shown, ContestHelper* contest, const Ref<UIImageWithPathSymbol>& picture);
    /// Stands the bottom box at the foot of `height`, beside the marker.
    virtual void SetHeightDiff(int height, const Ref<Node>& bottomMarker);

protected:
    // Runs after clan and helper are stored and the picture is hidden. An override that wants the
    // picture has to show it again, as Announce does.
    virtual void DoRefresh(const Ref<UIImageWithPathSymbol>& picture) = 0;
    void Announce(const std::string& name, const std::string& description, const Ref<UIImageWithPathSymbol>& picture,
                  const std::string& path);
    void LeaderboardClicked();
    void PlaceBottomBox(const Ref<Node>& bottomMarker, float y);

    Ref<LabelWidget> TimeLabel, DescLabel, NameLabel;
    Ref<Node> BottomBox;
    ClanPtr clan;
    // Null until a Refresh brings a contest, so overrides have to check it.
    std::shared_ptr<ContestHelper> helper;
};

class AllianceContestPreTab : public AllianceContestSubTab {
public:
    void SetHeightDiff(int height, const Ref<Node>& bottomMarker) override;

protected:
    void DoRefresh(const Ref<UIImageWithPathSymbol>& picture) override;
    void FrameStep() override;
};

class AllianceContestEnrollingTab : public AllianceContestSubTab {
public:
    static void Describe(ComponentType<AllianceContestEnrollingTab>& type);
    void EnrollClicked();

protected:
    void DoRefresh(const Ref<UIImageWithPathSymbol>& picture) override;
    void FrameStep() override;
};

class AllianceContestPostTab : public AllianceContestSubTab {
protected:
    void DoRefresh(const Ref<UIImageWithPathSymbol>& picture) override;
    void FrameStep() override;
};

// Shows the running contest: score, time left and reward ladder. It does not call Announce, so the
// shared picture stays hidden.
class AllianceContestActiveTab : public AllianceContestSubTab {
public:
    static void Describe(ComponentType<AllianceContestActiveTab>& type);
    void SetHeightDiff(int height, const Ref<Node>& bottomMarker) override;

protected:
    void DoRefresh(const Ref<UIImageWithPathSymbol>& picture) override;
    void FrameStep() override;

private:
    // `best` is the clan's maximum points, while ScoreLabel shows the current ones. Needs helper
    // to be set.
    void PopulateRewards(int best);
    void OnContributorsClicked();
    void InfoClicked();

    Ref<Node> ContextPosition;
    Ref<GridLayout> table;
    Ref<UIDraggablePanel> draggablePanel;
    Ref<LabelWidget> ScoreLabel, ExplainLabel;
    Ref<UIImageWithPathSymbol> HeaderImage;
    Ref<ScaleToFitUISprite> pointsSprite;
    // The player's own enrolment, null when there is none. Its helper need not be the one in the
    // base class.
    std::shared_ptr<ActiveContest> activeContest;
    /// None until the first fill.
    std::optional<std::vector<Ref<ContestRewardSidebarItem>>> rewardItems;
};

/// Takes the war tab's place while a clan contest is on.
class AllianceContestTab : public Component, public ISideBarTabContents {
public:
    static void Describe(ComponentType<AllianceContestTab>& type);
    void Populate(ClanPtr shown);
    void Refresh();
    void RefreshContents() override { Refresh(); }
    void SetHeight(int height);

    ClanPtr clan;
    // Carried over from one refresh to the next, because it is the fallback when there is no
    // contest or no phase applies.
    ContestTabState currentState = ContestTabState::PreContest;

private:
    void FigureOutContestState();
    void PopulatePanel();

    // Held by their base type so that the tab can loop over them alike.
    Ref<AllianceContestSubTab> preContestPanel, postContestPanel, enrollingPanel, activePanel;
    Ref<UIImageWithPathSymbol> picture;
    Ref<ClipPanel> picturePanel;
    Ref<Node> bottomMarker;
};

}  // namespace bramble
