/*
 * Keeps one list of news stories and lets several callers share a single fetch. GetNewsFeed
 * answers from the list when it is ready; otherwise it queues the caller and, if no fetch is
 * running, asks the server with the version of the cached feed. The answer replaces that feed or
 * leaves it in use, then the stories are filtered, sorted and held back until their images load or
 * time runs out. A failed request tells the waiting callers and leaves the way open for another
 * try.
 */
#include "social/news/NewsFeedHandler.h"

#include "app/GameManager.h"
#include "foundation/AppWide.h"
#include "foundation/Containers.h"
#include "foundation/Guarded.h"
#include "foundation/Logger.h"
#include "foundation/Presenter.h"
#include "foundation/ServerTime.h"
#include "profile/UserProfile.h"
#include "proto/messages/BaseReq.pb.h"
#include "social/SocialPresenter.h"
#include "social/news/NewsFeedCache.h"
#include "triggers/conditions/MacroCondition.h"

namespace bramble {
namespace {

template <class... Values>
void Log(const Values&... values) {
    Logger::LogCh(LogChannels::NewsFeed, values...);
}

// Debug users also see stories that are not live, but the time window and the macro conditions
// bind them too. The conditions are evaluated last, only for a story that has passed the other
// tests.
bool ShouldShowNewsFeed(const NewsFeedStoryTO& story) {
    UserProfile* profile = GameManager::profile();
    const bool show = (story.status == NewsFeedStoryStatus::Live || (profile && profile->IsDebugUser())) &&
                      NewsFeedStory::IsRunning(story, ServerTime::NowMs()) &&
                      MacroCondition::TestMultiLineMacro(profile, story.macroConditions);
    Log("Should show news feed: " + story.storyRef + " : ", show);
    return show;
}

}  // namespace

BaseReq GetNewsFeedCommand::buildReq() {
    BaseReq request;
    request.type = ReqRepType::GetNewsFeed;
    request.reqGetNewsFeed.Ensure().currentVersion = currVersion;
    return request;
}

// Answers that there is nothing new and sends no feed, so OnAnswer goes on with whatever the cache
// holds.
void GetNewsFeedCommand::HandleMocked() {
    BaseResp answer;
    answer.respGetNewsFeed.Ensure().newNewsFeedExists = false;
    onResponseSuccess(answer);
}

NewsFeedHandler& NewsFeedHandler::GetInstance() { return AppWide<NewsFeedHandler>::Get(); }

void NewsFeedHandler::GetNewsFeed(NewsFeedFetchedCallback fetchedCallback, NewsFeedFailedCallback failedCallback) {
    if (finishedInitialising) {
        Log("News Feed Already Initialised");
        if (fetchedCallback) fetchedCallback(stories);
        return;
    }
    // Queued before StartFetch, so that this caller is already in the list whenever the answer
    // arrives.
    callers.push_back({std::move(fetchedCallback), std::move(failedCallback)});
    if (fetch) return Log("News Feed already in the process of initialising");
    StartFetch();
}

// A fetch under way still answers those who wait for it.
void NewsFeedHandler::Invalidate() {
    if (!finishedInitialising) return;
    // A finished fetch leaves its runner in place. If it stayed, GetNewsFeed would take it for a
    // fetch under way and queue callers without sending a request.
    fetch.reset();
    finishedInitialising = false;
}

void NewsFeedHandler::StartFetch() {
    Log("Initialising news feed");
    // The runner must exist before the request is sent, because both callbacks are guarded by it.
    fetch = std::make_unique<RoutineRunner>();
    cachedNewsFeed = NewsFeedCache::ReadFeed();
    const int version = cachedNewsFeed ? cachedNewsFeed->version : 0;
    Log("Pulling news feed - current version: ", version);
    std::make_shared<GetNewsFeedCommand>(version)->Send(
        Guarded(fetch.get(), [this](const BaseResp& response) { OnAnswer(response); }),
        Guarded(fetch.get(), [this](const BaseResp& response) { OnFailure(response); }));
}

void NewsFeedHandler::OnAnswer(const BaseResp& response) {
    Log("Received news feed from server");
    const RespGetNewsFeed& answer = response.respGetNewsFeed.OrDefault();
    // A feed is taken when the server calls it new, or when there is no cached one to fall back
    // on. With neither a sent nor a cached feed, PickStories leaves an empty list and the callers
    // still get onFetched.
    if (answer.newsFeed.IsSet() && (answer.newNewsFeedExists || !cachedNewsFeed)) {
        AdoptFeed(answer.newsFeed);
    } else {
        Logger::DebugCh(LogChannels::NewsFeed, "No new newsfeeds from server, using cached");
    }
    PickStories();
    fetch->StartRoutine(WaitForImages());
}

// Decoding comes before the assignment, so bytes that cannot be decoded leave the earlier feed in
// use. If only the write to the cache throws, the new feed still serves this session.
void NewsFeedHandler::AdoptFeed(const std::string& bytes) {
    try {
        cachedNewsFeed = Decode<NewsFeedTO>(bytes);
        Logger::DebugCh(LogChannels::NewsFeed, "Deserialized ", cachedNewsFeed->stories.size(), " articles");
        NewsFeedCache::WriteFeed(*cachedNewsFeed);
    } catch (const std::exception& error) {
        Logger::ErrorCh(LogChannels::NewsFeed, ErrorCode::NEWS_FEED_ERROR, "Error caching news feed: ", error.what());
    }
}

void NewsFeedHandler::OnFailure(const BaseResp& response) {
    Logger::WarnCh(LogChannels::NewsFeed, "News feed rpc failed: " + EnumText(response.status) + " " +
                                              std::to_string(response.errorCode) + " " + response.errorMessage);
    // The runner is cleared and the queue emptied before any callback runs. A callback that calls
    // GetNewsFeed again therefore starts a new fetch, and its entry goes into the fresh queue
    // instead of the one being walked.
    fetch.reset();
    for (const Caller& caller : std::exchange(callers, {})) {
        if (caller.onFailed) caller.onFailed();
    }
}

void NewsFeedHandler::PickStories() {
    stories.clear();
    if (cachedNewsFeed) {
        for (const NewsFeedStoryTO& record : cachedNewsFeed->stories) {
            if (!ShouldShowNewsFeed(record)) continue;
            auto story = std::make_shared<NewsFeedStory>(record);
            if (story->ExistsInThisLanguage()) stories.push_back(std::move(story));
        }
    }
    // Stories with equal sortOrder keep the order that the feed gave them.
    std::stable_sort(stories.begin(), stories.end(),
                     [](const auto& a, const auto& b) { return a->sortOrder < b->sortOrder; });
    Log("News feed: ", stories.size(), " valid stories");
}

Routine NewsFeedHandler::WaitForImages() {
    Log("Downloading news feed images");
    // The wait ends for all stories together, so one that still lacks an image at the deadline is
    // delivered anyway.
    const DateTime deadline = ServerTime::Now().AddSeconds(kImageTimeoutSeconds);
    const auto lacksImage = [](const auto& story) { return !story->HasLoadedImages(); };
    while (FindIf(stories, lacksImage) && ServerTime::Now() < deadline) co_await NextFrame();

    // Set first, so that a callback which asks again is answered at once.
    finishedInitialising = true;
    const NewsFeedStories delivered = stories;
    for (const Caller& caller : std::exchange(callers, {})) {
        if (caller.onFetched) caller.onFetched(delivered);
    }
    Log("Finished Downloading news feed images");
}

NewsFeedStories NewsFeedHandler::StoriesWithRefId(const std::string& refId) const {
    NewsFeedStories found = finishedInitialising ? stories : NewsFeedStories();
    std::erase_if(found, [&](const auto& story) { return story->GetRefId() != refId; });
    return found;
}

// True means that matching stories were found, not that a panel opened: the presenter does nothing
// when the panel cannot be shown.
bool NewsFeedHandler::ShowNewsFeedPanelWithRefId(const std::string& refId) const {
    const NewsFeedStories found = StoriesWithRefId(refId);
    if (!found.empty()) Presenter<SocialPresenter>().ShowNews(found);
    return !found.empty();
}

std::vector<std::string>& NewsFeedHandler::SeenStories() {
    if (!seenStories) seenStories = NewsFeedCache::ReadSeenStories();
    return *seenStories;
}

bool NewsFeedHandler::HasSeenNewsStory(const std::string& storyId) { return Contains(SeenStories(), storyId); }

// The id is added only once, but the list is written on each call, even when nothing changed.
void NewsFeedHandler::SetSeenStory(const std::string& storyId) {
    if (!HasSeenNewsStory(storyId)) SeenStories().push_back(storyId);
    NewsFeedCache::WriteSeenStories(SeenStories());
}

int NewsFeedHandler::GetNumberOfUnreadStories() {
    return static_cast<int>(std::count_if(stories.begin(), stories.end(),
                                          [this](const auto& story) { return !HasSeenNewsStory(story->storyId()); }));
}

}  // namespace bramble
