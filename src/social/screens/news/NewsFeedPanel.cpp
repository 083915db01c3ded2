/*
 * Shows news stories as a table of thumbnails and one open story, drawn by the layout whose node
 * name equals the story's template id. Populate builds the thumbnails and opens the first story
 * not yet seen. A tap on a thumbnail comes back through its callback to ShowStory, which switches
 * layouts, moves the selection and marks the story as seen. A story's own button closes the panel
 * and then runs its macros. Debug users also see the story's state and dates, and a shimmering
 * title on one that other players would not get.
 */
#include "social/screens/news/NewsFeedPanel.h"

#include "app/GameManager.h"
#include "foundation/DateUtils.h"
#include "foundation/Logger.h"
#include "foundation/ServerTime.h"
#include "foundation/StringUtils.h"
#include "foundation/Time.h"
#include "profile/UserProfile.h"
#include "social/news/NewsFeedHandler.h"
#include "telemetry/Analytics.h"
#include "triggers/TriggersManager.h"
#include "ui/Ui.h"

namespace bramble {
namespace {

// Swings around 0.3, from -0.4 to 1, at a pace set by speed.
float Shimmer(double speed) { return static_cast<float>(0.3 + 0.7 * std::sin(speed * Time::Now())); }

}  // namespace

BRAMBLE_COMPONENT(NewsFeedTemplate);

void NewsFeedTemplate::Describe(ComponentType<NewsFeedTemplate>& type) {
    type.Field("header", &NewsFeedTemplate::header);
    type.Field("body", &NewsFeedTemplate::body);
    type.Field("image", &NewsFeedTemplate::image);
    type.Field("callToActionButton", &NewsFeedTemplate::callToActionButton);
    type.Field("scrollPanel", &NewsFeedTemplate::scrollPanel);
    type.Handler("ButtonClicked", &NewsFeedTemplate::ButtonClicked);
}

// The story must not be null, and it is kept because ButtonClicked reads it later.
void NewsFeedTemplate::SetStory(NewsStoryPtr shown) {
    story = std::move(shown);
    UIUtils::SetText(header, story->headerText);
    // The scroll position is reset both before and after the body changes, so that the new text
    // starts from its top.
    if (scrollPanel) scrollPanel->ResetPosition();
    UIUtils::SetText(body, story->bodyText);
    if (scrollPanel) scrollPanel->ResetPosition();
    UIUtils::SetImage(image, story->storyImageUrl);
    if (callToActionButton) {
        callToActionButton->SetText(story->callToActionButtonText);
        // A story without a macro has nothing to run, so its button is hidden.
        callToActionButton->node().SetActive(story->callToActionMacro.has_value());
    }
    // Sent each time a story is shown, so going back to an earlier one counts as another view.
    Analytics::TrackEvent("ViewNewsStory", {{"item_id", story->storyId()}});
}

void NewsFeedTemplate::ButtonClicked() {
    Analytics::TrackEvent("ClickNewsStoryCTA", {{"StoryId", story->storyId()}});
    if (!story->callToActionMacro) return;
    // The panel closes before the macros run, so whatever they open comes after it. The macros are
    // still read from story below, so this object has to outlive the callback.
    if (closeCallback) closeCallback();
    for (const MacroCommand& macro : *story->callToActionMacro) {
        for (const std::string& argument : macro) Logger::Debug("Macro: " + argument);
        Logger::Debug("End");
    }
    GameManager::Triggers()->RunMacro(*story->callToActionMacro);
}

BRAMBLE_COMPONENT(NewsFeedThumbnailItem);

void NewsFeedThumbnailItem::Describe(ComponentType<NewsFeedThumbnailItem>& type) {
    type.Field("image", &NewsFeedThumbnailItem::image);
    type.Field("selectedIcon", &NewsFeedThumbnailItem::selectedIcon);
    type.Field("label", &NewsFeedThumbnailItem::label);
    type.Handler("OnClick", &NewsFeedThumbnailItem::OnClick);
}

void NewsFeedThumbnailItem::Populate(NewsStoryPtr shown, NewsFeedClickedCallback onClicked) {
    story = std::move(shown);
    callback = std::move(onClicked);
    UIUtils::SetImage(image, story->thumbnailImageUrl);
    UIUtils::SetText(label, story->thumbnailText);
}

void NewsFeedThumbnailItem::SetSelected(bool selected) { UIUtils::SetActiveIfExists(selectedIcon, selected); }

void NewsFeedThumbnailItem::OnClick() {
    // Hands over the thumbnail itself, from which the panel reads the story.
    if (callback) callback(*this);
}

BRAMBLE_COMPONENT(NewsFeedPanel);

void NewsFeedPanel::Describe(ComponentType<NewsFeedPanel>& type) {
    type.Field("thumbnailTable", &NewsFeedPanel::thumbnailTable);
    type.Field("templates", &NewsFeedPanel::templates);
    type.Field("DebugText", &NewsFeedPanel::DebugText);
    type.Field("GmtTimeLabel", &NewsFeedPanel::GmtTimeLabel);
}

NewsFeedPanel* NewsFeedPanel::Show() { return RootUI::Open<NewsFeedPanel>("UI/NewsFeedPanel"); }

void NewsFeedPanel::Populate(NewsFeedStories shown) {
    stories = std::move(shown);
    PopulateThumbnails();
    ShowFirstStory();
}

void NewsFeedPanel::PopulateThumbnails() {
    thumbnails.clear();
    for (const NewsStoryPtr& story : stories) {
        auto* thumbnail = UIUtils::AddChild<NewsFeedThumbnailItem>(thumbnailTable, "UI/NewsfeedItem");
        // The name is the story's place padded to three digits, such as 000 or 012, so that
        // sorting by name keeps the order of the stories. The size is read before this thumbnail
        // is added, so counting starts at zero.
        thumbnail->node().name = StringUtils::PrefixZeroes(static_cast<int>(thumbnails.size()), 3);
        thumbnail->Populate(story, [this](NewsFeedThumbnailItem& clicked) {
            // A tap on the story already open does nothing, which also avoids a second view event.
            if (clicked.story != currentActiveStory) ShowStory(clicked.story);
        });
        thumbnails.emplace_back(thumbnail);
    }
    thumbnailTable->Reposition();
}

void NewsFeedPanel::ShowFirstStory() {
    if (stories.empty()) return;
    const auto unseen = std::ranges::find_if(stories, [](const NewsStoryPtr& story) {
        return !NewsFeedHandler::GetInstance().HasSeenNewsStory(story->storyId());
    });
    // When every story has been seen, the first in the list opens. An empty list has already
    // returned, so front() has something to give.
    ShowStory(unseen != stories.end() ? *unseen : stories.front());
}

void NewsFeedPanel::ShowStory(const NewsStoryPtr& story) {
    bool hasLayout = false;
    // Goes through all the layouts even after a match, since those that do not fit have to be
    // switched off.
    for (const Ref<NewsFeedTemplate>& layout : templates) {
        const bool fits = layout->node().name == story->templateId();
        layout->node().SetActive(fits);
        if (!fits) continue;
        hasLayout = true;
        layout->SetStory(story);
        // Set along with the story, so that the layout's button can close this panel.
        layout->closeCallback = [this] { Close(); };
        SetDebug(*story);
    }
    for (const Ref<NewsFeedThumbnailItem>& thumbnail : thumbnails) {
        // Stories are compared by pointer, so the selection relies on the thumbnails sharing the
        // very objects in stories.
        thumbnail->SetSelected(thumbnail->story == story);
        if (thumbnail->story == story) currentActiveStory = story;
    }
    // With or without a layout, or a pop-up story that has none would open for ever.
    NewsFeedHandler::GetInstance().SetSeenStory(story->storyId());
    if (!hasLayout) Logger::WarnCh(LogChannels::NewsFeed, "Can't find template id: " + story->templateId());
}

void NewsFeedPanel::SetDebug(const NewsFeedStory& story) {
    const bool isDebugUser = GameManager::profile()->IsDebugUser();
    UIUtils::SetActiveIfExists(DebugText, isDebugUser);
    // For other players this leaves before the preview mode is touched, so their title keeps its
    // colour.
    if (!isDebugUser) return;
    UIUtils::SetText(DebugText, story.GetRefId() + "\nState: " + EnumText(story.status()) + "\n" + story.StartDate() +
                                    " to\n" + story.EndDate());
    SetPreviewMode(!story.IsValidForNonDebugUser());
}

LabelWidget* NewsFeedPanel::TitleBar() const {
    const auto* pane = node().GetInChildren<DialogPaneSymbol>();
    return pane ? pane->TitleBar.Get() : nullptr;
}

void NewsFeedPanel::SetPreviewMode(bool preview) {
    LabelWidget* title = TitleBar();
    // The new mode is stored even when there is no title to colour. Asking for the mode already
    // set changes nothing.
    if (std::exchange(previewMode, preview) == preview || !title) return;
    if (!preview) {
        title->color = normalTitleColour.value_or(Color::White());
    } else if (!normalTitleColour) {
        // Saved once, on first entering the preview and before FrameStep starts to overwrite the
        // colour. Leaving the preview puts it back.
        normalTitleColour = title->color;
    }
}

void NewsFeedPanel::FrameStep() {
    // The title is looked up only during a preview. Each channel has its own speed, so the hue
    // keeps changing rather than only the brightness.
    if (LabelWidget* title = previewMode ? TitleBar() : nullptr)
        title->color = {Shimmer(1.3), Shimmer(2.7), Shimmer(4.1), 1};
    UIUtils::SetKey(GmtTimeLabel, "gmtTime", {{"time", DateUtils::GetFriendlyTimeString(ServerTime::Now())}});
}

void NewsFeedPanel::Close() {
    // The callback is taken out before it runs, so a Close made from inside it cannot run it
    // again. It runs before the base class closes the panel.
    if (const auto callback = std::exchange(onClose, nullptr)) callback();
    ClosablePanel::Close();
}

}  // namespace bramble
