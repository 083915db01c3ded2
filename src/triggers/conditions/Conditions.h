#pragma once

#include <string>
#include <vector>

namespace bramble {

class UserProfile;
struct TriggerTemplate;

/// One of the tests that a trigger row must pass. Each reads its own fields of the row, and may cache them there.
class Condition {
public:
    virtual bool IsConditionMet(TriggerTemplate&, UserProfile&) const { return true; }

protected:
    ~Condition() = default;
};

/// Where the player is in the screens.
class ContextCondition final : public Condition {
public:
    bool IsConditionMet(TriggerTemplate& trigger, UserProfile& profile) const override;
    /// An empty value matches anything, and "!" in front negates.
    static bool ContextValueMatches(const std::string& contextValue);
};

/// Which campaign battle is being fought.
class BattleNodeCondition final : public Condition {
public:
    bool IsConditionMet(TriggerTemplate& trigger, UserProfile& profile) const override;
};

class FlagCondition final : public Condition {
public:
    bool IsConditionMet(TriggerTemplate& trigger, UserProfile& profile) const override;
    static bool MeetsRequiredFlags(const std::vector<std::string>& flags, const UserProfile& profile);
    static bool MeetsAnyRequiredFlags(const std::vector<std::string>& flags, const UserProfile& profile);
};

class BuildingLevelCondition final : public Condition {
public:
    bool IsConditionMet(TriggerTemplate& trigger, UserProfile& profile) const override;
    /// "castle>2", "barracks<1" or "castle:3.5", against the player's best building of that type. A building counts
    /// half a level less while it is being built and half a level more while it is upgraded.
    static bool ProfileMatchesBuildingLevel(const UserProfile& profile, const std::string& test);
};

}  // namespace bramble
