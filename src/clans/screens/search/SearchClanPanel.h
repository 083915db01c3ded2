#pragma once

#include "clans/Clan.h"
#include "ui/root/GameUiPanel.h"

namespace bramble {

class InputWidget;
class SuggestedClansArea;
struct BaseResp;

/// A search of clans by name: a tab of the find dialog, and the whole of SearchClanPanel.
class SearchClansArea : public Component {
public:
    static void Describe(ComponentType<SearchClansArea>& type);

    void SearchClicked();
    void ShowClan(ClanPtr clan);
    /// Swaps the search for the clan's details.
    void ClickedClan(ClanPtr clan);
    void Clear();
    void SetActive();
    void Close();

    std::function<void()> OnClose;

protected:
    void Start() override;

private:
    void onGetClans(const BaseResp& response);
    void onGetClansFail(const BaseResp& response);

    Ref<InputWidget> input;
    Ref<LabelWidget> searchTermLabel;
    Ref<Node> searchPanel, noResults, loadingSpinner;
    Ref<GridLayout> grid;
    /// Fills the space until the first search.
    Ref<SuggestedClansArea> SuggestedClans;
    bool searchActive = false;
    std::string lastSearch;
};

class SearchClanPanel : public ClosablePanel {
public:
    static void Describe(ComponentType<SearchClanPanel>& type);
    /// Null, after a dialog, while the server has the search switched off.
    static SearchClanPanel* AddToRootUI();

    void Close() override;

    std::function<void()> onClosed;

protected:
    void WhenCreated() override;

private:
    Ref<SearchClansArea> search;
};

}  // namespace bramble
