/*
 * Fills and lays out the two boards for a running war, one ranked by war points and one by
 * territory points, on a shared base that handles the header picture and the countdown. Populate
 * hands over the clan, and until it has done so the countdown does nothing. The war points board
 * is sorted and filled at once inside Populate. The territory board only raises a flag there, and
 * its frame step redraws once a territory state exists and again after that state reports a
 * change.
 */
#include "wars/screens/tabs/ActiveWarBoards.h"

#include "app/GameManager.h"
#include "app/screens/SceneTranistion.h"
#include "clans/Clan.h"
#include "config/GameConfig.h"
#include "contests/ContestHelper.h"
#include "foundation/DateUtils.h"
#include "foundation/TimeSpan.h"
#include "proto/content/Wars.pb.h"
#include "proto/state/ClanWars.pb.h"
#include "triggers/TriggersManager.h"
#include "ui/Ui.h"
#include "wars/ClanWar.h"
#include "wars/TerritoryWarHelper.h"
#include "wars/screens/WarScreenSupport.h"
#include "wars/screens/map/TerritoryMap.h"
#include "wars/screens/tabs/WarTabDetails.h"
#include "wars/territory/TerritoryNode.h"
#include "wars/territory/TerritoryState.h"

namespace bramble {
namespace {

// Picks by precedence: a contest with its own graphic, then an active armistice, then the conquest
// picture if the player's war is a territory war. An armistice ends the search even if its image
// is empty. An empty result means that the default header is to be shown.
std::string HeaderPicture() {
    const ContestHelper* contest = ContestHelper::GetActive();
    if (contest && !contest->Template().inContestGraphic.empty()) return contest->Template().inContestGraphic;
    if (const ArmisticeTemplate* armistice = GameManager::gameConfig()->GetActiveArmistice())
        return armistice->sideBarImage;
    const ClanWar* war = TerritoryWarHelper::PlayersWar();
    return war && war->IsTerritoryWar() ? "s3/ConquestHeader_AllianceSidebar" : "";
}

}  // namespace

BRAMBLE_COMPONENT(ClanWarActiveTabContent);

void ClanWarActiveTabContent::Describe(ComponentType<ClanWarActiveTabContent>& type) {
    type.Field("draggablePanel", &ClanWarActiveTabContent::draggablePanel);
    type.Field("dragArea", &ClanWarActiveTabContent::dragArea);
    type.Field("timeLabel", &ClanWarActiveTabContent::timeLabel);
    type.Field("DefaultHeader", &ClanWarActiveTabContent::DefaultHeader);
    type.Field("CustomHeaderImage", &ClanWarActiveTabContent::CustomHeaderImage);
}

void ClanWarActiveTabContent::Populate(ClanPtr shown) {
    clan = std::move(shown);
    // Without a custom image there is nothing to swap in, so the default header is left as it is
    // rather than hidden.
    if (!CustomHeaderImage) return;
    const std::string picture = HeaderPicture();
    UIUtils::SetActiveIfExists(DefaultHeader, picture.empty());
    UIUtils::SetActiveIfExists(CustomHeaderImage, !picture.empty());
    if (!picture.empty()) CustomHeaderImage->SetPath(picture);
}

void ClanWarActiveTabContent::FrameStep() {
    if (!clan) return;
    // Read afresh each frame, so the label follows the clock without any event. Once the remaining
    // time is zero or less, the bare time gives way to the "complete soon" text.
    const TimeSpan remaining = clan->ClanWar->GetRemianingTimeSpan();
    const std::string time = DateUtils::CreateFriendlyTimeSpanString(remaining);
    UIUtils::SetText(timeLabel,
                     remaining > TimeSpan::Zero() ? time : Lang::GetString("ClanWarCompleteSoon", {{"time", time}}));
}

BRAMBLE_COMPONENT(ClanWarActiveTab);

void ClanWarActiveTab::Describe(ComponentType<ClanWarActiveTab>& type) {
    type.Field("leaderboardItems", &ClanWarActiveTab::leaderboardItems);
    type.Field("leaderboardDividers", &ClanWarActiveTab::leaderboardDividers);
}

void ClanWarActiveTab::Populate(ClanPtr shown) {
    // Must come first: it moves the argument into the clan field, which everything below reads.
    // The clan is dereferenced without a check, so a null one must not be passed in here.
    ClanWarActiveTabContent::Populate(std::move(shown));
    WarRivals rivals = clan->ClanWar->Rivals();
    // Highest war points first. The sort is stable, so rivals with equal points keep the order in
    // which the war lists them. It works on a local copy that the rows are then filled from.
    std::ranges::stable_sort(rivals, std::greater(), &ClanWarRivalTO::warPoints);
    // The caps are worked out once from all the rivals and passed to each row, so that the rows
    // are drawn against the same limits.
    const WarScoreCaps caps(rivals);
    for (std::size_t i = 0; i < leaderboardItems.size(); ++i) {
        UIUtils::SetActiveIfExists(leaderboardItems[i], i < rivals.size());
        // The number of rows is fixed by the layout, not by the war: with 5 rows and 3 rivals the
        // last two are switched off, and rivals beyond the last row are not shown.
        if (i < rivals.size()) leaderboardItems[i]->SetRival(rivals[i], caps.plus, caps.negative);
    }
    if (auto* detail = node().GetInChildren<ClanWarActiveTabDetail>(Search::IncludeInactive))
        detail->SetClanWar(clan->ClanWar);

    const ClanWarRivalTO* ours = clan->ClanWar->FindRival(PlayersClanId());
    // The trophies held when the war began are preferred to the clan's present honour points,
    // which serve only when the player's clan is not among the rivals.
    const int honour = ours ? ours->startTrophies : clan->GetClanHonourPoints();
    for (int i = 0; i < std::ssize(leaderboardDividers); ++i) {
        if (i < std::ssize(rivals)) {
            leaderboardDividers[i]->SetPlace(i, honour);
        } else {
            UIUtils::SetActiveIfExists(leaderboardDividers[i], false);
        }
    }
}

void ClanWarActiveTab::SetHeight(int height) {
    // The list gives up 84 units at its foot when the player is in the village and fighting: a
    // height of 600 leaves 516 there and the full 600 elsewhere.
    SetListWindow(draggablePanel, dragArea, 0, IsInVillageAndFighting() ? height - 84 : height);
}

BRAMBLE_COMPONENT(ClanTerritoryWarActiveTab);

void ClanTerritoryWarActiveTab::Describe(ComponentType<ClanTerritoryWarActiveTab>& type) {
    type.Field("TerritoriesLeftLbl", &ClanTerritoryWarActiveTab::TerritoriesLeftLbl);
    type.Field("LeaderboardItems", &ClanTerritoryWarActiveTab::LeaderboardItems);
    type.Field("ShownInCanvas", &ClanTerritoryWarActiveTab::ShownInCanvas);
    type.Field("ShownInTerritoryMap", &ClanTerritoryWarActiveTab::ShownInTerritoryMap);
    type.Field("topMarker", &ClanTerritoryWarActiveTab::topMarker);
    type.Field("bottomMarker", &ClanTerritoryWarActiveTab::bottomMarker);
    type.Handler("OnMapClicked", &ClanTerritoryWarActiveTab::OnMapClicked);
    type.Handler("OnInfoClicked", &ClanTerritoryWarActiveTab::OnInfoClicked);
}

void ClanTerritoryWarActiveTab::Populate(ClanPtr shown) {
    ClanWarActiveTabContent::Populate(std::move(shown));
    // Only marks the board as stale. The drawing needs the territory state, which may not be there
    // yet, so it is left to the frame step.
    invalidated = true;
}

void ClanTerritoryWarActiveTab::Start() {
    // Exactly one of the two sets is chosen, and only at Start, so a board that lives on does not
    // switch between them.
    UIUtils::SetActiveIfExists(ShownInCanvas, IsInVillageAndFighting());
    UIUtils::SetActiveIfExists(ShownInTerritoryMap, !IsInVillageAndFighting());
}

void ClanTerritoryWarActiveTab::FrameStep() {
    ClanWarActiveTabContent::FrameStep();
    TerritoryState* state = TerritoryWarHelper::PlayersTerritoryState();
    if (!state) return;
    // Every fill from the server brings a new state.
    if (watched.Get() != state) {
        // The state is compared by pointer, so a replacement is noticed even if its contents are
        // the same. The listener has to be added to the new object, or its later changes would go
        // undrawn, and the flag is raised because the rows still show the old one.
        watched = state;
        state->OnChanged.Add(this, [this](TerritoryNode*) { invalidated = true; });
        invalidated = true;
    }
    // Reading and clearing the flag in one step means that many territory changes between two
    // frames cost a single redraw. While there is no state the flag stays raised, because the
    // method has returned before this.
    if (std::exchange(invalidated, false)) Redraw(*state);
}

void ClanTerritoryWarActiveTab::Redraw(const TerritoryState& state) {
    UIUtils::SetKey(TerritoriesLeftLbl, "TW_territoriesTaken",
                    {{"taken", std::to_string(state.CalculateTerritoryPointsTakenInMap())},
                     {"total", std::to_string(state.CalculateTotalTerritoryPointsInMap())}});
    const auto points = [&](const ClanWarRivalTO& rival) {
        return state.CalculateTerritoryPointsForClanId(rival.clanId);
    };
    const ClanWar& war = *TerritoryWarHelper::PlayersWar();
    WarRivals rivals = war.Rivals();
    // Of two that are level, the one that got there first leads.
    std::ranges::stable_sort(
        rivals, {}, [&](const ClanWarRivalTO& rival) { return std::pair(-points(rival), rival.lastPointsUpdateTime); });

    const ClanWarRivalTO* ours = war.FindRival(PlayersClanId());
    const int castleLevel = ours ? ours->startTrophies : 0;
    // The most that the leader could reach by taking every point still free, used as the full
    // scale for all rows. With 30 points free and 20 held by the leader it is 50. This relies on
    // the sort above having put the leader at the front.
    const int most = state.CalculateTerritoryPointsNotTakenInMap() + (rivals.empty() ? 0 : points(rivals.front()));
    for (int i = 0; i < std::ssize(LeaderboardItems); ++i) {
        UIUtils::SetActiveIfExists(LeaderboardItems[i], i < std::ssize(rivals));
        if (i < std::ssize(rivals)) LeaderboardItems[i]->SetRival(rivals[i], points(rivals[i]), most, i, castleLevel);
    }
}

void ClanTerritoryWarActiveTab::SetHeight(int height) {
    constexpr int header = 106;
    constexpr int footer = 72;
    if (topMarker) topMarker->SetLocalPosition({});
    if (bottomMarker) bottomMarker->SetLocalPosition({0, static_cast<float>(-height), 0});
    // The list starts below the header, so the header comes off both its top and its height; the
    // footer counts only in the village while fighting. A height of 600 gives a top of -106 and a
    // length of 422 there, or 494 elsewhere.
    SetListWindow(draggablePanel, dragArea, -header, height - header - (IsInVillageAndFighting() ? footer : 0));
}

void ClanTerritoryWarActiveTab::OnMapClicked() {
    // The transition starts only if there is a territory state to show and no map is open already,
    // so a click made from the map does nothing.
    if (TerritoryWarHelper::PlayersTerritoryState() && !TerritoryMap::Current())
        SceneTranistion::StartTransition(SceneDestination::TileWorldToTerritoryMap);
}

void ClanTerritoryWarActiveTab::OnInfoClicked() { GameManager::Triggers()->ShowPrompt("territoryWarsSlide"); }

}  // namespace bramble
