/*
 * Checks how log lines travel to the sinks and how error codes become text for the player.
 * LogRecorder is a sink that keeps its lines, so a test logs something and then reads back the
 * texts and codes. The ErrorCodeDetails tests replace the text lookup to see which key gets
 * chosen.
 */
#include "foundation/Logger.h"

#include <thread>

#include "foundation/DebugUtils.h"
#include "foundation/TextLookup.h"
#include "tests/support/LogRecorder.h"

namespace bramble {
namespace {

using testing::ElementsAre;

BRAMBLE_NAMED_ENUM(Side, Attacker, Defender);

TEST(Logger, ACodedErrorReachesEverySinkInOrder) {
    struct Relay : Loggable {
        std::shared_ptr<LogRecorder> earlier;
        std::size_t linesSeenEarlier = 0;
        void Write(const LogCall&) override { linesSeenEarlier = earlier->Lines().size(); }
    };
    // A line logged before Init is not replayed to the sinks set later: the recorder ends up with
    // the two errors only.
    Logger::Warn("before any sink");
    const auto log = std::make_shared<LogRecorder>();
    const auto second = std::make_shared<Relay>();
    second->earlier = log;
    Logger::Init({log, second});

    // Parts are joined without separators, hence the explicit spaces. An enum is written by its
    // name, a bool as True and a named parameter as name=value.
    Logger::ErrorCh(LogChannels::Comms, ErrorCode::NETWORK_ERROR, Side::Defender, ' ', 0.1f, ' ', true, ' ',
                    NamedErrorParameter{"attacker", "7"});
    // Relay noted how many lines the recorder held when its own turn came; 1 shows that sinks are
    // called in the order given to Init.
    EXPECT_EQ(second->linesSeenEarlier, 1u);
    Logger::FatalCh("errors", "no code");
    EXPECT_THAT(log->Texts(), ElementsAre("Defender 0.1 True attacker=7", "no code"));
    EXPECT_EQ(log->Lines()[0].code, 504);
    EXPECT_EQ(log->Lines()[1].code, -1);
}

TEST(Logger, SinksCanBeSwappedWhileAWorkerLogs) {
    auto current = LogRecorder::Install();
    std::jthread worker([] {
        for (int i = 0; i < 2000; ++i) Logger::Info(i);
    });
    for (int i = 0; i < 200; ++i) {
        const auto next = std::make_shared<LogRecorder>();
        // The temporary from exchange keeps the old recorder alive until Swap has replaced it,
        // even while the worker is logging to it.
        Logger::Swap(std::exchange(current, next).get(), next);
    }
    worker.join();
    EXPECT_THAT(Logger::CurrentSinks(), ElementsAre(current));
}

TEST(Logger, TracesAMethodExceptOnTheNoisyChannel) {
    const auto log = LogRecorder::Install();
    {
        // The tracer logs when it is built and again when it is destroyed, so the inner scope must
        // close before the log is read. TestBody is the name GoogleTest gives to the function
        // around it.
        const DebugLogMethod quiet(LogChannels::AssetBundle_HiResolution);
        const DebugLogMethod traced(LogChannels::UI);
    }
    EXPECT_THAT(log->Texts(), ElementsAre("Entering 'TestBody'", "Leaving 'TestBody'"));
}

TEST(ErrorCodeDetails, GivesThePlayerTheMostSpecificText) {
    // Only code 504 has a text of its own. A required key comes back as itself with a placeholder,
    // so each result reveals the key that was used and the code put into it.
    TextLookup::Get().find = [](std::string_view key, bool required) -> std::optional<std::string> {
        if (key == "ErrorCode504") return "No network";
        return required ? std::optional(std::string(key) + " [ErrorCode]") : std::nullopt;
    };
    EXPECT_EQ(ErrorCodeDetails(-5).GetFriendlyText(), "FriendlyRestartWithCode -5");
    ErrorCodeDetails error = ErrorCode::NETWORK_ERROR;
    // The order of precedence shows step by step: the text of the code beats the general one, the
    // reinstall advice beats that, and an override beats them all.
    EXPECT_EQ(error.GetFriendlyText(), "No network");
    error.mayRequireReinstall = true;
    EXPECT_EQ(error.GetFriendlyText(), "RestartOrReinstallWithCode 504");
    error.SetOverrideText("Back soon");
    EXPECT_EQ(error.GetFriendlyText(), "Back soon");
}

TEST(ErrorCodeDetails, NamesAndFoldsCodes) {
    const std::pair<int, const char*> names[] = {
        {-1, "UNKNOWN_ERROR"}, {-5, "ServerError"}, {7003, "UI_ERROR"}, {7005, "UnknownError"}};
    for (const auto& [code, name] : names) EXPECT_EQ(ErrorCodeDetails(code).GetErrorName(), name);
    EXPECT_EQ(ErrorCodeDetails::GetHashFromError("abc"), 996'309'635);
    EXPECT_EQ(ErrorCodeDetails::GetHashFromError(""), 900'000'000);
    // This text hashes to -2^31, which has no 32-bit absolute value.
    EXPECT_EQ(ErrorCodeDetails::GetHashFromError("polygenelubricants") % 10'000, 2147);
}

}  // namespace
}  // namespace bramble
