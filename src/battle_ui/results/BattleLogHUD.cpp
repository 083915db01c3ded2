/*
 * Fills a paged list with the attacks recorded in the player's profile. Start copies and sorts the
 * list, then hands the paginator two callbacks: PopulateBattles supplies the entries for a range
 * of indexes, and CreateRow builds or refills a row from one entry. The copy holds shared
 * pointers, so the battles themselves are still those of the profile.
 */
#include "battle_ui/results/BattleLogHUD.h"

#include <algorithm>

#include "app/GameManager.h"
#include "battle/BattleOutcome.h"
#include "battle_ui/results/BattleLogTableItem.h"
#include "foundation/DateUtils.h"
#include "profile/UserProfile.h"
#include "ui/Ui.h"
#include "ui/widgets/SmallWidgets.h"

namespace bramble {
namespace {

constexpr int rowsPerPage = 10;
constexpr int mostRows = 30;

/// For offline mode, which has no server to tell of real ones.
std::vector<std::shared_ptr<BattleOutcome>> MadeUpAttacks() {
    std::vector<std::shared_ptr<BattleOutcome>> attacks;
    for (int i = 1; i <= mostRows; ++i) {
        BattleOutcome& attack = *attacks.emplace_back(std::make_shared<BattleOutcome>());
        attack.attackerClide = attack.attackerName = "Raider " + std::to_string(i);
        attack.attackTime -= DateUtils::MinutesToMillis(45) * i;
        // Over the 30 attacks this runs from 3 to 100, and the trophies below from 14 down to -15.
        attack.percentageComplete = 100 * i / mostRows;
        attack.defenceTrophiesEarned = mostRows / 2 - i;
    }
    return attacks;
}

}  // namespace

BRAMBLE_COMPONENT(BattleLogHUD);

void BattleLogHUD::Describe(ComponentType<BattleLogHUD>& type) { type.Field("paginator", &BattleLogHUD::paginator); }

void BattleLogHUD::Start() {
    const UserProfile& player = *Ref(GameManager::profile());
    battlesCopy =
        !player.hasDefendedBattles && GameManager::instance().mockedComms ? MadeUpAttacks() : player.defendedBattles;
    // Being stable, the sort leaves attacks with equal times in the order they came in.
    std::ranges::stable_sort(battlesCopy, std::greater(), &BattleOutcome::attackTime);
    if (auto* switcher = node().GetInChildren<NoContentSwitcher>()) switcher->SetHasContent(!battlesCopy.empty());
    paginator->Initialise(std::bind_front(&BattleLogHUD::PopulateBattles, this), CreateRow, rowsPerPage, rowsPerPage,
                          mostRows);
}

void BattleLogHUD::PopulateBattles(int count, int startIndex, const PopulatedMoreCallback& callback,
                                   const std::function<void()>& done) const {
    std::vector<PagedDragPanelContents> entries;
    // Stops at the end of the list: with 23 battles, a request for 10 from index 20 yields 3
    // entries. A start past the end yields none, and both callbacks still run.
    for (int index = startIndex; index < startIndex + count && index < std::ssize(battlesCopy); ++index) {
        entries.push_back({std::to_string(index), index, battlesCopy[static_cast<std::size_t>(index)]});
    }
    callback(std::move(entries));
    done();
}

Node* BattleLogHUD::CreateRow(GridLayout& table, const PagedDragPanelContents& entry, Node* row) {
    if (!row) row = InstantiateUnder(table.node(), "UI/BattleLogTableItem");
    // The cast must name exactly the type that PopulateBattles stored, or it throws.
    if (row)
        row->Get<BattleLogTableItem>()->PopulateWithBattle(std::any_cast<std::shared_ptr<BattleOutcome>>(entry.data));
    return row;
}

}  // namespace bramble
