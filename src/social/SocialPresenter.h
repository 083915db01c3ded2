#pragma once

#include "social/news/NewsFeedStory.h"

namespace bramble {

/// What the feeds and the news ask to have shown, beyond plain dialogs and toasts.
class SocialPresenter {
public:
    virtual ~SocialPresenter() = default;

    /// The news panel with only these stories, open at the first.
    virtual void ShowNews(const NewsFeedStories&) {}
};

}  // namespace bramble
