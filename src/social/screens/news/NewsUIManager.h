#pragma once

#include "foundation/DateTime.h"
#include "platform/scene/Component.h"
#include "social/news/NewsFeedStory.h"
#include "telemetry/Analytics.h"
#include "ui/UiFwd.h"

namespace bramble {

class ContestHelper;

/// A button of the HUD that shows a story's picture in place of its own icon.
class NewsUIButton : public Component {
public:
    static void Describe(ComponentType<NewsUIButton>& type);

    /// An empty address brings the icon back.
    void ShowPicture(const std::string& url);

    Ref<CountdownLabel> countdown;
    Ref<LabelWidget> label;
    Ref<Node> regularSprite;
    Ref<UIImageWithPathSymbol> specialNewsSprite;
};

/// Runs the HUD's buttons for the news, the coming event and video adverts, and opens pop-up stories.
class NewsUIManager : public Component {
public:
    static void Describe(ComponentType<NewsUIManager>& type);

    void NewsFeedClicked(bool eventStory);
    void UpdateOnEnroll() { ProcessNewsFeedButton(); }
    /// Only while there is a video to watch; the side menu follows the same rule.
    static bool ShouldShowVideoButton();

protected:
    void Start() override;
    void FrameStep() override { DisplayVideoButton(); }

private:
    void OnContextChanged();
    void DisplayVideoButton();
    void HideAllButtons();
    /// The buttons share a row with others.
    void CloseRanks();
    void ProcessNewsFeedButton();
    void OnNewsFeedFetched(const NewsFeedStories& stories);
    void CheckRegularButton(const std::shared_ptr<NewsFeedStory>& featured);
    void CheckEventButton(const NewsFeedStories& stories);
    void AnnounceEvent(const NewsFeedStory& story, DateTime end);
    void UpdateNewsFeedRooster();
    void ShowNewsFeedPanel(const NewsFeedStories& stories, bool showEventStory);
    AnalyticsParams CreateEventIndicatorParams() const;

    Ref<SimpleLabelSymbol> Rooster;
    Ref<NewsUIButton> RegularButton, EventButton;
    Ref<SimpleButtonSymbol> EventShineButton;
    Ref<Node> AdvertButton;

    /// Of the story behind the event button; empty while that is hidden.
    std::string activeTournamentNewsRefId;
    std::shared_ptr<ContestHelper> activeContestHelper;
    /// A panel that opens changes the context before its story is seen, which would open a pop-up twice.
    bool isOpeningPanel = false;
};

}  // namespace bramble
