#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "config/AppliedContentDiff.h"

namespace bramble {

class GameConfig;
struct ContentDiff;
struct GameConfigTo;

/// Applies the content's timed diffs, each of which overrides one field of one record for a while, and undoes them.
/// The records change in place. A diff that addresses nothing, or whose value does not fit, is logged and skipped.
class GameContentDiffProcessor {
public:
    using DiffList = std::vector<const ContentDiff*>;

    /// Brings the content to the diffs in force at `time`. Gives all of them, or nothing when the set is unchanged.
    static std::optional<DiffList> Run(GameConfig* config, int64_t time);

    /// True unless every diff is tagged "silent".
    static bool DiffsRequireRestart(const DiffList& diffs);

    /// A window includes its start and excludes its end.
    static DiffList FindEligibleDiffsForTime(const GameConfig& config, int64_t time);
    static void RestorePrevousDiffs(GameConfig& config);
    static void SetDiffs(GameConfig& config, const DiffList& diffs, int64_t time);
    static std::vector<AppliedContentDiff> ApplyDiffs(GameConfigTo& gameConfigTo, const DiffList& diffs);

    /// The document's field for a group name, which may be one of four short forms.
    static std::string GetGroupMapped(const std::string& groupName);
    static DiffTarget FindObject(GameConfigTo& gameConfigTo, const std::string& group, const std::string& refId);
    static RecordRef FindObjectInList(FieldRef list, const std::string& refId);
    /// The `entityTo` of a building, troop or projectile, which holds its id; any other record itself.
    static RecordRef GetBaseEntityTemplate(RecordRef record);

    /// Gives the value that the field held before.
    static std::optional<std::string> SetValueFromKey(const DiffTarget& target, const std::string& refId,
                                                      const std::string& key, const std::optional<std::string>& value);

    // For tools: the present value of what a diff addresses.
    static std::optional<std::string> GetValue(const GameConfig& config, const ContentDiff& diff);
    static std::optional<std::string> GetValueFromKey(const DiffTarget& target, const std::string& key);
};

}  // namespace bramble
