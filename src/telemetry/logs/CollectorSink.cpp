/*
 * Decides which log calls go to a log collector, and gathers the fields that describe the player
 * and the device. Refresh copies what is needed from the game into a snapshot, which other threads
 * read as it was last left. Write tests the channel or error, then repeats, then ignored codes,
 * and hands what remains to DoReportLog of the derived class. The mutex guards the snapshot and
 * the remembered messages. It is not recursive, so a method that holds it must not call another
 * that locks.
 */
#include "telemetry/logs/CollectorSink.h"

#include "app/GameManager.h"
#include "config/EnvConfig.h"
#include "config/GameConfig.h"
#include "config/VersionInfo.h"
#include "economy/progress/UserXPLevel.h"
#include "foundation/Clock.h"
#include "foundation/Containers.h"
#include "foundation/ServerTime.h"
#include "foundation/StringUtils.h"
#include "foundation/Utf16.h"
#include "platform/system/Device.h"
#include "platform/system/FrameScheduler.h"
#include "profile/UserProfile.h"
#include "services/device/DeviceBridge.h"
#include "telemetry/Analytics.h"
#include "telemetry/logs/EngineLogger.h"

namespace bramble {
namespace {

// Counted in UTF-16 units: a message of 999 is checked for repeats, and one of 1000 is never taken
// for a repeat.
constexpr std::size_t kLongestFilteredMessage = 999;
constexpr std::size_t kMostRememberedMessages = 10'000;

const char* SeverityOf(LogLevel level) {
    // Indexed by the value of LogLevel, so the order must follow that enumeration.
    constexpr const char* kNames[] = {"Log", "Debug", "Info", "Warning", "Error", "Error"};
    return kNames[static_cast<int>(level)];
}

std::string ClockText(DateTime time) {
    return fmt::format("{:02}/{:02}/{:04} {}", time.Month(), time.Day(), time.Year(), time.TimeOfDay().ToString());
}

CollectorFields ClientFields(const GameManager& game) {
    CollectorFields fields;
    if (game.versionInfo && game.versionInfo->version) fields.emplace_back("clientVersion", *game.versionInfo->version);
    // Without a profile the player's fields are left out. With a profile but no world, the castle
    // level is given as 0.
    if (const UserProfile* profile = GameManager::profile()) {
        fields.insert(fields.end(),
                      {{"clide", profile->clide},
                       {"username", profile->username()},
                       {"castleLevel", std::to_string(profile->world ? profile->GetCommandCenterLevel() : 0)},
                       {"xpLevel", std::to_string(profile->Level().Level)},
                       {"honour", std::to_string(profile->honour)},
                       {"diamonds", std::to_string(profile->GetPremiumResourceAmount())}});
    }
    // OpenGL ES names the graphics device and its vendor, but does not number them.
    const DeviceInfo& info = Device::Get().info;
    fields.insert(fields.end(), {{"deviceType", info.kind},
                                 {"deviceModel", info.model},
                                 {"deviceName", info.name},
                                 {"deviceOS", info.operatingSystem},
                                 {"graphicsDeviceID", "0"},
                                 {"graphicsDeviceName", info.graphicsName},
                                 {"graphicsDeviceVendor", info.graphicsVendor},
                                 {"graphicsDeviceVendorID", "0"},
                                 {"systemMemorySize", std::to_string(info.memoryMegabytes)},
                                 {"graphicsMemorySize", std::to_string(info.graphicsMemoryMegabytes)},
                                 {"platform", Analytics::GetPlatform()},
                                 {"location", DeviceHelper::GetCountryCode()},
                                 {"language", DeviceHelper::GetLanguageName()}});
    return fields;
}

std::vector<int> CodesOf(const std::string& list) {
    std::vector<int> codes;
    for (const std::string& piece : StringUtils::SplitByComma(list)) {
        // Pieces that are not numbers are skipped: "12,x,40" gives 12 and 40.
        if (const auto code = NumberFormat::TryParseInt(piece)) codes.push_back(*code);
    }
    return codes;
}

}  // namespace

std::string LoggingEnvironmentHelper::GetEnvironmentFromHost(const std::string& host,
                                                             const std::string& productionHost) {
    // An empty host must not match an empty production host. Otherwise the second piece counts:
    // "game-beta-eu-1" gives "beta", and "localhost" gives "Unknown".
    if (!host.empty() && host == productionHost) return "prod";
    const auto pieces = StringUtils::Split(host, '-');
    return pieces.size() >= 3 ? pieces[1] : UnknownEnvironment;
}

CollectorSink::CollectorSink(const std::string& address, std::string sendFailure) {
    // Without an address the connection stays empty, and Init, Write and Send each test for that.
    if (!address.empty()) connection.emplace(address, std::move(sendFailure));
}

void CollectorSink::Init() {
    if (connection) FrameScheduler::OnFrame().Add(this, [this] { Refresh(); });
    const std::scoped_lock guard(lock);
    reportedMessages.clear();
}

std::shared_ptr<CollectorSink> CollectorSink::Installed() {
    std::shared_ptr<CollectorSink> last;
    for (const auto& sink : Logger::CurrentSinks()) {
        // A later collector replaces an earlier one, so the last in the list is returned.
        if (auto collector = std::dynamic_pointer_cast<CollectorSink>(sink)) last = std::move(collector);
    }
    return last;
}

void CollectorSink::Write(const LogCall& call) {
    if (!connection || !ShouldLog(call.channel.value_or(""), call.error != nullptr)) return;
    const std::string message = call.Text(" ") + (call.values.empty() ? "" : " ");
    // A message is remembered before its code is compared with the ignored ones. A call without an
    // error is looked up as -1.
    if (IsRepeat(message) || Contains(CurrentSnapshot().ignoredErrorCodes, call.error ? call.error->code : -1)) return;
    DoReportLog(std::string(call.channel.value_or("NoChannel")), message, SeverityOf(call.level), call);
}

// A log call that the game makes during a refresh can come back here through Write and
// CurrentSnapshot. It then finds the flag set and returns, which stops endless recursion. Without
// a game the flag is left alone, because the instance is tested first.
void CollectorSink::Refresh() {
    // Asking the game may make it log.
    if (!GameManager::HasInstance() || std::exchange(refreshing, true)) return;
    const GameManager& game = GameManager::instance();
    if (game.sharedGameConfig() && game.envConfig) {
        const GlobalSettings& settings = game.sharedGameConfig()->globalSettings();
        const std::string& host = game.envConfig->socket.host;
        const bool logEverything = game.ShouldLogEverythingToLogstash();
        CollectorFields client = ClientFields(game);

        // Taken after the questions to the game: if one of them logs, ShouldLog locks the same
        // mutex, and holding it already would deadlock.
        const std::scoped_lock guard(lock);
        latest.hubExists = true;
        latest.logEverything = logEverything;
        latest.logstashEnabled = settings.logstashEnabled != 0;
        // Both lists are read once, on the first refresh that gets this far, and later changes to
        // them are not seen. The other fields are renewed each time.
        if (!latest.logstashChannels) {
            latest.logstashChannels = StringUtils::SplitByComma(settings.logstashChannels);
            latest.ignoredErrorCodes = CodesOf(settings.ignoredErrorCodes);
        }
        latest.origin = {
            {"host", host},
            {"environment", LoggingEnvironmentHelper::GetEnvironmentFromHost(host, game.envConfig->productionHost)}};
        latest.client = std::move(client);
        latest.network = {{"netType", std::to_string(game.LastNetworkType)}, {"ipAddress", game.LastIpAddress}};
    }
    refreshing = false;
}

CollectorSink::Snapshot CollectorSink::CurrentSnapshot() {
    // Refresh locks for itself, so it must come before the guard. The caller gets a copy and can
    // use it without the lock.
    if (std::this_thread::get_id() == mainThread) Refresh();
    const std::scoped_lock guard(lock);
    return latest;
}

bool CollectorSink::ShouldLog(std::string_view channel, bool error) {
    const std::scoped_lock guard(lock);
    // This wins even over a disabled collector. Before the first refresh the defaults let errors
    // through and hold back the rest, since no channels are known yet.
    if (latest.logEverything) return true;
    if (!latest.logstashEnabled) return false;
    return error || (!channel.empty() && latest.logstashChannels && Contains(*latest.logstashChannels, channel));
}

bool CollectorSink::IsRepeat(const std::string& message) {
    if (Utf16::Length(message) > kLongestFilteredMessage) return false;
    const std::scoped_lock guard(lock);
    // Forgetting everything at 10,000 bounds the memory, and an old message can then be reported
    // again.
    if (reportedMessages.size() == kMostRememberedMessages) reportedMessages.clear();
    return !reportedMessages.insert(message).second;
}

void CollectorSink::AddStandardFields(CollectorFields& fields, const Snapshot& snapshot) {
    fields.insert(fields.end(), snapshot.client.begin(), snapshot.client.end());
    // The clocks are read now, while the client and network fields date from the last refresh.
    fields.insert(fields.end(), {{"systemTime", ClockText(Clock::LocalNow())},
                                 {"utcTime", ClockText(Clock::UtcNow())},
                                 {"serverTime", ClockText(ServerTime::Now())}});
    fields.insert(fields.end(), snapshot.network.begin(), snapshot.network.end());
}

void CollectorSink::AddErrorFields(CollectorFields& fields, const ErrorCodeDetails* error) {
    if (error)
        fields.insert(fields.end(),
                      {{"errorCode", std::to_string(error->code)}, {"errorCodeName", error->GetErrorName()}});
}

void CollectorSink::Send(const std::string& json, std::string bytes) {
    // A derived class can get here without passing through Write, so the connection is tested
    // again. The first argument is what gets printed, and the second is what goes out.
    if (!connection) return;
    EngineLogger::Print(LogLevel::Log, "Logging To Logstash:\n" + json);
    connection->Send(std::move(bytes));
}

}  // namespace bramble
