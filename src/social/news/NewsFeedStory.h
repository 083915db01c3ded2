#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "proto/state/Chat.pb.h"

namespace bramble {

/// One story of the news, in the player's language.
class NewsFeedStory {
public:
    /// Also starts fetching its images.
    explicit NewsFeedStory(NewsFeedStoryTO record);

    /// Whether `now`, in Unix milliseconds, is within the story's time. Both ends count.
    static bool IsRunning(const NewsFeedStoryTO& record, std::int64_t now);

    const std::string& storyId() const { return _storyTo.id; }
    const std::string& GetRefId() const { return _storyTo.storyRef; }
    /// The name of its layout.
    const std::string& templateId() const { return _storyTo.templateId; }
    NewsFeedStoryStatus status() const { return _storyTo.status; }
    bool isPinned() const { return _storyTo.pinned; }
    bool PopsUp() const { return _storyTo.popup; }
    std::string EventId() const { return {}; }
    std::string StartDate() const;
    std::string EndDate() const;

    bool IsValidForNonDebugUser() const;
    bool ExistsInThisLanguage() const { return existsForMyLanguage; }
    bool HasLoadedImages() const { return *imagesAwaited == 0; }

    std::string headerText;
    std::string bodyText;
    std::string thumbnailText;
    std::string callToActionButtonText;
    /// Each macro as its list of arguments. Every item carries a list, perhaps empty, so a story filled from one has
    /// it.
    std::optional<std::vector<std::vector<std::string>>> callToActionMacro;
    /// Ascending; pinned stories come first.
    double sortOrder = 0;
    // CachedURLImageLoader has the files, and the screens make textures of them.
    std::string storyImageUrl;
    std::string thumbnailImageUrl;
    std::string buttonImageUrl;

private:
    void ProcessTO();
    void PopulateDataFromStoryItem(const NewsFeedStoryItemTO& item);

    NewsFeedStoryTO _storyTo;
    bool existsForMyLanguage = false;
    /// Shared with the image cache's callbacks, which may outlive the story.
    std::shared_ptr<int> imagesAwaited = std::make_shared<int>(0);
};

using NewsFeedStories = std::vector<std::shared_ptr<NewsFeedStory>>;

}  // namespace bramble
