/*
 * Connects the news logic to its panel: once installed, the presenter opens the panel and fills it
 * with the stories it is given.
 */
#include "social/screens/SocialScreens.h"

#include "foundation/Presenter.h"
#include "social/SocialPresenter.h"
#include "social/screens/news/NewsFeedPanel.h"

namespace bramble {
namespace {

class SocialScreens : public SocialPresenter {
    void ShowNews(const NewsFeedStories& stories) override {
        if (NewsFeedPanel* panel = NewsFeedPanel::Show()) panel->Populate(stories);
    }
};

}  // namespace

void InstallSocialScreens() { InstallPresenter<SocialPresenter, SocialScreens>(); }

}  // namespace bramble
