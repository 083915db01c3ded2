/*
 * Turns log calls and engine console messages into lines of the DvLogger store, and builds the
 * header and battle text that goes with reports. Init subscribes to the engine's console and to
 * the frame tick. Write stores a line on the calling thread and raises an atomic flag for warnings
 * and worse; the next frame takes that flag and may open the debug console. PostFormatter joins
 * the two headers with a body, while Formatter renders one stored line.
 */
#include "telemetry/logs/DvConsoleLogger.h"

#include "app/GameManager.h"
#include "battle/BattleManager.h"
#include "config/GameConfig.h"
#include "config/VersionInfo.h"
#include "foundation/Clock.h"
#include "foundation/Presenter.h"
#include "foundation/ServerTime.h"
#include "net/SocketConfiguration.h"
#include "platform/system/Device.h"
#include "platform/system/FrameScheduler.h"
#include "profile/UserProfile.h"
#include "profile/login/UniqueDevice.h"
#include "telemetry/TelemetryPresenter.h"
#include "telemetry/crashes/EngineErrorsHandler.h"
#include "telemetry/recorders/ReplayLogger.h"

namespace bramble {
namespace {

constexpr int kNoErrorCode = -1;

// A level without a case of its own is stored as Debug.
ConsoleLevel StoredLevel(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return ConsoleLevel::Info;
        case LogLevel::Warn: return ConsoleLevel::Warn;
        case LogLevel::Error: return ConsoleLevel::Error;
        case LogLevel::Fatal: return ConsoleLevel::Fatal;
        default: return ConsoleLevel::Debug;
    }
}

// The length stays the same: "abcdefgh" becomes "****efgh".
std::string AllButLastFourHidden(std::string secret) {
    if (secret.size() > 4) std::fill(secret.begin(), secret.end() - 4, '*');
    return secret;
}

// Appends to the caller's string piece by piece, so that when a later line throws, GetHeaderInfo
// still has the earlier ones.
void AppendHeader(std::string& text) {
    const VersionInfo version = LoadVersionConfigCommand::LoadLocalVersionInfo();
    text += fmt::format("client: {} @ {}\n", version.version.value_or(""), version.gitCommit.value_or(""));
    if (GameManager::HasInstance()) text += "config: " + GameManager::gameConfig()->getVersion() + "\n";
    if (const UserProfile* profile = GameManager::profileDoNotCreate()) {
        text += fmt::format("clide: {}\nusername: {}\n", profile->clide, profile->username());
    }
    text += "deviceUniqueIdentifier: " + UniqueDevice::Id() + "\n";
    text += "orvel: " + AllButLastFourHidden(UniqueDevice::GetOrvel().value_or("")) + "\n";
    if (GameManager::HasInstance()) text += "Server: " + GameManager::instance().GetSocketConfiguration().host + "\n";
    text +=
        fmt::format("Local UTC time: {}\nServer time: {}\n", Clock::UtcNow().ToString(), ServerTime::Now().ToString());
}

}  // namespace

void DvConsoleLogger::Init() {
    // Made now, so that the store outlives whatever logs as the application ends.
    DvLogger::instance();
    Console::OnMessage().Add(this, [this](const ConsoleMessage& message) { HandleEngineLog(message); });
    FrameScheduler::OnFrame().Add(this, [this] { ConsiderShowingConsole(); });
}

void DvConsoleLogger::Write(const LogCall& call) {
    const std::string_view channel = call.channel.value_or(DvLogger::defaultChannelName);
    DvLogger::instance().AddCh(StoredLevel(call.level), channel, call.values,
                               call.error ? call.error->code : kNoErrorCode);
    // Comes after the line itself, so that the trace follows it in the store. The trace goes
    // straight to DvLogger and so cannot re-enter Write.
    if (call.level >= LogLevel::Error) PrintStackTrace(channel);
    // Raised last, so that the frame that opens the console finds the line already stored.
    if (call.level >= LogLevel::Warn) somethingWentWrong = true;
}

