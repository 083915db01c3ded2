/*
 * Gives wall views the frame that fits the walls next to them, and makes burning and sparkling
 * walls flicker in a diagonal sweep. A view asks for a new frame by setting a countdown, which the
 * late step runs down before it looks at the neighbouring tiles. Eligible walls also register with
 * a shared sequencer, whose one sweep signals them through their entities. Each then spawns its
 * own effect under a node the sequencer owns.
 */
#include "views/entities/WallViewComponent.h"

#include <algorithm>

#include "config/EntityTemplate.h"
#include "foundation/Rounding.h"
#include "platform/render/SpriteAnimator.h"
#include "platform/scene/ComponentType.h"
#include "services/device/BrambleDevice.h"
#include "views/ViewSupport.h"
#include "views/entities/TileEntityViewComponent.h"
#include "views/world/WorldView.h"
#include "world/GameWorld.h"
#include "world/TileEntity.h"
#include "world/TileMap.h"

namespace bramble {
namespace {

/// The last wall on the tile, other than `except`.
TileEntity* WallAt(const TileMap& map, TilePosition tile, const TileEntity* except = nullptr) {
    const TileContainer* container = map.GetTileContainerAtPosition(Owner_Defence, tile);
    if (!container) return nullptr;
    TileEntity* wall = nullptr;
    for (TileEntity* entity : container->GetEntities()) {
        if (entity != except && entity->Template()->type.starts_with("wall")) wall = entity;
    }
    return wall;
}

}  // namespace

// ---- The sweep ----

BRAMBLE_COMPONENT(FireWallSequencer);

bool FireWallSequencer::IsEligible(const EntityTemplate& wall) {
    return wall.HasTag(EntityTemplateTags::firewall) || wall.HasTag(EntityTemplateTags::sparklewall);
}

// The first wall in starts the sweep and later ones only join the set, so one sweep serves them
// all. The test must come before the insert, or the set would never be empty here.
void FireWallSequencer::Register(const WallViewComponent& wall) {
    if (walls.empty()) {
        StopAllRoutines();
        StartLastingRoutine(Sweep());
    }
    walls.insert(&wall);
}

void FireWallSequencer::DeRegister(const WallViewComponent& wall) {
    walls.erase(&wall);
    if (walls.empty()) StopAllRoutines();
}

Node& FireWallSequencer::WallFireHolder() {
    if (!fireHolder) fireHolder = &Node::Create("WallFireHolder");
    return *fireHolder;
}

void FireWallSequencer::WhenDestroyed() { views::DestroyAndForget(fireHolder); }

Routine FireWallSequencer::Sweep() {
    if (BrambleDevice::IsLowPerformance()) co_return;
    co_await WaitSeconds(2);
    const GameWorld& world = *node().Get<WorldView>()->world();
    const int range = world.size().x;
    // Edit mode is looked at only between sweeps, so a sweep under way runs to its end.
    while (true) {
        while (world.tilemap->IsEditMode()) co_await WaitSeconds(SEQUENCE_DEALY);
        // With a range of 4 the diagonals run from 3, the single tile (0, 3), down to -3, the
        // single tile (3, 0); -4 holds no tile and only adds a wait.
        for (int diagonal = range - 1; diagonal >= -range; --diagonal) {
            LightDiagonal(*world.tilemap, diagonal, range);
            co_await WaitSeconds(ROW_DEALY);
        }
        co_await WaitSeconds(SEQUENCE_DEALY);
    }
}

/// The tiles whose y exceeds their x by `diagonal`.
void FireWallSequencer::LightDiagonal(const TileMap& map, int diagonal, int range) {
    // The bounds keep both x and x + diagonal within 0 to range - 1: for range 4 and diagonal -1
    // the tiles are (1, 0), (2, 1) and (3, 2).
    for (int x = std::max(-diagonal, 0); x < std::min(range, range - diagonal); ++x) {
        TileEntity* wall = WallAt(map, {x, x + diagonal});
        if (wall && IsEligible(*wall->Template())) wall->BroadcastWallFireSequence();
    }
}

// ---- One wall ----

BRAMBLE_COMPONENT(WallViewComponent);

void WallViewComponent::Describe(ComponentType<WallViewComponent>& type) {
    type.Handler("OnStartedMoving", &WallViewComponent::OnStartedMoving);
    type.Handler("OnEndedMoving", &WallViewComponent::OnEndedMoving);
    type.Handler("OnMultiSelected", &WallViewComponent::OnMultiSelected);
    type.Handler("OnRotated", &WallViewComponent::OnRotated);
}

void WallViewComponent::Start() {
    if (EntityView()) spriteAnimation = EntityView()->BaseAnimation;
    if (spriteAnimation) spriteAnimation->Pause();
    TileEntity* wall = GetTileEntity();
    if (!wall || !getWorld()) return;

    updateDelay = 0;
    if (IsWorldMode(TileWorldMode::Canvas)) getWorld()->tilemap->OnChangedLayout.Add(this, [this] { updateDelay = 1; });
    if (!WorldView::current() || !FireWallSequencer::IsEligible(*wall->Template())) return;
    fireWallSequencer = &WorldView::current()->FireWallSequencer();
    fireWallSequencer->Register(*this);
    wall->OnWallFireSequence.Add(this, [this] { OnWallFireSequence(); });
}

void WallViewComponent::WhenDestroyed() {
    if (fireWallSequencer) fireWallSequencer->DeRegister(*this);
}

void WallViewComponent::LateStep() {
    // Below zero nothing is due. Otherwise the count drops by one, and the piece is chosen in the
    // step that finds it at 0: set to 1, it skips one step, chooses in the next and is left at -1.
    if (updateDelay < 0 || updateDelay-- > 0) return;
    // A drag restarts the count, so the choice repeats every eleventh step. Once the drag ends,
    // the count still running gives one last look, now from the entity's own tile.
    if (shouldUpdateFromViewPosition) updateDelay = SoftUpdateDelay;
    if (!spriteAnimation || !GetTileEntity()) return;
    currentSpriteIndex = ChoosePiece();
    spriteAnimation->SetFrame(currentSpriteIndex);
}

TilePosition WallViewComponent::ShownTile() const {
    if (!shouldUpdateFromViewPosition) return GetTileEntity()->GetTilePos();
    // On the ground, since a dragged view is pulled towards the camera to be drawn in front.
    const Vector3 position = Plane{}.Intersect({node().Position(), node().Forward()});
    return {RoundHalfEvenToInt(position.x), RoundHalfEvenToInt(position.z)};
}

// The left and back neighbours decide first. The other two matter only when both of those are
// missing and the clip has a fifth frame, since End is frame 4. Walls at (-1, 0) and (0, 1) from
// here give JoinsBoth, frame 3.
WallViewComponent::Piece WallViewComponent::ChoosePiece() const {
    const TilePosition tile = ShownTile();
    const auto wallBeside = [&](int dx, int dy) {
        // The wall itself is left out, so that a dragged wall does not join to its own entry on
        // the map.
        return WallAt(*getWorld()->tilemap, tile + TilePosition(dx, dy), GetTileEntity()) != nullptr;
    };
    if (wallBeside(-1, 0)) return wallBeside(0, 1) ? JoinsBoth : JoinsLeft;
    if (wallBeside(0, 1)) return JoinsBack;
    return spriteAnimation->FrameCount() > End && (wallBeside(1, 0) || wallBeside(0, -1)) ? End : Lone;
}

void WallViewComponent::OnStartedMoving() {
    updateDelay = SoftUpdateDelay;
    shouldUpdateFromViewPosition = true;
}

void WallViewComponent::OnRotated() {
    if (spriteAnimation) spriteAnimation->SetFrame(Lone);
}

void WallViewComponent::OnWallFireSequence() {
    const TileEntity& wall = *GetTileEntity();
    std::string path = "entities/overlays/wall_fire";
    if (!wall.Template()->HasTag(EntityTemplateTags::firewall)) {
        // Lone is frame 0 and borrows the glint numbered 1; the other frames use their own number,
        // so JoinsBoth gives VFX_Wall_003_Glint.
        path = "entities/overlays/VFX_Wall_00" + std::to_string(std::max<int>(currentSpriteIndex, 1)) + "_Glint";
    } else if (views::Chance().RandomBool(0.1f)) {
        getWorld()->tilemap->SetFireToVillagersNearEntity(&wall);
    }
    Node* effect = views::SpawnAt(path, node().Position());
    if (effect && fireWallSequencer) effect->SetParent(&fireWallSequencer->WallFireHolder());
}

}  // namespace bramble
