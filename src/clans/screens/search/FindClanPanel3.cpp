/*
 * Runs a dialog of three tabs that shows one page at a time. WhenCreated gives both clan pages a
 * way to close the dialog, Start opens the suggested clans, and each tab handler goes through
 * SelectTab before any layout of its page.
 */
#include "clans/screens/search/FindClanPanel3.h"

#include "clans/screens/search/SearchClanPanel.h"
#include "clans/screens/search/SuggestedClansArea.h"
#include "ui/Ui.h"

namespace bramble {

BRAMBLE_COMPONENT(FindClanPanel3);

void FindClanPanel3::Describe(ComponentType<FindClanPanel3>& type) {
    type.Field("suggestedClansArea", &FindClanPanel3::suggestedClansArea);
    type.Field("searchClansArea", &FindClanPanel3::searchClansArea);
    type.Field("friendsNote", &FindClanPanel3::friendsNote);
    type.Field("friendsTabButton", &FindClanPanel3::friendsTabButton);
    type.Field("suggestedClansTabButton", &FindClanPanel3::suggestedClansTabButton);
    type.Field("searchTabButton", &FindClanPanel3::searchTabButton);
    type.Handler("GotoSuggestedClans", &FindClanPanel3::GotoSuggestedClans);
    type.Handler("GotoFriendClans", &FindClanPanel3::GotoFriendClans);
    type.Handler("GotoSearchClans", &FindClanPanel3::GotoSearchClans);
}

FindClanPanel3* FindClanPanel3::AddToRootUI() { return RootUI::Open<FindClanPanel3>("UI/FindClanPanel3"); }

void FindClanPanel3::WhenCreated() {
    suggestedClansArea->OnClose = searchClansArea->OnClose = Guarded(this, [this] { Close(); });
}

void FindClanPanel3::GotoSuggestedClans() {
    SelectTab(*suggestedClansTabButton);
    // SetActive only repositions the grid; SelectTab has already made the page visible.
    suggestedClansArea->SetActive();
}

void FindClanPanel3::GotoSearchClans() {
    SelectTab(*searchTabButton);
    searchClansArea->SetActive();
}

void FindClanPanel3::SelectTab(const SimpleButtonSymbol& chosen) {
    // Tabs are told apart by address, so chosen must be one of the three buttons themselves. With
    // friendsTabButton chosen, friendsNote is shown, the other two pages are hidden and their tabs
    // are enabled again.
    const auto show = [&](SimpleButtonSymbol& tab, NodeOf page) {
        UIUtils::SetActiveIfExists(page, &tab == &chosen);
        if (&tab == &chosen) return tab.DisableUsingPressedState();
        tab.SetEnabled(true);
    };
    show(*suggestedClansTabButton, suggestedClansArea);
    show(*friendsTabButton, friendsNote);
    show(*searchTabButton, searchClansArea);
}

}  // namespace bramble
