#pragma once

#include <string>

#include "foundation/EnumNames.h"
#include "platform/scene/Component.h"

namespace bramble {

BRAMBLE_NAMED_ENUM(ButtonSoundEvent, Action, Cancel, Open);

/// Gives a button its click: `Action` for an ordinary one, `Open` for one that opens a panel, `Cancel` for a close or
/// back button. The kit's buttons have one; `clickSound="Open"` sets it, and adds it to any other node.
class ButtonSoundEventComponent : public Component {
public:
    static void Describe(ComponentType<ButtonSoundEventComponent>& type);

    ButtonSoundEvent OnClickEvent = ButtonSoundEvent::Action;

private:
    void OnClick();
};

/// Plays the cues of a keyframe clip: `<Call time="0.3" method="PlaySound" argument="level_up"/>`.
class SoundFromAnimation : public Component {
public:
    static void Describe(ComponentType<SoundFromAnimation>& type);

    void PlaySound(const std::string& name);
};

/// Holds the music while the application is in the background.
class AudioResumer : public Component {
protected:
    void WhenApplicationPaused(bool paused) override;
};

}  // namespace bramble
