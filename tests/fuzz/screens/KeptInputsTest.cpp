/*
 * Feeds the stored inputs of each fuzz target back through it, so that an input once kept is run
 * again with every test run.
 */
#include "fuzz/Targets.h"
#include "tests/support/Folders.h"

namespace bramble {
namespace {

TEST(Fuzzing, NoKeptInputBringsTheGameDown) {
    const std::filesystem::path source = kSourceFolder;
    const ManualClock clock;
    fuzz::Prepare(source);
    for (const auto& [name, target] : fuzz::kTargets) {
        int inputs = 0;
        for (const auto& file : std::filesystem::directory_iterator(source / "fuzz/inputs" / name)) {
            fuzz::Feed(target, Files::Read(file.path()).value());
            ++inputs;
        }
        // Without this an empty folder would pass with nothing tried.
        EXPECT_GT(inputs, 0) << name;
    }
}

}  // namespace

}  // namespace bramble
