/*
 * Plays a clip by turning elapsed time into whole frames. Begin sets up a clip, AnimateStep
 * collects time in `carry`, and Advance moves one frame at a time and raises its event. Handlers
 * may start another clip at any of these points, so state is settled before they are called.
 */
#include "platform/render/SpriteAnimator.h"

#include <algorithm>

#include "foundation/Time.h"
#include "platform/scene/ComponentType.h"

namespace bramble {

BRAMBLE_COMPONENT(SpriteAnimator);

void SpriteAnimator::Describe(ComponentType<SpriteAnimator>& type) {
    type.Tag("Animator");
    type.Field("library", &SpriteAnimator::library);
    type.Attribute<std::string>("clip", [](SpriteAnimator& self, const std::string& name) {
        self.defaultClip = name;
        // Portraits are drawn before any start.
        if (const SpriteClip* first = self.Library().GetClip(name)) self.SetSprite(first->frames.at(0).sprite);
    });
    type.Field("playAutomatically", &SpriteAnimator::playAutomatically);
    type.Field("wrap", &SpriteAnimator::wrapOverride);
    type.State(&SpriteAnimator::defaultClip);
}

bool SpriteAnimator::Play(std::string_view name) {
    const SpriteClip* found = Library().GetClip(name);
    if (found) Begin(*found);
    return found != nullptr;
}

void SpriteAnimator::Play() {
    if (clip)
        Begin(*clip);
    else
        Play(defaultClip);
}

void SpriteAnimator::Begin(const SpriteClip& next) {
    clip = &next;
    rate = 0;
    // An empty clip becomes current but does not play.
    playing = !next.frames.empty();
    SetFrame(0);
    if (playing) RaiseFrameEvent();
}

void SpriteAnimator::SetFrame(int index) {
    // Before anything has played, this picks the default clip without starting it.
    if (!clip) clip = Library().GetClip(defaultClip);
    if (FrameCount() == 0) return;
    steps = std::clamp(index, 0, FrameCount() - 1);
    carry = 0;
    Show(steps);
}

void SpriteAnimator::Show(int index) {
    frame = index;
    SetSprite(clip->frames[static_cast<std::size_t>(index)].sprite);
}

void SpriteAnimator::RaiseFrameEvent() {
    if (!clip->frames[static_cast<std::size_t>(frame)].event.empty()) onFrameEvent.Raise(*this, *clip, frame);
}

void SpriteAnimator::Start() {
    if (playAutomatically && !clip) Play(defaultClip);
}

void SpriteAnimator::AnimateStep() {
    if (!playing || paused) return;
    carry += Time::Delta() * Rate();
    // A handler may play another clip, which empties the carry and so ends the loop.
    while (carry >= 1 && playing && !paused && IsRunning()) {
        // Subtracted before the advance, so that a carry reset by a handler stays at 0.
        carry -= 1;
        Advance();
    }
}

void SpriteAnimator::Advance() {
    const int last = FrameCount() - 1;
    const ClipWrap wrap = Wrap();
    ++steps;
    // A PingPong clip of 4 frames takes steps 0 to 6, shown as 0 1 2 3 2 1 0, and ends at step 7.
    if (steps > (wrap == ClipWrap::PingPong ? 2 * last : last)) {
        if (wrap != ClipWrap::Loop) {
            // Cleared before the callback, which may begin a clip again. The return then leaves
            // that clip untouched.
            playing = false;
            // Copied, since it may replace itself.
            if (const auto completed = onCompleted) completed();
            return;
        }
        steps = 0;
    }
    Show(steps > last ? 2 * last - steps : steps);
    RaiseFrameEvent();
}

}  // namespace bramble
