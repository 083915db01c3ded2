/*
 * Shows a battle's stars by switching earned and empty nodes against each other, and can let a
 * newly earned star fly in from the last destroyed building. Start notes where the stars rest,
 * SetStars decides which of them change, and FlyIn moves a changed one from the building's place
 * on screen back to its rest position.
 */
#include "battle_ui/StarsEarnedViewComp.h"

#include "app/GameManager.h"
#include "config/GameConfig.h"
#include "platform/render/Camera.h"
#include "platform/scene/ComponentType.h"
#include "platform/tween/Tween.h"
#include "ui/root/RootUI.h"
#include "ui/widgets/UIUtils.h"
#include "views/overlays/WorldToUITracker.h"
#include "views/world/WorldView.h"

namespace bramble {
namespace {

constexpr float flightSeconds = 0.8f;
constexpr float swell = 1.8f;

}  // namespace

BRAMBLE_COMPONENT(StarsEarnedViewComp);

void StarsEarnedViewComp::Describe(ComponentType<StarsEarnedViewComp>& type) {
    type.Field("starsGOs", &StarsEarnedViewComp::starsGOs);
    type.Field("emptyStarsGOs", &StarsEarnedViewComp::emptyStarsGOs);
}

void StarsEarnedViewComp::Start() {
    for (const Ref<Node>& star : starsGOs) {
        if (star) starEndPoints.push_back(star->LocalPosition());
    }
}

void StarsEarnedViewComp::SetStars(int starsEarned, std::optional<Vector3> lastBuildingDestroyPos) {
    const bool flying =
        lastBuildingDestroyPos && GameManager::gameConfig()->FeatureEnabled(FeatureFlags::AnimatedBattleStars);
    for (std::size_t k = 0; k < starsGOs.size(); ++k) {
        // cmp_less compares by value, so a negative count earns no star instead of turning into a
        // huge unsigned number.
        const bool earned = std::cmp_less(k, starsEarned);
        // A star already in the right state is left alone, so going from one star to two animates
        // only the second.
        if (const Ref<Node>& star = starsGOs[k]; star && star->IsActiveSelf() != earned) {
            star->SetActive(earned);
            if (earned && flying && k < starEndPoints.size()) FlyIn(*star, *lastBuildingDestroyPos, starEndPoints[k]);
        }
        if (k < emptyStarsGOs.size()) UIUtils::SetActiveIfExists(emptyStarsGOs[k], !earned);
    }
}

void StarsEarnedViewComp::FlyIn(Node& star, Vector3 from, Vector3 to) {
    const WorldView* world = WorldView::current();
    if (!world) return;
    WorldToUITracker::PositionUsingWorld(from, *RootUI::FindOrCreateRootUI().uiCamera, *world, star);
    Tweens::To(star, flightSeconds).LocalPosition(to);
    // Growing to 1.8 times this size takes 0.4 seconds and shrinking back another 0.4, so the
    // swell lasts as long as the flight.
    const Vector3 scale = star.LocalScale();
    Tweens::Sequence(this)
        .Then(Tweens::To(star, flightSeconds / 2).Scale(scale * swell).Ease(EaseType::EaseOutBack))
        .Then(Tweens::To(star, flightSeconds / 2).Scale(scale).Ease(EaseType::EaseOutBack));
}

}  // namespace bramble
