// The determinism checks as one small program, so that it can be built for other processors.

#include <fmt/format.h>

#include "foundation/Application.h"
#include "tests/battle/RaidCorpus.h"
#include "tests/support/TemporaryFolder.h"

using namespace bramble;

namespace {

constexpr char usage[] = R"(usage: bramble-raids check FOLDER          replay the corpus and compare every frame
       bramble-raids record FOLDER         record the corpus afresh
       bramble-raids random COUNT [FIRST]  compare random raids live, replayed and recovered
)";

// The result is the exit code of the program, as in CompareRandomRaids.
int CheckCorpus(const RaidCorpus& corpus) {
    const auto failures = corpus.Check();
    for (const std::string& failure : failures) fmt::print("{}\n", failure);
    fmt::print("{} of {} recorded raids differ\n", failures.size(), RaidCorpus::raidCount);
    return failures.empty() ? 0 : 1;
}

int CompareRandomRaids(int count, int first, ManualClock& clock) {
    RaidContent().Install();
    int failures = 0;
    // The seeds are consecutive: "random 5 10" tries 10 to 14. A seed reported as 12 can be run
    // alone with "random 1 12".
    for (int seed = first; seed < first + count; ++seed) {
        if (const auto difference = RandomRaid(static_cast<unsigned>(seed)).FindDivergence(clock)) {
            fmt::print("seed {}, {}\n", seed, *difference);
            ++failures;
        }
    }
    fmt::print("{} of {} random raids differ\n", failures, count);
    return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    // With fewer than two arguments the command stays empty, matches nothing below and ends at the
    // usage text with code 2. So argv[2] exists wherever it is read.
    const std::string command = argc >= 3 ? argv[1] : "";
    // Locals are destroyed in reverse order, so the folder and the clock outlive the application.
    const TemporaryFolder data;
    ManualClock clock;
    const Application application;
    Files::SetDataFolder(data.path);

    if (command == "check") return CheckCorpus(RaidCorpus(argv[2]));
    if (command == "random") return CompareRandomRaids(std::atoi(argv[2]), argc > 3 ? std::atoi(argv[3]) : 1, clock);
    if (command == "record") {
        RaidCorpus(argv[2]).Record();
        return 0;
    }
    fmt::print(stderr, usage);
    return 2;
}
