/*
 * Shows the end of a territory war: a bar of points for each ranked clan, the place of the
 * player's clan and what it won. Start ranks the clans once, and both the bars and the place are
 * taken from that ranking, so they agree. When the ranking does not hold the player's clan, the
 * place is worked out from the war's rivals instead. Closing the panel also leaves the current
 * territory map.
 */
#include "wars/screens/results/TerritoryWarFinishedPanel.h"

#include <map>
#include <tuple>

#include "app/GameManager.h"
#include "config/BuildingTemplate.h"
#include "config/GameConfig.h"
#include "economy/Cost.h"
#include "economy/ResourceTypesUtil.h"
#include "economy/screens/shop/ShopPanel.h"
#include "economy/shop/ShopLocation.h"
#include "foundation/Containers.h"
#include "foundation/Logger.h"
#include "proto/state/ClanWars.pb.h"
#include "proto/state/Resources.pb.h"
#include "proto/state/WarNotifications.pb.h"
#include "ui/Ui.h"
#include "wars/WarPlacingUtils.h"
#include "wars/screens/WarScreenSupport.h"
#include "wars/screens/map/TerritoryMap.h"
#include "wars/screens/results/ClanWarPanels.h"

namespace bramble {
namespace {

using Result = TerritoryWarFinishedNotificationTO;

// Null when the clan is no rival of the war, which the callers have to check. Otherwise it points
// into `result`.
const ClanWarRivalTO* RivalOf(const Result& result, const std::string& clanId) {
    return FindIf(result.clanWar.OrDefault().rivals,
                  [&](const ClanWarRivalTO& rival) { return rival.clanId == clanId; });
}

// Each clan's points, from its first entry of the results.
std::map<std::string, int> PointsByClan(const Result& result) {
    std::map<std::string, int> points;
    // Missing results are logged, and the loop below then runs over the default value.
    if (!result.territoryWarFinishedResults)
        Logger::Error(ErrorCode::ERROR, "No TerritoryWarFinishedTO.territoryWarFinishedResults.");
    for (const auto& entry : result.territoryWarFinishedResults.OrDefault().clanResults) {
        // emplace keeps the entry already there and reports false for a second one: a clan listed
        // with 5 and then 7 points stays at 5. Entries without a clan id are skipped without a
        // log.
        if (entry.clanId.empty() || points.emplace(entry.clanId, entry.territoryPoints).second) continue;
        Logger::Error(ErrorCode::ERROR, "TerritoryWarFinishedTO contained points information for the clan '" +
                                            entry.clanId + "' twice. Ignoring duplicate results.");
    }
    return points;
}

// Best first, one for each entry of the results. Of two rivals on one position, the one that scored earlier leads.
// A result from a clan that is no rival of the war goes after the rivals of its position, in the order listed: keyed
// with an empty time it went first, and pushed the player's clan down a place that it had not lost. (Tying it with
// every rival instead would be no order that a sort can keep.)
std::vector<RivalScorePair> RankedScores(const Result& result) {
    std::vector<RivalScorePair> scores;
    for (const auto& entry : result.territoryWarFinishedResults.OrDefault().clanResults)
        scores.push_back({entry.clanId, entry.territoryPoints, entry.finishPosition});
    // The tuple compares the position first, then false before true, which puts rivals ahead of
    // other clans, and last the time as text. Entries equal in all three keep their listed order
    // because the sort is stable.
    std::ranges::stable_sort(scores, {}, [&](const RivalScorePair& score) {
        const ClanWarRivalTO* rival = RivalOf(result, score.ClanId);
        return std::tuple(score.Position, rival == nullptr, rival ? rival->lastPointsUpdateTime : std::string());
    });
    return scores;
}

// The fallback for a ranking without the player's clan. Points come from the clan's result entry
// but the position from the rival itself, and a rival without an entry is left out with a warning.
// Returns 0 when the player's clan gets no placing.
int PlaceAmongRivals(const Result& result) {
    std::vector<RivalScorePair> scores;
    for (const ClanWarRivalTO& rival : result.clanWar.OrDefault().rivals) {
        const auto* entry = FindIf(result.territoryWarFinishedResults.OrDefault().clanResults,
                                   [&](const auto& each) { return each.clanId == rival.clanId; });
        if (entry) {
            scores.push_back({rival.clanId, entry->territoryPoints, rival.finishPosition});
        } else {
            Logger::Warn("Couldn't find clan results for '" + rival.clanId +
                         "' when deciding place in territory wars.");
        }
    }
    const auto placing = WarPlacingUtils::CreatePlacingInfoFromRivalScores(scores).GetPlacingForClanId(PlayersClanId());
    return placing ? placing->Position : 0;
}

Cost CostOf(const ResourceTO& reward) {
    return {reward.amount, ResourceTypesUtil::FromTransferObject(reward.resourceType)};
}

}  // namespace

BRAMBLE_COMPONENT(TerritoryWarWinnerElement);

void TerritoryWarWinnerElement::Describe(ComponentType<TerritoryWarWinnerElement>& type) {
    type.Field("PlaceLabel", &TerritoryWarWinnerElement::PlaceLabel);
    type.Field("WinngsLabel", &TerritoryWarWinnerElement::WinngsLabel);
    type.Field("Winngs2Label", &TerritoryWarWinnerElement::Winngs2Label);
    type.Field("WinningsSprite", &TerritoryWarWinnerElement::WinningsSprite);
}

void TerritoryWarWinnerElement::Populate(const Result& result, const std::vector<RivalScorePair>& scores) {
    const auto ours = std::ranges::find(scores, PlayersClanId(), &RivalScorePair::ClanId);
    // The place is the index in the ranking plus one, not the clan's stored position. With
    // positions 1, 1 and 2, the second clan is shown in place 2 and the third in place 3.
    const int place = ours != scores.end() ? static_cast<int>(ours - scores.begin()) + 1 : PlaceAmongRivals(result);
    // Texts exist for places 1 to 4 only. Any other place, including the 0 of an unplaced clan,
    // leaves the label as it was and logs a warning.
    if (place >= 1 && place <= 4) {
        UIUtils::SetKey(PlaceLabel, "TerritoryWarFinishedPlace" + std::to_string(place));
    } else if (PlaceLabel) {
        Logger::Warn("TerritoryWarWinnerElement doesn't support showing position for '" + std::to_string(place) + "'.");
    }
    ShowRewards(result);
}

void TerritoryWarWinnerElement::ShowRewards(const Result& result) {
    std::vector<Cost> prizes;
    for (const ResourceTO& reward : result.rewards) {
        // Rewards of zero or less are dropped here, so the first entry of `prizes` is something
        // actually won.
        if (reward.amount > 0) prizes.push_back(CostOf(reward));
    }
    // Written first as the default; the branches below overwrite it when there is a prize.
    UIUtils::SetKey(WinngsLabel, "AllianceWonNoReward");
    if (!prizes.empty()) {
        UIUtils::SetText(WinngsLabel,
                         ResourceTypesUtil::GetLocalizedResourceAmount(prizes[0].resource, prizes[0].amount));
        UIUtils::SetImage(WinningsSprite, "Icons." + ResourceTypesUtil::GetIconName(prizes[0].resource));
    } else if (result.rewards.empty() && result.resourceReward.OrDefault().amount > 0) {
        // The single reward counts only if the list of rewards is empty. A list that holds nothing
        // but zero amounts keeps the "no reward" text.
        UIUtils::SetKey(WinngsLabel, "AllianceWonReward",
                        {{"amount", CostOf(*result.resourceReward).GetLocalString()}});
    }

    // Written even without a second prize, to clear whatever text the label had.
    UIUtils::SetText(
        Winngs2Label,
        prizes.size() > 1 ? ResourceTypesUtil::GetLocalizedResourceAmount(prizes[1].resource, prizes[1].amount) : "");
    // A building's name takes the second label over from a second prize. An id with no template is
    // skipped, leaving the label as it is.
    for (const auto& reward : result.buildingRewards) {
        if (const BuildingTemplate* building =
                GameManager::gameConfig()->getBuildingTemplate(reward.buildingRefId, false))
            UIUtils::SetText(Winngs2Label, building->GetLocalName());
    }
}

BRAMBLE_COMPONENT(TerritoryWarFinishedPanel);

void TerritoryWarFinishedPanel::Describe(ComponentType<TerritoryWarFinishedPanel>& type) {
    type.Field("VisitBlackMarketButton", &TerritoryWarFinishedPanel::VisitBlackMarketButton);
    type.Field("WinnerElement", &TerritoryWarFinishedPanel::WinnerElement);
    type.Field("ClanProgressIndicators", &TerritoryWarFinishedPanel::ClanProgressIndicators);
    type.Handler("OnContinueClicked", &TerritoryWarFinishedPanel::OnContinueClicked);
    type.Handler("OnVisitBlackMarketClicked", &TerritoryWarFinishedPanel::OnVisitBlackMarketClicked);
}

TerritoryWarFinishedPanel* TerritoryWarFinishedPanel::AddToRootUI(const Result& result) {
    auto* panel = RootUI::Queue<TerritoryWarFinishedPanel>("UI/TerritoryWarFinishedPanel");
    // Start reads the result later, so the panel keeps it as a member.
    if (panel) panel->TerritoryWarFinishedTo = result;
    return panel;
}

void TerritoryWarFinishedPanel::Start() {
    // Has to run before the winner element is filled, which takes its place from this ranking.
    const std::vector<RivalScorePair> scores = SetUpResultBars();
    if (WinnerElement) WinnerElement->Populate(TerritoryWarFinishedTo, scores);
    UIUtils::SetActiveIfExists(VisitBlackMarketButton,
                               GameManager::gameConfig()->FeatureEnabled(FeatureFlags::BlackMarket));
}

std::vector<RivalScorePair> TerritoryWarFinishedPanel::SetUpResultBars() {
    // With no bars to fill the ranking is skipped too, and the empty list sends Populate to its
    // fallback for the place.
    if (ClanProgressIndicators.empty()) return {};
    const std::map<std::string, int> points = PointsByClan(TerritoryWarFinishedTo);
    std::vector<RivalScorePair> scores = RankedScores(TerritoryWarFinishedTo);
    const int cap = TerritoryWarFinishedTo.territoryWarFinishedResults.OrDefault().maxTerritoryPoints;
    auto indicator = ClanProgressIndicators.begin();
    // The indicator moves on only when a rival was found, so an unknown clan leaves no gap: for A,
    // an unknown clan and B, the first two bars show A and B. Clans beyond the last indicator get
    // no bar.
    for (auto score = scores.begin(); score != scores.end() && indicator != ClanProgressIndicators.end(); ++score) {
        if (const ClanWarRivalTO* rival = RivalOf(TerritoryWarFinishedTo, score->ClanId)) {
            const int* clanPoints = FindValue(points, score->ClanId);
            (*indicator++)->SetRival(*rival, cap, clanPoints ? *clanPoints : 0, nullptr);
        } else {
            Logger::Warn("Couldn't find clan '" + score->ClanId + "' in the territory war.");
        }
    }
    return scores;
}

void TerritoryWarFinishedPanel::Close() {
    // The base runs OnClose and destroys the node; leaving the map comes after and uses no member
    // of the panel.
    WarNewsPanel::Close();
    TerritoryMap::LeaveCurrent();
}

void TerritoryWarFinishedPanel::OnVisitBlackMarketClicked() {
    // Closing first means that OnClose has run and the map has been left by the time the shop is
    // added.
    Close();
    ShopPanel::CreateAndAddToUI(ShopLocation::CreateForBlackMarket());
}

}  // namespace bramble
