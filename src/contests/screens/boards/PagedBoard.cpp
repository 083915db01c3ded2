/*
 * Holds the steps that endless boards share, and the board of a contest's clans that is built from
 * them. StartBoard gives a list two functions, one that fetches a page and one that makes or
 * refills a row. For the contest, PopulateContest requests the clans, RankClans turns the answer
 * into numbered entries, and ClanRows draws them.
 */
#include "contests/screens/boards/PagedBoard.h"

#include "clans/screens/ClanScreenSupport.h"
#include "contests/screens/ContestScreenSupport.h"
#include "contests/screens/boards/LeaderboardRows.h"
#include "economy/requirements/FeatureEnabledRequirment.h"
#include "proto/state/Clans.pb.h"
#include "ui/Ui.h"

namespace bramble {
namespace {

constexpr int ITEMS_PER_PAGE = 20;
constexpr int ITEMS_PER_PULL = 30;
constexpr int MAX_ROWS = 500;

}  // namespace

BRAMBLE_COMPONENT(ContestLeaderboard);

void ContestLeaderboard::Describe(ComponentType<ContestLeaderboard>& type) {
    type.Field("contestPaginator", &ContestLeaderboard::contestPaginator);
    type.Field("contestLoader", &ContestLeaderboard::contestLoader);
    type.Field("ContestDescLabel", &ContestLeaderboard::ContestDescLabel);
    type.Field("ContestHeaderImage", &ContestLeaderboard::ContestHeaderImage);
}

void StartBoard(const Ref<DragPanelPaginator>& list, const Ref<Node>& loader, PopulateMoreDelegate fetch,
                CreateRowDelegate makeRow) {
    if (list)
        list->Initialise(std::move(fetch), std::move(makeRow), ITEMS_PER_PAGE, ITEMS_PER_PULL, MAX_ROWS, loader.Get());
}

bool BoardIsOff(Features feature, const Ref<Node>& loader) {
    if (FeatureEnabledRequirment::IsAvailable(feature)) return false;
    UIUtils::SetActiveIfExists(loader, false);
    return true;
}

// Sorts the answered page by score and numbers it from startIndex + 1, so a page that starts at 30
// holds ranks 31 onwards. The sort does not reach beyond the page.
ClanHandler::getClanLeaderboardDelegate RankClans(int startIndex, PopulatedMoreCallback callback,
                                                  std::function<void()> done) {
    return [=](const std::vector<ClanLeaderboardTO>& clans) {
        callback(RankedPage(clans, startIndex, &ClanLeaderboardTO::id, &ClanLeaderboardTO::score));
        done();
    };
}

CreateRowDelegate ClanRows(std::string asset, std::function<void()> onClose, std::shared_ptr<ContestHelper> contest) {
    return [=](GridLayout& table, const PagedDragPanelContents& entry, Node* reused) {
        auto* row = RowFor<LeaderboardClanItemContainer>(table, reused, asset);
        if (!row) return reused;
        // The entry must hold a ClanLeaderboardTO, as those from RankClans do; the cast throws on
        // another type.
        const auto& clan = std::any_cast<const ClanLeaderboardTO&>(entry.data);
        row->SetClan(clan, entry.index, IsPlayersClan(clan.id), onClose, contest.get());
        return &row->node();
    };
}

void ContestLeaderboard::Start() {
    ContestHelper* shown = ContestHelper::GetLeaderboardEvent();
    if (!shown) return;
    // This has to precede StartBoard, since PopulateContest reads contest unchecked. The row maker
    // copies onClose below, so a value assigned after Start does not reach the rows.
    contest = shown->shared_from_this();
    StartBoard(contestPaginator, contestLoader, std::bind_front(&ContestLeaderboard::PopulateContest, this),
               ClanRows("UI/LeaderboardItemContest", onClose, contest));
    SetLeaderboardImage(ContestHeaderImage, shown);
    UIUtils::SetText(ContestDescLabel, shown->GetLeaderboardText());
}

void ContestLeaderboard::PopulateContest(int count, int startIndex, PopulatedMoreCallback callback,
                                         std::function<void()> done) {
    if (BoardIsOff(Features::CONTEST_LEADERBOARD, contestLoader)) return;
    ClanHandler::GetInstance().GetTopContestClans(contest->Template().id, startIndex, count,
                                                  RankClans(startIndex, std::move(callback), std::move(done)));
}

}  // namespace bramble
