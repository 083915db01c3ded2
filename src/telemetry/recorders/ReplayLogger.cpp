/*
 * Converts a battle outcome with its replay to a JSON document and back. ForEachField lists the
 * outcome's plain fields once and serves both directions, so that writing and reading agree on the
 * names. CreateFromOutcome places the defender's buildings, the battle inputs, the profiles and
 * the donated troops beside those fields, and from_json rebuilds the replay's two player states
 * from them. GetReplayString and GetOutcomeFromString are the entry points, and they deal with a
 * missing replay.
 */
#include "telemetry/recorders/ReplayLogger.h"

#include <nlohmann/json.hpp>

#include "battle/BattleInputReplay.h"
#include "battle/BattleOutcome.h"
#include "foundation/JsonWrapper.h"
#include "proto/codec/RecordJson.h"

namespace bramble {
namespace {

using RecordJson = nlohmann::json;

// Outcome is deduced as const when writing and as mutable when reading, so one list serves both. A
// field left out here is neither written nor read back.
template <class Outcome, class Visit>
void ForEachField(Outcome& outcome, Visit visit) {
// The member's name becomes the JSON key, so renaming a member changes the format, and texts with
// the old key then leave that field at its default.
#define VISIT(field) visit(#field, outcome.field)
    VISIT(attackerClide);
    VISIT(attackerName);
    VISIT(attackerClanName);
    VISIT(defenderClide);
    VISIT(defenderCastleLevel);
    VISIT(attackTime);
    VISIT(sequenceTime);
    VISIT(revenged);
    VISIT(isPve);
    VISIT(battleNodeId);
    VISIT(potentialHonourGain);
    VISIT(potentialHonourLoss);
    VISIT(potentialWarPointsGain);
    VISIT(potentialWarPointsBonus);
    VISIT(potentialWarPointsLoss);
    VISIT(resourcesStealable);
    VISIT(timeTaken);
    VISIT(stars);
    VISIT(percentageComplete);
    VISIT(castleDestroyed);
    VISIT(buildingsDestroyed);
    VISIT(lootCushion);
    VISIT(attackHonour);
    VISIT(defenceHonour);
    VISIT(attackTrophiesEarned);
    VISIT(defenceTrophiesEarned);
    VISIT(attackWarPointsEarned);
    VISIT(defenceWarPointsEarned);
    VISIT(skillXpEarned);
    VISIT(spentDonatedAttackingTroops);
    VISIT(spentDonatedDefendingTroops);
    VISIT(spentBonusTroops);
    VISIT(heroDamageAttack);
    VISIT(heroDamageDefence);
    VISIT(replayId);
    VISIT(clientVersion);
    VISIT(contentVersion);
    VISIT(contentTime);
    VISIT(trapsLeft);
    VISIT(resourcesStolenByBuilding);
    VISIT(troopsSpent);
    VISIT(troopsDied);
    VISIT(spentBonusCamps);
#undef VISIT
}

}  // namespace
}  // namespace bramble

// As a list of pairs, because a JSON object would lose the order.
template <class Key, class Value>
struct nlohmann::adl_serializer<tsl::ordered_map<Key, Value>> {
    // Two entries a and b become [["a",1],["b",2]], in insertion order. This specialization has to
    // stand before the code below that converts such maps, and outside bramble.
    static void to_json(json& list, const tsl::ordered_map<Key, Value>& map) { list = map.values_container(); }

    static void from_json(const json& list, tsl::ordered_map<Key, Value>& map) {
        // A repeated key keeps its first position but takes the last value.
        for (const json& pair : list) map[pair.at(0).get<Key>()] = pair.at(1).get<Value>();
    }
};

