#pragma once

#include <filesystem>

#include "platform/system/Files.h"
#include "tests/battle/RandomRaid.h"

namespace bramble {

/// Recorded raids with the fingerprint of each frame, and the content they were fought with.
/// Record them again (`bramble-raids record`) only for a change that is meant to break stored replays.
class RaidCorpus {
public:
    static constexpr unsigned raidCount = 8;

    explicit RaidCorpus(std::filesystem::path folder) : folder(std::move(folder)) {}

    void Record() const {
        const TestContent content = RaidContent();
        content.Install();
        Files::Write(folder / "content.bin", Encode(content.document));
        for (unsigned number = 1; number <= raidCount; ++number) {
            RandomRaid raid(number);
            raid.Fight();
            Files::Write(Path(number, ".replay"), raid.replay);
            Files::Write(Path(number, ".trace"), raid.trace.Encode());
        }
    }

    void InstallContent() const {
        TestContent content;
        content.document = Decode<GameConfigTo>(Files::Read(folder / "content.bin").value());
        content.Install();
    }

    std::shared_ptr<BattleManager> Open(unsigned number) const {
        return RaidStage::Watch(Decode<BattleReplayTO>(Files::Read(Path(number, ".replay")).value()));
    }

    /// A line for each raid that no longer plays as recorded.
    std::vector<std::string> Check() const {
        InstallContent();
        std::vector<std::string> failures;
        for (unsigned number = 1; number <= raidCount; ++number) {
            const RaidTrace trace = RaidTrace::Decode(Files::Read(Path(number, ".trace")).value());
            const auto battle = Open(number);
            auto difference = RandomRaid::Follow(*battle, trace, trace.Frames() + 1);
            if (!difference && battle->frameCount != trace.Frames())
                difference = "it ends early, in frame " + std::to_string(battle->frameCount);
            if (difference) failures.push_back("raid " + std::to_string(number) + ": " + *difference);
        }
        return failures;
    }

private:
    std::filesystem::path Path(unsigned number, const char* kind) const {
        return folder / ("raid-" + std::to_string(number) + kind);
    }

    std::filesystem::path folder;
};

}  // namespace bramble
