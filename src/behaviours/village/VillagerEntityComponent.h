#pragma once

#include <array>

#include "behaviours/village/CanvasUnitEntityComponent.h"
#include "foundation/Event.h"

namespace bramble {

enum class VillagerState { Wandering, FleeingFromBattle, Building, Celebrating, OnFire, Seasonal };

/// Wanders between buildings, works on constructions, celebrates, burns, and hides when a battle starts.
class VillagerEntityComponent : public CanvasUnitEntityComponent {
public:
    /// The heights a squashed villager's view is scaled through, one after the other, each with an ease-out-back.
    using SquashHeights = std::array<float, 3>;
    static constexpr float SquashStepSeconds = 0.2f;

    void Init() override;
    void PreBattleUpdate(float timeDelta) override { DoUpdate(timeDelta); }
    void HandleMessage(TileEntityMessageType msg, const MessagePayload& payload) override;
    void StartBattle() override;
    bool CanJoinConga() const override;

    /// False when the villager is busy.
    bool WorkOnUnderConstructionBuilding(TileEntity* entity);
    void CelebrateEntity(TileEntity* entity);
    /// Without `force` only a villager under the entity's footprint falls.
    void GetKnockedOver(TileEntity* entity, bool force);
    void GoOnFire();
    void GetSquished();
    void UnSquish();
    void SetStopped(bool stop);
    void GoalkeeperDive(float x, float y);
    void StartWandering();
    bool IsFreeToDoStuff() const;
    bool IsOnFire() const { return state == VillagerState::OnFire; }
    bool IsInBattleMode() const { return state == VillagerState::FleeingFromBattle; }

    Event<bool> OnFireChange;
    /// The view plays the squash, and the spring back, from this.
    Event<const SquashHeights&> onSquash;

protected:
    void DoUpdate(float timeDelta) override;
    TileEntityStateType GetCongaState() const override { return TileEntityState_Casting; }
    void PostFinishConga() override { WalkToNewTarget(); }
    float GetRunningMultiplier() const override;
    bool Running() const override { return IsOnFire(); }
    void RecalculateTargetPos() override;

private:
    void UpdateTimers(float timeDelta);
    void UpdateStanding(float timeDelta);
    void UpdateWalking();
    void UpdateLost(float timeDelta);
    bool HasWorkLeft() const;
    TileEntityStateType ChooseArrivalState() const;
    void WalkToNewTarget();
    void GetNewTarget();
    void CalcTargetPos(const ITileEntityTarget& target, bool moveAround, bool andSetVelocity);
    Vector2 ChooseSpotAround(const ITileEntityTarget& target, bool moveAround) const;
    void PutOutFire();

    float timeAtBuilding = 0;
    VillagerState state = VillagerState::Wandering;
    float onFireTime = -1;
    float repeatedFireCooldown = 0;
    /// Held in place by a hero or a sparring troop.
    bool stopped = false;
    float squishTimer = 0;
};

}  // namespace bramble
