/*
 * Picks the texts, images and macros of one story for the selected language and counts the image
 * loads that are still open. The constructor does all the work in order: sort key, then texts,
 * then images, since the image addresses come from the chosen items. A story without usable text
 * in this language starts no loads, and the handler drops it.
 */
#include "social/news/NewsFeedStory.h"

#include "config/Lang.h"
#include "foundation/ServerTime.h"
#include "services/streaming/CachedURLImageLoader.h"

namespace bramble {
namespace {

constexpr double kPinnedSortFactor = 0.1;

std::string DateText(std::int64_t time, const char* withoutOne) {
    return time == 0 ? withoutOne : DateTime::FromUnixMs(time).ToString();
}

}  // namespace

NewsFeedStory::NewsFeedStory(NewsFeedStoryTO record) : _storyTo(std::move(record)) {
    // A pinned story published at 2000 sorts as 200 and so comes before an unpinned one at 1000.
    sortOrder = static_cast<double>(_storyTo.publishTime) * (isPinned() ? kPinnedSortFactor : 1);
    ProcessTO();
    if (!existsForMyLanguage) return;
    for (const std::string& url : {storyImageUrl, thumbnailImageUrl, buttonImageUrl}) {
        if (url.empty()) continue;
        // Counted before the load starts, so that a callback arriving during the call finds its
        // own count. Two fields with the same address count twice, and each has its own callback.
        ++*imagesAwaited;
        CachedURLImageLoader::Instance().Load(url, [awaited = imagesAwaited](const std::string&) { --*awaited; });
    }
}

bool NewsFeedStory::IsRunning(const NewsFeedStoryTO& record, std::int64_t now) {
    return (record.startTime == 0 || now >= record.startTime) && (record.endTime == 0 || now <= record.endTime);
}

std::string NewsFeedStory::StartDate() const { return DateText(_storyTo.startTime, "No start time"); }

std::string NewsFeedStory::EndDate() const { return DateText(_storyTo.endTime, "No end time"); }

// Unlike the handler's choice of stories, this does not test the macro conditions.
bool NewsFeedStory::IsValidForNonDebugUser() const {
    return status() == NewsFeedStoryStatus::Live && IsRunning(_storyTo, ServerTime::NowMs());
}

// What the player's language leaves empty comes from the language that it names.
void NewsFeedStory::ProcessTO() {
    const std::string locale = Lang::GetSelectedLocaleKey();
    std::string inheritedLocale;
    for (const NewsFeedStoryItemTO& item : _storyTo.items) {
        if (item.languageCode != locale || (item.bodyText.empty() && item.headerText.empty())) continue;
        PopulateDataFromStoryItem(item);
        existsForMyLanguage = true;
        inheritedLocale = item.inheritLanguageCode;
    }
    if (!existsForMyLanguage) return;
    // Only one step of inheritance is followed. If the German item has a header but no body and
    // names English, the body comes from the English item, whose own inherited language is
    // ignored.
    for (const NewsFeedStoryItemTO& item : _storyTo.items) {
        if (item.languageCode == inheritedLocale) PopulateDataFromStoryItem(item);
    }
}

// Fills only what is still empty, so the item passed first wins and the order of the calls in
// ProcessTO sets the priority. The macros are taken as a whole from the first item that has some,
// and are not merged.
void NewsFeedStory::PopulateDataFromStoryItem(const NewsFeedStoryItemTO& item) {
    const auto fill = [](std::string& field, const std::string& value) {
        if (field.empty()) field = value;
    };
    fill(headerText, item.headerText);
    fill(bodyText, item.bodyText);
    fill(thumbnailText, item.thumbnailText);
    fill(callToActionButtonText, item.callToActionButtonText);
    fill(storyImageUrl, item.storyImageUrl);
    fill(thumbnailImageUrl, item.thumbnailImageUrl);
    fill(buttonImageUrl, item.buttonImageUrl);
    if (callToActionMacro && !callToActionMacro->empty()) return;
    callToActionMacro.emplace();
    for (const GameMacroTO& macro : item.callToActionMacro) callToActionMacro->push_back(macro.macroArguments);
}

}  // namespace bramble
