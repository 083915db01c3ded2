/*
 * Decides which recorded clips sound and when. Clip players hand their clip to AudioOutput and
 * keep the voices they get back. Containers make no sound themselves: they start one child at a
 * time and check on each frame step whether it has ended, so that the next can begin. Both kinds
 * answer the same calls, so containers can lie in containers, and a clip's volume is multiplied up
 * through them when it starts.
 */
#include "platform/audio/SoundSources.h"

#include <algorithm>
#include <random>

#include "foundation/AppWide.h"
#include "foundation/Time.h"
#include "platform/audio/AudioEvents.h"
#include "platform/audio/SoundClips.h"
#include "platform/scene/ComponentType.h"
#include "platform/scene/MissingAssets.h"
#include "platform/tween/TaggedErrors.h"

namespace bramble {
namespace {

// Two starts closer than this are heard as one, only louder.
constexpr double sameMoment = 0.04;

// Its own generator, so that what is heard never changes what the game draws from its.
struct Shuffler {
    std::minstd_rand random;
};

}  // namespace

BRAMBLE_COMPONENT(SoundSource);
BRAMBLE_COMPONENT(ClipPlayer);
BRAMBLE_COMPONENT(RandomContainer);
BRAMBLE_COMPONENT(SequenceContainer);
BRAMBLE_COMPONENT(ListenerMark);

void SoundSource::Describe(ComponentType<SoundSource>& type) {
    type.OwnNode();
    type.Field("volume", &SoundSource::volume);
    type.Field("loop", &SoundSource::loop);
    type.Field("autoplay", &SoundSource::autoplay);
}

SoundSource* SoundSource::Container() const {
    return node().Parent() ? node().Parent()->Get<SoundContainer>() : nullptr;
}

void SoundSource::WhenEnabled() {
    if (autoplay) Play();
}

void ClipPlayer::Describe(ComponentType<ClipPlayer>& type) {
    type.Tag("Sound");
    type.Field("clip", &ClipPlayer::clip);
    type.Field("maxVoices", &ClipPlayer::maxVoices);
    type.Check([](const ClipPlayer& player) {
        if (!SoundClips::Exists(player.clip)) MissingAssets::Report("sound", player.clip);
    });
}

void ClipPlayer::Play() {
    AudioOutput& output = AudioOutput::Get();
    // Finished voices go first, so that the tests below count only what still sounds.
    std::erase_if(voices, [&](Voice voice) { return !output.IsPlaying(voice); });
    // A looping clip needs just one voice. Otherwise a start 0.03 s after the last is dropped,
    // while one 0.05 s after it gets a voice of its own.
    if (!voices.empty() && (loop || Time::Now() - lastStartedAt < sameMoment)) return;
    // With maxVoices at 3, a fourth start stops the front voice, which is the oldest because new
    // ones join at the back. The test for empty keeps front() valid when maxVoices is 0 or less.
    if (!voices.empty() && std::ssize(voices) >= maxVoices) {
        output.Stop(voices.front());
        voices.erase(voices.begin());
    }
    lastStartedAt = Time::Now();
    voices.push_back(output.Play(clip, TotalVolume(), loop));
}

void ClipPlayer::Stop() {
    // Emptying the list also lets a Play right after this through, as the same-moment test needs a
    // voice.
    for (const Voice voice : std::exchange(voices, {})) AudioOutput::Get().Stop(voice);
}

void ClipPlayer::SetPaused(bool paused) {
    for (const Voice voice : voices) AudioOutput::Get().SetPaused(voice, paused);
}

bool ClipPlayer::IsPlaying() const {
    return std::any_of(voices.begin(), voices.end(), [](Voice voice) { return AudioOutput::Get().IsPlaying(voice); });
}

std::vector<SoundSource*> SoundContainer::Members() const {
    std::vector<SoundSource*> members;
    for (const Node* child : node().Children()) {
        if (auto* member = child->Get<SoundSource>()) members.push_back(member);
    }
    return members;
}

void SoundContainer::Play() {
    if (loop && current) return;
    place = -1;
    Advance();
}

void SoundContainer::Advance() {
    const std::vector<SoundSource*> members = Members();
    // Next is asked only when there are members, so its count is at least 1.
    place = members.empty() ? -1 : Next(place, static_cast<int>(members.size()));
    current = place < 0 ? nullptr : members[static_cast<std::size_t>(place)];
    if (current) current->Play();
}

void SoundContainer::FrameStep() {
    if (current && !current->IsPlaying()) RunTagged(AudioEvents::ErrorSource, [this] { Advance(); });
}

void SoundContainer::Stop() {
    // Cleared first, or FrameStep would take the silence for a member's end and start another.
    current = nullptr;
    for (SoundSource* member : Members()) member->Stop();
}

void SoundContainer::SetPaused(bool paused) {
    for (SoundSource* member : Members()) member->SetPaused(paused);
}

bool SoundContainer::IsPlaying() const { return static_cast<bool>(current); }

void RandomContainer::Describe(ComponentType<RandomContainer>& type) { type.Tag("RandomSound"); }

int RandomContainer::Next(int previous, int count) {
    if (previous >= 0 && !loop) return -1;
    // The draw skips the last choice by counting on from the place after it. With 4 members and a
    // last choice of 2, drawn is 0 to 2 and gives 3, 0 or 1. The last choice outlives a Play, so
    // two separate starts differ too.
    const bool avoidsLast = lastChoice >= 0 && count > 1;
    const auto choices = static_cast<unsigned>(avoidsLast ? count - 1 : count);
    const auto drawn = static_cast<int>(AppWide<Shuffler>::Get().random() % choices);
    return lastChoice = avoidsLast ? (lastChoice + 1 + drawn) % count : drawn;
}

void SequenceContainer::Describe(ComponentType<SequenceContainer>& type) { type.Tag("SoundSequence"); }

int SequenceContainer::Next(int previous, int count) {
    // With 3 members the places run 0, 1, 2, and then 0 again with loop or -1 to end.
    if (previous + 1 < count) return previous + 1;
    return loop ? 0 : -1;
}

}  // namespace bramble
