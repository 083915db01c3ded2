#pragma once

#include <gtest/gtest.h>

#include <ostream>

#include "telemetry/Analytics.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/TestWorld.h"

namespace bramble {

/// A test that is a short scene (see `TestWorld`):
///
///     content.Troop("TRP_swordsman_1").entityTo->damagePerHit = 50;
///     TileEntity& mine = Place("BLD_solidMine_1", {20, 20});
///     StartBattle();
///     Deploy("TRP_swordsman_1", {10, 20});
///     EXPECT_TRUE(RunUntil([&] { return mine.destroyed; }, 15));
class WorldFixture : public testing::Test, public TestWorld {
protected:
    // The test base has a private `Run` of its own.
    using TestWorld::Run;

    WorldFixture() { Analytics::StartSession(); }

    const std::shared_ptr<LogRecorder> log = LogRecorder::Install();
};

inline void PrintTo(const TilePosition& tile, std::ostream* out) { *out << tile.ToString(); }

}  // namespace bramble
