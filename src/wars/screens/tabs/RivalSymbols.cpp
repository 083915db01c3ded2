/*
 * Draws the clan rows, score bars and prizes of the war boards. The two rows built on WarBoardRow
 * set their own progress bar and leave the name, flag and context menu to the shared ShowClan,
 * while the other two rows draw their clan themselves. Score bars are scaled to a pair of caps
 * passed in by the caller, and WarScoreCaps works out such a pair from a list of rivals. Places
 * are counted from 0 here but from 1 in the game config, so prize lookups add one.
 */
#include "wars/screens/tabs/RivalSymbols.h"

#include "app/GameManager.h"
#include "clans/ClanHandler.h"
#include "config/GameConfig.h"
#include "economy/ResourceTypes.h"
#include "foundation/NumberFormat.h"
#include "proto/state/ClanFlag.pb.h"
#include "proto/state/ClanWars.pb.h"
#include "ui/Ui.h"
#include "wars/screens/contributions/ClanWarContextMenu.h"
#include "wars/territory/TerritoryState.h"

namespace bramble {

// The members start at 500 and -100 and only ever move outwards. Scores of 720 and -40 give 720
// and -100, and an empty list leaves the defaults.
WarScoreCaps::WarScoreCaps(const std::vector<ClanWarRivalTO>& rivals) {
    for (const ClanWarRivalTO& rival : rivals) {
        plus = std::max(plus, rival.warPoints);
        negative = std::min(negative, rival.warPoints);
    }
}

BRAMBLE_COMPONENT(PrizeIconsSymbol);

void PrizeIconsSymbol::Describe(ComponentType<PrizeIconsSymbol>& type) {
    type.Field("onyxIcon", &PrizeIconsSymbol::onyxIcon);
    type.Field("diamondIcon", &PrizeIconsSymbol::diamondIcon);
    type.Field("essenceIcon", &PrizeIconsSymbol::essenceIcon);
    type.Field("jadeIcon", &PrizeIconsSymbol::jadeIcon);
    type.Field("goldIcon", &PrizeIconsSymbol::goldIcon);
}

// Every icon is set on each call, so the one from an earlier prize goes off. A resource other than
// these five hides them all.
void PrizeIconsSymbol::UpdateRewardType(ResourceTypes resource) {
    UIUtils::SetActiveIfExists(onyxIcon, resource == ResourceTypes::Gas);
    UIUtils::SetActiveIfExists(diamondIcon, resource == ResourceTypes::Premium);
    UIUtils::SetActiveIfExists(essenceIcon, resource == ResourceTypes::Liquid);
    UIUtils::SetActiveIfExists(jadeIcon, resource == ResourceTypes::Solid);
    UIUtils::SetActiveIfExists(goldIcon, resource == ResourceTypes::Gold);
}

BRAMBLE_COMPONENT(ClanWarDividerSymbol);

void ClanWarDividerSymbol::Describe(ComponentType<ClanWarDividerSymbol>& type) {
    type.Field("header", &ClanWarDividerSymbol::header);
    type.Field("winsText", &ClanWarDividerSymbol::winsText);
    type.Field("winsQty", &ClanWarDividerSymbol::winsQty);
    type.Field("winnings", &ClanWarDividerSymbol::winnings);
    type.Field("prizeIcons", &ClanWarDividerSymbol::prizeIcons);
}

// Index 0 asks the config for place 1 but uses the text key "TwPosition0".
void ClanWarDividerSymbol::SetPlace(int index, int honour) {
    const auto reward = GameManager::gameConfig()->GetRewardForClanWar(honour, index + 1);
    // A missing reward and one below 1 are treated alike: the texts are emptied and the winnings
    // hidden.
    const bool wins = reward && reward->amount >= 1;
    UIUtils::SetKey(header, "TwPosition" + std::to_string(index));
    UIUtils::SetText(winsText, wins ? Lang::GetString("ClanWar_WinsHeader") : "");
    UIUtils::SetText(winsQty, wins ? std::to_string(reward->amount) : "");
    UIUtils::SetActiveIfExists(winnings, wins);
    // Without a prize the divider's own node keeps whatever active state it had; only a prize
    // switches it on.
    if (!wins) return;
    node().SetActive(true);
    UpdateRewardType(reward->type);
}

void ClanWarDividerSymbol::UpdateRewardType(ResourceTypes resource) {
    if (prizeIcons) prizeIcons->UpdateRewardType(resource);
}

BRAMBLE_COMPONENT(WarBoardRow);

void WarBoardRow::Describe(ComponentType<WarBoardRow>& type) {
    type.Field("progressBar", &WarBoardRow::progressBar);
    type.Field("nameLabel", &WarBoardRow::nameLabel);
    type.Field("flag", &WarBoardRow::flag);
    type.Field("ContextPosition", &WarBoardRow::ContextPosition);
    type.Handler("OnMoreClicked", &WarBoardRow::OnMoreClicked);
}

// The clan is kept for the context menu, after being updated from the rival's data. A rival
// without flag settings leaves the flag as last drawn.
void WarBoardRow::ShowClan(const ClanWarRivalTO& rival) {
    clan = ClanHandler::GetInstance().FindOrCreateClan(rival.clanId, rival.clanName);
    clan->InitFromRivalTO(rival);
    UIUtils::SetText(nameLabel, rival.clanName);
    if (flag && rival.clanFlagSetting) flag->DrawUsingSettings(*rival.clanFlagSetting);
}

void WarBoardRow::OnMoreClicked() {
    // Until ShowClan has run there is no clan, and the click does nothing.
    if (clan) ClanWarContextMenu::AddToRootUI(ContextPosition->Position(), clan, false);
}

BRAMBLE_COMPONENT(ClanWarLeaderboardSymbol);

void ClanWarLeaderboardSymbol::SetRival(const ClanWarRivalTO& rival, int plusCap, int negCap) {
    const int points = rival.warPoints;
    // The bar is shifted so that the negative cap is its empty end. With caps of 500 and -100 the
    // range is 600, and a score of 50 fills 150 of it.
    if (const int range = plusCap - negCap; range >= 1) {
        progressBar->SetOffset(negCap);
        progressBar->SetValue(points - negCap, range, true);
    } else if (points < 1) {
        // Here the caps leave no range to divide by. A score below 1 shows an empty bar, 0 of 1,
        // and a higher score a full one, so the maximum is never zero.
        progressBar->SetOffset(points);
        progressBar->SetValue(0, 1, true);
    } else {
        progressBar->SetValue(points, points, true);
    }
    ShowClan(rival);
}

BRAMBLE_COMPONENT(TerritorySideBarClanSymbol);

void TerritorySideBarClanSymbol::Describe(ComponentType<TerritorySideBarClanSymbol>& type) {
    type.Field("PositionLabel", &TerritorySideBarClanSymbol::PositionLabel);
    type.Field("rewardLabel", &TerritorySideBarClanSymbol::rewardLabel);
    type.Field("rewardHolder", &TerritorySideBarClanSymbol::rewardHolder);
}

void TerritorySideBarClanSymbol::SetRival(const ClanWarRivalTO& rival, int progress, int maxPoints, int index,
                                          int castleLevel) {
    progressBar->SetValue(progress, maxPoints);
    ShowClan(rival);
    // The gas prize depends on the castle level and the place; the holder is hidden when it comes
    // to nothing.
    const int reward = GameManager::gameConfig()->GetGasRewardForTerritoryWar(castleLevel, index + 1);
    UIUtils::SetActiveIfExists(rewardHolder, reward > 0);
    UIUtils::SetText(rewardLabel, NumberFormat::Grouped(reward));
    UIUtils::SetKey(PositionLabel, "TwPosition" + std::to_string(index));
}

BRAMBLE_COMPONENT(ClanTerritoryProgressSymbol);

void ClanTerritoryProgressSymbol::Describe(ComponentType<ClanTerritoryProgressSymbol>& type) {
    type.Field("progressBar", &ClanTerritoryProgressSymbol::progressBar);
    type.Field("nameLabel", &ClanTerritoryProgressSymbol::nameLabel);
    type.Field("flag", &ClanTerritoryProgressSymbol::flag);
}

// Works out the clan's points from the map and passes the state on, so that the flag settings come
// from it too.
void ClanTerritoryProgressSymbol::SetRival(const TerritoryState& state, const ClanWarRivalTO& rival, int maxPoints) {
    SetRival(rival, maxPoints, state.CalculateTerritoryPointsForClanId(rival.clanId), &state);
}

void ClanTerritoryProgressSymbol::SetRival(const ClanWarRivalTO& rival, int maxPoints, int progress,
                                           const TerritoryState* state) {
    // The assets leave a row hidden until it has a clan.
    node().SetActive(true);
    progressBar->SetValue(progress, maxPoints);
    // Progress is updated on every call, but name and flag are redrawn only when the row changes
    // to another clan. A new flag for the same clan therefore doesn't show on a later call.
    if (rival.clanId == rivalId) return;
    rivalId = rival.clanId;
    UIUtils::SetText(nameLabel, rival.clanName);
    // With a state given, only its settings count; the rival's own are used just when there is
    // none. If the chosen source has none, the flag isn't redrawn.
    const ClanFlagSettingTO* settings = state ? state->GetFlagSettingsForClanId(rivalId) : rival.clanFlagSetting.Get();
    if (flag && settings) flag->DrawUsingSettings(*settings);
}

BRAMBLE_COMPONENT(WarRivalSymbol);

void WarRivalSymbol::Describe(ComponentType<WarRivalSymbol>& type) {
    type.Field("positiveBar", &WarRivalSymbol::positiveBar);
    type.Field("negativeBar", &WarRivalSymbol::negativeBar);
    type.Field("nameLabel", &WarRivalSymbol::nameLabel);
}

void WarRivalSymbol::SetRival(const ClanWarRivalTO& rival, int plusCap, int negCap) {
    // A score of 0 is not behind, so it shows as an empty positive bar.
    const bool behind = rival.warPoints < 0;
    if (negativeBar) negativeBar->isNegative = true;
    for (ProgressBarViewComp* bar : {negativeBar.Get(), positiveBar.Get()})
        if (bar) bar->ShowCap = false;
    // Exactly one of the two bars is active at a time. A score of -30 with a negative cap of -100
    // fills 30 of 100 on the negative bar, and the positive cap plays no part.
    UIUtils::SetActiveIfExists(negativeBar, behind);
    UIUtils::SetActiveIfExists(positiveBar, !behind);
    // The negative cap is below zero, and the bar fills towards its size.
    if (ProgressBarViewComp* shown = behind ? negativeBar.Get() : positiveBar.Get())
        shown->SetValue(std::abs(rival.warPoints), std::abs(behind ? negCap : plusCap));
    UIUtils::SetText(nameLabel, rival.clanName);
}

}  // namespace bramble
