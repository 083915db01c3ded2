#pragma once

#include <memory>
#include <vector>

#include "ui/root/GameUiPanel.h"
#include "ui/widgets/DragPanelPaginator.h"

namespace bramble {

class BattleOutcome;

/// The attacks on the player's village, newest first. It is a page of the history panel.
class BattleLogHUD : public GameUiPanel {
public:
    static void Describe(ComponentType<BattleLogHUD>& type);

protected:
    void Start() override;

private:
    void PopulateBattles(int count, int startIndex, const PopulatedMoreCallback& callback,
                         const std::function<void()>& done) const;
    static Node* CreateRow(GridLayout& table, const PagedDragPanelContents& entry, Node* row);

    Ref<DragPanelPaginator> paginator;
    std::vector<std::shared_ptr<BattleOutcome>> battlesCopy;
};

}  // namespace bramble
