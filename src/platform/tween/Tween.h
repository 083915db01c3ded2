#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>

#include "foundation/Color.h"
#include "foundation/Ref.h"
#include "foundation/Rounding.h"
#include "foundation/Vector.h"
#include "platform/tween/Easing.h"

namespace bramble {

class Timeline;

/// What the value given for a property means.
enum class TweenDirection {
    To,    ///< Where it ends; it starts from whatever it is when the delay is over.
    From,  ///< Where it starts, applied at once; it ends at what it was.
    By,    ///< How far it moves.
};

/// A handle to a tween or a sequence. Dropping the handle does not stop it, and an empty handle does nothing.
class Tween {
public:
    static constexpr int Forever = -1;

    Tween() = default;
    explicit operator bool() const { return timeline != nullptr; }

    /// Stops where it is, with no callback.
    void Kill() const;
    /// Jumps to the end and runs the callbacks. An endless tween has no end and goes on.
    void Complete() const;
    /// False once it has completed, been killed or lost its target.
    bool IsRunning() const;
    bool IsComplete() const;

protected:
    /// Given the progress, sets the property.
    using Track = std::function<void(double)>;

    explicit Tween(std::shared_ptr<Timeline> timeline) : timeline(std::move(timeline)) {}

    void SetEase(EaseType ease);
    void SetDelay(float seconds);
    void SetLoops(int loops);
    void SetOnStep(std::function<void()> callback);
    void SetOnComplete(std::function<void()> callback);
    /// `begin` runs when the tween first moves, and reads the starting value then.
    void AddTrack(std::function<Track()> begin);

    std::shared_ptr<Timeline> timeline;

    friend class TweenSequence;
    friend class Tweens;
};

/// The settings that tweens and sequences share.
template <class Self>
class TweenOptions : public Tween {
public:
    Self& Delay(float seconds) { return SetDelay(seconds), Me(); }
    /// Runs this many times in all, every second one backwards.
    Self& Loops(int loops) { return SetLoops(loops), Me(); }
    Self& OnStep(std::function<void()> callback) { return SetOnStep(std::move(callback)), Me(); }
    Self& OnComplete(std::function<void()> callback) { return SetOnComplete(std::move(callback)), Me(); }

protected:
    explicit TweenOptions(std::shared_ptr<Timeline> made) : Tween(std::move(made)) {}

private:
    Self& Me() { return static_cast<Self&>(*this); }
};

/// A tween being set up: name the properties of the target that it drives.
template <class Target>
class TweenOf : public TweenOptions<TweenOf<Target>> {
public:
    TweenOf& Ease(EaseType ease) { return this->SetEase(ease), *this; }

    /// Any float, int, double, vector or colour. `get` and `set` are methods of the target, or take it first.
    template <class Getter, class Setter, class Value = std::decay_t<std::invoke_result_t<Getter, Target&>>>
    TweenOf& Property(Getter get, Setter set, std::type_identity_t<Value> value) {
        const auto between = [object = target, set](Value first, Value last) -> Tween::Track {
            return [=](double progress) { std::invoke(set, *object, Mix(first, last, progress)); };
        };
        if (direction == TweenDirection::From) {
            const Value resting = std::invoke(get, *target);
            std::invoke(set, *target, value);
            this->AddTrack([=] { return between(value, resting); });
        } else {
            this->AddTrack([=, object = target, relative = direction == TweenDirection::By] {
                const Value first = std::invoke(get, *object);
                return between(first, relative ? first + value : value);
            });
        }
        return *this;
    }

    template <class Value, class Owner>
    TweenOf& Field(Value Owner::*field, std::type_identity_t<Value> value) {
        return Property(
            field, [field](Target& object, Value now) { object.*field = now; }, value);
    }

    // Of a node.
    TweenOf& Position(Vector3 value) { return Property(&Target::Position, &Target::SetPosition, value); }
    TweenOf& LocalPosition(Vector3 value) { return Property(&Target::LocalPosition, &Target::SetLocalPosition, value); }
    TweenOf& Scale(Vector3 value) { return Property(&Target::LocalScale, &Target::SetLocalScale, value); }
    // Of anything with `Alpha` and `SetAlpha`.
    TweenOf& Alpha(float value) { return Property(&Target::Alpha, &Target::SetAlpha, value); }

private:
    friend class Tweens;

    TweenOf(std::shared_ptr<Timeline> made, Target& target, TweenDirection direction)
        : TweenOptions<TweenOf>(std::move(made)), target(&target), direction(direction) {}

    template <class Value>
    static Value Mix(Value first, Value last, double progress) {
        if (progress == 1) return last;
        if constexpr (std::is_integral_v<Value>) {
            return RoundHalfEvenToInt(first + (static_cast<double>(last) - first) * progress);
        } else if constexpr (std::is_same_v<Value, double>) {
            return first + (last - first) * progress;
        } else {
            return first + (last - first) * static_cast<float>(progress);
        }
    }

    Target* target;  // Tracks only run while the timeline sees the target alive.
    TweenDirection direction;
};

/// Tweens, pauses and callbacks, one after another. It dies with any of its targets.
class TweenSequence : public TweenOptions<TweenSequence> {
public:
    /// Takes over a tween that has just been set up.
    TweenSequence& Then(const Tween& tween);
    /// As `Then`, but it starts together with the step before.
    TweenSequence& Also(const Tween& tween);
    TweenSequence& Wait(float seconds);
    TweenSequence& Call(std::function<void()> callback);

private:
    friend class Tweens;
    explicit TweenSequence(std::shared_ptr<Timeline> made) : TweenOptions(std::move(made)) {}
};

/// Starts and steps tweens: `Tweens::To(node, 0.4f).Scale({1, 1, 1}).Ease(EaseType::EaseOutBack)`.
/// They start by themselves, run on inactive targets, die silently with them and never replace each other.
/// A callback that captures anything but the target must be `Guarded`.
class Tweens {
public:
    /// Stands as the stack of every error raised inside a tween.
    static constexpr std::string_view ErrorSource = "bramble::Tweens";

    template <class Target>
    static TweenOf<Target> To(Target& target, float seconds) {
        return {Start(&target, seconds), target, TweenDirection::To};
    }
    template <class Target>
    static TweenOf<Target> From(Target& target, float seconds) {
        return {Start(&target, seconds), target, TweenDirection::From};
    }
    template <class Target>
    static TweenOf<Target> By(Target& target, float seconds) {
        return {Start(&target, seconds), target, TweenDirection::By};
    }
    /// With an owner, it also dies with that.
    static TweenSequence Sequence(const Tracked* owner = nullptr);

    /// A node and each of its components are different targets.
    static bool IsTweening(const Tracked* target);
    static void Kill(const Tracked* target);
    static void KillAll();

    /// For the frame loop.
    static void Step(float seconds);

private:
    static std::shared_ptr<Timeline> Start(const Tracked* target, float seconds);
};

}  // namespace bramble
