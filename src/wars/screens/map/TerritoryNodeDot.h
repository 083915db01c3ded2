#pragma once

#include "foundation/Color.h"
#include "foundation/Tracked.h"
#include "platform/render/WorldSprite.h"
#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"

namespace bramble {

class TerritoryNodeUI;

/// For the links that touch the player's clan, and for the others.
struct DotColors {
    Color active;
    Color inactive;
};

/// One step of the path between two territories.
class TerritoryNodeDot : public Component {
public:
    static void Describe(ComponentType<TerritoryNodeDot>& type);
    static TerritoryNodeDot& Create(Vector3 position);

    void DoBounce();
    /// Turns it into a piece of line, for good.
    void Stretch();

    Ref<WorldSprite> Sprite;
    bool stretched = false;

private:
    Tween sequence;
};

/// The path between two neighbours: how far the owner of one has pushed into the other.
class TerritoryNodeDotList : public Tracked {
public:
    enum class PulseState { forward, backward, none };

    TerritoryNodeDotList(TerritoryNodeUI& from, TerritoryNodeUI& to, float spacing, const DotColors& colors);

    /// Every frame.
    void Refresh(const DotColors& colors);
    void OnDataChanged() { changed = true; }
    void DestroyDots();

    /// From `start` to `end`.
    std::vector<Ref<TerritoryNodeDot>> dots;
    PulseState pulse = PulseState::none;

private:
    void UpdateData(const DotColors& colors);
    /// The territory whose owner's colour a dot takes, if any.
    const TerritoryNodeUI* ClaimOn(std::size_t index) const;
    void UpdatePulse();
    float CycleLength() const;

    Ref<TerritoryNodeUI> start, end;
    float pulsePosition = 0;
    bool changed = false;
};

}  // namespace bramble
