#pragma once

#include <functional>
#include <optional>

#include "foundation/Color.h"
#include "social/news/NewsFeedStory.h"
#include "ui/root/GameUiPanel.h"

namespace bramble {

using NewsStoryPtr = std::shared_ptr<NewsFeedStory>;

/// One layout of a story's page. Its node is named after the template id that it draws.
class NewsFeedTemplate : public Component {
public:
    static void Describe(ComponentType<NewsFeedTemplate>& type);

    void SetStory(NewsStoryPtr shown);

    std::function<void()> closeCallback;

private:
    void ButtonClicked();

    NewsStoryPtr story;
    Ref<LabelWidget> header, body;
    Ref<UIImageWithPathSymbol> image;
    Ref<SimpleButtonSymbol> callToActionButton;
    Ref<UIDraggablePanel> scrollPanel;
};

class NewsFeedThumbnailItem : public Component {
public:
    using NewsFeedClickedCallback = std::function<void(NewsFeedThumbnailItem&)>;

    static void Describe(ComponentType<NewsFeedThumbnailItem>& type);

    void Populate(NewsStoryPtr shown, NewsFeedClickedCallback onClicked);
    void SetSelected(bool selected);

    NewsStoryPtr story;

private:
    void OnClick();

    Ref<UIImageWithPathSymbol> image;
    Ref<Node> selectedIcon;
    Ref<LabelWidget> label;
    NewsFeedClickedCallback callback;
};

/// A row of stories to pick from, and the page of one of them.
class NewsFeedPanel : public ClosablePanel {
public:
    static void Describe(ComponentType<NewsFeedPanel>& type);
    static NewsFeedPanel* Show();

    /// Opens at the first story that the player has not seen.
    void Populate(NewsFeedStories shown);
    void Close() override;

    std::function<void()> onClose;

protected:
    void FrameStep() override;

private:
    void PopulateThumbnails();
    void ShowFirstStory();
    void ShowStory(const NewsStoryPtr& story);
    void SetDebug(const NewsFeedStory& story);
    void SetPreviewMode(bool preview);
    LabelWidget* TitleBar() const;

    Ref<GridLayout> thumbnailTable;
    std::vector<Ref<NewsFeedTemplate>> templates;
    Ref<LabelWidget> DebugText, GmtTimeLabel;

    NewsFeedStories stories;
    std::vector<Ref<NewsFeedThumbnailItem>> thumbnails;
    NewsStoryPtr currentActiveStory;
    /// The story is one that only debug users get; the title shimmers to say so.
    bool previewMode = false;
    std::optional<Color> normalTitleColour;
};

}  // namespace bramble
