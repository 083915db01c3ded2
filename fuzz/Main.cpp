/*
 * Hands every input from the fuzzer to one target, which an environment variable names. The game
 * is set up when the first input arrives and then serves all later ones, so what one input changes
 * in it is still there for the next.
 */
#include "foundation/Application.h"
#include "fuzz/Targets.h"
#include "tests/support/Folders.h"
#include "tests/support/TemporaryFolder.h"

namespace {

struct Game {
    Game() {
        const char* name = std::getenv("BRAMBLE_FUZZ_TARGET");
        // An unknown name makes at() throw, which ends the program at the first input.
        target = bramble::fuzz::kTargets.at(name ? name : "codec");
        bramble::Files::SetDataFolder(data.path);
        bramble::Logger::Init({std::make_shared<Silence>()});
        bramble::fuzz::Prepare(bramble::kSourceFolder);
    }

    struct Silence : bramble::Loggable {
        void Write(const bramble::LogCall&) override {}
    };

    bramble::TemporaryFolder data;
    bramble::ManualClock clock;
    bramble::Application application;
    bramble::fuzz::Target target = nullptr;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Never destroyed: the fuzzer leaves by exit(), in the middle of the game's life.
    static const Game* const game = new Game;
    bramble::fuzz::Feed(game->target, {reinterpret_cast<const char*>(data), size});
    return 0;
}