namespace bramble {
namespace {

// Carries hasReplay out of from_json, so that GetOutcomeFromString can tell a missing replay from
// an empty one.
struct SerializableOutcome {
    std::shared_ptr<BattleOutcome> outcome = std::make_shared<BattleOutcome>();
    bool hasReplay = false;
};

// Needs a non-null inputReplay, which GetReplayString checks beforehand.
Json CreateFromOutcome(const BattleOutcome& outcome) {
    const PlayerStateTO& defender = outcome.inputReplay->initialDefenseState.OrDefault();
    const PlayerStateTO& attacker = outcome.inputReplay->initialAttackState.OrDefault();
    RecordJson result;
    ForEachField(outcome, [&result](const char* name, const auto& value) { result[name] = value; });
    auto buildings = RecordJson::array();
    for (const BuildingTO& building : defender.world.OrDefault().buildings) {
        // The resources are written beside the building, and from_json puts them back into it.
        buildings.push_back({{"building", building}, {"resources", building.resources}});
    }

    const std::pair<const char*, RecordJson> members[] = {
        {"outcome", result},
        {"buildings", buildings},
        {"replay", outcome.inputReplay->PopulateToTransferObject(false).battleInputs},
        {"defenderProfile", defender.profile.OrDefault()},
        {"attackerProfile", attacker.profile.OrDefault()},
        {"donatedDefenceTroops", defender.donatedTroops},
        {"donatedAttackTroops", attacker.donatedTroops}};
    Json document;
    // The map serializer above works on nlohmann::json, so the values are built as RecordJson and
    // become Json only here.
    for (const auto& [name, value] : members) document[name] = Json(value);
    return document;
}

PlayerStateTO ReadState(const RecordJson& document, const char* profile, const char* donatedTroops) {
    PlayerStateTO state;
    // from_json appends buildings to this world, so it has to exist even when the document lists
    // none.
    state.world.Ensure();
    state.profile = document.value(profile, ProfileTO());
    state.donatedTroops = document.value(donatedTroops, state.donatedTroops);
    return state;
}

void from_json(const Json& text, SerializableOutcome& read) {
    const RecordJson document(text);
    // The one required member: at throws when it is missing, while absent fields inside it keep
    // the defaults of a new BattleOutcome.
    const RecordJson& result = document.at("outcome");
    ForEachField(*read.outcome, [&result](const char* name, auto& value) {
        if (result.contains(name)) result[name].get_to(value);
    });

    auto& replay = *(read.outcome->inputReplay = std::make_shared<BattleInputReplay>());
    // A missing "replay" and a null one both count as none. An empty list counts as a replay, and
    // is passed on below as a pointer to an empty vector where none is passed as null.
    read.hasReplay = !document.value("replay", RecordJson()).is_null();
    const auto inputs =
        read.hasReplay ? document["replay"].get<std::vector<BattleInputTO>>() : std::vector<BattleInputTO>();
    replay.PopulateFromBattleInputToList(read.hasReplay ? &inputs : nullptr);
    replay.initialAttackState = ReadState(document, "attackerProfile", "donatedAttackTroops");
    // Has to precede the loop, because assigning the state afterwards would discard the buildings
    // added to it.
    replay.initialDefenseState = ReadState(document, "defenderProfile", "donatedDefenceTroops");
    for (const RecordJson& entry : document.value("buildings", RecordJson::array())) {
        // Null entries are skipped, but an entry with no "building" key at all makes at throw.
        if (entry.is_null() || entry.at("building").is_null()) continue;
        BuildingTO& building =
            replay.initialDefenseState->world->buildings.emplace_back(entry["building"].get<BuildingTO>());
        // Without a "resources" key the building keeps what it was read with.
        building.resources = entry.value("resources", building.resources);
    }
}

}  // namespace

// An outcome without inputReplay is logged as an error and gives an empty string, not a partial
// document.
std::string ReplayLogger::GetReplayString(const BattleOutcome& outcome) {
    if (outcome.inputReplay) return JsonWrapper::Serialize(CreateFromOutcome(outcome));
    Logger::ErrorCh(LogChannels::Battle, ErrorCode::GAMELOGIC_ERROR, "Null inputReplay");
    return {};
}

// Returns null when deserializing yields nothing. A missing replay only logs a warning with the
// whole text, and the outcome is still returned.
std::shared_ptr<BattleOutcome> ReplayLogger::GetOutcomeFromString(const std::string& text) {
    const auto read = JsonWrapper::Deserialize<SerializableOutcome>(text);
    if (read && !read->hasReplay) Logger::WarnCh(LogChannels::Replay, "Null replay found in outcome:\n" + text);
    return read ? read->outcome : nullptr;
}

}  // namespace bramble
