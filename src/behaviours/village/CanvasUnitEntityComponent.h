#pragma once

#include <optional>
#include <vector>

#include "behaviours/ITargetingEntity.h"
#include "foundation/Vector.h"
#include "world/TileEntityComponent.h"
#include "world/TilePosition.h"

namespace bramble {

/// What every figure in a friendly village shares: steering from tile to tile, leaving the grid while the village is
/// edited, conga lines and football. Where it wants to go is up to the subclass's `DoUpdate`.
class CanvasUnitEntityComponent : public TileEntityComponent, public ITargetingEntity {
public:
    static constexpr float congaSpeed = 1.5f;

    void Init() override;
    void Update(float timeDelta) override;
    void HandleMessage(TileEntityMessageType msg, const MessagePayload& payload) override;
    const ITileEntityTarget* CurrentTarget() const override { return currentTarget.Get(); }

    TileEntity* GetTargetEntity() const { return currentTarget.Entity(); }
    bool IsStopped() const;
    bool IsPositionValid(TilePosition tilePos) const;
    virtual bool JumpsOverCurrentTarget() const { return true; }
    virtual bool IsPostedAtCamp(const TileEntity*) const { return false; }

    virtual bool CanJoinConga() const { return congaIndex == NotInConga; }
    bool JoinConga(int index);
    /// With an empty route the line dances around the outside of the village.
    void UpdateConga(float congaTime, bool pause, const std::vector<TilePosition>& route);
    void LeaveConga();

    void SetPlayingFootball(bool playing) { playingFootball = playing; }
    void SetFootballTarget(Vector2 pos) { footballPos = pos; }
    void SetFootballFacing(Vector2 pos) { footballFacingTarget = pos; }
    void SetFootballState(TileEntityStateType state) { footballState = state; }
    TileEntityStateType GetFootballState() const { return footballState; }

    Vector2 targetPos;
    Vector2 congaPos;

protected:
    virtual void DoUpdate(float timeDelta) = 0;
    virtual TileEntityStateType GetCongaState() const { return TileEntityState_Idle; }
    virtual void PostFinishConga() {}
    virtual float GetRunningMultiplier() const;
    virtual bool Running() const { return false; }
    virtual bool ShouldWalkIntoTargetBuilding() const { return true; }
    virtual void RecalculateTargetPos() {}

    /// Heads for the neighbouring tile nearest to `targetPos`.
    void SetVelocity();

    Target currentTarget;
    float speed = 0;
    /// The target walks too, so `targetPos` is worked out again at every new tile.
    bool movingTarget = false;

private:
    static constexpr int NotInConga = -1000;

    void UpdateEditMode();
    bool IsInEdgeWave(int villageSize) const;
    void UpdateFootball();
    void FollowConga();
    void UpdateCongaWithRoute(float pos, const std::vector<TilePosition>& route);
    void UpdateCongaWithoutRoute(float pos);

    int congaIndex = NotInConga;
    bool shouldPauseConga = false;
    TilePosition prevTile;
    bool playingFootball = false;
    Vector2 footballPos;
    TileEntityStateType footballState{};
    Vector2 footballFacingTarget;
    std::optional<Vector2> editModeTarget;
    std::vector<TilePosition> validPositions;
};

}  // namespace bramble
