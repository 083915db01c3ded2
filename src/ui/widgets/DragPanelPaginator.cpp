/*
 * Shows a long list through a window of about one page over a sorted cache of entries. Scrolling
 * towards either end moves the window by half a page, and going forward fetches more once the
 * cache is used up. Each redraw refills the same row nodes, then shifts the panel by the rows that
 * moved, so the player keeps looking at the same entries. The variant with separators replaces
 * UpdateContent to set extra nodes between the rows.
 */
#include "ui/widgets/DragPanelPaginator.h"

#include <fmt/format.h>
#include <algorithm>
#include <limits>
#include <set>
#include "contests/tournaments/ClanTournamentHelper.h"
#include "foundation/Console.h"
#include "ui/Ui.h"
#include "ui/widgets/SmallWidgets.h"

namespace bramble {
namespace {

constexpr float nextPageFrom = 0.8f;
constexpr float previousPageBelow = 0.2f;
// Counted in frame steps. A shift made inside FrameStep loses one of them at once, at the end of
// that same call.
constexpr int framesIgnoredAfterShift = 5;

}  // namespace

BRAMBLE_COMPONENT(DragPanelPaginator);
BRAMBLE_COMPONENT(DragPanelPaginatorWithSeperators);

void DragPanelPaginator::Describe(ComponentType<DragPanelPaginator>& type) {
    type.Field("panel", &DragPanelPaginator::panel);
    type.Field("table", &DragPanelPaginator::table);
}

void DragPanelPaginator::Initialise(PopulateMoreDelegate popDel, CreateRowDelegate rowDel, int numPerPage,
                                    int numPerPull, int maxNumRows, Node* loader) {
    populateDelegate = std::move(popDel);
    rowDelegate = std::move(rowDel);
    amountPerPage = numPerPage;
    amountPerPull = numPerPull;
    maxRows = maxNumRows;
    currentIndexLow = 0;
    currentIndexHigh = numPerPage;
    loadingIndicator = loader;
    SetLoading(false);
    // The delegate may answer before it returns, so the fields above must be set by now. The
    // window may reach past the entries held, as the redraw trims it.
    Fetch(amountPerPage, 0, 0);
}

void DragPanelPaginator::OnShow() {
    if (table) table->Reposition();
}

void DragPanelPaginator::FrameStep() {
    if (!panel) return;
    const float scrolled = panel->GetScrolledAmountVertical();
    if (!waitingForResponse && ignoreScroll <= 0) {
        // Being near the end is not enough, the scroll must also have moved that way since the
        // last frame. A list resting at 0.85 therefore does not turn page after page.
        if (scrolled > nextPageFrom && scrolled > scrollAmount) {
            Console::Log(fmt::format("Scroll amount: {} - going to next page", scrolled));
            GoToNextPage();
        } else if (scrolled < previousPageBelow && scrolled < scrollAmount) {
            Console::Log(fmt::format("Scroll amount: {} - going to prev page", scrolled));
            GoToPrevPage();
        }
    }
    // Noted even while waiting or ignoring, so the next comparison is with the frame just before
    // it.
    scrollAmount = scrolled;
    if (ignoreScroll > 0) --ignoreScroll;
}

void DragPanelPaginator::GoToNextPage() {
    if (waitingForResponse) return;
    const int oldLow = currentIndexLow;
    // With pages of 20, a window of 0 to 20 becomes 10 to 30 and the scroll change is -10. Near
    // the end maxRows stops the high end and the low end follows from it; it can fall below zero
    // in a short list, which the redraw corrects.
    currentIndexHigh = std::min(maxRows, currentIndexHigh + amountPerPage / 2);
    currentIndexLow = currentIndexHigh - amountPerPage;
    const int scrollChange = oldLow < 0 ? 0 : oldLow - currentIndexLow;
    // A window that ends exactly at the last held entry already asks for more.
    if (currentIndexHigh < Held()) return RedrawTableForNewPage(scrollChange);
    GetNextPage(scrollChange);
}

void DragPanelPaginator::GoToPrevPage() {
    const int oldLow = currentIndexLow;
    // Going back needs no fetch, since the cache drops an entry only for a later one with its key.
    // At the top the window stays a full page long.
    currentIndexLow = std::max(0, oldLow - amountPerPage / 2);
    currentIndexHigh = currentIndexLow + amountPerPage;
    RedrawTableForNewPage(oldLow < 0 ? 0 : oldLow - currentIndexLow);
}

void DragPanelPaginator::Fetch(int count, int startIndex, int scrollChange) {
    if (!populateDelegate) return;
    // Must come before the call: a delegate that finishes at once clears the flag inside it, and
    // setting it afterwards would block paging for good.
    SetLoading(true);
    populateDelegate(
        count, startIndex,
        Guarded(this, [this](std::vector<PagedDragPanelContents> contents) { AddContents(std::move(contents)); }),
        Guarded(this, [this, scrollChange] {
            // Redrawing when the fetch is done, and not for each batch, moves the panel once. It
            // also runs when nothing arrived, which pulls the window back over the entries held.
            RedrawTableForNewPage(scrollChange);
            SetLoading(false);
        }));
}

void DragPanelPaginator::SetLoading(bool loading) {
    waitingForResponse = loading;
    UIUtils::SetActiveIfExists(loadingIndicator, loading);
}

void DragPanelPaginator::AddContents(std::vector<PagedDragPanelContents> contents) {
    // New entries must go behind the old ones, because SortAndDedupe takes the later of two as the
    // current one.
    std::move(contents.begin(), contents.end(), std::back_inserter(allContents));
    SortAndDedupe();
}

void DragPanelPaginator::SortAndDedupe() {
    std::set<std::string> seen;
    std::vector<PagedDragPanelContents> latest;
    // Walking backwards meets the newest entry of a key first and drops the older ones. The
    // reversal below restores the order of arrival, which the stable sort then keeps among equal
    // indexes.
    for (auto entry = allContents.rbegin(); entry != allContents.rend(); ++entry) {
        if (seen.insert(entry->key).second) latest.push_back(std::move(*entry));
    }
    std::reverse(latest.begin(), latest.end());
    std::stable_sort(latest.begin(), latest.end(), [](const auto& a, const auto& b) { return a.index < b.index; });
    allContents = std::move(latest);
}

void DragPanelPaginator::RedrawTableForNewPage(int scrollChange) {
    const int wantedLow = currentIndexLow;
    currentIndexHigh = std::min(currentIndexHigh, Held());
    currentIndexLow = std::max(0, currentIndexHigh - amountPerPage);
    // The wanted low plus the scroll change is the low end before paging, so the shift counts from
    // there to the low end really shown. If 10 to 30 was wanted from 0 but 25 entries are held,
    // the window is 5 to 25 and the shift is -5, not -10.
    const int shift = wantedLow + scrollChange - currentIndexLow;
    Console::Log("Redrawing with scroll change " + std::to_string(shift));
    if (!table) return;
    UpdateContent();
    table->sorted = true;
    table->Reposition();
    ChangeScrollPos(shift);
}

// Rows have left or entered above the finger, so the panel moves by as much the other way.
void DragPanelPaginator::ChangeScrollPos(int rowCount) {
    if (rowCount == 0 || !panel) return;
    // Reads the table unchecked; the redraw has returned by now if there is none.
    const float offset = static_cast<float>(rowCount) * table->cellHeight;
    Console::Log(fmt::format("Page moving: {}", offset));
    panel->MoveRelative({0, offset, 0});
    panel->DisableSpring();
    ignoreScroll = framesIgnoredAfterShift;
}

void DragPanelPaginator::UpdateContent() {
    ForEachInWindow([this](std::size_t slot, const PagedDragPanelContents& entry) {
        FillRow(slot, entry, fmt::format("{:06}", entry.index));
    });
}

void DragPanelPaginator::ForEachInWindow(const std::function<void(std::size_t, const PagedDragPanelContents&)>& visit) {
    for (int position = std::max(currentIndexLow, 0); position < std::min(currentIndexHigh, Held()); ++position) {
        // Slots count from the low end of the window, so a row node belongs to a place on the page
        // and not to an entry.
        visit(static_cast<std::size_t>(position - currentIndexLow), allContents[static_cast<std::size_t>(position)]);
    }
}

void DragPanelPaginator::FillRow(std::size_t slot, const PagedDragPanelContents& entry, std::string name) {
    if (!rowDelegate || !table) return;
    if (slot >= rows.size()) rows.resize(slot + 1);
    // An empty slot passes null, which asks the delegate for a new node; later redraws hand the
    // same node back for refilling.
    Node* row = rowDelegate(*table, entry, rows[slot].Get());
    if (!row) return;
    rows[slot] = row;
    row->name = std::move(name);
    SetListIndex(*row, entry.index);
}

void DragPanelPaginator::SetListIndex(Node& go, int index) {
    // Takes the place in the whole list and not the slot, so an entry's stripe does not change
    // when the window moves.
    if (auto* stripes = go.Get<CellBackgroundAlternater>()) stripes->SetListIndex(index);
}

void DragPanelPaginatorWithSeperators::SetUpRewardsSeperators(Rewards bands, CreateSeperatorDelegate createSeperator) {
    rewards = std::move(bands);
    rewardDelegate = std::move(createSeperator);
    // Reads the bands, so it has to follow their assignment.
    firstUnranked = GetUnrankedRange().min;
}

PositionRange DragPanelPaginatorWithSeperators::GetUnrankedRange() const {
    constexpr int last = std::numeric_limits<int>::max();
    int first = std::numeric_limits<int>::min();
    for (const ClanTournamentRewardTemplate* band : rewards) {
        const int bandEnd = ClanTournamentHelper::GetPositionRange(*band).max;
        // Adding one to a band that is open at the end would overflow. Bands ending at 10 and 50
        // give 51 as the first unranked rank; without bands it stays at the lowest integer.
        first = std::max(first, bandEnd == last ? last : bandEnd + 1);
    }
    return {first, last};
}

// The last digit of the names puts a separator just above the first row of its band.
void DragPanelPaginatorWithSeperators::UpdateContent() {
    ForEachInWindow([this](std::size_t slot, const PagedDragPanelContents& entry) {
        ShowSeperatorIfBandOpens(entry.index);
        FillRow(slot, entry, fmt::format("{:05}1", entry.index));
    });
    // Separators left over from an earlier window are hidden but stay in the map, ready for when
    // their band opens in view again.
    for (const auto& [id, seperator] : seperators) {
        if (seperator && std::ranges::find(visibleSeperators, seperator.Get()) == visibleSeperators.end())
            seperator->SetActive(false);
    }
    visibleSeperators.clear();
}

void DragPanelPaginatorWithSeperators::ShowSeperatorIfBandOpens(int rank) {
    const ClanTournamentRewardTemplate* band = ClanTournamentHelper::GetRewardForRank(rank, rewards);
    // The index of an entry serves as its rank. A band that starts above the window gets no
    // separator, because its first rank is not visited.
    if (rank != (band ? ClanTournamentHelper::GetPositionRange(*band).min : firstUnranked)) return;
    Ref<Node>& seperator = seperators[band ? std::string(band->id) : "unranked"];
    // Created on first need. If the delegate returns null the map entry stays empty, and the next
    // refill tries again.
    if (!seperator && rewardDelegate && table) seperator = rewardDelegate(*table, band, nullptr);
    if (!seperator) return;
    seperator->SetActive(true);
    // For rank 11 the separator is 000110 and its row 000111, both after 000101, the row of rank
    // 10.
    seperator->name = fmt::format("{:05}0", rank);
    visibleSeperators.push_back(seperator.Get());
}

}  // namespace bramble
