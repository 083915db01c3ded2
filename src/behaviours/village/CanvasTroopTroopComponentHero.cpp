/*
 * Runs a hero's figure in the village: it strolls near its target, rests in a pose that shows its
 * condition, and at times hunts a villager. DoHeroUpdate picks a new spot or victim whenever the
 * timer runs out. While villagerTarget is set, it overrides the spot and ChaseVillager takes over
 * until the victim is squished or too far away.
 */
#include "army/heroes/OwnedHero.h"
#include "behaviours/BehaviourSupport.h"
#include "behaviours/village/CanvasTroopTroopComponent.h"
#include "behaviours/village/VillageSupport.h"
#include "config/EntityTemplate.h"
#include "foundation/Time.h"

namespace bramble {

namespace {

constexpr float kRestSeconds = 5.0f;
constexpr double kSecondsBetweenHunts = 10;
constexpr float kSqrStrikeDistance = 4.0f;
// Both limits are squared: the hero strikes within 2 tiles and gives up beyond about 3.9.
constexpr float kSqrGiveUpDistance = 15.0f;

TileEntityStateType RestStateOf(const OwnedHero& hero) {
    // Upgrading is tested first, so an upgrading hero celebrates whatever its charge.
    if (hero.IsCurrentlyUpgrading()) return TileEntityState_Celebrate;
    return hero.IsFullyCharged() ? TileEntityState_Idle : TileEntityState_Stunned;
}

}  // namespace

void CanvasTroopTroopComponent::SetHero(OwnedHero* her) { hero = her; }

OwnedHero* CanvasTroopTroopComponent::GetHero() const { return hero.Get(); }

void CanvasTroopTroopComponent::DoHeroUpdate(float timeDelta) {
    timeSinceRecalc += timeDelta;
    if (timeSinceRecalc > kRestSeconds) {
        if (!villagerTarget) FindNearbyVillager();
        // The next choice follows after 2.5 to 5 seconds.
        timeSinceRecalc = VillageRandom().Range(0.0f, 2.5f);
        if (currentTarget) ChooseHeroSpot();
    }

    if (villagerTarget) targetPos = villagerTarget->GetFullTilePositionForCentre();
    const Vector2 toTarget = targetPos - parent->GetFullTilePosition();
    if (villagerTarget) {
        ChaseVillager(toTarget, timeDelta);
    } else if (toTarget.SqrMagnitude() <= 0.5f) {
        const TileEntityStateType restState = RestStateOf(*hero);
        // Returning early in an unchanged pose keeps the velocity from being scaled down again on
        // each tick.
        if (restState == parent->state) return;
        parent->SetState(restState);
        // A trace of velocity keeps a waking hero facing the way it came.
        parent->SetVelocity(restState == TileEntityState_Stunned ? Vector2{} : parent->velocity() * 0.0001f);
    } else if (parent->state != TileEntityState_Walking) {
        SetVelocity();
        parent->SetState(TileEntityState_Walking);
    }
}

void CanvasTroopTroopComponent::ChooseHeroSpot() {
    targetPos = currentTarget->GetPositionForTargetting();
    if (hero->IsCurrentlyUpgrading()) {
        // An upgrading hero stays at the target itself, and an uncharged one does too; a charged
        // one strolls around it.
        parent->parentTileMap->SendVillagersToCelebrateNewBuilding(parent, 0.05f);
    } else if (hero->IsFullyCharged()) {
        const Vector2 stroll = DrawOffset(0.0f, 1.5f);
        targetPos += Vector2{stroll.x, -stroll.y};
    }
}

void CanvasTroopTroopComponent::ChaseVillager(Vector2 toVillager, float timeDelta) {
    const float sqrDistance = toVillager.SqrMagnitude();
    if (sqrDistance > kSqrGiveUpDistance) {
        CancelChasingNearbyVillager();
    } else if (sqrDistance >= kSqrStrikeDistance) {
        if (parent->state == TileEntityState_Walking) return;
        // The course is set once as the chase begins, towards a villager that FindNearbyVillager
        // has stopped.
        parent->SetVelocity(toVillager.Normalized() * GetRunningMultiplier() * speed);
        parent->SetState(TileEntityState_Walking);
    } else if (parent->state != TileEntityState_Attacking) {
        parent->SetState(TileEntityState_Attacking);
        // The blow lands after a full attack interval in reach. Stepping out of reach returns the
        // hero to walking, and the next attempt loads the timer again.
        attackVillagerTimer = parent->Template()->secondsPerAttack();
        // A tiny velocity leaves the hero nearly still but still pointed at the villager.
        parent->SetVelocity(toVillager * 0.01f);
    } else {
        attackVillagerTimer -= timeDelta;
        if (attackVillagerTimer > 0) return;
        // This must come before the cancel, which clears villagerTarget.
        AsVillager(villagerTarget)->GetSquished();
        CancelChasingNearbyVillager();
    }
}

void CanvasTroopTroopComponent::FindNearbyVillager() {
    if (!parent->Template()->HasTag(EntityTemplateTags::squishesVillagers) || !hero->IsFullyCharged()) return;
    if (Time::Now() - lastFoundVillagerTime <= kSecondsBetweenHunts) return;
    villagerTarget = parent->parentTileMap->FindRandomVillagerNear(parent);
    // A failed search leaves the time untouched, so the 10 seconds between hunts count from the
    // last villager found.
    if (!villagerTarget) return;
    lastFoundVillagerTime = Time::Now();
    AsVillager(villagerTarget)->SetStopped(true);
}

void CanvasTroopTroopComponent::CancelChasingNearbyVillager() {
    // The villager is set moving again before the pointer to it is dropped.
    if (VillagerEntityComponent* villager = AsVillager(villagerTarget)) villager->SetStopped(false);
    villagerTarget = nullptr;
}

}  // namespace bramble
