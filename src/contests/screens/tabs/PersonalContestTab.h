#pragma once

#include <memory>
#include <string>
#include <vector>

#include "contests/screens/tabs/AllianceContestTab.h"
#include "foundation/DateTime.h"
#include "platform/scene/ComponentType.h"
#include "ui/UiFwd.h"

namespace bramble {

class ActivePersonalContest;
class ClipPanel;
class PersonalTournamentContestHelper;

/// One phase of a personal tournament in the side bar: a picture, a title and subtitle, the time to the phase's end and
/// the phase's button.
class PersonalContestTabContent : public Component {
public:
    /// What the block says and does in one phase.
    class Phase {
    public:
        virtual ~Phase() = default;
        virtual DateTime GetEndTime() const = 0;
        virtual std::string GetTitle() const = 0;
        virtual std::string GetSubtitle() const = 0;
        virtual std::string GetPeriodOverText() const = 0;
        virtual std::string GetSideImage() const = 0;
        /// Already localised; empty for no button.
        virtual std::string GetButtonText() const { return {}; }
        virtual void OnButtonClick() {}

        std::shared_ptr<PersonalTournamentContestHelper> helper;
        /// Null unless the player is in a personal tournament.
        std::shared_ptr<ActivePersonalContest> activeEnrollment;
    };

    static void Describe(ComponentType<PersonalContestTabContent>& type);
    /// Null when no personal tournament is to be found. Throws for a state outside the enumeration.
    static std::unique_ptr<Phase> MakePhase(ContestTabState state);

    void SetState(ContestTabState state);
    /// Stretches the block down to `height` below the tab's top; `bottomMarker` is where the asset drew the bottom.
    void SetHeightDiff(int height, const Ref<Node>& bottomMarker);
    void ButtonClicked();

    const Phase* CurrentPhase() const { return phase.get(); }
    bool IsPhaseOver() const { return phaseOver; }

protected:
    void FrameStep() override;

private:
    void UpdateTime();
    void UpdateText();
    void UpdateBackground();

    Ref<LabelWidget> timeLabel, headerLabel, bodyLabel;
    Ref<ClipPanel> PicturePanel;
    Ref<UIImageWithPathSymbol> backgroundImage;
    Ref<Node> InfoBox;
    Ref<SimpleButtonSymbol> Button;
    std::unique_ptr<Phase> phase;
    float timeUntilUpdateTime = 0;
    bool phaseOver = false;
};

/// Takes the war tab's place while a personal tournament is on, with a block for each phase.
class PersonalContestTab : public Component {
public:
    static void Describe(ComponentType<PersonalContestTab>& type);
    void SetState(ContestTabState state);
    void SetHeight(int height);

protected:
    void WhenCreated() override;
    void Start() override;
    void FrameStep() override;
    void WhenDestroyed() override;

private:
    void UpdateContent();

    Ref<PersonalContestTabContent> preContent, enrollingContent, activeContent, pendingRewardContent, postContent;
    Ref<Node> BottomMarker;
    std::vector<Ref<PersonalContestTabContent>> contents;
    bool contestStatusInvalidated = false;
};

}  // namespace bramble
