/*
 * Searches for clans by name and lists the answers as rows in a grid. SearchClicked sends one
 * request at a time, and onGetClans or onGetClansFail ends it by clearing searchActive.
 * SearchClanPanel wraps the area in a panel of its own: closing the area runs OnClose, which
 * closes the panel, which in turn runs onClosed.
 */
#include "clans/screens/search/SearchClanPanel.h"

#include "clans/ClanHandler.h"
#include "clans/ClanRequests.h"
#include "clans/screens/ClanScreenSupport.h"
#include "clans/screens/details/ClanDetails.h"
#include "clans/screens/details/ClanSearchAnalyticsUtils.h"
#include "clans/screens/search/ClanInfoItem.h"
#include "clans/screens/search/SuggestedClansArea.h"
#include "economy/requirements/FeatureEnabledRequirment.h"
#include "foundation/Logger.h"
#include "platform/widgets/InputWidget.h"
#include "proto/messages/BaseReq.pb.h"
#include "ui/Ui.h"

namespace bramble {
namespace {

constexpr char kChannel[] = "ClanJoin";
constexpr int kSuggestionsBesideSearch = 2;

}  // namespace

BRAMBLE_COMPONENT(SearchClansArea);

void SearchClansArea::Describe(ComponentType<SearchClansArea>& type) {
    type.Field("input", &SearchClansArea::input);
    type.Field("searchTermLabel", &SearchClansArea::searchTermLabel);
    type.Field("searchPanel", &SearchClansArea::searchPanel);
    type.Field("noResults", &SearchClansArea::noResults);
    type.Field("loadingSpinner", &SearchClansArea::loadingSpinner);
    type.Field("grid", &SearchClansArea::grid);
    type.Field("SuggestedClans", &SearchClansArea::SuggestedClans);
    type.Handler("SearchClicked", &SearchClansArea::SearchClicked);
}

void SearchClansArea::Start() {
    if (!SuggestedClans) return;
    // The limit goes in before Load because it is read when the clans arrive. If the suggestions
    // have already been requested by their own Start, Load does nothing, and the limit still holds
    // for an answer that is yet to come.
    SuggestedClans->SetMaxCount(kSuggestionsBesideSearch);
    SuggestedClans->Load();
}

void SearchClansArea::SearchClicked() {
    const std::string text = input->Text();
    // An empty field, a search still running and the text last sent are all ignored. Once "abc"
    // has been answered, "abc" again sends nothing, while "abd" goes out.
    if (text.empty() || searchActive || text == lastSearch) return;
    lastSearch = text;
    searchActive = true;
    Logger::DebugCh(kChannel, "search clicked " + text);

    searchPanel->SetActive(false);
    UIUtils::SetActiveIfExists(SuggestedClans, false);
    UIUtils::SetKey(searchTermLabel, "SearchResultsFor", {{"searchTerm", text}});
    Clear();
    UIUtils::SetActiveIfExists(loadingSpinner, true);
    std::make_shared<ClanSearchCommand>(text)->Send(
        Guarded(this, [this](const BaseResp& response) { onGetClans(response); }),
        Guarded(this, [this](const BaseResp& response) { onGetClansFail(response); }));
    ClanSearchAnalyticsUtils::SearchedForClan(text);
}

void SearchClansArea::onGetClans(const BaseResp& response) {
    UIUtils::SetActiveIfExists(loadingSpinner, false);
    searchPanel->SetActive(true);
    const std::vector<ClanTO>& clans = response.respSearchClan.OrDefault().clans;
    Logger::DebugCh(kChannel, "Get " + std::to_string(clans.size()) + " clans");
    UIUtils::SetActiveIfExists(noResults, clans.empty());
    for (const ClanTO& to : clans) ShowClan(ClanHandler::GetInstance().FindOrCreateClan(to));
    // One layout pass after the last row serves all of them.
    grid->Reposition();
    searchActive = false;
}

void SearchClansArea::onGetClansFail(const BaseResp& response) {
    UIUtils::SetActiveIfExists(loadingSpinner, false);
    Logger::ErrorCh(kChannel, ErrorCodeDetails(static_cast<int>(response.status)),
                    "Search Clan Fail: " + response.errorMessage);
    searchActive = false;
}

void SearchClansArea::ShowClan(ClanPtr clan) {
    // Counted before the row is added, so the first row is striped as index 0 and the second as 1.
    const int index = static_cast<int>(grid->node().Children().size());
    ClanInfoItem* row = ClanInfoItem::CreateForParent(grid->node());
    row->SetClan(std::move(clan));
    StripeRow(row->node(), index);
}

void SearchClansArea::ClickedClan(ClanPtr clan) {
    // The details get OnClose now, because Close then destroys this area.
    if (ClanDetails* details = ClanDetails::AddToRootUIWithClan(std::move(clan), ClanJoinType::Search))
        details->onClosed = OnClose;
    Close();
}

void SearchClansArea::Clear() { UIUtils::RemoveAllChildren(grid); }

void SearchClansArea::SetActive() { grid->Reposition(); }

void SearchClansArea::Close() {
    // The callback belongs to this component, so it runs before the node is destroyed.
    if (OnClose) OnClose();
    node().Destroy();
}

BRAMBLE_COMPONENT(SearchClanPanel);

void SearchClanPanel::Describe(ComponentType<SearchClanPanel>& type) { type.Field("search", &SearchClanPanel::search); }

SearchClanPanel* SearchClanPanel::AddToRootUI() {
    // True means that the feature is off and the dialog has been shown, the reverse of what the
    // class name suggests.
    if (FeatureEnabledRequirment::CheckAndShowDialog(Features::CLAN_SEARCH)) return nullptr;
    return RootUI::Open<SearchClanPanel>("UI/ClanSearchPanel");
}

void SearchClanPanel::WhenCreated() {
    search->OnClose = Guarded(this, [this] { Close(); });
}

void SearchClanPanel::Close() {
    if (onClosed) onClosed();
    node().Destroy();
}

}  // namespace bramble
