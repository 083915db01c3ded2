#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace bramble {

struct ClanWarPosition {
    /// 1 for first; 0 for a clan that is not placed.
    int Position = 0;
    bool Tied = false;
    int Score = 0;
    /// All clans share one place.
    bool TooEarlyToTell = false;
};

struct RivalScorePair {
    std::string ClanId;
    int Score = 0;
    /// Equal values mean equal rank.
    int Position = 0;
};

class PlacingInfo {
public:
    void Add(int place, const std::string& clanId, int score);

    /// Nothing for an empty id.
    std::optional<ClanWarPosition> GetPlacingForClanId(const std::string& clanId) const;
    // -1 for an empty id, and 0 for one that was never added.
    int GetPlaceForClanId(const std::string& clanId) const;
    int GetScoreForClanId(const std::string& clanId) const;
    bool IsPositionTied(int place) const;
    bool IsTooEarlyToTell() const { return clanIdsByPlace.size() == 1; }

private:
    std::map<std::string, int> placesByClanId;
    std::map<int, std::vector<std::string>> clanIdsByPlace;
    std::map<std::string, int> scoresByClanId;
};

struct WarPlacingUtils {
    /// Positions (1, 1, 2) give places (1, 1, 3); scores decide nothing. Sorts the list by position.
    static PlacingInfo CreatePlacingInfoFromRivalScores(std::vector<RivalScorePair>& scores);
};

}  // namespace bramble
