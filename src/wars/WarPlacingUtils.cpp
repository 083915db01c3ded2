/*
 * Turns a list of rivals with rank positions into places, and answers questions about them by clan
 * id. PlacingInfo keeps three maps that Add fills together: place by clan, score by clan, and
 * clans by place. A tie is a place that holds more than one clan.
 */
#include "wars/WarPlacingUtils.h"

#include "foundation/Containers.h"

namespace bramble {
namespace {

int ValueOfClan(const std::map<std::string, int>& values, const std::string& clanId) {
    if (clanId.empty()) return -1;
    const int* value = FindValue(values, clanId);
    return value ? *value : 0;
}

}  // namespace

void PlacingInfo::Add(int place, const std::string& clanId, int score) {
    // The id is claimed first, so a repeated clan is logged and leaves all three maps as they
    // were.
    if (!placesByClanId.emplace(clanId, place).second) {
        return Logger::Error(ErrorCode::ERROR, "Placing info already contains clan '" + clanId + "'.");
    }
    scoresByClanId[clanId] = score;
    clanIdsByPlace[place].push_back(clanId);
}

std::optional<ClanWarPosition> PlacingInfo::GetPlacingForClanId(const std::string& clanId) const {
    if (clanId.empty()) return std::nullopt;
    const int place = GetPlaceForClanId(clanId);
    return ClanWarPosition{place, IsPositionTied(place), GetScoreForClanId(clanId), IsTooEarlyToTell()};
}

int PlacingInfo::GetPlaceForClanId(const std::string& clanId) const { return ValueOfClan(placesByClanId, clanId); }

int PlacingInfo::GetScoreForClanId(const std::string& clanId) const { return ValueOfClan(scoresByClanId, clanId); }

bool PlacingInfo::IsPositionTied(int place) const {
    const auto* clans = FindValue(clanIdsByPlace, place);
    return clans && clans->size() > 1;
}

PlacingInfo WarPlacingUtils::CreatePlacingInfoFromRivalScores(std::vector<RivalScorePair>& scores) {
    std::ranges::stable_sort(scores, {}, &RivalScorePair::Position);
    PlacingInfo placings;
    for (const RivalScorePair& entry : scores) {
        // As the list is sorted, the index of the first equal entry is the number of clans ranked
        // ahead: positions 2, 5, 5, 7 give places 1, 2, 2, 4.
        const auto firstOfItsRank = std::ranges::find(scores, entry.Position, &RivalScorePair::Position);
        placings.Add(static_cast<int>(firstOfItsRank - scores.begin()) + 1, entry.ClanId, entry.Score);
    }
    return placings;
}

}  // namespace bramble
