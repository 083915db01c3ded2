/*
 * Lays out the two sides of a benchmark raid: the defender's village and the attacker's timed
 * drops. Positions, kinds and frames come from plain arithmetic on a counter, with no random
 * numbers, so equal arguments give an equal plan.
 */
#pragma once

#include <array>
#include <string>
#include <vector>

#include "tests/battle/RaidStage.h"

namespace bramble {

inline constexpr int framesOfDropping = 1200;

/// 81 buildings, 27 of them defences, inside a ring of walls and behind two more rows: 208 walls in all.
inline PlayerStateTO WalledVillage(const std::array<const char*, 4>& defences, const std::array<const char*, 3>& others,
                                   const char* wall) {
    PlayerStateTO village = RaidStage::NewPlayer("defender");
    for (int i = 0; i < 81; ++i) {
        // The row number i / 9 shifts the pattern by one column per row, so the defences stand on
        // diagonals.
        const char* kind = (i + i / 9) % 3 == 0 ? defences[i % 4] : others[i / 3 % 3];
        RaidStage::AddBuilding(village, kind, {8 + i % 9 * 3, 8 + i / 9 * 3});
    }
    for (int at = 5; at < 36; ++at) {
        // Each side leaves out the corner where the next begins, so no tile is walled twice: 4
        // sides of 31 make 124.
        for (const TilePosition tile : {TilePosition(at, 5), {36, at}, {at + 1, 36}, {5, at + 1}}) {
            RaidStage::AddBuilding(village, wall, tile);
        }
    }
    for (int x = 7; x < 35; ++x) {
        for (const int y : {13, 22, 28}) RaidStage::AddBuilding(village, wall, {x, y});
    }
    return village;
}

/// A mixed army that lands on all four sides.
inline std::vector<BattleInputTO> MixedDrops(int troops, const char* support, const char* flyer) {
    const char* types[] = {"swordsman", "archer", "swordsman", "archer", "tank",
                           "ninja",     support,  "master",    "mongol", flyer};
    std::vector<BattleInputTO> drops;
    for (int i = 0; i < troops; ++i) {
        const int along = 2 + i * 7 % 38;
        const TilePosition edges[] = {{along, 1}, {40, along}, {along, 40}, {1, along}};
        // Ten drops in a row, one full mix of types, share an edge before the next edge takes
        // over.
        AddUnitBattleInput drop(std::string("TRP_") + types[i % 10] + "_1", "", edges[i / 10 % 4], false,
                                SpendTroopType::Regular);
        // Multiplying first keeps the spacing even in whole numbers: 200 troops land on frames 1,
        // 7, 13 and so on to 1195.
        drop.frameNumber = 1 + i * framesOfDropping / troops;
        drops.push_back(drop.PopulateToTransferObject());
    }
    return drops;
}

}  // namespace bramble
