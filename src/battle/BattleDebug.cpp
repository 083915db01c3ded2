/*
 * Holds a debug text in memory, shared through AppWide, and a switch for it that is also written
 * to the preferences.
 */
#include "battle/BattleDebug.h"

#include <optional>

#include "foundation/AppWide.h"
#include "platform/system/Preferences.h"

namespace bramble {
namespace {

constexpr char switchPreference[] = "Prefs.Debug.DebugBattleLog";

struct DebugLog {
    std::string text;
    std::optional<bool> shown;
};

DebugLog& Log() { return AppWide<DebugLog>::Get(); }

}  // namespace

bool BattleDebug::DebugBattleLog() {
    // The preference is read on the first call only. The setter updates both places, so the cached
    // value stays right.
    if (!Log().shown) Log().shown = Preferences::GetInt(switchPreference) == 1;
    return *Log().shown;
}

void BattleDebug::SetDebugBattleLog(bool on) {
    Log().shown = on;
    Preferences::SetInt(switchPreference, on ? 1 : 0);
}

const std::string& BattleDebug::DebugBattleLogString() { return Log().text; }

void BattleDebug::AddStaticDebugBattleLog(const std::string& s) { Log().text.insert(0, s + "\n"); }

void BattleDebug::ClearLog() { Log().text.clear(); }

}  // namespace bramble
