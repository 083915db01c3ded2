/*
 * Plays keyframe clips on a node and the nodes below it. ReadClip turns elements into shared
 * clips, and Begin binds each track of the chosen clip to a node setter or an animatable component
 * field. AnimateStep then advances the time, poses all bindings and sends the timed calls. Setters
 * and message handlers may call back into the player, so Stop and Rewind raise `generation`, and
 * loops that find it changed give up at once. `bindings` runs parallel to the tracks of `current`
 * and is only valid together with it.
 */
#include "platform/scene/KeyframePlayer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "foundation/Time.h"
#include "platform/scene/MissingAssets.h"
#include "platform/scene/XmlTemplate.h"

namespace bramble {
namespace {

using Value = const TrackValue&;

// The track fields that belong to the node itself. Bind searches this table before the components,
// so a component field of the same name cannot be reached by a track.
constexpr std::pair<std::string_view, void (*)(Node&, Value)> kNodeFields[] = {
    {"at",
     [](Node& node, Value v) {
         // Only x and y are animated; z is read back so that the node keeps its depth.
         node.SetLocalPosition({v[0], v[1], node.LocalPosition().z});
     }},
    {"x", [](Node& node, Value v) { node.SetLocalX(v[0]); }},
    {"y", [](Node& node, Value v) { node.SetLocalY(v[0]); }},
    {"z", [](Node& node, Value v) { node.SetLocalZ(v[0]); }},
    {"euler",
     [](Node& node, Value v) {
         node.SetLocalEuler({v[0], v[1], v[2]});
     }},
    {"rotate",
     [](Node& node, Value v) {
         node.SetLocalEuler({0, 0, v[0]});
     }},
    // The z scale stays, or the drawing order of the children would change with it.
    {"scale",
     [](Node& node, Value v) {
         node.SetLocalScale({v[0], v[1], node.LocalScale().z});
     }},
    {"active", [](Node& node, Value v) { node.SetActive(v[0] >= 1); }},
};

// A first word that is not a number makes the whole text a colour.
TrackValue ReadValue(std::string_view text, const FieldContext& context) {
    const std::vector<std::string> words = SplitWords(text, " ");
    if (words.empty()) throw FieldError("a key needs a value");
    if (!ToNumber(words[0])) {
        Color color;
        ParseField(text, context, color);
        return {color.r, color.g, color.b, color.a};
    }
    const std::vector<float> numbers = ParseNumbers(text);
    // One number spreads over the first three parts, so "2" scales x and y alike, and the fourth
    // defaults to 1. Numbers that are given then overwrite these from the left: "2 3" gives (2, 3,
    // 2, 1). Any beyond the fourth are dropped.
    TrackValue value{numbers[0], numbers[0], numbers[0], 1};
    std::copy_n(numbers.begin(), std::min(numbers.size(), value.size()), value.begin());
    return value;
}

// Reads keys such as "0: 1 1, 0.5: 2 2": commas part the keys, so the numbers of a value are
// parted by spaces. A finished track has at least one key and its times never fall, and both
// ValueAt and ReadClip rely on that.
KeyframeClip::Track ReadTrack(const DataElement& element, const FieldContext& context) {
    KeyframeClip::Track track;
    std::string keys;
    element.Read("node", context, track.node);
    element.Read("field", context, track.field);
    element.Read("ease", context, track.ease);
    element.Read("keys", context, keys);
    // Bind looks nodes up by plain name, so the "#" of the usual reference form is taken off.
    if (track.node.starts_with('#')) track.node.erase(0, 1);
    for (const std::string_view key : SplitFieldList(keys)) {
        const std::size_t colon = key.find(':');
        if (colon == std::string_view::npos) throw FieldError("a key is \"time: value\"");
        float time = 0;
        ParseField(key.substr(0, colon), context, time);
        // Equal times are allowed and make a jump: the later of the two keys counts from that
        // moment on.
        if (!track.keys.empty() && time < track.keys.back().time) throw FieldError("keys must be in order of time");
        track.keys.push_back({time, ReadValue(key.substr(colon + 1), context)});
    }
    if (track.keys.empty()) throw FieldError("a track needs keys");
    return track;
}

}  // namespace

TrackValue KeyframeClip::Track::ValueAt(float time) const {
    // Finds the first key after `time`, so the key before it is at or before `time` and the
    // division below never has a zero span. Before the first key its value holds, and after the
    // last key that one does.
    const auto next = std::find_if(keys.begin(), keys.end(), [time](const Key& key) { return key.time > time; });
    if (next == keys.begin()) return next->value;
    const Key& last = *(next - 1);
    // "active" is a switch and must not be blended, so it keeps the last key's value until the
    // next key is reached.
    if (next == keys.end() || field == "active") return last.value;
    // With keys 0: 10 and 2: 20, time 0.5 is a share of 0.25, which a linear ease turns into 12.5.
    const auto share = static_cast<float>(Eased(ease, (time - last.time) / (next->time - last.time)));
    TrackValue value{};
    for (std::size_t i = 0; i < value.size(); ++i) value[i] = std::lerp(last.value[i], next->value[i], share);
    return value;
}

BRAMBLE_COMPONENT(KeyframePlayer);

void KeyframePlayer::Describe(ComponentType<KeyframePlayer>& type) {
    type.Tag("Keyframes");
    type.Field("clip", &KeyframePlayer::defaultClip);
    type.Field("playAutomatically", &KeyframePlayer::playAutomatically);
    type.Field("speed", &KeyframePlayer::speed);
    type.Element("Clip", &KeyframePlayer::ReadClip);
    type.State(&KeyframePlayer::clips);
    type.Check(&KeyframePlayer::CheckTracks);
}

// The length grows to the latest key or call: keys up to 1.5 and a call at 2 give 2.
void KeyframePlayer::ReadClip(const DataElement& element, const FieldContext& context) {
    auto clip = std::make_shared<KeyframeClip>();
    clip->name = "default";
    for (const DataElement& child : element.children) {
        if (child.tag == "Track") {
            clip->length =
                std::max(clip->length, clip->tracks.emplace_back(ReadTrack(child, context)).keys.back().time);
        } else if (child.tag == "Call") {
            KeyframeClip::Call& call = clip->calls.emplace_back();
            child.Read("time", context, call.time);
            child.Read("method", context, call.method);
            child.Read("argument", context, call.argument);
            clip->length = std::max(clip->length, call.time);
        } else {
            throw FieldError("a clip holds Track and Call elements, not " + child.tag);
        }
    }
    element.Read("name", context, clip->name);
    // Read after the children so that a given length replaces the computed one; Read leaves the
    // computed length alone when the attribute is absent.
    element.Read("length", context, clip->length);
    element.Read("wrap", context, clip->wrap);
    AddClip(std::move(clip));
}

// Binds every track as a trial, since during play a track without a target is skipped silently by
// Pose.
void KeyframePlayer::CheckTracks() {
    if (!defaultClip.empty() && !HasClip(defaultClip)) throw FieldError("there is no clip " + defaultClip);
    for (const auto& entry : clips) {
        for (const KeyframeClip::Track& track : entry.second->tracks) {
            const Binding binding = Bind(track);
            if (!binding.setOnNode && !binding.field)
                throw FieldError("no track can drive " + track.node + "." + track.field);
        }
    }
}

// A clip of the same name is replaced in its old place, which keeps the order that Play uses to
// pick the first clip. Playback under way holds its own reference and goes on with the old clip
// until it is begun again.
void KeyframePlayer::AddClip(std::shared_ptr<const KeyframeClip> clip, std::string name) {
    if (!clip) return;
    if (name.empty()) name = clip->name;
    const auto known = std::find_if(clips.begin(), clips.end(), [&name](auto& entry) { return entry.first == name; });
    (known == clips.end() ? clips.emplace_back() : *known) = {name, std::move(clip)};
}

std::shared_ptr<const KeyframeClip> KeyframePlayer::GetClip(std::string_view name) const {
    for (const auto& entry : clips) {
        if (entry.first == name) return entry.second;
    }
    return nullptr;
}

// An empty node name means the player's own node; otherwise FindChild is tried before
// FindDescendant. The result has either a node with its setter or a component with its field, and
// is empty if nothing fits. Among the components the first one with an animatable field of that
// name wins.
KeyframePlayer::Binding KeyframePlayer::Bind(const KeyframeClip::Track& track) const {
    Node* target = track.node.empty() ? &node() : node().FindChild(track.node);
    if (!target) target = node().FindDescendant(track.node);
    if (!target) return {};
    for (const auto& nodeField : kNodeFields) {
        if (nodeField.first == track.field) return {.node = target, .setOnNode = nodeField.second};
    }
    for (Component* component : target->Components()) {
        const ComponentField* field = ComponentTypeInfo::FindField(*component, track.field);
        if (field && field->animate) return {.component = component, .field = field};
    }
    return {};
}

// An empty name stands for the default clip or, without one, the first clip added. Asking for the
// clip that is already playing returns true and does not restart it. The queue is dropped only
// when the clip exists, so a wrong name leaves both the current clip and its followers alone.
bool KeyframePlayer::Play(std::string_view name) {
    if (name.empty() && clips.empty()) return false;
    if (name.empty()) name = defaultClip.empty() ? clips.front().first : defaultClip;
    if (HasClip(name)) queue.clear();
    return IsPlaying(name) || Begin(name);
}

// Starts at once when nothing is playing. A queued name is not looked up until its turn comes.
void KeyframePlayer::PlayQueued(std::string name) {
    if (IsPlaying())
        queue.push_back(std::move(name));
    else
        Play(name);
}

// Leaves the queue alone, because AnimateStep works through the queue with it. An unknown name is
// reported and changes nothing.
bool KeyframePlayer::Begin(std::string_view name) {
    auto clip = GetClip(name);
    if (!clip) {
        MissingAssets::Report("keyframe clip", node().name + "." + std::string(name));
        return false;
    }
    current = std::move(clip);
    currentName = name;
    bindings.clear();
    // Targets are looked up once for each start, one binding per track in the same order. This has
    // to be done before Rewind, which poses the clip at 0 at once.
    for (const KeyframeClip::Track& track : current->tracks) bindings.push_back(Bind(track));
    Rewind();
    return true;
}

// Raising `generation` tells a Pose or SendCalls further up the stack that `current` may no longer
// be used.
void KeyframePlayer::Stop() {
    ++generation;
    current = nullptr;
    queue.clear();
}

// Keeps the clip and the queue but restarts a pass forwards and shows its first pose immediately,
// without waiting for the next step.
void KeyframePlayer::Rewind() {
    ++generation;
    time = 0;
    backwards = false;
    if (current) Pose(0);
}

void KeyframePlayer::WhenEnabled() {
    if (playAutomatically && !IsPlaying()) Play();
}

// Forgets the clip and the queue, so enabling again does not resume: WhenEnabled starts afresh or
// not at all.
void KeyframePlayer::WhenDisabled() { Stop(); }

void KeyframePlayer::Pose(float clipTime) {
    const int posing = generation;
    for (std::size_t i = 0; posing == generation && i < bindings.size(); ++i) {
        // The binding and the value are copies, because a setter can lead back to Begin, which
        // rebuilds `bindings` and replaces `current`. The loop condition checks `generation`
        // before either is read again.
        const Binding binding = bindings[i];
        const TrackValue value = current->tracks[i].ValueAt(clipTime);
        if (binding.node) binding.setOnNode(*binding.node, value);
        if (binding.component) binding.field->animate(*binding.component, value);
    }
}

/// False when a handler has stopped or replaced the clip.
bool KeyframePlayer::SendCalls(float from, float until) {
    const int sending = generation;
    // Holds a reference of its own, so the list of calls survives a handler that replaces or stops
    // the clip.
    const auto clip = current;
    for (const KeyframeClip::Call& call : clip->calls) {
        // `from` is included and `until` is not, so neighbouring steps neither repeat nor lose a
        // call. One at 0.5 is left out of the step from 0.4 to 0.5 and sent by the next.
        if (call.time < from || call.time >= until) continue;
        const auto number = ToNumber(call.argument);
        // An argument that reads as a number is sent as a number, any other as text.
        const MessageArgument argument = number ? MessageArgument(*number) : MessageArgument(call.argument);
        MessageTarget{nullptr, call.method}.Send(node(), argument);
        if (sending != generation) return false;
    }
    return true;
}

void KeyframePlayer::AnimateStep() {
    if (!current) return;
    const int stepping = generation;
    const float length = current->length;
    const float from = std::exchange(time, time + Time::Delta() * speed);
    const bool ended = time >= length;
    // Taken before the wrap below can flip the direction: the calls still due belong to the pass
    // that is ending. Backward passes send none.
    const bool sendsCalls = !backwards;

    if (ended && current->wrap != ClipWrap::Once) {
        // The overshoot carries into the next pass: with length 2, a step from 1.9 to 2.2 goes on
        // at 0.2. A clip without length would make fmod divide by 0, so it stays at 0.
        time = length > 0 ? std::fmod(time, length) : 0;
        backwards = current->wrap == ClipWrap::PingPong && !backwards;
    }
    // Time counts upwards in both directions and only the pose is mirrored: 0.2 into a backward
    // pass of length 2 shows 1.8.
    Pose(backwards ? length - time : time);
    // A setter may have stopped or replaced the clip, and `current` could be null from here on.
    if (stepping != generation) return;
    // On the last step the upper bound is opened, or a call placed exactly at the end of the clip
    // would be left out.
    if (sendsCalls && !SendCalls(from, ended ? std::numeric_limits<float>::max() : time)) return;
    if (!ended) return;

    if (current->wrap != ClipWrap::Once) {
        // Sends the calls at the start of the new pass, up to the time already reached in it. When
        // a ping-pong clip has just turned back there are none to send.
        if (!backwards) SendCalls(0, time);
        return;
    }
    current = nullptr;
    // Names that Begin cannot find are passed over until a clip starts or the queue is empty. The
    // name is moved out before the pop because Begin only receives a view of it.
    while (!current && !queue.empty()) {
        const std::string next = std::move(queue.front());
        queue.pop_front();
        Begin(next);
    }
}

}  // namespace bramble
