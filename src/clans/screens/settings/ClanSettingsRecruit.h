#pragma once

#include "clans/Clan.h"
#include "platform/scene/Component.h"
#include "ui/UiFwd.h"

namespace bramble {

class InputWidget;
class SliderWidget;

/// Starts a recruitment drive, and counts down to the next.
class ClanSettingsRecruit : public Component {
public:
    static void Describe(ComponentType<ClanSettingsRecruit>& type);

    void SetClan(ClanPtr recruiting);

protected:
    void Start() override;
    void FrameStep() override;

private:
    void ShowRunningDrive(std::int64_t expiry);
    void OfferNewDrive();
    void SetInputsUsable(bool usable);
    void FollowHonorInput();
    void OnSliderChange();
    void SetSliderValue(int value);
    int GetSliderValue() const;
    int GetHonorInputValue() const;
    void RecruitClicked();

    ClanPtr clan;
    int MaxHonor = 0;
    bool manualSliderValueChange = false;
    /// The expiry that is on show: 0 for no drive, -1 for nothing yet.
    std::int64_t updatedExpiryTime = -1;

    Ref<InputWidget> MessageInput, HonorInput;
    Ref<SliderWidget> Slider;
    Ref<Node> SliderDragOverlay;
    Ref<LabelWidget> SliderDragLabel;
    Ref<SimpleButtonSymbol> RecruitButton;
};

}  // namespace bramble
