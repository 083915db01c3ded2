/*
 * Asks the server for one page of history and swaps it into the feed collection.
 */
#include "social/feed/GetFeedsCommand.h"

#include "app/GameManager.h"
#include "foundation/DateUtils.h"
#include "foundation/Logger.h"
#include "foundation/ServerTime.h"
#include "proto/messages/BaseReq.pb.h"
#include "proto/messages/BaseResp.pb.h"
#include "social/feed/FeedCollection.h"

namespace bramble {

BaseReq GetFeedsCommand::buildReq() {
    BaseReq request;
    request.type = ReqRepType::GetNotifications;
    // An end of 0 tells the server that none was given.
    request.reqGetNotifications.Ensure().endTime = endTimestamp.value_or(0);
    return request;
}

void GetFeedsCommand::onResponseSuccess(const BaseResp& envelope) {
    if (const RespGetNotifications* page = envelope.respGetNotifications.Get()) {
        // An hour past now, for the items that the server stamped ahead of our clock.
        const std::int64_t end = endTimestamp.value_or(ServerTime::NowMs() + DateUtils::MinutesToMillis(60));
        // Clearing comes first: the old copies would otherwise make the new items count as
        // repeats, and clearing afterwards would delete the page itself.
        GameManager::FeedCollection()->ClearRange(page->startTime, end);
        GameManager::FeedCollection()->AddHistoryFeed(page->historicNotifications.OrDefault(), false);
    }
    RpcCommand::onResponseSuccess(envelope);
}

void GetFeedsCommand::onResponseError(const BaseResp&) {
    // A failed load empties the clan's feed and its dialogs instead of leaving old items.
    GameManager::FeedCollection()->ClearClan();
    Logger::Warn(ErrorCode::FEED_ERROR, "Failed to load feed. Audit changes may not work properly...");
}

}  // namespace bramble
