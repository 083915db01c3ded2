#pragma once

#include "contests/screens/tabs/AllianceContestTab.h"
#include "platform/scene/ComponentType.h"
#include "ui/UiFwd.h"

namespace bramble {

/// Takes the war tab's place while a personal tournament is on.
class PersonalContestTab : public Component {
public:
    static void Describe(ComponentType<PersonalContestTab>& type);
    void SetState(ContestTabState state);
    void SetHeight(int height);

protected:
    void Start() override;
    void FrameStep() override;

private:
    /// What the tab says and does in one state.
    struct Phase {
        DateTime endTime;
        std::string title, subtitle, periodOverKey, sideImage, buttonKey;
        std::function<void()> onButtonClick;
    };

    static std::optional<Phase> MakePhase(ContestTabState state);
    void UpdateContent();
    void UpdateTime();
    void ButtonClicked();

    Ref<LabelWidget> timeLabel, headerLabel, bodyLabel;
    Ref<UIImageWithPathSymbol> backgroundImage;
    Ref<Node> InfoBox;
    Ref<SimpleButtonSymbol> Button;
    std::optional<Phase> phase;
    bool contestStatusInvalidated = false;
};

}  // namespace bramble
