/*
 * Turns the news feed and the list of seen story ids into JSON text and back, and keeps each under
 * its own preference key. A write builds a whole document and replaces the old text. A read parses
 * that text and gives up the whole document if one required part is missing or has the wrong type.
 * Nothing stays in memory between calls, so the caller holds the live copy.
 */
#include "social/news/NewsFeedCache.h"

#include <nlohmann/json.hpp>

#include "foundation/JsonWrapper.h"
#include "foundation/Logger.h"
#include "platform/system/Preferences.h"

namespace bramble {
namespace {

// Each list of members serves both directions.
template <class Story, class Visit>
void VisitStory(Story& story, Visit visit) {
    // These names are also the keys in caches already stored on the device. After a rename the old
    // key is no longer found, and the member keeps its default. The items are nested, so
    // StoryToJson and StoryFromJson handle them separately.
    visit("id", story.id);
    visit("status", story.status);
    visit("publishTime", story.publishTime);
    visit("startTime", story.startTime);
    visit("endTime", story.endTime);
    visit("templateId", story.templateId);
    visit("pinned", story.pinned);
    visit("popup", story.popup);
    visit("macroConditions", story.macroConditions);
    visit("createdAt", story.createdAt);
    visit("lastEditedAt", story.lastEditedAt);
    visit("storyRef", story.storyRef);
    visit("notes", story.notes);
}

template <class Item, class Visit>
void VisitItem(Item& item, Visit visit) {
    visit("languageCode", item.languageCode);
    visit("inheritLanguageCode", item.inheritLanguageCode);
    visit("headerText", item.headerText);
    visit("bodyText", item.bodyText);
    visit("thumbnailText", item.thumbnailText);
    visit("callToActionButtonText", item.callToActionButtonText);
    visit("storyImageUrl", item.storyImageUrl);
    visit("thumbnailImageUrl", item.thumbnailImageUrl);
    visit("buttonImageUrl", item.buttonImageUrl);
}

// Reduces a member type that derives from std::string to std::string itself, so that the JSON
// library is handed a plain string. Other types stay as they are.
template <class Member>
using Plain = std::conditional_t<std::is_base_of_v<std::string, Member>, std::string, Member>;

auto WriteTo(Json& object) {
    return [&object]<class Member>(const char* name, const Member& value) { object[name] = Plain<Member>(value); };
}

// A missing key leaves the member as it was, so a cache written before a field was added still
// loads. A value of the wrong type throws, which ends the read in Restore.
auto ReadFrom(const Json& object) {
    return [&object]<class Member>(const char* name, Member& value) {
        if (object.contains(name)) value = object.at(name).get<Plain<Member>>();
    };
}

// Both arrays are created even when they stay empty, because StoryFromJson reads them with at,
// which throws on a missing key. Adding to an array can move its elements, so each wrapper is
// filled completely before the next one is added.
Json StoryToJson(const NewsFeedStoryTO& story) {
    Json entry;
    VisitStory(story, WriteTo(entry["story"]));
    Json& items = entry["items"] = Json::array();
    for (const NewsFeedStoryItemTO& item : story.items) {
        Json& wrapper = items.emplace_back();
        VisitItem(item, WriteTo(wrapper["item"]));
        Json& macros = wrapper["macros"] = Json::array();
        for (const GameMacroTO& macro : item.callToActionMacro) macros.emplace_back(macro.macroArguments);
    }
    return entry;
}

NewsFeedStoryTO StoryFromJson(const Json& entry) {
    NewsFeedStoryTO story;
    VisitStory(story, ReadFrom(entry.at("story")));
    for (const Json& wrapper : entry.at("items")) {
        NewsFeedStoryItemTO& item = story.items.emplace_back();
        VisitItem(item, ReadFrom(wrapper.at("item")));
        for (const Json& macro : wrapper.at("macros")) {
            item.callToActionMacro.emplace_back().macroArguments = macro.get<std::vector<std::string>>();
        }
    }
    return story;
}

NewsFeedTO FeedFromJson(const Json& document) {
    NewsFeedTO feed;
    feed.version = document.at("version").get<int>();
    for (const Json& entry : document.at("stories")) feed.stories.push_back(StoryFromJson(entry));
    return feed;
}

std::vector<std::string> IdsFromJson(const Json& document) {
    return document.at("stories").get<std::vector<std::string>>();
}

// Empty text, text that yields no document and an exception from read all give nullopt, but only
// the exception is logged here.
template <class Value>
std::optional<Value> Restore(const char* preference, Value (*read)(const Json&), const char* failure) {
    const std::string text = Preferences::GetString(preference);
    if (text.empty()) return std::nullopt;
    try {
        if (const auto document = JsonWrapper::Deserialize<Json>(text)) return read(*document);
    } catch (const std::exception& error) {
        Logger::ErrorCh(LogChannels::NewsFeed, ErrorCode::NEWS_FEED_ERROR, failure, error.what());
    }
    return std::nullopt;
}

}  // namespace

std::optional<NewsFeedTO> NewsFeedCache::ReadFeed() {
    return Restore(NEWS_FEED_CACHE_PREF, FeedFromJson, "Error restoring cached news feeds: ");
}

void NewsFeedCache::WriteFeed(const NewsFeedTO& feed) {
    Json document = {{"version", feed.version}, {"stories", Json::array()}, {"to", nullptr}};
    for (const NewsFeedStoryTO& story : feed.stories) document["stories"].push_back(StoryToJson(story));
    Preferences::SetString(NEWS_FEED_CACHE_PREF, JsonWrapper::Serialize(document));
}

std::vector<std::string> NewsFeedCache::ReadSeenStories() {
    return Restore(NEWS_FEED_SEEN_PREF, IdsFromJson, "Error restoring seen news feeds: ")
        .value_or(std::vector<std::string>());
}

void NewsFeedCache::WriteSeenStories(const std::vector<std::string>& ids) {
    Json document;
    document["stories"] = ids;
    Preferences::SetString(NEWS_FEED_SEEN_PREF, JsonWrapper::Serialize(document));
}

}  // namespace bramble
