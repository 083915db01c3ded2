/*
 * Lists recommended clans and measures how far the player scrolls through them. Load requests the
 * clans, the answer fills the grid, and the furthest scroll is reported when the area is
 * destroyed.
 */
#include "clans/screens/search/SuggestedClansArea.h"

#include "clans/ClanHandler.h"
#include "clans/screens/ClanScreenSupport.h"
#include "clans/screens/details/ClanSearchAnalyticsUtils.h"
#include "clans/screens/search/ClanInfoItem.h"
#include "ui/Ui.h"

namespace bramble {

BRAMBLE_COMPONENT(SuggestedClansArea);

void SuggestedClansArea::Describe(ComponentType<SuggestedClansArea>& type) {
    type.Field("grid", &SuggestedClansArea::grid);
    type.Field("dragPanel", &SuggestedClansArea::dragPanel);
    type.Field("MaxCount", &SuggestedClansArea::MaxCount);
}

void SuggestedClansArea::Start() {
    Load();
    if (dragPanel) dragPanel->onDragFinished.Add(this, [this] { HandleOnDragFinished(); });
}

void SuggestedClansArea::WhenDestroyed() {
    // Still 0 when no finished drag got past the top, and then nothing is reported.
    if (furthestScrollPercentage > 0) ClanSearchAnalyticsUtils::ViewedRecommendedClans(furthestScrollPercentage);
}

void SuggestedClansArea::Load() {
    // The flag is set before the request goes out, so Start and SearchClansArea can both call this
    // and still cause a single request.
    if (std::exchange(loaded, true)) return;
    ClanHandler::GetInstance().GetRecommendedClans(
        Guarded(this, [this](const std::vector<ClanPtr>& clans) { OnRecommendedClansResp(clans); }));
}

void SuggestedClansArea::SetActive() { grid->Reposition(); }

void SuggestedClansArea::OnRecommendedClansResp(const std::vector<ClanPtr>& clans) {
    UIUtils::RemoveAllChildren(grid);
    int count = 0;
    for (const ClanPtr& clan : clans) {
        SuggestedClanItemSlot* row = SuggestedClanItemSlot::CreateForParent(grid->node());
        row->SetClan(clan);
        // Each row takes OnClose as it is now, so the owner must set it before the clans arrive.
        row->OnJoined = OnClose;
        StripeRow(row->node(), count);
        // With MaxCount 2, rows 0 and 1 are added and the loop ends.
        if (++count >= MaxCount) break;
    }
    grid->Reposition();
}

void SuggestedClansArea::HandleOnDragFinished() {
    // Scrolling back does not lower it: drags that end at 0.6 and then 0.3 leave 0.6.
    furthestScrollPercentage = std::max(furthestScrollPercentage, dragPanel->GetScrolledAmountVertical());
}

}  // namespace bramble
