#pragma once

#include <set>

#include "views/entities/BaseWorldComponent.h"
#include "world/TilePosition.h"

namespace bramble {

class EntityTemplate;
class SpriteAnimator;
class WallViewComponent;

/// Sweeps a flicker over the walls that burn or sparkle, one diagonal of the village at a time.
class FireWallSequencer : public Component {
public:
    static constexpr float SEQUENCE_DEALY = 7;
    static constexpr float ROW_DEALY = 0.1f;

    static bool IsEligible(const EntityTemplate& wall);

    /// The sweep runs while any wall is registered.
    void Register(const WallViewComponent& wall);
    void DeRegister(const WallViewComponent& wall);
    /// The parent of the flickers, at the top of the scene.
    Node& WallFireHolder();

protected:
    void WhenDestroyed() override;

private:
    Routine Sweep();
    static void LightDiagonal(const TileMap& map, int diagonal, int range);

    std::set<const WallViewComponent*> walls;
    Ref<Node> fireHolder;
};

/// Shows the frame of a wall's clip that joins it to its neighbours.
class WallViewComponent : public BaseWorldComponent {
public:
    /// Frames between two looks at the neighbours while the wall is dragged.
    static constexpr int SoftUpdateDelay = 10;

    static void Describe(ComponentType<WallViewComponent>& type);

protected:
    void Start() override;
    void LateStep() override;
    void WhenDestroyed() override;

private:
    enum Piece { Lone, JoinsBack, JoinsLeft, JoinsBoth, End };

    TilePosition ShownTile() const;
    Piece ChoosePiece() const;
    void OnWallFireSequence();

    void OnStartedMoving();
    void OnEndedMoving() { shouldUpdateFromViewPosition = false; }
    void OnMultiSelected() { updateDelay = SoftUpdateDelay; }
    void OnRotated();

    Ref<SpriteAnimator> spriteAnimation;
    Ref<FireWallSequencer> fireWallSequencer;
    /// Late steps until the piece is chosen again; -1 for never.
    int updateDelay = -1;
    bool shouldUpdateFromViewPosition = false;
    Piece currentSpriteIndex = Lone;
};

}  // namespace bramble
