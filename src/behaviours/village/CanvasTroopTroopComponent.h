/*
 * Declares the village figure shared by ordinary troops and heroes. One set of timers and flags
 * steers both, and a set hero sends the update down a separate path. The flags for donation,
 * upgrading, homelessness and sparring decide where the figure stands next and when it is removed.
 */
#pragma once

#include <string>

#include "behaviours/village/CanvasUnitEntityComponent.h"
#include "behaviours/village/ICanvasTroop.h"
#include "foundation/Ref.h"

namespace bramble {

class OwnedHero;
class TroopTemplate;

/// The figure of a trained troop or a hero: mills about its camp, spars, visits the smith and walks off when donated.
class CanvasTroopTroopComponent : public CanvasUnitEntityComponent, public ICanvasTroop {
public:
    using CanvasUnitEntityComponent::CurrentTarget;

    void Init() override;
    void Destroy() override;
    void HandleMessage(TileEntityMessageType msg, const MessagePayload& payload) override;
    bool JumpsOverCurrentTarget() const override { return !isBonusTroop; }
    // The null test matters: a figure without a target entity would otherwise count as posted at a
    // null camp.
    bool IsPostedAtCamp(const TileEntity* camp) const override { return camp && camp == GetTargetEntity(); }

    bool IsDonation() const override { return isDonatedTroop; }
    // Nothing here clears the flag again, so a donated troop keeps it for life.
    void SetDonation() override { isDonatedTroop = true; }
    bool CanBeDonated() const override;
    void HeadToPortalForDonation() override;
    TileEntity* GetParent() const override { return parent; }
    void RemoveNow() override;

    /// Books a camp, or makes the figure homeless.
    void GetNewTarget();
    // Takes a target that must not be null.
    void SetTarget(TileEntity* target);
    void SetAsBonusTroop() { isBonusTroop = true; }
    void SetHero(OwnedHero* her);
    OwnedHero* GetHero() const;
    void Celebrate();
    void CelebrateIfAtCamp(const TileEntity* camp);
    bool Sparring() const { return sparring; }
    bool IsFireDemon() const;
    // May leave the figure without a target when no villager is found.
    void SelectTargetForFireDemon();
    bool IsTargetingChristmasTree() const;

protected:
    void DoUpdate(float timeDelta) override;
    TileEntityStateType GetCongaState() const override { return TileEntityState_Celebrate; }
    float GetRunningMultiplier() const override;
    bool Running() const override;
    bool ShouldWalkIntoTargetBuilding() const override { return !travellingToUprade; }
    const ITileEntityTarget* CurrentCampTarget() const override { return currentTarget.Get(); }

private:
    void SpreadFire(float timeDelta);
    void UpdateWithTarget(float timeDelta);
    void UpdateWithoutTarget();
    bool HasLostBonusCamp() const;
    void StandAtTarget(float timeDelta);
    void CalcTargetPos();
    Vector2 ChooseSpotNearCamp() const;
    void SelectTargetForHomelessTroop();

    bool ShouldGotoUpgrade() const;
    bool CanGetToUpgradeTarget() const { return GetTargetEntity() != nullptr; }
    const TroopTemplate* FindOwnersLevelTemplate() const;
    void TravelToUpgrade();
    void SwapToNewLevel();

    bool ConsiderSparring();
    bool StartSparring();
    void FindNearbyVillagerForSparring();
    void DoSparAttack();
    void StopSparring();
    void FreeSparTarget();
    void SpawnProjectile(const std::string& projectile);

    void DoHeroUpdate(float timeDelta);
    void ChooseHeroSpot();
    void ChaseVillager(Vector2 toVillager, float timeDelta);
    void FindNearbyVillager();
    void CancelChasingNearbyVillager();

    // Seconds towards the next choice of spot. It is pushed far past the period to force a new
    // choice at once.
    float timeSinceRecalc = 0;
    bool sparring = false;
    // Restarts on arrival and when a spar begins; the blow, the donation and the level swap wait
    // on it.
    float timeSinceReachedDestination = 0;
    bool hasFired = false;
    bool travellingToUprade = false;
    // The figure is on its way out as a donation. This differs from isDonatedTroop, which marks a
    // troop that SetDonation was called on and bars it from upgrading.
    bool beingDonated = false;
    bool isBonusTroop = false;
    bool isDonatedTroop = false;
    float celebrateCounter = 0;
    bool homeless = false;
    float fireCounter = 0;
    Ref<OwnedHero> hero;
    // Valid while sparring is true. It is not cleared afterwards, so it must not be read then.
    TileEntity* sparTarget = nullptr;
    // The target to return to after a spar, as a villager may have replaced it in currentTarget.
    Target preSparTarget;
    float attackVillagerTimer = 0;
    // Null means that the hero is not hunting.
    TileEntity* villagerTarget = nullptr;
    double lastFoundVillagerTime = 0;
};

}  // namespace bramble
