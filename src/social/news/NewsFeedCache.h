#pragma once

#include <optional>
#include <string>
#include <vector>

#include "proto/state/Chat.pb.h"

namespace bramble {

/// The last news, and the ids of the stories that the player has seen, as JSON among the preferences.
/// What cannot be read counts as absent.
struct NewsFeedCache {
    static constexpr char NEWS_FEED_CACHE_PREF[] = "prefs.newsFeed.cached";
    static constexpr char NEWS_FEED_SEEN_PREF[] = "prefs.newsFeed.storiesViewed";

    static std::optional<NewsFeedTO> ReadFeed();
    static void WriteFeed(const NewsFeedTO& feed);
    static std::vector<std::string> ReadSeenStories();
    static void WriteSeenStories(const std::vector<std::string>& ids);
};

}  // namespace bramble
