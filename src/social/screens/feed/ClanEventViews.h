#pragma once

#include "social/screens/feed/BaseFeedItemView.h"

namespace bramble {

class ClanInfoItem;
class FeedClanJoinRequestItem;

// The lines that tell what has happened in the clan.

/// A heading and a text: the server's announcements, and the cards of wars and contests.
class ClanMessageFeedItemView : public BaseFeedItemView {
public:
    static void Describe(ComponentType<ClanMessageFeedItemView>& type);

protected:
    void Fill() override;
    void ShowMessage();

private:
    void OnMacroClicked();

    Ref<LabelWidget> header;
};

/// The message of the day.
class ClanSettingUpdatedView : public ClanMessageFeedItemView {
    void Fill() override;
};

class ClanJoinRequestFeedItemView : public BaseFeedItemView {
public:
    static void Describe(ComponentType<ClanJoinRequestFeedItemView>& type);

private:
    void Fill() override;
    void ShowRequest(const FeedClanJoinRequestItem& request);
    void OnAcceptClicked();
    void OnRejectClicked();

    Ref<Node> decided, undecided;
    Ref<LabelWidget> actorLabel, StatusLabel;
    std::vector<Ref<Node>> Buttons;
};

class ClanLevelUpFeedItemView : public BaseFeedItemView {
    void Fill() override;
};

class ClanRecruitStartFeedView : public BaseFeedItemView {
public:
    static void Describe(ComponentType<ClanRecruitStartFeedView>& type);

private:
    void Fill() override;

    Ref<ClanInfoItem> ClanInfo;
};

}  // namespace bramble
