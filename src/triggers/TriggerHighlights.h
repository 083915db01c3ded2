#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Ref.h"
#include "foundation/Tracked.h"

namespace bramble {

struct ButtonFlag;

/// A screen element that the tutorial can point at, hide and reveal.
class HighlightTarget : public Tracked {
public:
    virtual void Highlight(bool highlighted) = 0;
    /// False as it registers with a key that is still locked; true when a new flag unlocks that key.
    virtual void Unlock(bool unlocked) = 0;
};

/// Knows the one key that is being pointed at, and the elements that answer to keys. Two keys point into the world
/// instead: "worldtile:x,y" and "world:typeOrName[,minLevel[,seconds]]".
/// Held by shared_ptr, because the engine may let go of it in mid-call.
class TriggerHighlights : public std::enable_shared_from_this<TriggerHighlights> {
public:
    void Run(std::optional<std::string> highlight);
    void RegisterHighlightKey(HighlightTarget& element, const std::string& key);
    void DeRegisterHighlightKey(const HighlightTarget& element);
    void OnboardingFlagAdded(const std::string& newflag);

    static ButtonFlag* GetFlagForButtonKey(const std::string& buttonKey);
    /// True for a key that the content does not lock, and once the player holds any one of its flags.
    static bool IsButtonKeyFlagged(const std::string& buttonKey);

    std::optional<std::string> HighlightKey;

private:
    struct Registration {
        Ref<HighlightTarget> element;
        std::string key;
    };

    void HighlightViewObject(HighlightTarget& element);
    void UnhighlightViewObjects();
    void ProcessCustomHighlight(const std::string& highlight);
    void RunCustomHighlightFeature(const std::string& feature, const std::string& value);
    void PointToTile(const std::string& value);
    void PointToWorldItem(const std::string& value, int minLevel, int seconds);
    bool RaiseWorldPointer(bool wanted);

    /// In the order of registration. Elements come and go as they are told things, so walk a copy.
    std::vector<Registration> keysByViewObject;
    std::vector<Ref<HighlightTarget>> highlightedViewObjects;
    bool pointingWorld = false;
};

}  // namespace bramble
