/*
 * Runs the news feed handler against a scripted server and checks which stories a caller receives,
 * what the cache keeps and how often the server is asked. A test starts the game, publishes
 * stories into one record and fetches; the handler's callbacks then fill `delivered` or count up
 * `failures` while frames run. The record's version stays at 7 throughout, so a client that
 * already names 7 gets no stories back and has to use its cache.
 */
#include "config/Lang.h"
#include "platform/system/Preferences.h"
#include "social/news/NewsFeedCache.h"
#include "social/news/NewsFeedHandler.h"
#include "tests/support/GameFixture.h"

namespace bramble {
namespace {

class News : public GameFixture {
public:
    News() {
        published.version = 7;
        server.On(ReqRepType::GetNewsFeed, [this](const BaseReq& request, BaseResp& response) {
            RespGetNewsFeed& answer = response.respGetNewsFeed.Ensure();
            answer.newNewsFeedExists = request.reqGetNewsFeed->currentVersion != published.version;
            if (answer.newNewsFeedExists) answer.newsFeed = Encode(published);
        });
    }

    void Start() {
        GameFixture::Start();
        Lang::SoftSetLanguageKey("en");
    }
    // The reference points into the published list, so finish with it before publishing again, as
    // adding may move the records.
    NewsFeedStoryTO& Publish(const std::string& id, std::int64_t time) {
        NewsFeedStoryTO& story = published.stories.emplace_back();
        story.id = id;
        story.status = NewsFeedStoryStatus::Live;
        story.publishTime = time;
        story.items.emplace_back().languageCode = "en";
        story.items[0].headerText = id;
        return story;
    }
    void Fetch() {
        news().Invalidate();
        news().GetNewsFeed([this](const NewsFeedStories& stories) { delivered = stories; }, [this] { ++failures; });
        // The server answers at the end of a frame, so a routine that waits for the answer needs a
        // later one.
        RunFrames(3);
    }
    static NewsFeedHandler& news() { return NewsFeedHandler::GetInstance(); }

    NewsFeedTO published;
    NewsFeedStories delivered;
    int failures = 0;
};

TEST_F(News, StoriesAreFilteredAndPinnedOnesComeFirst) {
    Start();
    Publish("second", 2000);
    Publish("first", 1000);
    Publish("pinned", 3000).pinned = true;
    Publish("preview", 1).status = NewsFeedStoryStatus::Preview;
    Publish("over", 1).endTime = ServerTime::NowMs() - 1;
    // A fetch moves the clock by 3 × 100 ms, far short of this minute.
    Publish("early", 1).startTime = ServerTime::NowMs() + 60'000;
    Publish("foreign", 1).items[0].languageCode = "fr";
    Publish("for veterans", 1).macroConditions = "level:50";
    Fetch();
    std::string order;
    for (const auto& story : delivered) order += story->storyId() + " ";
    // The pinned story leads despite the latest time; the others follow by rising time, 1000
    // before 2000. The five rejected ones have time 1 and would come ahead of "first" if let
    // through.
    EXPECT_EQ(order, "pinned first second ");

    news().SetSeenStory("first");
    EXPECT_EQ(news().GetNumberOfUnreadStories(), 2);
    EXPECT_EQ(NewsFeedCache::ReadSeenStories(), std::vector<std::string>{"first"});
}

TEST_F(News, TheCacheServesAnUnchangedFeedUnlessItIsSpoilt) {
    Start();
    NewsFeedStoryTO& story = Publish("story", 1);
    // The English item lacks a body and a macro, which the French one supplies, while its own
    // header wins over "histoire".
    story.items[0].inheritLanguageCode = "fr";
    NewsFeedStoryItemTO& french = story.items.emplace_back();
    french.languageCode = "fr";
    french.headerText = "histoire";
    french.bodyText = "corps";
    french.callToActionMacro.emplace_back().macroArguments = {"openShop", "gold"};
    Fetch();
    Fetch();
    EXPECT_EQ(server.requests.back().reqGetNewsFeed->currentVersion, 7);
    EXPECT_EQ(delivered.at(0)->headerText + delivered[0]->bodyText, "storycorps");
    EXPECT_EQ(delivered[0]->callToActionMacro->at(0).at(1), "gold");

    // The version still matches but the story is a number. Had the handler sent 7, the server
    // would have returned no stories; it sends 0 and gets the whole feed.
    Preferences::SetString(NewsFeedCache::NEWS_FEED_CACHE_PREF, R"({"version": 7, "stories": [3]})");
    Fetch();
    EXPECT_EQ(server.requests.back().reqGetNewsFeed->currentVersion, 0);
    EXPECT_EQ(delivered.size(), 1u);
}

TEST_F(News, AnImageThatNeverComesOnlyDelaysTheStories) {
    Start();
    Publish("story", 1).items[0].storyImageUrl = "https://news.invalid/picture.png";
    Fetch();
    EXPECT_TRUE(delivered.empty());
    // Each frame lasts the whole timeout, so the wait ends without the picture.
    RunFrames(2, NewsFeedHandler::kImageTimeoutSeconds);
    EXPECT_EQ(delivered.size(), 1u);
}

TEST_F(News, ForgettingTheStoriesLeavesAFetchUnderWayToFinish) {
    Start();
    Publish("story", 1).items[0].storyImageUrl = "https://news.invalid/picture.png";
    Fetch();
    // Here the fetch still waits for its picture, so its caller must be answered without a second
    // request.
    news().Invalidate();
    RunFrames(2, NewsFeedHandler::kImageTimeoutSeconds);
    ASSERT_EQ(delivered.size(), 1u) << "the caller who waited is answered";
    EXPECT_EQ(server.RequestsOf(ReqRepType::GetNewsFeed).size(), 1u);

    news().Invalidate();
    Fetch();
    EXPECT_EQ(server.RequestsOf(ReqRepType::GetNewsFeed).size(), 2u) << "ready stories are fetched again";
}

TEST_F(News, AFailedFetchIsTriedAgain) {
    Start();
    server.Refuse(ReqRepType::GetNewsFeed);
    Fetch();
    // Without an Invalidate, this shows that a failure leaves the handler ready to ask again. It
    // passes no failure callback, so the count stays at 1.
    news().GetNewsFeed({});
    RunFrames(3);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(server.RequestsOf(ReqRepType::GetNewsFeed).size(), 2u);
}

}  // namespace

}  // namespace bramble
