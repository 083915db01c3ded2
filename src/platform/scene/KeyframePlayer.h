#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Atlas.h"
#include "platform/scene/ComponentType.h"
#include "platform/tween/Easing.h"

namespace bramble {

struct KeyframeClip {
    struct Key {
        float time = 0;
        TrackValue value{};
    };
    struct Track {
        /// The name of a descendant of the player's node; empty for that node itself.
        std::string node;
        /// at, x, y, z, euler, rotate, scale, active, or a field of one of the node's components.
        std::string field;
        EaseType ease = EaseType::Linear;
        std::vector<Key> keys;

        TrackValue ValueAt(float time) const;
    };
    /// Sends a message to the player's node or its nearest ancestor that handles it.
    struct Call {
        float time = 0;
        std::string method;
        std::string argument;
    };

    std::string name;
    float length = 0;
    /// PingPong goes to and fro without end.
    ClipWrap wrap = ClipWrap::Once;
    std::vector<Track> tracks;
    std::vector<Call> calls;
};

/// Plays one keyframe clip at a time on its node and the nodes below. <Keyframes> in view assets.
class KeyframePlayer : public Component {
public:
    static void Describe(ComponentType<KeyframePlayer>& type);

    /// Under another name, if one is given. Replaces a clip of that name.
    void AddClip(std::shared_ptr<const KeyframeClip> clip, std::string name = {});
    std::shared_ptr<const KeyframeClip> GetClip(std::string_view name) const;
    bool HasClip(std::string_view name) const { return GetClip(name) != nullptr; }

    /// Shows the clip's first pose at once and drops the queue; a clip that is playing already goes on. No name means
    /// the default clip. An unknown clip changes nothing and answers false.
    bool Play(std::string_view name = {});
    /// Plays it when the present clip and those queued earlier have ended.
    void PlayQueued(std::string name);
    /// Leaves the pose as it is.
    void Stop();
    void Rewind();
    bool IsPlaying() const { return current != nullptr; }
    bool IsPlaying(std::string_view name) const { return current && currentName == name; }

    /// Empty means the first clip.
    std::string defaultClip;
    /// Plays the default clip each time the player is enabled.
    bool playAutomatically = true;
    float speed = 1;

protected:
    void WhenEnabled() override;
    void WhenDisabled() override;
    void AnimateStep() override;

private:
    struct Binding {
        Ref<Node> node;
        Ref<Component> component;
        const ComponentField* field = nullptr;
        void (*setOnNode)(Node&, const TrackValue&) = nullptr;
    };

    void ReadClip(const DataElement& element, const FieldContext& context);
    void CheckTracks();
    Binding Bind(const KeyframeClip::Track& track) const;
    bool Begin(std::string_view name);
    void Pose(float clipTime);
    bool SendCalls(float from, float until);

    std::vector<std::pair<std::string, std::shared_ptr<const KeyframeClip>>> clips;
    std::shared_ptr<const KeyframeClip> current;
    std::string currentName;
    std::vector<Binding> bindings;
    std::deque<std::string> queue;
    float time = 0;
    bool backwards = false;
    /// Counts plays, stops and rewinds, so that a step notices when a handler has taken over.
    int generation = 0;
};

}  // namespace bramble
