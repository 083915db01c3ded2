#pragma once

#include <any>
#include <functional>
#include <map>
#include <string>
#include <vector>
#include "ui/UiFwd.h"

namespace bramble {

struct ClanTournamentRewardTemplate;
struct PositionRange;

struct PagedDragPanelContents {
    /// Of two entries with one key only the later stays.
    std::string key;
    /// The place in the owner's whole list.
    int index = 0;
    std::any data;
};

using PopulatedMoreCallback = std::function<void(std::vector<PagedDragPanelContents> objects)>;
/// Hands entries from `startIndex` on to `callback` and then calls `done`, at once or later. Both are safe to call
/// after the list has gone.
using PopulateMoreDelegate =
    std::function<void(int count, int startIndex, PopulatedMoreCallback callback, std::function<void()> done)>;
/// Fills `obj` or, given none, a new child of the grid, and returns it.
using CreateRowDelegate = std::function<Node*(GridLayout& table, const PagedDragPanelContents& data, Node* obj)>;
/// `reward` is null for the ranks after the last band.
using CreateSeperatorDelegate =
    std::function<Node*(GridLayout& table, const ClanTournamentRewardTemplate* reward, Node* obj)>;

/// An endless list that keeps one page of rows and refills them as the player scrolls.
class DragPanelPaginator : public Component {
public:
    static void Describe(ComponentType<DragPanelPaginator>& type);

    void Initialise(PopulateMoreDelegate popDel, CreateRowDelegate rowDel, int numPerPage, int numPerPull,
                    int maxNumRows, Node* loader = nullptr);
    void OnShow();
    void OnHide() {}
    /// Refills the rows.
    virtual void UpdateContent();
    void GoToNextPage();
    void GoToPrevPage();

    Ref<UIDraggablePanel> panel;
    Ref<GridLayout> table;
    /// Sorted by index.
    std::vector<PagedDragPanelContents> allContents;
    /// The window: positions in `allContents` from low up to, but not including, high.
    int currentIndexLow = -1;
    int currentIndexHigh = -1;
    bool waitingForResponse = false;

protected:
    void FrameStep() override;
    /// Calls `visit(slot, entry)` for each entry of the window.
    void ForEachInWindow(const std::function<void(std::size_t, const PagedDragPanelContents&)>& visit);
    void FillRow(std::size_t slot, const PagedDragPanelContents& entry, std::string name);

private:
    int Held() const { return static_cast<int>(allContents.size()); }
    void GetNextPage(int scrollChange) { Fetch(amountPerPull, Held(), scrollChange); }
    void Fetch(int count, int startIndex, int scrollChange);
    void SetLoading(bool loading);
    void AddContents(std::vector<PagedDragPanelContents> contents);
    void SortAndDedupe();
    void RedrawTableForNewPage(int scrollChange);
    void ChangeScrollPos(int rowCount);
    static void SetListIndex(Node& go, int index);

    PopulateMoreDelegate populateDelegate;
    CreateRowDelegate rowDelegate;
    int amountPerPage = 0;
    int amountPerPull = 0;
    int maxRows = 0;
    float scrollAmount = 0;
    /// Frames for which a shift of our own must not be taken for the player's scrolling.
    int ignoreScroll = 0;
    std::vector<Ref<Node>> rows;
    Ref<Node> loadingIndicator;
};

/// Puts a separator above the first rank of each reward band of a clan tournament.
class DragPanelPaginatorWithSeperators : public DragPanelPaginator {
public:
    using Rewards = std::vector<const ClanTournamentRewardTemplate*>;

    /// Before `Initialise`.
    void SetUpRewardsSeperators(Rewards bands, CreateSeperatorDelegate createSeperator);
    /// The ranks after the last band.
    PositionRange GetUnrankedRange() const;
    void UpdateContent() override;

private:
    void ShowSeperatorIfBandOpens(int rank);

    Rewards rewards;
    CreateSeperatorDelegate rewardDelegate;
    std::map<std::string, Ref<Node>> seperators;
    /// Those that the refill under way shows.
    std::vector<Node*> visibleSeperators;
    int firstUnranked = 0;
};

}  // namespace bramble
