/*
 * Keeps the HUD's news buttons in line with the news feed and the active contest. Each refresh
 * runs through ProcessNewsFeedButton, which checks the player's level, asks NewsFeedHandler for
 * the stories and hands them to OnNewsFeedFetched, where the regular button, the event button and
 * the unread count are set in turn. Refreshes start with the component, on a return to the canvas,
 * when the event's countdown ends and when the news panel closes. The story and contest behind the
 * event button are remembered between refreshes, so that a press, the analytics and the next
 * refresh all refer to the same event.
 */
#include "social/screens/news/NewsUIManager.h"

#include "app/GameManager.h"
#include "app/Navigation.h"
#include "clans/Clan.h"
#include "config/GameConfig.h"
#include "contests/ContestHelper.h"
#include "contests/enrolment/ActivePersonalContest.h"
#include "economy/rewards/VideoGachaManager.h"
#include "foundation/Containers.h"
#include "foundation/Logger.h"
#include "profile/UserProfile.h"
#include "social/news/NewsFeedHandler.h"
#include "social/screens/news/NewsFeedPanel.h"
#include "ui/Ui.h"

namespace bramble {
namespace {

bool IsUnseen(const NewsStoryPtr& story) { return !NewsFeedHandler::GetInstance().HasSeenNewsStory(story->storyId()); }

// An unseen pop-up comes before a pinned story, and within each kind the last in the list wins
// because the loop doesn't stop early. With pinned A, unseen pop-up B and pinned C the result is
// B, and once B has been seen it is C. A pinned story is returned even if seen, so the caller must
// test that itself; null means there is neither.
NewsStoryPtr FeaturedStory(const NewsFeedStories& stories) {
    NewsStoryPtr popUp, pinned;
    for (const NewsStoryPtr& story : stories) {
        if (story->PopsUp() && IsUnseen(story)) popUp = story;
        if (story->isPinned()) pinned = story;
    }
    return popUp ? popUp : pinned;
}

// Until when the contest is advertised; nothing once the player has no more need of that.
std::optional<DateTime> AdvertisedUntil(const ContestHelper& contest, const UserProfile& player) {
    // A clan contest is advertised to its end, also to a player without a clan, and stops as soon
    // as the player's clan is in an active contest.
    if (!contest.IsPersonalContest()) {
        if (player.GetClan() && player.GetClan()->IsInActiveContest()) return std::nullopt;
        return DateTime::FromUnixMs(contest.GetContestEndTimeLong());
    }
    const bool isEnrolled = player.activePersonalContest && player.activePersonalContest->IsInProgress();
    // A personal contest is worth advertising just while the player can still enrol, so the
    // deadline returned is the end of registration and not that of the contest.
    if (!GameManager::gameConfig()->EventIndicatorForPTEnabled() || isEnrolled || !contest.IsInEnrollPhase())
        return std::nullopt;
    return contest.GetRegistrationEndTime();
}

}  // namespace

BRAMBLE_COMPONENT(NewsUIButton);

void NewsUIButton::Describe(ComponentType<NewsUIButton>& type) {
    type.Field("countdown", &NewsUIButton::countdown);
    type.Field("label", &NewsUIButton::label);
    type.Field("regularSprite", &NewsUIButton::regularSprite);
    type.Field("specialNewsSprite", &NewsUIButton::specialNewsSprite);
}

void NewsUIButton::ShowPicture(const std::string& url) {
    // The two sprites are switched as opposites, so the icon and the picture don't show together.
    UIUtils::SetActiveIfExists(regularSprite, url.empty());
    UIUtils::SetActiveIfExists(specialNewsSprite, !url.empty());
    if (!url.empty()) UIUtils::SetImage(specialNewsSprite, url);
}

BRAMBLE_COMPONENT(NewsUIManager);

void NewsUIManager::Describe(ComponentType<NewsUIManager>& type) {
    type.Field("Rooster", &NewsUIManager::Rooster);
    type.Field("RegularButton", &NewsUIManager::RegularButton);
    type.Field("EventButton", &NewsUIManager::EventButton);
    type.Field("EventShineButton", &NewsUIManager::EventShineButton);
    type.Field("AdvertButton", &NewsUIManager::AdvertButton);
}

void NewsUIManager::Start() {
    GameManager::instance().navigation->OnContextChanged.Add(this, [this] { OnContextChanged(); });
    if (EventButton && EventButton->countdown) {
        // The end of the countdown means that the contest is no longer advertised, so the feed is
        // processed again to take the event button down or give it another story. Without a story
        // behind the button there is nothing to replace.
        EventButton->countdown->onComplete.Add(this, [this] {
            if (!activeTournamentNewsRefId.empty()) ProcessNewsFeedButton();
        });
    }
    // Hidden first, because the buttons depend on the feed's answer; they stay hidden if the fetch
    // fails or the level is too low.
    HideAllButtons();
    ProcessNewsFeedButton();
}

void NewsUIManager::OnContextChanged() {
    if (isOpeningPanel || GameManager::instance().navigation->PrimaryContext != StateContext::canvas) return;
    ProcessNewsFeedButton();
    DisplayVideoButton();
}

// FrameStep calls this on each frame, so the button follows the supply of videos without an event
// to announce it.
void NewsUIManager::DisplayVideoButton() { UIUtils::SetActiveIfExists(AdvertButton, ShouldShowVideoButton()); }

bool NewsUIManager::ShouldShowVideoButton() {
    const VideoGachaManager* videos = GameManager::instance().videoGacha();
    return videos && videos->AreThereAnyVideosToWatch() && GameManager::gameConfig()->IsVideoGachaEnabled();
}

// The advert button is left alone, since it follows its own rule in ShouldShowVideoButton.
void NewsUIManager::HideAllButtons() {
    UIUtils::SetActiveIfExists(Rooster, false);
    UIUtils::SetActiveIfExists(RegularButton, false);
    UIUtils::SetActiveIfExists(EventButton, false);
    CloseRanks();
}

void NewsUIManager::CloseRanks() {
    // The row is found through the regular button, so without that button nothing is repositioned.
    if (auto* row = RegularButton ? RegularButton->node().GetInParents<ChildLayout>() : nullptr) row->RepositionSoon();
}

void NewsUIManager::ProcessNewsFeedButton() {
    const int level = GameManager::profile()->GetCommandCenterLevel();
    const int required = GameManager::gameConfig()->globalSettings().newsFeedCastleLevel;
    // The required level itself is enough: with 4 required, level 3 hides the buttons and level 4
    // fetches the feed.
    if (level < required) {
        HideAllButtons();
        return Logger::LogCh(LogChannels::NewsFeed, "Canvas HUD, too low level for news feed: " +
                                                        std::to_string(level) + " < " + std::to_string(required));
    }
    Logger::LogCh(LogChannels::NewsFeed, "Canvas HUD, requestin news feed");
    NewsFeedHandler::GetInstance().GetNewsFeed(
        Guarded(this, [this](const NewsFeedStories& stories) { OnNewsFeedFetched(stories); }),
        Guarded(this, [this] { HideAllButtons(); }));
}

void NewsUIManager::OnNewsFeedFetched(const NewsFeedStories& stories) {
    if (stories.empty()) return HideAllButtons();
    CheckRegularButton(FeaturedStory(stories));
    if (GameManager::gameConfig()->EventIndicatorEnabled()) CheckEventButton(stories);
    UpdateNewsFeedRooster();
    // Comes last, once the buttons have been shown or hidden, because that is what opens or closes
    // gaps in the row.
    CloseRanks();
}

void NewsUIManager::CheckRegularButton(const NewsStoryPtr& featured) {
    if (!RegularButton) return;
    const bool isNew = featured && IsUnseen(featured);
    RegularButton->node().SetActive(true);
    // The picture draws attention to an unseen pinned story. A story already seen, or one that
    // pops up by itself, leaves the regular icon in place.
    RegularButton->ShowPicture(isNew && !featured->PopsUp() ? featured->buttonImageUrl : "");
    // The story that pops up is what opens, whichever button was pressed last. After a press of the event button the
    // contest's stories opened in its place instead, the story stayed unseen, and the refresh as they closed opened
    // them again: the panel could not be closed for good.
    if (isNew && featured->PopsUp()) ShowNewsFeedPanel({featured}, false);
}

void NewsUIManager::CheckEventButton(const NewsFeedStories& stories) {
    if (!EventButton) return;
    ContestHelper* contest = ContestHelper::GetActive(GameManager::profile());
    const auto end = contest ? AdvertisedUntil(*contest, *GameManager::profile()) : std::nullopt;
    // The test of the end time comes first in the lambda for a reason: it is empty whenever there
    // is no contest, which keeps the null contest from being dereferenced.
    const NewsStoryPtr* story = FindIf(
        stories, [&](const NewsStoryPtr& each) { return end && each->GetRefId() == contest->Template().newsFeedRef; });
    EventButton->node().SetActive(story != nullptr);

    const std::string refId = story ? (*story)->GetRefId() : "";
    // Refreshes are frequent, so the event is announced just when its story or contest changes.
    // For one contest whose story is found, found, missing and found again, the first and last
    // refresh announce it and the second doesn't.
    if (refId != activeTournamentNewsRefId || contest != activeContestHelper.get()) {
        activeTournamentNewsRefId = refId;
        // Must be set before AnnounceEvent, which reads the contest's name and type from it. A
        // story implies an end time and so a contest, so the pointer isn't null there.
        activeContestHelper = contest ? contest->shared_from_this() : nullptr;
        if (story) AnnounceEvent(**story, *end);
    }
    if (EventShineButton) story ? EventShineButton->AddShine() : EventShineButton->StopShine();
}

void NewsUIManager::AnnounceEvent(const NewsFeedStory& story, DateTime end) {
    Analytics::TrackEvent("ShownEventIndicator", CreateEventIndicatorParams());
    EventButton->ShowPicture(story.buttonImageUrl);
    UIUtils::SetText(EventButton->label, activeContestHelper->GetContestName());
    if (!EventButton->countdown) return;
    // Reaching this time fires the handler added in Start, which refreshes the buttons.
    EventButton->countdown->SetEndTime(end);
    EventButton->countdown->SetTextOnComplete("");
}

AnalyticsParams NewsUIManager::CreateEventIndicatorParams() const {
    return {{"contest_param", activeContestHelper ? std::string(activeContestHelper->Template().contestType) : "none"}};
}

void NewsUIManager::UpdateNewsFeedRooster() {
    if (!Rooster) return;
    const int unread = NewsFeedHandler::GetInstance().GetNumberOfUnreadStories();
    // At zero the label is hidden with its old text, which is replaced before it shows again.
    Rooster->node().SetActive(unread > 0);
    if (unread > 0) Rooster->SetText(std::to_string(unread));
}

// The feed is requested again on a press, and the panel opens when the answer arrives. A failed
// request hides the buttons instead.
void NewsUIManager::NewsFeedClicked(bool eventStory) {
    NewsFeedHandler::GetInstance().GetNewsFeed(
        Guarded(this, [this, eventStory](const NewsFeedStories& stories) { ShowNewsFeedPanel(stories, eventStory); }),
        Guarded(this, [this] { HideAllButtons(); }));
}

void NewsUIManager::ShowNewsFeedPanel(const NewsFeedStories& stories, bool showEventStory) {
    NewsFeedStories shown = stories;
    // An event press with no remembered story falls through to the whole feed.
    if (showEventStory && !activeTournamentNewsRefId.empty()) {
        Analytics::TrackEvent("OpenEventIndicator", CreateEventIndicatorParams());
        shown = NewsFeedHandler::GetInstance().StoriesWithRefId(activeTournamentNewsRefId);
        if (shown.empty()) return;
    } else {
        const NewsStoryPtr* pinned = FindIf(stories, [](const NewsStoryPtr& story) { return story->isPinned(); });
        // The count covers the stories passed in, not the whole feed: for a pop-up that is the one
        // unseen story, so it is 1.
        Analytics::TrackEvent("OpenNewsFeed",
                              {{"PinnedStory", pinned ? (*pinned)->storyId() : "none"},
                               {"RoosterCount", static_cast<int>(std::ranges::count_if(stories, IsUnseen))}});
    }
    isOpeningPanel = true;
    NewsFeedPanel* panel = NewsFeedPanel::Show();
    // Lowered before the null check, so that a panel that fails to open doesn't block later
    // refreshes.
    isOpeningPanel = false;
    if (!panel) return;
    panel->Populate(std::move(shown));
    // Reading stories changes the unread count and which story is featured, so the buttons are
    // worked out afresh once the panel closes.
    panel->onClose = Guarded(this, [this] { ProcessNewsFeedButton(); });
}

}  // namespace bramble
