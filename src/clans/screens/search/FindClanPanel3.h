/*
 * Declares a dialog of three tabs that starts on the suggested clans and switches pages through
 * SelectTab.
 */
#pragma once

#include "ui/root/GameUiPanel.h"

namespace bramble {

class SearchClansArea;
class SuggestedClansArea;

/// Where a player without a clan looks for one.
class FindClanPanel3 : public ClosablePanel {
public:
    static void Describe(ComponentType<FindClanPanel3>& type);
    static FindClanPanel3* AddToRootUI();

protected:
    void WhenCreated() override;
    void Start() override { GotoSuggestedClans(); }

private:
    void GotoSuggestedClans();
    // friendsNote is a plain node with no grid to reposition, so selecting the tab is all there is
    // to do.
    void GotoFriendClans() { SelectTab(*friendsTabButton); }
    void GotoSearchClans();
    void SelectTab(const SimpleButtonSymbol& chosen);

    Ref<SuggestedClansArea> suggestedClansArea;
    Ref<SearchClansArea> searchClansArea;
    Ref<Node> friendsNote;
    Ref<SimpleButtonSymbol> friendsTabButton, suggestedClansTabButton, searchTabButton;
};

}  // namespace bramble
