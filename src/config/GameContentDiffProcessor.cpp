/*
 * Keeps config records in line with the diffs whose time window is open, by overwriting single
 * fields and remembering their former text. A run compares the diffs in force now with those in
 * force at the time of the last run. If they differ, it undoes what was applied and then applies
 * the new set to the restored content. A diff is resolved from its group to a record, then to a
 * field of that record or of its base entity. The undo entries hold references to the records, so
 * these must stay where they are until the restore.
 */
#include "config/GameContentDiffProcessor.h"

#include <algorithm>
#include <stdexcept>

#include "config/GameConfig.h"
#include "foundation/Console.h"
#include "foundation/Containers.h"
#include "foundation/Logger.h"

namespace bramble {
namespace {

// On the left is the name a diff may use, on the right the field of GameConfigTo. The match is
// exact, and a name that is not on the left is looked up as it stands.
constexpr std::pair<std::string_view, std::string_view> GroupMapping[] = {
    {"troop", "troops"},
    {"building", "buildings"},
    {"globalsettings", "globalSettings"},
    {"projectile", "projectiles"},
};

void Log(const std::string& text) { Logger::LogCh(LogChannels::Config, text); }

// The first content is installed before any log sink is.
void Warn(const std::string& text) {
    if (Logger::CurrentSinks().empty()) {
        Console::Warning("config: " + text);
    } else {
        Logger::WarnCh(LogChannels::Config, text);
    }
}

// A plain value has no keys.
FieldRef FindField(const DiffTarget& target, const std::string& key) {
    if (!target.record) return {};
    // The record's own field wins over one of the same name in its base entity.
    if (const FieldRef own = target.record.Find(key)) return own;
    return GameContentDiffProcessor::GetBaseEntityTemplate(target.record).Find(key);
}

std::string TypeName(const DiffTarget& target) {
    return target.record ? target.record.Info().FullName() : target.value.TypeName();
}

}  // namespace

std::optional<GameContentDiffProcessor::DiffList> GameContentDiffProcessor::Run(GameConfig* config, int64_t time) {
    if (!config) return std::nullopt;
    const DiffList inForce = FindEligibleDiffsForTime(*config, time);
    // The earlier set is worked out again from the stored time instead of being kept. Diffs are
    // compared by address and order. For a window of 100 to 200, runs at 150 and 180 see the same
    // set and only move the time on, while a run at 200 finds the diff gone and undoes it.
    if (inForce == FindEligibleDiffsForTime(*config, config->contentDiffTime)) {
        config->contentDiffTime = time;
        Log("Content diffs are the same since last diff run.");
        return std::nullopt;
    }
    // Must come before SetDiffs, which replaces the undo list. Otherwise the old entries would be
    // lost, and overridden values would be recorded as the ones to go back to.
    RestorePrevousDiffs(*config);
    Log("Apply new diffs " + std::to_string(inForce.size()) + ".");
    SetDiffs(*config, inForce, time);
    // The list also contains diffs that could not be applied.
    return inForce;
}

bool GameContentDiffProcessor::DiffsRequireRestart(const DiffList& diffs) {
    // An empty list needs no restart. The tag may be one of several, as in "ui,silent", but must
    // match as a whole entry.
    return std::ranges::any_of(diffs,
                               [](auto* diff) { return !Contains(StringUtils::SplitByComma(diff->tags), "silent"); });
}

GameContentDiffProcessor::DiffList GameContentDiffProcessor::FindEligibleDiffsForTime(const GameConfig& config,
                                                                                      int64_t time) {
    DiffList eligible;
    // Time 0 stands for content without diffs, which is the state that RestorePrevousDiffs leaves
    // behind.
    if (time <= 0) return eligible;
    for (const ContentDiff& diff : config.contentDiffs()) {
        if (diff.startTime <= time && time < diff.endTime) eligible.push_back(&diff);
    }
    return eligible;
}

void GameContentDiffProcessor::RestorePrevousDiffs(GameConfig& config) {
    auto& applied = config.PreviousDiffs;
    if (!applied.empty()) Log("Restoring " + std::to_string(applied.size()) + " diffs.");
    // Backwards, so that a field changed twice gets the value from before both changes.
    for (auto undo = applied.rbegin(); undo != applied.rend(); ++undo) {
        // If one diff took a field from 10 to 20 and the next from 20 to 30, this writes 20 and
        // then 10. Going forwards would end at 20.
        SetValueFromKey(undo->target, undo->refId, undo->key, undo->previousValue);
    }
    applied.clear();
    config.contentDiffTime = 0;
}

void GameContentDiffProcessor::SetDiffs(GameConfig& config, const DiffList& diffs, int64_t time) {
    // Overwrites the undo list, so whatever was applied before must already have been restored.
    config.PreviousDiffs = ApplyDiffs(*config.gameConfigTo, diffs);
    config.contentDiffTime = time;
}

std::vector<AppliedContentDiff> GameContentDiffProcessor::ApplyDiffs(GameConfigTo& gameConfigTo,
                                                                     const DiffList& diffs) {
    std::vector<AppliedContentDiff> applied;
    for (const ContentDiff* diff : diffs) {
        AppliedContentDiff undo{FindObject(gameConfigTo, diff->group, diff->refId), diff->refId, diff->key, {}};
        if (!undo.target) continue;
        // The entry is kept even when the key is not found or the value is refused. Undoing it
        // then warns about the key again, or writes back the text that was there before.
        undo.previousValue = SetValueFromKey(undo.target, undo.refId, undo.key, diff->value);
        applied.push_back(std::move(undo));
    }
    return applied;
}

std::string GameContentDiffProcessor::GetGroupMapped(const std::string& groupName) {
    for (const auto& [shortName, field] : GroupMapping) {
        if (groupName == shortName) return std::string(field);
    }
    return groupName;
}

DiffTarget GameContentDiffProcessor::FindObject(GameConfigTo& gameConfigTo, const std::string& group,
                                                const std::string& refId) {
    const FieldRef field = RecordRef(gameConfigTo).Find(GetGroupMapped(group));
    if (!field) {
        Warn("Can't find group " + group);
        return {};
    }
    // A group that is a single record needs no refId; the id only matters for lists.
    if (field.IsRecord()) return {.record = field.Record()};
    // A plain value has no field to set, so SetValueFromKey rejects it; the reference lets the
    // warning name its type.
    if (!field.IsList()) return field.GetText() ? DiffTarget{.value = field} : DiffTarget();

    const RecordRef found = FindObjectInList(field, refId);
    if (!found) Warn("Did not find refId " + refId + " in list " + group);
    return {.record = found};
}

RecordRef GameContentDiffProcessor::FindObjectInList(FieldRef list, const std::string& refId) {
    for (size_t i = 0; i < list.Size(); ++i) {
        const RecordRef base = GetBaseEntityTemplate(list.RecordAt(i));
        if (!base) continue;
        const FieldRef id = base.Find("id");
        if (!id) {
            Warn(base.Info().FullName() + " does not have id field to map to.");
            // Stops at the first record without an id field, so the warning appears once and not
            // for each entry.
            break;
        }
        // The id is read from the base entity, but the outer record is returned, so that FindField
        // can reach the keys of both.
        if (id.GetText() == refId) return list.RecordAt(i);
    }
    return {};
}

RecordRef GameContentDiffProcessor::GetBaseEntityTemplate(RecordRef record) {
    const FieldRef entity = record.Find("entityTo");
    // When the field exists but holds no record, the result is empty and not the outer record;
    // FindObjectInList skips such entries.
    return entity ? entity.Record() : record;
}

std::optional<std::string> GameContentDiffProcessor::SetValueFromKey(const DiffTarget& target, const std::string& refId,
                                                                     const std::string& key,
                                                                     const std::optional<std::string>& value) {
    const FieldRef field = FindField(target, key);
    if (!field) {
        Warn(TypeName(target) + " does not have key: " + key);
        return std::nullopt;
    }
    // Read before the write, because this is the value that an undo will need.
    const std::optional<std::string> previous = field.GetText();
    const std::string address = refId + "." + key;
    // A value that the field's type refuses is logged and does not stop the remaining diffs. Only
    // std::invalid_argument is caught; other exceptions reach the caller.
    try {
        field.SetText(value);
        Log("Setting diff: " + address + " = " + value.value_or("") + ". (prev:" + previous.value_or("") + ")");
    } catch (const std::invalid_argument& failure) {
        Log("Failed to set value: " + address + " to " + value.value_or("") + " (" + field.TypeName() + ")" +
            failure.what());
    }
    return previous;
}

std::optional<std::string> GameContentDiffProcessor::GetValue(const GameConfig& config, const ContentDiff& diff) {
    return GetValueFromKey(FindObject(*config.gameConfigTo, diff.group, diff.refId), diff.key);
}

std::optional<std::string> GameContentDiffProcessor::GetValueFromKey(const DiffTarget& target, const std::string& key) {
    const FieldRef field = FindField(target, key);
    // A missing key and a field without text both give nothing, and neither is logged here, unlike
    // in SetValueFromKey.
    return field ? field.GetText() : std::nullopt;
}

}  // namespace bramble
