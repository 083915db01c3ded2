/*
 * Lays a row of dots between two neighbouring territories and keeps it in step with who owns them.
 * The list places its dots once and signs up with both markers. After that a change at either end
 * only marks it, and the next Refresh recolours it and picks the direction of the pulse. Dots
 * claimed by an owner become pieces of line, while the pulse bounces the dots one after another
 * from the player's territory towards an unowned one.
 */
#include "wars/screens/map/TerritoryNodeDot.h"

#include "foundation/NonBattleRandomGenerator.h"
#include "foundation/Time.h"
#include "ui/Ui.h"
#include "wars/screens/WarScreenSupport.h"
#include "wars/screens/map/TerritoryNodeUI.h"
#include "wars/territory/TerritoryNode.h"

namespace bramble {
namespace {

constexpr float kDotDepth = 4.5f;
constexpr float kPulseStepsPerSecond = 10;
/// The empty steps between two sweeps.
constexpr float kPulseRest = 100;

}  // namespace

BRAMBLE_COMPONENT(TerritoryNodeDot);

void TerritoryNodeDot::Describe(ComponentType<TerritoryNodeDot>& type) {
    type.Field("Sprite", &TerritoryNodeDot::Sprite);
}

TerritoryNodeDot& TerritoryNodeDot::Create(Vector3 position) {
    Node& made = *Instantiate("territory/TerritoryNodeDot");
    made.SetPosition({position.x, position.y, kDotDepth});
    return *made.Get<TerritoryNodeDot>();
}

void TerritoryNodeDot::DoBounce() {
    sequence.Kill();
    sequence = BounceScale(node(), {1, 1, 1}, 1.6f, 0.3f);
}

void TerritoryNodeDot::Stretch() {
    // A bounce cut short would leave the dot at an odd size, so its scale is put back.
    if (sequence.IsRunning()) {
        sequence.Kill();
        node().SetLocalScale({1, 1, 1});
    }
    // UpdateData asks for this at each recolouring of a claimed dot, but the sprite is picked just
    // once.
    if (!std::exchange(stretched, true))
        Sprite->SetSprite(Sprite->Collection(),
                          "line" + std::to_string(NonBattleRandomGenerator::GetInstance().Range(1, 4)));
}

TerritoryNodeDotList::TerritoryNodeDotList(TerritoryNodeUI& from, TerritoryNodeUI& to, float spacing,
                                           const DotColors& colors)
    : start(from), end(to) {
    const Vector3 way = to.worldPosition - from.worldPosition;
    // Both ends are left out: a path of 10 with spacing 2 gives count 5 and four dots, at 0.2 to
    // 0.8 of the way. The lower bound keeps a spacing of 0 from dividing by zero.
    const int count = FloorToInt(way.Magnitude() / std::max(spacing, 0.1f));
    for (int i = 1; i < count; ++i) {
        TerritoryNodeDot& dot =
            TerritoryNodeDot::Create(from.worldPosition + way * (static_cast<float>(i) / static_cast<float>(count)));
        dot.node().LookAlong({0, 0, 1}, {-way.y, way.x, 0});
        dots.emplace_back(dot);
    }
    from.AddDotList(*this);
    to.AddDotList(*this);
    UpdateData(colors);
    // Random, so that the paths don't pulse in unison. The dots must exist by now, as the cycle's
    // length counts them.
    pulsePosition = NonBattleRandomGenerator::GetInstance().Range(0.f, CycleLength());
}

float TerritoryNodeDotList::CycleLength() const { return static_cast<float>(dots.size()) + kPulseRest; }

void TerritoryNodeDotList::Refresh(const DotColors& colors) {
    if (changed) UpdateData(colors);
    if (pulse != PulseState::none) UpdatePulse();
}

void TerritoryNodeDotList::DestroyDots() {
    for (const auto& dot : dots) UIUtils::Destroy(dot);
}

const TerritoryNodeUI* TerritoryNodeDotList::ClaimOn(std::size_t index) const {
    const std::string &first = start->territory->OwnerClanId, &last = end->territory->OwnerClanId;
    const auto share = [this](std::size_t steps) {
        return static_cast<float>(steps) / static_cast<float>(dots.size());
    };
    // With 10 dots, an owner at the start and 0.35 progress at the end, dots 0 to 3 are claimed,
    // as 0.3 is below 0.35 and 0.4 is not. One owner at both ends claims them all.
    if (!first.empty())
        return first == last || end->GetPercentageProgress(first) > share(index) ? start.Get() : nullptr;
    return !last.empty() && start->GetPercentageProgress(last) > share(dots.size() - index) ? end.Get() : nullptr;
}

void TerritoryNodeDotList::UpdateData(const DotColors& colors) {
    const TerritoryNode &first = *start->territory, &last = *end->territory;
    const bool firstIsOurs = first.IsOwnedBy(PlayersClanId());
    const bool lastIsOurs = last.IsOwnedBy(PlayersClanId());
    const bool closed = first.HasOwner() && last.HasOwner() && first.OwnerClanId != last.OwnerClanId;
    for (std::size_t i = 0; i < dots.size(); ++i) {
        if (closed) {
            dots[i]->node().SetActive(false);
        } else if (const TerritoryNodeUI* claim = ClaimOn(i)) {
            dots[i]->Sprite->color = claim->GetOwnerColor();
            dots[i]->Stretch();
        } else {
            dots[i]->Sprite->color = firstIsOurs || lastIsOurs ? colors.active : colors.inactive;
        }
    }
    pulse = PulseState::none;
    if (firstIsOurs && !last.HasOwner()) pulse = PulseState::forward;
    if (lastIsOurs && !first.HasOwner()) pulse = PulseState::backward;
    changed = false;
}

void TerritoryNodeDotList::UpdatePulse() {
    // A frame usually moves the position by a fraction of a step, so a dot bounces only when the
    // rounded step changes. Four dots make a cycle of 104 steps, or 10.4 seconds, of which steps 0
    // to 3 touch a dot; going backward, -0.1 wraps to 103.9.
    const int before = RoundHalfEvenToInt(pulsePosition);
    pulsePosition += (pulse == PulseState::backward ? -kPulseStepsPerSecond : kPulseStepsPerSecond) * Time::Delta();
    if (pulsePosition < 0) pulsePosition += CycleLength();
    if (pulsePosition > CycleLength()) pulsePosition -= CycleLength();
    const int now = RoundHalfEvenToInt(pulsePosition);
    if (now != before && now >= 0 && now < std::ssize(dots)) dots[now]->DoBounce();
}

}  // namespace bramble
