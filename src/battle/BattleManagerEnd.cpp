/*
 * Closes a battle: BuildOutcome gathers the scores, the replay and the leftovers into the shared
 * outcome, SaveOutcome passes that outcome on and reports it, and the Return methods pick the next
 * scene. SaveOutcome reads castleDestroyed and the scores, so BuildOutcome has to come first.
 */
#include <nlohmann/json.hpp>

#include "app/GameManager.h"
#include "app/SceneDestination.h"
#include "battle/BattleCommands.h"
#include "battle/BattleInputReplay.h"
#include "battle/BattleManager.h"
#include "battle/BattlePresenter.h"
#include "campaign/nodes/BattleNode.h"
#include "config/GameConfig.h"
#include "contests/ContestHelper.h"
#include "foundation/Constants.h"
#include "foundation/JsonWrapper.h"
#include "foundation/Presenter.h"
#include "foundation/Rounding.h"
#include "platform/system/Preferences.h"
#include "profile/UserProfile.h"
#include "wars/territory/TerritoryNode.h"
#include "world/GameWorld.h"

namespace bramble {
namespace {

struct MostRecentOutcome {
    std::shared_ptr<BattleOutcome> outcome;
};

// The profile reads this back to propose the same army again.
void RememberArmy(const BattleOutcome& outcome) {
    Json army = Json::object();
    for (const auto& [id, count] : outcome.troopsSpent) army[id] = count;
    const std::string text = JsonWrapper::Serialize(army);
    // When serialising yields no text, the army remembered from an earlier battle stays in place.
    if (!text.empty()) Preferences::SetString(Constants::PREF_LAST_TROOPS, text);
}

void OfferPersonalTournament() {
    ContestHelper* open = ContestHelper::GetEnrolled() ? nullptr : ContestHelper::GetEnrollable();
    if (open && open->IsPersonalContest()) Presenter<BattlePresenter>().ShowContestIntro(*open);
}

}  // namespace

// Holds the same object as the battle, not a copy, so what SaveOutcome adds later, such as
// battleNodeId, shows up here as well.
std::shared_ptr<BattleOutcome>& BattleManager::mostRecentOutcome() { return AppWide<MostRecentOutcome>::Get().outcome; }

std::shared_ptr<BattleInputReplay> BattleManager::MakeReplay() const {
    return std::make_shared<BattleInputReplay>(inputs, initialAttackState, initialDefenseState);
}

// The order matters: percentageComplete has to be set before GetSkillXpEarned multiplies by it,
// and AwardHonourAndWarPoints has to fill attackWarPointsEarned before those points go to the
// territory node. The collectable picker receives the outcome with the stars and stolen resources
// already in it.
void BattleManager::BuildOutcome() {
    outcome->percentageComplete = TruncateToInt(GetPercentageComplete100());
    outcome->inputReplay = MakeReplay();
    AwardHonourAndWarPoints();
    outcome->SetResourcesStolen(world->resourcesStolenByBuilding);
    outcome->spentDonatedAttackingTroops = spentDonatedAttackingTroops;
    outcome->spentDonatedDefendingTroops = world->defenceTroopsWereUsed;
    // Solo-deploy camps don't count: 3 camps with 2 solo ones leave 1, hence true, while 2 solo
    // camps alone leave 0.
    outcome->spentBonusTroops = spentBonusAttackingTroops - spentSoloBonusAttackingTroops > 0;
    outcome->castleDestroyed = CountsAsCastleDestroyed();
    outcome->SetTrapsLeft(world->tilemap->GetTrapsRemaining());
    outcome->stolenCollectable =
        CollectableRewardPicker::AwardCollectablePostBattle(*outcome, outcome->stolenCollectable);

    // Clearing first keeps a second build from listing buildings twice. The source list mixes both
    // sides, so attackers and defending units are filtered out.
    outcome->buildingsDestroyed.clear();
    for (const TileEntity* entity : destroyedEntities) {
        if (entity->owner == Owner_Defence && entity->entityType != EntityType_Unit)
            outcome->buildingsDestroyed.push_back(entity->GetId());
    }

    // Measured in frames, not seconds: at 0.05 s a frame, 1200 stands for one minute.
    outcome->timeTaken = frameCount;
    outcome->clientVersion = Constants::BATTLE_CLIENT_VERSION;
    outcome->contentVersion = Content().globalSettings().battleContentVersion;
    outcome->contentTime = GameManager::instance().contentTime;
    if (outcome->TerritoryNode)
        outcome->TerritoryNode->AddClanPoints(GameManager::profile()->GetClanId(), outcome->attackWarPointsEarned);
    RecordSurvivingHeroes();
    if (Content().FeatureEnabled(FeatureFlags::EarningSkillXP)) outcome->skillXpEarned = GetSkillXpEarned();
    mostRecentOutcome() = outcome;
}

// Works from the castle's present state, unlike GetStarsEarned, which looks it up in
// destroyedEntities. A map without a castle, a castle of the decoration type and a defensive node
// count as destroyed too.
bool BattleManager::CountsAsCastleDestroyed() const {
    const TileEntity* castle = world->tilemap->commandCenter;
    return !castle || castle->GetHealth() <= 0 || castle->entityType == EntityType_Decoration || IsDefensiveNode();
}

// The number given to SetHeroDamage is the health left, not the damage taken: 73.6 is passed as
// 74. Heroes who died get no entry here.
void BattleManager::RecordSurvivingHeroes() {
    const TileMap& map = *world->tilemap;
    for (const EntityList& side : {map.FindAttackingTroops(/*alive=*/true), map.FindDefendingTroops(/*alive=*/true)}) {
        for (const TileEntity* unit : side) {
            if (!unit->GetHeroId().empty())
                outcome->SetHeroDamage(unit->owner, unit->GetHeroId(), TvMath::RoundToInt(unit->GetHealth()));
        }
    }
}

void BattleManager::SaveOutcome() {
    // Taken first, because they describe the player as before the result.
    const AnalyticsParams params = GetBattleParams(outcome->castleDestroyed);
    const NodeTemplate* node = GetNodeTemplate();
    if (node) {
        GetBattleNode()->CompletedBattle(*outcome);
    } else {
        SaveBattleResult(outcome).execute();
        GameManager::instance().SendCachedAuditChanges();
    }
    TrackTroopsConsumed();
    RememberArmy(*outcome);
    if (node) outcome->battleNodeId = node->id;
    TrackBattleResult(params);
}

// A campaign battle in editor mode or with returnToCanvas set goes to the canvas; so does a
// territory battle when the player has no territory state.
void BattleManager::ReturnHomeAfterBattle() {
    const UserProfile* player = GameManager::profile();
    if (IsPVE() && !GameManager::instance().editorMode && !world->returnToCanvas) {
        ReturnToWorldMap();
    } else if (!IsPVE() && IsTerritoryBattle() && player && player->TerritoryState()) {
        ReturnToTerritoryMap();
    } else {
        ReturnToCanvas();
    }
}

void BattleManager::ReturnToWorldMap() {
    if (const NodeTemplate* node = GetNodeTemplate()) {
        GameManager::instance().GotoWorldMap(node, TransitionType::Cloud);
    } else {
        ReturnToCanvas();
    }
}

void BattleManager::ReturnToTerritoryMap() { GameManager::instance().GotoTerritoryMap(); }

void BattleManager::ReturnToCanvas() {
    GameManager::instance().GotoHomeWorld(TransitionType::Bamboo, OfferPersonalTournament);
}

}  // namespace bramble
