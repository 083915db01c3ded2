/*
 * Holds the constants that describe a test world, and one changeable flag for the whole
 * application. The constants are fixed at compile time, while the flag lives in an AppWide
 * instance and is read and set through the same function.
 */
#pragma once

#include <array>

#include "foundation/AppWide.h"

namespace bramble {

/// What an offline test world starts with.
struct TestWorldSettings {
    static constexpr char USERNAME[] = "Offline player";
    static constexpr bool SKIP_TUTORIALS = true;
    static constexpr bool UNLOCK_ALL_MAP_NODES = true;
    static constexpr int GAS_ADDITIONAL_AMOUNT = 10000;
    static constexpr int PREMIUM_ADDITIONAL_AMOUNT = 0;
    static constexpr int LIQUID_ADDITIONAL_AMOUNT = 0;
    static constexpr int SOLID_ADDITIONAL_AMOUNT = 0;
    static constexpr std::array BUILDING_REWARDS{"PRIZE_blizzardTower_small", "BLD_onyxConverter_1"};
    static constexpr std::array REWARD_TOKENS{"token_ninja",  "token_commander", "token_ram",
                                              "token_archer", "tk_hea",          "tk_oni",
                                              "tk_mas",       "tk_archertower",  "tk_archerRicochet"};
    // "troopcamp" stands here twice, so code that uses the list must not take its names for
    // distinct.
    static constexpr std::array BUILDINGS{"wall",       "solidmine", "liquidmine", "solidstorage", "liquidstorage",
                                          "castle",     "troopcamp", "barracks",   "archerTower",  "guildhall",
                                          "blacksmith", "carpenter", "troopcamp",  "xmasTree",     "cannon"};
};

/// Whether a unit-test host runs the game. It says so itself, by setting the flag.
struct NUnitTestDetector {
    // Returns a reference, so IsRunningFromNunit() = true sets the flag that later calls read.
    static bool& IsRunningFromNunit() { return AppWide<NUnitTestDetector>::Get().runningFromNUnit; }

    bool runningFromNUnit = false;
};

}  // namespace bramble
