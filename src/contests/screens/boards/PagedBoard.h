#pragma once

#include "clans/ClanHandler.h"
#include "contests/ContestHelper.h"
#include "platform/input/Key.h"
#include "platform/scene/ComponentType.h"
#include "ui/UiFwd.h"
#include "ui/widgets/DragPanelPaginator.h"
#include "ui/widgets/UIUtils.h"

namespace bramble {

// The parts that the endless leaderboards share.

void StartBoard(const Ref<DragPanelPaginator>& list, const Ref<Node>& loader, PopulateMoreDelegate fetch,
                CreateRowDelegate makeRow);
/// Hides the loader when the server has switched the board off.
bool BoardIsOff(Features feature, const Ref<Node>& loader);

/// Ranks the rows of a page in the order given.
template <class Record, class Key>
std::vector<PagedDragPanelContents> RankedPage(const std::vector<Record>& rows, int startIndex, Key key) {
    std::vector<PagedDragPanelContents> entries;
    for (const Record& row : rows) entries.push_back({row.*key, ++startIndex, row});
    return entries;
}

/// The same, highest score first.
template <class Record, class Key>
std::vector<PagedDragPanelContents> RankedPage(std::vector<Record> rows, int startIndex, Key key, int Record::*score) {
    std::ranges::stable_sort(rows, std::greater(), score);
    return RankedPage(rows, startIndex, key);
}

template <class Item>
Item* RowFor(GridLayout& table, Node* reused, std::string_view asset) {
    return reused ? reused->Get<Item>() : UIUtils::AddChild<Item>(table, asset);
}

ClanHandler::getClanLeaderboardDelegate RankClans(int startIndex, PopulatedMoreCallback callback,
                                                  std::function<void()> done);
CreateRowDelegate ClanRows(std::string asset, std::function<void()> onClose,
                           std::shared_ptr<ContestHelper> contest = nullptr);

/// The clans of the current contest, under its picture.
class ContestLeaderboard : public Component {
public:
    static void Describe(ComponentType<ContestLeaderboard>& type);
    /// For when the player asks to join a clan from its row.
    std::function<void()> onClose;

protected:
    void Start() override;

private:
    void PopulateContest(int count, int startIndex, PopulatedMoreCallback callback, std::function<void()> done);

    Ref<DragPanelPaginator> contestPaginator;
    Ref<Node> contestLoader;
    Ref<LabelWidget> ContestDescLabel;
    Ref<UIImageWithPathSymbol> ContestHeaderImage;
    std::shared_ptr<ContestHelper> contest;
};

}  // namespace bramble
