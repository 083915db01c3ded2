#pragma once

#include <functional>
#include <optional>

#include "foundation/Routine.h"
#include "foundation/Tracked.h"
#include "net/RpcCommand.h"
#include "social/news/NewsFeedStory.h"

namespace bramble {

using NewsFeedFetchedCallback = std::function<void(const NewsFeedStories&)>;
using NewsFeedFailedCallback = std::function<void()>;

class GetNewsFeedCommand : public RpcCommand {
public:
    /// The version of the cached feed, or 0.
    explicit GetNewsFeedCommand(int currVersion) : currVersion(currVersion) {}
    BaseReq buildReq() override;

private:
    void HandleMocked() override;

    int currVersion;
};

/// Fetches the news once for each login, picks the stories that are for this player, and hands them out when their
/// images are on the device.
class NewsFeedHandler : public Tracked {
public:
    /// How long the stories wait for an image that may never come.
    static constexpr double kImageTimeoutSeconds = 15;

    static NewsFeedHandler& GetInstance();

    /// Calls back at once when the stories are ready. A panel wraps its callbacks in Guarded.
    void GetNewsFeed(NewsFeedFetchedCallback fetchedCallback, NewsFeedFailedCallback failedCallback = {});
    /// The next GetNewsFeed fetches again. Those who wait for a fetch that is under way are served by that next one.
    void Invalidate();

    /// Empty until the stories are ready.
    NewsFeedStories StoriesWithRefId(const std::string& refId) const;
    /// False, with no panel, when there is no such story.
    bool ShowNewsFeedPanelWithRefId(const std::string& refId) const;

    bool HasSeenNewsStory(const std::string& storyId);
    void SetSeenStory(const std::string& storyId);
    int GetNumberOfUnreadStories();

private:
    struct Caller {
        NewsFeedFetchedCallback onFetched;
        NewsFeedFailedCallback onFailed;
    };

    void StartFetch();
    void OnAnswer(const BaseResp& response);
    void OnFailure(const BaseResp& response);
    void AdoptFeed(const std::string& bytes);
    void PickStories();
    Routine WaitForImages();
    std::vector<std::string>& SeenStories();

    std::optional<std::vector<std::string>> seenStories;
    std::optional<NewsFeedTO> cachedNewsFeed;
    NewsFeedStories stories;
    /// Stands for the fetch that has been started; its answer goes with it.
    std::unique_ptr<RoutineRunner> fetch;
    bool finishedInitialising = false;
    std::vector<Caller> callers;
};

}  // namespace bramble