void DvConsoleLogger::ConsiderShowingConsole() {
    // The exchange stands first, so the flag is cleared in each frame even once the console has
    // been shown. Reading and clearing in one step keeps a warning that another thread raises in
    // between.
    if (!somethingWentWrong.exchange(false) || shownConsoleOnce) return;
    // Stays false while there is no game or the user is not a debug user, so a later warning tries
    // again. After one showing it blocks all others.
    shownConsoleOnce = GameManager::HasInstance() && GameManager::instance().IsDebugUserNoCreateProfile();
    if (shownConsoleOnce) Presenter<TelemetryPresenter>().ShowConsole();
}

void DvConsoleLogger::HandleEngineLog(const ConsoleMessage& message) {
    // Errors and exceptions go to their own handler, and warnings go through Logger like the
    // game's own. Other kinds go directly into the store and reach no further sink.
    switch (message.kind) {
        case ConsoleKind::Error:
        case ConsoleKind::Exception: return EngineErrorsHandler::Handle(message.text, message.stack, message.kind);
        case ConsoleKind::Warning: return Logger::Warn(message.text);
        default:
            DvLogger::instance().AddCh(ConsoleLevel::Info, DvLogger::defaultChannelName, message.text, kNoErrorCode);
    }
}

// The two lines are added separately, so one from another thread may fall between them.
void DvConsoleLogger::PrintStackTrace(std::string_view channel) {
    DvLogger::DebugCh(channel, "Stack Trace:");
    DvLogger::DebugCh(channel, CallStack::Capture().ToString());
}

void DvConsoleLogger::PrintProfileInfo() {
    DvLogger::DebugCh("profile", "Profile dump:");
    DvLogger::DebugCh("profile", PostFormatter(""));
}

std::string DvConsoleLogger::GetHeaderInfo() {
    std::string text;
    // A report goes out even when the header fails: the lines already written stay, and the notice
    // follows them.
    try {
        AppendHeader(text);
    } catch (const std::exception&) {
        text += "FAILED TO GET HEADER INFO.\n";
    }
    return text;
}

std::string DvConsoleLogger::GetDeviceHeaderInfo() {
    const DeviceInfo& info = Device::Get().info;
    return fmt::format("Device Type: {}\nDevice Model: {}\nDevice Name: {}\nDevice OS: {}\n", info.kind, info.model,
                       info.name, info.operatingSystem);
}

std::string DvConsoleLogger::PostFormatter(const std::string& body) {
    return GetHeaderInfo() + "\n\n" + GetDeviceHeaderInfo() + "\n" + body;
}

std::string DvConsoleLogger::Formatter(const ConsoleLog& log) {
    // Lines are stored in the device's UTC and shifted only here, by the offset known at
    // formatting time. With an offset of 1500, a line stored at 10:00:00.250 is shown at
    // 10:00:01.750.
    const DateTime time = log.Time.AddMilliseconds(static_cast<double>(ServerTime::GetInstance().serverTimeMsOffset));
    const std::string line = fmt::format("{}.{:03} {} {} {}\n", time.ToString(), time.Millisecond(), log.channel,
                                         EnumName(log.level), log.message);
    // The line already ends in a newline, so the code gets a line of its own: a failure with code
    // 42 is followed by "[42]".
    return log.IsFailure() && log.errorCode != 0 ? fmt::format("{}[{}]\n", line, log.errorCode) : line;
}

std::string DvConsoleLogger::GetReplayString() {
    std::string text;
    try {
        BattleManager* battle = Presenter<TelemetryPresenter>().ShownBattle();
        if (!battle) return text;
        // GetOutcome is dereferenced below, so the outcome has to be built first. The heading
        // waits for it too, which leaves the text empty if building throws.
        battle->BuildOutcome();
        text = "\n Most Recent Battle: \n\n";
        text += ReplayLogger::GetReplayString(*battle->GetOutcome()) + "\n";
    } catch (const std::exception&) {
        // What was built so far: the heading alone once the outcome exists, else nothing.
    }
    return text;
}

}  // namespace bramble
