/*
 * Connects scene nodes to the game's sound. Button clicks and animation cues arrive as named
 * handlers and are posted as events through the Sound interface, while the application's pauses go
 * straight to SoundEngine, which holds and releases the music.
 */
#include "services/screens/SoundComponents.h"

#include "platform/scene/ComponentType.h"
#include "platform/system/Sound.h"
#include "services/screens/SoundEngine.h"

namespace bramble {

BRAMBLE_COMPONENT(ButtonSoundEventComponent);
BRAMBLE_COMPONENT(SoundFromAnimation);
BRAMBLE_COMPONENT(AudioResumer);

void ButtonSoundEventComponent::Describe(ComponentType<ButtonSoundEventComponent>& type) {
    type.Field("OnClickEvent", &ButtonSoundEventComponent::OnClickEvent);
    type.Shortcut("clickSound", "OnClickEvent");
    type.Handler("OnClick", &ButtonSoundEventComponent::OnClick);
}

void ButtonSoundEventComponent::OnClick() {
    // Indexed by the enum's value, so the order must stay that of ButtonSoundEvent: Action,
    // Cancel, Open.
    constexpr const char* kEvents[] = {"button_action", "button_cancel", "button_open"};
    Sound::Get().PostEvent(kEvents[static_cast<int>(OnClickEvent)]);
}

void SoundFromAnimation::Describe(ComponentType<SoundFromAnimation>& type) {
    type.Handler("PlaySound", &SoundFromAnimation::PlaySound);
}

void SoundFromAnimation::PlaySound(const std::string& name) {
    // A cue without an argument is passed over in silence.
    if (!name.empty()) Sound::Get().PostEvent(name);
}

void AudioResumer::WhenApplicationPaused(bool paused) {
    if (paused) {
        SoundEngine::PauseEngine();
    } else {
        SoundEngine::ResumeEngine();
    }
}

}  // namespace bramble
