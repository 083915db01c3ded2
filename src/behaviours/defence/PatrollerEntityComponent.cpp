/*
 * Runs a patrol script on a defending troop and hands the troop over to combat once an opponent is
 * in range. The constructor parses the text once; Init reads the speed and starts the first
 * instruction. From then on waits advance on update ticks and walks on ArrivedAtTile messages,
 * both through GoToNextInstruction, which wraps round at the end of the list. GoToAttackMode is
 * the one way out: it adds the combat components and sets donePatrolling, after which updates and
 * messages are ignored.
 */
#include "behaviours/defence/PatrollerEntityComponent.h"

#include <optional>

#include "behaviours/BehaviourSupport.h"
#include "behaviours/attack/AttackTileEntityComponent.h"
#include "behaviours/attack/TroopTileEntityComponent.h"
#include "behaviours/death/DyingEntityComponent.h"
#include "behaviours/defence/DefensiveUnitEntityComponent.h"
#include "behaviours/movement/Steering.h"
#include "config/TroopTemplate.h"
#include "foundation/Logger.h"
#include "foundation/StringUtils.h"
#include "world/pathing/WalkCostNode.h"

namespace bramble {

namespace {

// Expects the name in lower case. A wrong number of arguments or a number that doesn't parse
// yields nullopt, so "walk:10" fails while "walk:10,12" gives the target (10, 12). The argument of
// waitforbattle is ignored.
std::optional<PatrolInstruction> ReadInstruction(const std::string& name, const std::vector<std::string>& arguments) {
    if (name == "waitforbattle") return PatrolInstruction{PatrolType::waitForBattle, 0, {}};
    if (name == "walk" && arguments.size() == 2) {
        const std::optional<int> x = NumberFormat::TryParseInt(arguments[0]);
        const std::optional<int> y = NumberFormat::TryParseInt(arguments[1]);
        if (x && y) return PatrolInstruction{PatrolType::walk, 0, {*x, *y}};
    }
    if ((name == "wait" || name == "win") && arguments.size() == 1) {
        const std::optional<float> seconds = NumberFormat::TryParseFloat(arguments[0]);
        if (seconds) return PatrolInstruction{name == "wait" ? PatrolType::wait : PatrolType::win, *seconds, {}};
    }
    return std::nullopt;
}

}  // namespace

PatrollerEntityComponent::PatrollerEntityComponent(const std::string& patrolScript, float attackRadius)
    : patrolInstructions(ParseScript(patrolScript)), range(attackRadius) {}

TileEntityPtr PatrollerEntityComponent::CreatePatroller(const TroopTemplate& troop, const std::string& script,
                                                        float attackRadius,
                                                        const EntityVariationTemplateWrapper* variation) {
    auto patroller = std::make_shared<TileEntity>(&troop, Owner_Defence, variation);
    patroller->entityType = EntityType_Unit;
    patroller->AddComponent<PatrollerEntityComponent>(script, attackRadius);
    patroller->AddComponent<TroopTileEntityComponent>();
    patroller->AddComponent<DyingEntityComponent>();
    return patroller;
}

std::vector<PatrolInstruction> PatrollerEntityComponent::ParseScript(const std::string& script) {
    std::vector<PatrolInstruction> instructions;
    for (const std::string& piece : StringUtils::SplitByPipe(script)) instructions.push_back(ParseInstruction(piece));
    return instructions;
}

// The colon is required even where the argument is unused, since splitting must give exactly two
// parts. Text that fails is logged and becomes an instruction of type invalid, which still takes
// up its place in the list.
PatrolInstruction PatrollerEntityComponent::ParseInstruction(const std::string& text) {
    if (const std::vector<std::string> parts = StringUtils::SplitByColon(text); parts.size() == 2) {
        const auto instruction = ReadInstruction(StringUtils::ToLower(parts[0]), StringUtils::SplitByComma(parts[1]));
        if (instruction) return *instruction;
    }
    Logger::ErrorCh(LogChannels::Battle, ErrorCode::GAMELOGIC_ERROR, "Failed to parse patrol instruction " + text);
    return {};
}

void PatrollerEntityComponent::Init() {
    // Must come first, since a script that opens with a walk multiplies by speed at once.
    speed = parent->Parameters->moveTilePerSec();
    GoToNextInstruction(false);
}

// With increment false the instruction at the current index is started, as Init needs for the
// first one. Otherwise the index moves on and wraps: with three instructions, 2 becomes (2 + 1) %
// 3 = 0. An empty script goes straight to attack mode.
void PatrollerEntityComponent::GoToNextInstruction(bool increment) {
    const size_t count = patrolInstructions.size();
    if (count == 0) {
        GoToAttackMode();
        return;
    }
    // Walks that are already over are skipped, but for one lap only: a script may hold nothing else.
    for (size_t visited = 0; visited < count; ++visited) {
        if (increment || visited > 0) currentInstructionIndex = (currentInstructionIndex + 1) % count;
        currentInstruction = patrolInstructions[currentInstructionIndex];
        ProcessStartOfNewInstruction();
        if (!IsWalkFinished()) return;
    }
    // Reached only if each instruction is a walk to the tile the troop already stands on.
    parent->SetVelocity({});
}

void PatrollerEntityComponent::ProcessStartOfNewInstruction() {
    if (currentInstruction.type == PatrolType::invalid) return;
    if (currentInstruction.type == PatrolType::walk) {
        parent->SetState(TileEntityState_Walking);
        // A walk that is already over gets no course; the loop in the caller moves on to the next
        // instruction.
        if (!IsWalkFinished()) SetVelocity();
        return;
    }
    parent->SetState(currentInstruction.type == PatrolType::win ? TileEntityState_Celebrate : TileEntityState_Idle);
    waitTimer = currentInstruction.time;
    parent->SetVelocity({});
}

bool PatrollerEntityComponent::IsWalkFinished() const {
    return currentInstruction.type == PatrolType::walk && parent->tilePos == currentInstruction.target;
}

// Each arrival either ends the walk or picks the next neighbouring tile, so the route is found one
// tile at a time.
void PatrollerEntityComponent::HandleMessage(TileEntityMessageType msg, const MessagePayload& payload) {
    if (msg != TileEntityMessageType::ArrivedAtTile || !payload.MoveResult() || donePatrolling || !parent->IsAlive())
        return;
    if (IsWalkFinished()) {
        GoToNextInstruction(true);
    } else if (currentInstruction.type == PatrolType::walk) {
        SetVelocity();
    }
}

void PatrollerEntityComponent::SetVelocity() {
    const Vector2 aim = currentInstruction.target.ToVector2();
    const auto next =
        Steering::NearestNeighbour(parent->tilePos, aim, [this](TilePosition tile) { return IsPositionValid(tile); });
    parent->SetVelocity(Steering::Heading(*parent, next, aim) * speed);
}

// A blocked tile is refused only when its node holds an entity.
bool PatrollerEntityComponent::IsPositionValid(TilePosition tile) const {
    return !parent->parentTileMap->IsPositionBlocked(tile) ||
           !parent->parentTileMap->GetNodeAtPosition(tile)->containedEntity;
}

void PatrollerEntityComponent::DoUpdate(float timeDelta) {
    if (donePatrolling || !parent->IsAlive()) return;

    if (currentInstruction.type == PatrolType::wait || currentInstruction.type == PatrolType::win) {
        waitTimer -= timeDelta;
        if (waitTimer <= 0) GoToNextInstruction(true);
    } else if (currentInstruction.type == PatrolType::waitForBattle && battleStarted) {
        GoToNextInstruction(true);
    }
    // Also runs in the tick that started a new instruction, so no step of the script delays the
    // switch to combat.
    ConsiderGoingToAttackMode();
}

void PatrollerEntityComponent::ConsiderGoingToAttackMode() {
    if (!OpponentsAround(*parent, range).empty()) GoToAttackMode();
}

void PatrollerEntityComponent::GoToAttackMode() {
    parent->SetState(TileEntityState_Idle);
    parent->AddComponent<DefensiveUnitEntityComponent>()->Init();
    parent->AddComponent<AttackTileEntityComponent>()->Init();
    // Keeps later ticks from adding the two components again.
    donePatrolling = true;
}

}  // namespace bramble
