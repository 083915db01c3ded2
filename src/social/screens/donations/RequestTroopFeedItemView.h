#pragma once

#include "clans/Clan.h"
#include "social/screens/feed/BaseFeedItemView.h"

namespace bramble {

class FeedTroopRequestItem;

/// A clan mate's request for troops: a button for a player who can give, and how full it is for one who cannot.
class RequestTroopFeedItemView : public BaseFeedItemView {
public:
    static void Describe(ComponentType<RequestTroopFeedItemView>& type);

protected:
    void FrameStep() override;

private:
    void Fill() override;
    FeedTroopRequestItem* Request() const;
    bool IsMemberValid() const;
    void UpdateCounts();
    void ShowSendButton(bool shown);
    void OnSendTroopsClicked();

    Ref<LabelWidget> countsLabel;
    Ref<SliderWidget> donationProgressBar;
    Ref<Node> sendTroopsButton;
    ClanPtr clan;
};

}  // namespace bramble
