#pragma once

#include <string>

namespace bramble {

/// The text that the battle screen shows to developer accounts.
class BattleDebug {
public:
    /// The switch, kept in the preferences.
    static bool DebugBattleLog();
    static void SetDebugBattleLog(bool on);

    /// Newest line first.
    static const std::string& DebugBattleLogString();
    static void AddStaticDebugBattleLog(const std::string& s);
    static void ClearLog();
};

}  // namespace bramble
