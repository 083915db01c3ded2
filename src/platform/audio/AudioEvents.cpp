/*
 * Keeps an app-wide table from event names to sound sources, so that callers can play, stop or
 * pause a sound by name. Load fills it from a node tree and Post looks names up. Unload only
 * destroys nodes: look-ups skip sources on their way out, and the next Load sweeps dead entries.
 */
#include "platform/audio/AudioEvents.h"

#include <map>

#include "foundation/AppWide.h"
#include "platform/audio/SoundSources.h"

namespace bramble {
namespace {

struct LoadedAudio {
    std::vector<Ref<Node>> instances;
    // Equal keys keep their insertion order, so the first loaded is found first. The transparent
    // comparison allows a look-up by string_view.
    std::multimap<std::string, Ref<SoundSource>, std::less<>> events;
};

LoadedAudio& Loaded() { return AppWide<LoadedAudio>::Get(); }

SoundSource* FindEvent(std::string_view event) {
    const auto named = Loaded().events.equal_range(event);
    for (auto entry = named.first; entry != named.second; ++entry) {
        // Once the first holder of a name is going away, the next one loaded takes over.
        if (entry->second && !entry->second->IsMarkedForDestruction()) return entry->second.Get();
    }
    return nullptr;
}

}  // namespace

void AudioEvents::Load(Node& instance) {
    std::erase(Loaded().instances, nullptr);
    std::erase_if(Loaded().events, [](const auto& entry) { return !entry.second; });
    if (!instance.Parent()) instance.survivesSceneLoads = true;
    Loaded().instances.emplace_back(instance);
    for (SoundSource* source : instance.GetAllInChildren<SoundSource>(Search::IncludeInactive)) {
        // Sources inside a container get no event of their own.
        if (!source->Container()) Loaded().events.emplace(source->node().name, source);
    }
}

void AudioEvents::Unload(std::string_view name) {
    for (const auto& instance : Loaded().instances) {
        if (instance && instance->name == name) instance->Destroy();
    }
}

bool AudioEvents::Post(std::string_view event, AudioAction action) {
    SoundSource* source = FindEvent(event);
    if (!source) return false;
    switch (action) {
        case AudioAction::Play: source->Play(); break;
        case AudioAction::Stop: source->Stop(); break;
        case AudioAction::Pause: source->SetPaused(true); break;
        case AudioAction::Unpause: source->SetPaused(false); break;
    }
    return true;
}

void AudioEvents::PlayClip(const std::string& clip) { AudioOutput::Get().Play(clip, 1, false); }

}  // namespace bramble
