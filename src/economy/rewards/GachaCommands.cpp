/*
 * Builds the requests for chest and advert prizes, and answers them locally when they are mocked.
 * A mocked command starts a routine that waits, draws a prize id by weight and passes it to
 * onResponseSuccess, the way an answer would arrive.
 */
#include "economy/rewards/GachaCommands.h"

#include "app/GameManager.h"
#include "config/GameConfig.h"
#include "foundation/NonBattleRandomGenerator.h"
#include "foundation/RoutineHelperManager.h"
#include "foundation/ServerTime.h"
#include "proto/messages/BaseReq.pb.h"
#include "proto/messages/BaseResp.pb.h"

#include <algorithm>

namespace bramble {
namespace {

constexpr double kMockedDelaySeconds = 3.0;

std::string DrawPrizeId() {
    const auto& prizes = GameManager::gameConfig()->gachaRewards();
    int total = 0;
    for (const GachaRewardTemplate& prize : prizes) total += prize.probabilityPoints;

    // Walks down the weights until the draw is used up. With points 5, 3 and 2, a draw of 6 leaves
    // 1 after the first prize and -2 after the second, so the second is returned. The lower limit
    // of 1 keeps the range valid when the points add up to zero.
    int draw = NonBattleRandomGenerator::GetInstance().Range(1, std::max(total, 1));
    for (const GachaRewardTemplate& prize : prizes) {
        draw -= prize.probabilityPoints;
        if (draw <= 0) return prize.id;
    }
    // Reached when the list is empty or no prize has points; the caller then answers with an empty
    // id.
    return {};
}

}  // namespace

void PrizeClaimCommand::HandleMocked() {
    // The routine holds a shared pointer, which keeps the command alive through the wait. The
    // command must therefore already be owned by a shared_ptr.
    RoutineHelperManager::GetRoutineHelper().StartRoutine(
        AnswerWithRandomPrize(std::static_pointer_cast<PrizeClaimCommand>(shared_from_this())));
}

Routine PrizeClaimCommand::AnswerWithRandomPrize(std::shared_ptr<PrizeClaimCommand> command) {
    co_await WaitSeconds(kMockedDelaySeconds);
    BaseResp answer;
    answer.respClaimGacha.Ensure().gachaRewardTemplateId = DrawPrizeId();
    command->onResponseSuccess(answer);
}

BaseReq GachaClaimCommand::buildReq() {
    BaseReq request;
    request.type = ReqRepType::ClaimGacha;
    request.reqClaimGacha.Ensure().gachaId = gachaId;
    return request;
}

BaseReq ClaimVideoAdRewardCommand::buildReq() {
    BaseReq request;
    request.type = ReqRepType::ClaimVideoAdReward;
    request.reqClaimVideoAdReward.Ensure().claimTime = ServerTime::NowMs();
    return request;
}

void ClaimVideoAdRewardCommand::HandleMocked() {
    // Without a chest in the config no mocked answer is started.
    if (!GameManager::gameConfig()->gachas().empty()) PrizeClaimCommand::HandleMocked();
}

}  // namespace bramble
