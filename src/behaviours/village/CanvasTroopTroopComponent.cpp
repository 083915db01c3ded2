/*
 * Drives the village figure of a troop, which rests, walks, spars, celebrates or leaves according
 * to timers and flags. DoUpdate hands heroes to their own update and otherwise splits on whether
 * there is a living target. Without one, GetNewTarget finds a camp or a homeless spot; with one,
 * timeSinceRecalc runs until CalcTargetPos picks the next place to stand and sets the velocity.
 * Spar targets are listed on the World and shared by the figures, so a spar that has started must
 * end through FreeSparTarget. Donation and upgrading override the wandering and finish in
 * RemoveNow.
 */
#include "behaviours/village/CanvasTroopTroopComponent.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "behaviours/BehaviourSupport.h"
#include "behaviours/village/VillageSupport.h"
#include "config/GameConfig.h"
#include "config/ProjectileTemplate.h"
#include "config/TroopTemplate.h"
#include "foundation/Logger.h"
#include "profile/UserProfile.h"
#include "world/parameters/TroopEntityParameters.h"

namespace bramble {

namespace {

constexpr float kRestSeconds = 5.0f;
constexpr float kSparSeconds = 3.0f;
constexpr float kCampSearchSeconds = 2.0f;
// Longer than any period, so that the next tick picks a new spot.
constexpr float kOverdue = 100.0f;
constexpr float kAfterCelebration = 50.0f;
// A figure further than this from the middle of its camp is away from it.
constexpr float kCampRadius = 3.2f;

// This is time already counted towards the next period: a draw of 2 leaves 3 of the 5 seconds of
// rest. It keeps figures from all moving in step.
float DrawHeadStart() { return VillageRandom().Range(0.0f, 2.5f); }

Vector2 DrawEdgePoint(int width) {
    const int along = VillageRandom().Range(0, width);
    const int edge = VillageRandom().RandomBool(0.5f) ? width - 1 : 0;
    // One coordinate is pinned to 0 or width - 1 and the other runs along the edge. With width 40,
    // edge 39 and along 12 this gives (39, 12) or (12, 39).
    return (VillageRandom().RandomBool(0.5f) ? TilePosition(edge, along) : TilePosition(along, edge)).ToVector2();
}

Vector2 DrawPointAlongNearestEdge(Vector2 point, int width) {
    const auto last = static_cast<float>(width - 1);
    const float marginX = std::min(point.x, last - point.x);
    const float marginY = std::min(point.y, last - point.y);
    // The coordinate with the larger margin is redrawn, so the figure slides along the edge it is
    // near. With width 40 and point (2, 20) the margins are 2 and 19, so y changes and x stays 2.
    // Equal margins are settled by chance.
    const bool alongX = marginX == marginY ? VillageRandom().RandomBool(0.5f) : marginY < marginX;
    (alongX ? point.x : point.y) = static_cast<float>(VillageRandom().Range(0, width));
    return point;
}

}  // namespace

void CanvasTroopTroopComponent::Init() {
    CanvasUnitEntityComponent::Init();
    timeSinceRecalc = VillageRandom().Range(1.0f, 2.0f);
}

// The list of spar targets belongs to the World and outlives the figure, so an entry left behind
// would keep that target taken for the others.
void CanvasTroopTroopComponent::Destroy() { FreeSparTarget(); }

void CanvasTroopTroopComponent::HandleMessage(TileEntityMessageType msg, const MessagePayload& payload) {
    CanvasUnitEntityComponent::HandleMessage(msg, payload);
    if (msg == TileEntityMessageType::DoneAttacking) parent->SetState(TileEntityState_Idle);
}

bool CanvasTroopTroopComponent::Running() const { return parent->IsGhost(); }

// A ghost drifts.
float CanvasTroopTroopComponent::GetRunningMultiplier() const {
    return parent->IsGhost() ? 0.3f : CanvasUnitEntityComponent::GetRunningMultiplier();
}

bool CanvasTroopTroopComponent::IsFireDemon() const {
    return parent->Template()->HasTag(EntityTemplateTags::explosiveDeath);
}

void CanvasTroopTroopComponent::SelectTargetForFireDemon() {
    currentTarget = parent->parentTileMap->FindRandomVillager();
}

bool CanvasTroopTroopComponent::IsTargetingChristmasTree() const {
    return GetTargetEntity() && GetTargetEntity()->Template()->HasTag(EntityTemplateTags::xmastree);
}

// The target is dereferenced at once and must not be null. The velocity is left as it was.
void CanvasTroopTroopComponent::SetTarget(TileEntity* target) {
    currentTarget = target;
    targetPos = target->GetPositionForTargetting();
}

void CanvasTroopTroopComponent::Celebrate() { celebrateCounter = VillageRandom().Range(1.5f, 2.5f); }

void CanvasTroopTroopComponent::CelebrateIfAtCamp(const TileEntity* camp) {
    if (IsPostedAtCamp(camp)) Celebrate();
}

// ---- The tick ----

void CanvasTroopTroopComponent::DoUpdate(float timeDelta) {
    // Heroes leave here, so fire, celebrations, camps and sparring below do not run for them.
    if (hero) {
        DoHeroUpdate(timeDelta);
        return;
    }
    if (IsFireDemon()) SpreadFire(timeDelta);
    if (celebrateCounter > 0) {
        celebrateCounter -= timeDelta;
        parent->SetVelocity({});
        parent->SetState(TileEntityState_Celebrate);
        // Past any period, so that the spot is chosen again as soon as the celebration ends.
        timeSinceRecalc = kAfterCelebration;
        return;
    }

    timeSinceRecalc += timeDelta;
    if (currentTarget && currentTarget->IsAlive()) {
        UpdateWithTarget(timeDelta);
    } else {
        UpdateWithoutTarget();
    }
}

void CanvasTroopTroopComponent::SpreadFire(float timeDelta) {
    fireCounter -= timeDelta;
    if (fireCounter > 0) return;
    // The counter starts at 0, so the first update already spreads fire; later ones wait 0.5 to 2
    // seconds.
    fireCounter = VillageRandom().Range(0.5f, 2.0f);
    parent->parentTileMap->SetFireToVillagersNearEntity(parent);
}

void CanvasTroopTroopComponent::UpdateWithoutTarget() {
    // A bonus troop is not resettled: once its target is gone, it goes too.
    if (isBonusTroop) {
        RemoveNow();
        return;
    }
    // Init starts the timer at 1 to 2, so a new figure looks for a camp within about a second.
    if (timeSinceRecalc <= kCampSearchSeconds) return;
    GetNewTarget();
    parent->SetState(TileEntityState_Walking);
    timeSinceRecalc = DrawHeadStart();
}

void CanvasTroopTroopComponent::UpdateWithTarget(float timeDelta) {
    TileEntityStateType arrivalState = TileEntityState_Idle;
    // The pose is worked out before CalcTargetPos can start or stop a spar, so such a change shows
    // from the next tick.
    if (sparring) arrivalState = IsTargetingChristmasTree() ? TileEntityState_Celebrate : TileEntityState_Attacking;

    if (timeSinceRecalc > (sparring ? kSparSeconds : kRestSeconds)) {
        if (sparring && AsVillager(GetTargetEntity())) arrivalState = TileEntityState_Idle;
        // The head start must be drawn before CalcTargetPos, because StartSparring sets the timer
        // back to 0 to give the spar its full 3 seconds.
        timeSinceRecalc = DrawHeadStart();
        CalcTargetPos();
        if (parent->IsGhost()) parent->parentTileMap->MakeNearbyVillagersRunAway(parent);
        if (HasLostBonusCamp()) RemoveNow();
        // CalcTargetPos may swap the figure for its new level, and a lost camp removes it. The
        // rest of the tick must not pose a destroyed entity.
        if (parent->destroyed) return;
    }

    const float sqrDistance = SqrDistance(targetPos, parent->GetFullTilePosition());
    // The hall is woken from about 1.7 tiles away, before the figure has arrived.
    if (beingDonated && sqrDistance <= 3) WakeIfClanHall(GetTargetEntity());
    if (sqrDistance > 0.5f) {
        // Remaining velocity marks the tick of arrival. Clearing it here sends the following ticks
        // to StandAtTarget, with the clock starting from 0.
        parent->SetState(TileEntityState_Walking);
    } else if (parent->velocity() != Vector2{}) {
        parent->SetVelocity({});
        parent->SetState(arrivalState);
        timeSinceReachedDestination = 0;
    } else {
        StandAtTarget(timeDelta);
    }
}

bool CanvasTroopTroopComponent::HasLostBonusCamp() const {
    return isBonusTroop && GetTargetEntity() && GetTargetEntity()->GetBonusTroopId() != parent->Template()->id;
}

void CanvasTroopTroopComponent::StandAtTarget(float timeDelta) {
    timeSinceReachedDestination += timeDelta;
    // One blow is struck per spar, after a full attack interval at the spot. At the tree the
    // figure just celebrates.
    if (sparring && !hasFired && !IsTargetingChristmasTree() &&
        timeSinceReachedDestination > parent->Parameters->secondsPerAttack())
        DoSparAttack();

    if (beingDonated) {
        // A donated figure vanishes almost at once, while one at the smith waits half a second
        // before it is replaced.
        if (timeSinceReachedDestination >= 0.1f) RemoveNow();
    } else if (travellingToUprade && timeSinceReachedDestination >= 0.5f) {
        SwapToNewLevel();
    }
}

// ---- Where to stand ----

void CanvasTroopTroopComponent::GetNewTarget() {
    // The old opponent is released before a new target replaces it.
    FreeSparTarget();
    const TroopTemplate* troop = parent->AsTroopTemplate();
    if (TileEntity* camp = troop && !parent->IsGhost()
                               ? parent->parentTileMap->FindTroopCampWithVisualSpace(troop->spaceUsed())
                               : nullptr) {
        // The figure takes up visual space at the camp from here on; TravelToUpgrade gives it
        // back.
        camp->AddVisualChildTroop(parent);
        currentTarget = camp;
    } else {
        homeless = true;
        SelectTargetForHomelessTroop();
    }
    CalcTargetPos();
}

void CanvasTroopTroopComponent::CalcTargetPos() {
    if (!currentTarget) {
        Logger::Warn("Canvas troop didn't have a valid target, so we had to make one up.");
        currentTarget = PositionTarget(parent->tilePos.ToVector2(), 0);
    }

    // Upgrading comes first, then donation, homelessness and sparring, and the ordinary spot by
    // the camp is the last resort.
    if (ShouldGotoUpgrade()) {
        TravelToUpgrade();
        if (CanGetToUpgradeTarget()) {
            // The figure stops two tiles along y from the smith's tile: a smith at (10, 8) gives
            // (10, 10).
            targetPos = (currentTarget->GetTilePos() + TilePosition(0, 2)).ToVector2();
            SetVelocity();
            return;
        }
    }
    if (beingDonated) {
        targetPos = currentTarget->GetPositionForTargetting();
    } else if (homeless) {
        SelectTargetForHomelessTroop();
        // ConsiderSparring sets targetPos itself when it succeeds, which is why that branch
        // assigns nothing.
        targetPos = currentTarget->GetPositionForTargetting();
    } else if (!ConsiderSparring()) {
        // A sparring figure's own target is taken, so it draws a spot too, and then stands where it is instead.
        targetPos = ChooseSpotNearCamp();
        if (sparring) StopSparring();
    }
    SetVelocity();
}

// Picks a spot by how far the figure is from the camp: from afar it approaches, on top of it it
// steps out, and in between it crosses or shifts along one axis. The result is clamped to the
// village.
Vector2 CanvasTroopTroopComponent::ChooseSpotNearCamp() const {
    NonBattleRandomGenerator& random = VillageRandom();
    const Vector2 camp = currentTarget->GetPositionForTargetting();
    const auto width = static_cast<float>(VillageWidth(*parent));
    const auto inVillage = [width](Vector2 spot) {
        return Vector2{Clamp(spot.x, 0.0f, width), Clamp(spot.y, 0.0f, width)};
    };
    if (isBonusTroop) {
        const float down = random.Range(-2.5f, 2.5f);
        // The range is lopsided, so bonus troops gather mostly on the side of greater x.
        const float across = random.Range(-0.5f, 2.5f);
        return inVillage(camp + Vector2{across, down});
    }

    const bool atTree = IsTargetingChristmasTree();
    const float nearest = atTree ? 2.0f : 1.6f;
    const float furthest = atTree ? 2.5f : 3.0f;
    const float distanceX = random.Range(nearest, furthest);
    const float distanceY = random.Range(nearest, furthest);
    const bool east = random.Range(1, 10) < 6;
    const bool south = random.Range(1, 10) < 6;
    const Vector2 offset{east ? distanceX : -distanceX, south ? distanceY : -distanceY};
    const Vector2 centre = parent->GetFullTilePositionForCentre();
    Vector2 fromCamp = centre - camp;
    // The larger of the two gaps is used, so the zones around the camp are squares and not
    // circles.
    const float reach = std::max(std::abs(fromCamp.x), std::abs(fromCamp.y));

    if (reach > kCampRadius) return inVillage(camp + offset);
    if (reach < 1.5f) {
        // On top of the camp: step straight out of it.
        if (fromCamp.x == 0) {
            // A zero axis is replaced to give the vector a length before it is normalised: (0, 0)
            // becomes (1, 0), and the figure steps 2.6 to 3 tiles along x.
            fromCamp.x = 1;
        } else if (fromCamp.y == 0) {
            fromCamp.y = 1;
        }
        return inVillage(camp + fromCamp.Normalized() * random.Range(2.6f, 3.0f));
    }
    // The dominant axis gets a new offset, possibly on the opposite side, while the other drifts
    // by a tenth. With the camp at (20, 20), the figure's centre at (22, 20.5) and an offset of
    // (-2, 2.5), the spot is (18, 20.75).
    if (std::abs(fromCamp.x) > std::abs(fromCamp.y)) return inVillage({camp.x + offset.x, centre.y + 0.1f * offset.y});
    return inVillage({centre.x + 0.1f * offset.x, camp.y + offset.y});
}

// A ghost haunts the whole village; anybody else keeps to its edge.
void CanvasTroopTroopComponent::SelectTargetForHomelessTroop() {
    const int width = VillageWidth(*parent);
    if (!parent->IsGhost()) {
        // A first spot is drawn anywhere on the edge. Later calls slide along the nearest edge, so
        // the figure does not cut across the village.
        currentTarget =
            PositionTarget(currentTarget ? DrawPointAlongNearestEdge(currentTarget->GetPositionForTargetting(), width)
                                         : DrawEdgePoint(width),
                           0);
    } else if (!currentTarget || VillageRandom().RandomBool(0.3f)) {
        // Otherwise the ghost keeps the spot it already has.
        currentTarget = PositionTarget(DrawVillageTile(*parent), 0);
    }
}

// ---- Leaving ----

bool CanvasTroopTroopComponent::CanBeDonated() const { return !beingDonated && !isBonusTroop && !parent->IsGhost(); }

void CanvasTroopTroopComponent::RemoveNow() { parent->SelfDestruct(false); }

void CanvasTroopTroopComponent::HeadToPortalForDonation() {
    TileEntity* portal = parent->parentTileMap->FindAlliancePortal();
    if (!portal) portal = parent->parentTileMap->commandCenter;
    if (!portal) {
        Logger::WarnCh(LogChannels::World, "No building for canvas troop to be donated from");
        // With neither a portal nor a command centre there is nowhere to walk, so the figure is
        // removed on the spot.
        RemoveNow();
        return;
    }
    // From now on CalcTargetPos keeps to the portal, and ShouldGotoUpgrade refuses a detour.
    beingDonated = true;
    // On its way to a smith it keeps out of its target, and so would never reach the middle of the portal.
    travellingToUprade = false;
    SetTarget(portal);
}

bool CanvasTroopTroopComponent::ShouldGotoUpgrade() const {
    if (beingDonated || isBonusTroop || isDonatedTroop || parent->IsGhost()) return false;
    const UserProfile* owner = parent->GetOwnerProfile();
    // Any difference in level counts, not just a higher one. Without an owner profile there is
    // nothing to compare, so the figure stays.
    return owner && owner->GetTroopTypeUpgradeLevel(parent->Template()->type) != parent->Template()->level();
}

const TroopTemplate* CanvasTroopTroopComponent::FindOwnersLevelTemplate() const {
    const std::string& type = parent->Template()->type;
    // This needs an owner profile; ShouldGotoUpgrade checks for one before the figure sets out.
    return parent->Config().FindTroopByTypeAndLevel(type, parent->GetOwnerProfile()->GetTroopTypeUpgradeLevel(type));
}

void CanvasTroopTroopComponent::TravelToUpgrade() {
    const TroopTemplate* troop = parent->AsTroopTemplate();
    if (TileEntity* camp = GetTargetEntity(); camp && troop) camp->RemoveVisualChildTroop(troop->spaceUsed());
    const TroopTemplate* upgraded = FindOwnersLevelTemplate();
    if (!upgraded) return;
    if (TileEntity* smith = parent->parentTileMap->FindSmith(upgraded->smithType())) {
        currentTarget = smith;
        travellingToUprade = true;
    } else {
        // Without a matching smith the figure changes level where it stands.
        SwapToNewLevel();
    }
}

void CanvasTroopTroopComponent::SwapToNewLevel() {
    const TroopTemplate* upgraded = FindOwnersLevelTemplate();
    const TileEntityPtr figure = upgraded ? upgraded->createEntity(parent->owner, parent->World()->mode()) : nullptr;
    // If no replacement can be made, the old figure stays.
    if (!figure) return;
    figure->SetInitialTilePosition(parent->parentTileMap, parent->tilePos);
    // Tile and offset are both copied, so the new figure appears exactly where the old one stood.
    figure->SetTileOffset(parent->tileOffset);
    parent->parentTileMap->QueueForAdd(figure);
    RemoveNow();
}

// ---- Sparring ----

bool CanvasTroopTroopComponent::ConsiderSparring() {
    if (isBonusTroop || homeless) return false;
    const EntityList& taken = parent->World()->sparringTargets;
    // A target already on the World's list is refused, so two figures do not spar with the same
    // one. StartSparring runs after that check because it changes state.
    return std::ranges::find(taken, GetTargetEntity()) == taken.end() && StartSparring();
}

bool CanvasTroopTroopComponent::StartSparring() {
    // The camp is remembered before a villager may take its place; StopSparring restores it.
    preSparTarget = currentTarget;
    // Figures with a projectile keep their target and shoot at it, while the others look for a
    // villager to hit.
    if (parent->TroopParameters()->projectileUsed().empty()) FindNearbyVillagerForSparring();

    const float range = parent->Template()->attackRangeTiles();
    if (range == 0) return false;
    const auto drawGaps = [](float distance) {
        const float across = VillageRandom().Range(0.9f * distance, distance);
        const float down = VillageRandom().Range(0.9f * distance, distance);
        return Vector2{across, down};
    };
    // The gaps by the figure's reach are drawn also at the tree, which then replaces them by its own.
    Vector2 gap = drawGaps(std::min(range, kCampRadius));
    if (IsTargetingChristmasTree()) gap = drawGaps(static_cast<float>(currentTarget->GetTileSize().x) * 0.5f);

    // It stays on its own side of the target.
    const auto standOff = [](float target, float figure, float away) {
        // With the target at 20 and a gap of 2, a figure at 17 goes to 18 and one at 23 goes to
        // 22.
        return figure < target ? target - away : target + away;
    };
    const Vector2 target = currentTarget->GetPositionForTargetting();
    const Vector2 centre = parent->GetFullTilePositionForCentre();
    const Vector2 spot{standOff(target.x, centre.x, gap.x), standOff(target.y, centre.y, gap.y)};
    const auto width = static_cast<float>(VillageWidth(*parent));
    // A spot outside the village is refused and not clamped, since clamping would shorten the gap
    // to the target.
    if (spot.x < 0 || spot.y < 0 || spot.x > width || spot.y > width) return false;

    targetPos = spot;
    sparTarget = GetTargetEntity();
    parent->World()->sparringTargets.push_back(sparTarget);
    timeSinceRecalc = 0;
    hasFired = false;
    // The flag and the list entry are set together after the last refusal, because FreeSparTarget
    // undoes them together.
    sparring = true;
    timeSinceReachedDestination = 0;
    return true;
}

void CanvasTroopTroopComponent::FindNearbyVillagerForSparring() {
    TileEntity* villager = parent->parentTileMap->FindRandomVillagerNear(parent);
    if (!villager) return;
    // The villager stands still until the blow is struck or the spar ends.
    AsVillager(villager)->SetStopped(true);
    currentTarget = villager;
}

void CanvasTroopTroopComponent::DoSparAttack() {
    hasFired = true;
    if (const std::string& projectile = parent->TroopParameters()->projectileUsed(); !projectile.empty())
        SpawnProjectile(projectile);
    if (VillagerEntityComponent* villager = AsVillager(GetTargetEntity())) {
        villager->SetStopped(false);
        villager->GetKnockedOver(parent, true);
        timeSinceRecalc = kOverdue;
    }
}

void CanvasTroopTroopComponent::StopSparring() {
    parent->SetState(TileEntityState_Idle);
    FreeSparTarget();
    // The spar target must be freed first. The figure then stays where it is, with its old target
    // back, until the next period.
    currentTarget = std::exchange(preSparTarget, nullptr);
    targetPos = parent->GetFullTilePosition();
}

// The figure may have been sent elsewhere meanwhile, or never have struck its blow, so this goes by `sparTarget`.
void CanvasTroopTroopComponent::FreeSparTarget() {
    // Callers need not check for a spar themselves, and a second call does nothing.
    if (!sparring) return;
    sparring = false;
    EntityList& taken = parent->World()->sparringTargets;
    if (const auto entry = std::ranges::find(taken, sparTarget); entry != taken.end()) taken.erase(entry);
    if (VillagerEntityComponent* villager = AsVillager(sparTarget)) villager->SetStopped(false);
}

void CanvasTroopTroopComponent::SpawnProjectile(const std::string& projectile) {
    // If the template is not found, nothing is launched.
    if (const ProjectileTemplate* kind = parent->Config().getProjectileTemplate(projectile, true)) {
        Launch(*parent, kind->createEntity(parent->owner, parent), currentTarget);
    }
}

}  // namespace bramble
