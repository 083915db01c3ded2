#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace bramble {

class GameConfig;
class TroopTemplate;
class UserProfile;

/// One weighted alternative of the reinforcements in varrow mode.
///
/// "(t1:5, t2:3 + t3:2) = 10; (t4:1) = 5" has two. The first sends five t1 and three t2 in by themselves and hands the
/// attacker two t3. A name is a troop id, or a troop type, which stands for the level that the attacker has.
class VarrowTroopSet {
public:
    /// In the order of the text.
    using Troops = std::vector<std::pair<const TroopTemplate*, int>>;

    VarrowTroopSet(const std::string& troopString, const GameConfig& content, UserProfile& profile);

    static std::vector<VarrowTroopSet> ParseVarrowString(const std::string& troopString, const GameConfig& content,
                                                         UserProfile& profile);
    /// Picks an alternative with one battle draw. Nothing when all weights are 0.
    static std::optional<VarrowTroopSet> GetWeightedVarrowTroopSet(const std::string& troopString,
                                                                   const GameConfig& content, UserProfile& profile);

    const Troops& GetAutoTroops() const { return deployTroops; }
    const Troops& GetUserTroops() const { return playerTroops; }

    int weight = 0;

private:
    static void ParseTroops(const std::string& troopString, Troops& troopDict, const GameConfig& content,
                            UserProfile& profile);

    Troops deployTroops;
    Troops playerTroops;
};

}  // namespace bramble
