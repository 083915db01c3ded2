#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>

#include "config/GameConfig.h"
#include "contests/screens/boards/PagedBoard.h"
#include "foundation/Application.h"
#include "platform/desktop/Desktop.h"
#include "platform/render/Gpu.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/Stage.h"
#include "platform/system/Files.h"
#include "platform/system/Resources.h"
#include "platform/widgets/UIDraggablePanel.h"
#include "proto/codec/PersistenceSerializer.h"
#include "proto/state/Clans.pb.h"
#include "tests/battle/RaidStage.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/TestContent.h"
#include "triggers/TriggersManager.h"
#include "ui/root/RootUI.h"

namespace bramble {
namespace {

constexpr float kFrameSeconds = 1.0f / 60;
constexpr int kRows = 500;
/// A brisk flick of the wheel, held: about twenty rows a second.
constexpr float kPixelsPerFrame = 20;

/// Of this thread alone, which a busy machine disturbs less than the wall clock.
double ThreadMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

ClanLeaderboardTO Clan(int rank) {
    ClanLeaderboardTO clan;
    clan.id = "clan" + std::to_string(rank);
    clan.name = "Hedgerow Band " + std::to_string(rank);
    clan.score = 100'000 - rank;
    clan.level = 1 + rank % 12;
    clan.memberCount = 1 + rank % 50;
    auto& flag = clan.clanSettings.Ensure().flagSetting.Ensure();
    flag.flag = "FlagBasic01";
    flag.flagColor = rank % 2 ? "red" : "gold";
    flag.flagIcon = "EmblemPaw";
    flag.flagIconColor = "darkbrown";
    return clan;
}

/// Pages answer at once, as a quick server would, and the list ends at its last row.
void Fetch(int count, int startIndex, PopulatedMoreCallback callback, std::function<void()> done) {
    std::vector<ClanLeaderboardTO> page;
    for (int rank = startIndex + 1; rank <= std::min(kRows, startIndex + count); ++rank) page.push_back(Clan(rank));
    callback(RankedPage(page, startIndex, &ClanLeaderboardTO::id, &ClanLeaderboardTO::score));
    done();
}

/// The ranking's list of clans, at 1280 by 720 over nothing, scrolled from its first row to its last. Each
/// iteration is one whole frame: the list's step, any page that it turns to, and the drawing.
void LeaderboardScroll(benchmark::State& state) {
    const TemporaryFolder data;
    const Application application;
    Files::SetDataFolder(data.path);
    InstallHeadlessBackEnds();
    TriggersManager::SetEnabled(false);
    TestContent content;
    content.document = Decode<GameConfigTo>(Resources::LoadData("config/gameConfig").value());
    content.Install();
    RaidStage::LogIn(Decode<PlayerStateTO>(Resources::LoadData("sandbox/rivals/thorne").value()));
    RootUI::FindOrCreateRootUI();

    auto& list = *Ref(RootUI::Add<DragPanelPaginator>("UI/contests/PagedList"));
    StartBoard(list, nullptr, Fetch, ClanRows("UI/LeaderboardItemClan", {}));
    auto& panel = *Ref(list.node().GetInChildren<UIDraggablePanel>());

    const auto screen = Texture::CreateTarget(1280, 720);
    const auto frame = [&] {
        panel.MoveRelative({0, kPixelsPerFrame, 0});
        Stage::Get().RunFrame(kFrameSeconds);
        Renderer::Get().DrawFrame(screen.get());
        Gpu::Get().Finish();
    };
    // Pages are loaded when they are first drawn.
    for (int i = 0; i < 30; ++i) frame();
    // A dropped frame is one slow frame, which the mean hides.
    double slowest = 0, slowestTurn = 0, slowestTurnCpu = 0;
    int late = 0, turns = 0;
    for ([[maybe_unused]] auto round : state) {
        const int shownBefore = list.currentIndexLow;
        const auto start = std::chrono::steady_clock::now();
        const double startCpu = ThreadMilliseconds();
        frame();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        const bool turned = list.currentIndexLow != shownBefore;
        if (turned) slowestTurnCpu = std::max(slowestTurnCpu, ThreadMilliseconds() - startCpu);
        turns += turned ? 1 : 0;
        (turned ? slowestTurn : slowest) = std::max(turned ? slowestTurn : slowest, ms);
        late += ms > 1000.0 / 60 ? 1 : 0;
    }
    state.counters["slowest_ms"] = slowest;
    state.counters["slowest_page_turn_ms"] = slowestTurn;
    state.counters["slowest_page_turn_cpu_ms"] = slowestTurnCpu;
    state.counters["page_turns"] = turns;
    state.counters["frames_over_16.7ms"] = late;
    state.counters["last_row_shown"] = list.currentIndexHigh;
}
// Enough frames to go past the 500th row.
BENCHMARK(LeaderboardScroll)->Name("Frame/leaderboard")->Iterations(1800)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace bramble
