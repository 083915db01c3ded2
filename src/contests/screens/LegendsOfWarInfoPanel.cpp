/*
 * Writes the clan's standing in the current tournament into two labels and an emblem. FrameStep
 * asks ClanTournamentHelper afresh on each run, picks one of the cases and passes it to Set, the
 * single place that touches the widgets.
 */
#include "contests/screens/LegendsOfWarInfoPanel.h"

#include "clans/screens/ClanScreenSupport.h"
#include "contests/screens/ContestScreenSupport.h"
#include "contests/tournaments/ClanTournamentHelper.h"
#include "ui/Ui.h"

namespace bramble {

BRAMBLE_COMPONENT(LegendsOfWarInfoPanel);

void LegendsOfWarInfoPanel::Describe(ComponentType<LegendsOfWarInfoPanel>& type) {
    type.Field("PositionLabel", &LegendsOfWarInfoPanel::PositionLabel);
    type.Field("WarPointsLabel", &LegendsOfWarInfoPanel::WarPointsLabel);
    type.Field("WarPointsEmblem", &LegendsOfWarInfoPanel::WarPointsEmblem);
}

bool LegendsOfWarInfoPanel::IsLegendsOfWar() {
    return PlayersClan() && ClanTournamentHelper::HasActiveLegendsOfWarTournament();
}

void LegendsOfWarInfoPanel::FrameStep() {
    constexpr int unranked = -1;
    if (!ClanTournamentHelper::HasActiveClanTournament()) return Set("");
    const auto [position, points] = ClanTournamentHelper::GetCurrentPositionAndScore();
    // Zero for both stands for no standing at all, which is an error text for a clan member and
    // blank for a player without a clan.
    if (position == 0 && points == 0) return Set(PlayersClan() ? Lang::GetString("Error") : "");
    // Tested before the ordinal text below, which would otherwise print -1 as the points.
    if (points == unranked) return Set(Lang::GetString("leagueFinishedUnrankedSeparator"));
    Set(Lang::GetString(OrdinalKey("position", position), {{"position", std::to_string(position)}}),
        std::to_string(points));
}

// Leaving out the points clears their label and hides the emblem. A score of 0 arrives as "0", so
// it still shows both.
void LegendsOfWarInfoPanel::Set(const std::string& position, const std::string& points) {
    UIUtils::SetText(PositionLabel, position);
    UIUtils::SetText(WarPointsLabel, points);
    UIUtils::SetActiveIfExists(WarPointsEmblem, !points.empty());
}

}  // namespace bramble
