/*
 * Holds the parsed form of a patrol script and the component that steps through it. Updates before
 * and during the battle run the same DoUpdate, so a patrol carries on across the start of the
 * battle, which only sets a flag that a waitForBattle instruction reads.
 */
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "world/TileEntityComponent.h"
#include "world/TilePosition.h"

namespace bramble {

class EntityVariationTemplateWrapper;
class TroopTemplate;

// The value invalid marks text that could not be parsed.
enum class PatrolType { walk, wait, win, invalid, waitForBattle };

struct PatrolInstruction {
    PatrolType type = PatrolType::invalid;
    // Seconds to stay, used by wait and win only.
    float time = 0;
    // Tile to reach, used by walk only.
    TilePosition target;
};

/// Walks a scripted circuit until an attacker comes near, then turns its troop into a defensive unit.
class PatrollerEntityComponent : public TileEntityComponent {
public:
    /// A script reads like "waitForBattle:1|walk:10,12|wait:2|win:2".
    PatrollerEntityComponent(const std::string& patrolScript, float attackRadius);

    /// A defender that patrols instead of carrying its template's usual behaviours.
    static TileEntityPtr CreatePatroller(const TroopTemplate& troop, const std::string& script, float attackRadius,
                                         const EntityVariationTemplateWrapper* variation = nullptr);
    // Gives one instruction for each piece between pipes, in order, with failed pieces kept as
    // invalid.
    static std::vector<PatrolInstruction> ParseScript(const std::string& script);

    void Init() override;
    void PreBattleUpdate(float timeDelta) override { DoUpdate(timeDelta); }
    void Update(float timeDelta) override { DoUpdate(timeDelta); }
    void HandleMessage(TileEntityMessageType msg, const MessagePayload& payload) override;
    void StartBattle() override { battleStarted = true; }

private:
    static PatrolInstruction ParseInstruction(const std::string& text);
    void DoUpdate(float timeDelta);
    void GoToNextInstruction(bool increment);
    void ProcessStartOfNewInstruction();
    bool IsWalkFinished() const;
    void SetVelocity();
    bool IsPositionValid(TilePosition tile) const;
    void ConsiderGoingToAttackMode();
    void GoToAttackMode();

    float speed = 0;
    PatrolInstruction currentInstruction;
    std::vector<PatrolInstruction> patrolInstructions;
    // An opponent within this distance ends the patrol.
    float range;
    size_t currentInstructionIndex = 0;
    float waitTimer = 0;
    // Set once and never cleared: there is no way back from combat to the patrol.
    bool donePatrolling = false;
    bool battleStarted = false;
};

}  // namespace bramble
