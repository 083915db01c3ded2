/*
 * Keeps started tweens and sequences in one app-wide list and moves them by telling each its new
 * elapsed time. `Step` walks the list, `RunTo` moves a top-level timeline and completes it, and
 * `Seek` applies the tracks before it passes the position on to the steps of a sequence. A tween
 * is listed on its own at first; joining a sequence marks it, and from then on `Step` leaves it to
 * the sequence. Timelines stop by a change of state or the loss of a target, and leave the list
 * only at the end of `Step`.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "foundation/AppWide.h"
#include "platform/tween/TaggedErrors.h"

namespace bramble {

/// What a handle refers to. A plain tween has tracks, a sequence has steps; either is moved by telling it the time.
class Timeline {
public:
    // A step that its sequence has moved to its end stays `Running`, since only `RunTo` sets
    // `Completed`. A later loop can therefore move it again.
    enum class State { Running, Completed, Killed };
    using Track = std::function<void(double)>;

    struct SequenceStep {
        double startsAt = 0;
        std::shared_ptr<Timeline> timeline;
    };

    bool IsRunning() const { return state == State::Running && TargetsLive(); }
    bool IsEndless() const { return loops < 0; }
    // The delay passes once, not in each loop: a delay of 0.5, a duration of 2 and 3 loops give
    // 6.5. An endless timeline counts as one loop.
    double Length() const { return delay + duration * std::max(loops, 1); }

    bool Drives(const Tracked* object) const {
        return (target && target->Watches(object)) ||
               std::any_of(steps.begin(), steps.end(), [&](const auto& step) { return step.timeline->Drives(object); });
    }

    void AddStep(double startsAt, std::shared_ptr<Timeline> step) {
        step->inSequence = true;
        // The step's length is read here once for the sequence's duration, so its delay and loops
        // must be set before it is added.
        duration = std::max(duration, startsAt + step->Length());
        steps.push_back({startsAt, std::move(step)});
    }

    /// Moves a top-level timeline, and retires it when it reaches its end.
    void RunTo(double time) {
        // A callback during the seek may have killed the timeline, which then must not complete.
        // The state changes before `onComplete` runs, so completing it again from there does
        // nothing.
        if (!Seek(time, *this) || !IsRunning()) return;
        state = State::Completed;
        if (onComplete) onComplete();
    }

    std::optional<Lifetime> target;
    std::vector<std::function<Track()>> unbegunTracks;
    std::vector<SequenceStep> steps;
    std::function<void()> onStep;
    std::function<void()> onComplete;
    EaseType ease = EaseType::EaseOutQuad;
    double delay = 0;
    double duration = 0;
    double elapsed = 0;
    // Negative for endless; `SetLoops` turns 0 into 1.
    int loops = 1;
    State state = State::Running;
    bool inSequence = false;

private:
    bool TargetsLive() const {
        return (!target || target->IsAlive()) &&
               std::all_of(steps.begin(), steps.end(), [](const auto& step) { return step.timeline->TargetsLive(); });
    }

    // Setters and callbacks may kill the tween or destroy its target, so `root` is asked again after each.
    // Answers whether the end has been reached.
    bool Seek(double time, const Timeline& root) {
        elapsed = time;
        // Once begun, a time before the end of the delay is still applied, so that a sequence
        // running backwards returns the step to its starting value.
        if (time < delay && !begun) return false;
        begun = true;
        const bool ended = !IsEndless() && time >= Length();
        const double position = PositionInLoop(time - delay, ended);

        // The list is emptied as it is taken, so each starting value is read once and later loops
        // reuse it.
        for (auto& begin : std::exchange(unbegunTracks, {})) tracks.push_back(begin());
        // With no duration to divide by, an odd number of loops lands on the end and an even one
        // on the start.
        const double progress = Eased(ease, duration > 0 ? position / duration : loops % 2 != 0);
        for (const Track& track : tracks) {
            if (root.IsRunning()) track(progress);
        }
        SeekSteps(position, root);
        if (onStep && root.IsRunning()) onStep();
        return ended;
    }

    // With a duration of 2, a time of 3 lies on the way back, at 1. The end is set exactly, as a
    // frame usually overshoots it: two loops finish at 0, three at the full duration.
    double PositionInLoop(double time, bool ended) const {
        if (ended) return loops % 2 == 0 ? 0 : duration;
        if (duration <= 0 || time <= 0) return 0;
        const double inRoundTrip = std::fmod(time, 2 * duration);
        return inRoundTrip <= duration ? inRoundTrip : 2 * duration - inRoundTrip;
    }

    // Only the steps that the move passes over are touched, in the order of travel, as several may share a property.
    void SeekSteps(double position, const Timeline& root) {
        const double previous = std::exchange(stepPosition, position);
        const bool forwards = position >= previous;
        for (std::size_t i = 0; i < steps.size() && root.IsRunning(); ++i) {
            // A copy, as a callback may add steps and so move the vector's contents.
            const SequenceStep step = steps[forwards ? i : steps.size() - 1 - i];
            const double endsAt = step.startsAt + step.timeline->Length();
            // With steps at 0 to 1 and 1 to 3, a move from 0.5 to 1.5 first finishes the one, then
            // takes the other to 0.5. The move back resets the second before it touches the first.
            const bool crossed = forwards ? step.startsAt <= position && endsAt > previous
                                          : step.startsAt < previous && endsAt >= position;
            if (!crossed || step.timeline->state == State::Killed) continue;
            const double time = position >= endsAt ? step.timeline->Length() : position - step.startsAt;
            const bool ended = step.timeline->Seek(time, root);
            // Fires on each forward pass over the step's end, but not on the way back.
            if (ended && forwards && step.timeline->onComplete && root.IsRunning()) step.timeline->onComplete();
        }
    }

    std::vector<Track> tracks;
    double stepPosition = -1;  // Before the start, so that a step of no length at 0 is passed over too.
    bool begun = false;
};

namespace {

struct RunningTweens {
    std::vector<std::shared_ptr<Timeline>> all;
};

std::vector<std::shared_ptr<Timeline>>& Running() { return AppWide<RunningTweens>::Get().all; }

}  // namespace

void Tween::Kill() const {
    if (timeline && timeline->state == Timeline::State::Running) timeline->state = Timeline::State::Killed;
}

void Tween::Complete() const {
    // A callback may assign to this handle.
    const auto held = timeline;
    if (held && held->IsRunning() && !held->IsEndless()) held->RunTo(held->Length());
}

bool Tween::IsRunning() const { return timeline && timeline->IsRunning(); }
bool Tween::IsComplete() const { return timeline && timeline->state == Timeline::State::Completed; }

void Tween::SetEase(EaseType ease) { timeline->ease = ease; }
void Tween::SetDelay(float seconds) { timeline->delay = std::max(seconds, 0.0f); }
void Tween::SetLoops(int loops) { timeline->loops = loops == 0 ? 1 : loops; }
void Tween::SetOnStep(std::function<void()> callback) { timeline->onStep = std::move(callback); }
void Tween::SetOnComplete(std::function<void()> callback) { timeline->onComplete = std::move(callback); }
void Tween::AddTrack(std::function<Track()> begin) { timeline->unbegunTracks.push_back(std::move(begin)); }

TweenSequence& TweenSequence::Then(const Tween& tween) {
    if (tween) timeline->AddStep(timeline->duration, tween.timeline);
    return *this;
}

TweenSequence& TweenSequence::Also(const Tween& tween) {
    // Waits do not count here: after a first tween of 2 seconds and a wait of 1, the new step
    // still starts at 0.
    if (tween) timeline->AddStep(timeline->steps.empty() ? 0 : timeline->steps.back().startsAt, tween.timeline);
    return *this;
}

TweenSequence& TweenSequence::Wait(float seconds) {
    timeline->duration += std::max(seconds, 0.0f);
    return *this;
}

TweenSequence& TweenSequence::Call(std::function<void()> callback) {
    // A step of no length that only the sequence holds; reaching it runs the callback as its
    // completion.
    auto step = std::make_shared<Timeline>();
    step->onComplete = std::move(callback);
    timeline->AddStep(timeline->duration, std::move(step));
    return *this;
}

std::shared_ptr<Timeline> Tweens::Start(const Tracked* target, float seconds) {
    auto timeline = std::make_shared<Timeline>();
    if (target) timeline->target.emplace(target);
    timeline->duration = std::max(seconds, 0.0f);
    Running().push_back(timeline);
    return timeline;
}

// Starts with no length, so it has to be filled before the next `Step`, which would otherwise
// complete it.
TweenSequence Tweens::Sequence(const Tracked* owner) { return TweenSequence(Start(owner, 0)); }

bool Tweens::IsTweening(const Tracked* target) {
    return std::any_of(Running().begin(), Running().end(), [&](const auto& timeline) {
        return !timeline->inSequence && timeline->IsRunning() && timeline->Drives(target);
    });
}

void Tweens::Kill(const Tracked* target) {
    for (const auto& timeline : Running()) {
        // A sequence is killed whole, even if just one of its steps drives the target.
        if (timeline->Drives(target)) Tween(timeline).Kill();
    }
}

void Tweens::KillAll() {
    for (const auto& timeline : Running()) Tween(timeline).Kill();
}

void Tweens::Step(float seconds) {
    // Tweens that a callback starts first move in the next frame.
    for (std::size_t i = 0, count = Running().size(); i < count; ++i) {
        // Held by a copy, as callbacks may start tweens and so move the list's contents.
        const auto timeline = Running()[i];
        if (timeline->inSequence || !timeline->IsRunning()) continue;
        // An error that was reported ends only the tween that raised it, and the others still
        // move.
        if (!RunTagged(ErrorSource, [&] { timeline->RunTo(timeline->elapsed + seconds); })) Tween(timeline).Kill();
    }
    std::erase_if(Running(), [](const auto& timeline) { return timeline->inSequence || !timeline->IsRunning(); });
}

}  // namespace bramble
