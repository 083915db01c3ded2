/*
 * Gathers a support case and sends it by two routes: the log goes to the collector, if a sink is
 * installed, and a mail is opened for the user to send. `SendReport` makes one identifier and
 * gives it to the sink, the subject and the footer, which lets the two be matched.
 * `SendLogstashReport` uses the collector alone. A profile may be absent throughout, and the texts
 * then leave out the player or use the cached clide.
 */
#include "telemetry/support/SupportReport.h"

#include "app/GameManager.h"
#include "config/EnvConfig.h"
#include "config/GameConfig.h"
#include "config/Lang.h"
#include "config/VersionInfo.h"
#include "foundation/Clock.h"
#include "foundation/Console.h"
#include "foundation/Constants.h"
#include "foundation/ServerTime.h"
#include "platform/system/Device.h"
#include "platform/system/Preferences.h"
#include "profile/UserProfile.h"
#include "services/Links.h"
#include "telemetry/logs/CollectorSink.h"
#include "telemetry/logs/DvLogger.h"
#include "telemetry/support/JiraConnectHandler.h"

namespace bramble {
namespace {

// What ties a mail to the collector's record.
std::string NewIdentifier() {
    const std::string now = Clock::LocalNow().ToIso8601();
    const UserProfile* profile = GameManager::profile();
    // Cuts the fraction of a second: a time ending in 10:20:30.125 ends in 10:20:30. Without a
    // full stop `find` gives `npos`, and `substr` keeps the whole text.
    return now.substr(0, now.find('.')) + (profile ? "_" + profile->clide : "");
}

std::string Subject(const std::string& reasonKey, const std::string& identifier) {
    std::string subject = Lang::GetString(reasonKey + "_subject");
    if (const UserProfile* profile = GameManager::profile()) {
        // Doubled braces print as one: user bob with clide 7 adds " bob { 7 }".
        subject += fmt::format(" {} {{ {} }}", profile->username(), profile->clide);
        if (profile->GetClan()) subject += fmt::format(" - {} {{ {} }}", profile->GetClanName(), profile->GetClanId());
    }
    return fmt::format("{} < {} >  --- {}", subject, Lang::GetSelectedLocaleKey(), identifier);
}

std::string PlayerLines() {
    const UserProfile* profile = GameManager::profile();
    // Before a profile is loaded, the clide remembered on the device is the only clue to the
    // player, and "NONE" stands for no clide at all.
    if (!profile) return "Clide: " + Preferences::GetString(Constants::PREF_CACHED_CLIDE, "NONE");
    const std::string player = fmt::format("clide: {}\nusername: {}\n", profile->clide, profile->username());
    return profile->GetClan() ? fmt::format("{}all: {}   {}\n", player, profile->GetClanName(), profile->GetClanId())
                              : player;
}

}  // namespace

void SupportReport::SendReport(Reason selection) {
    const std::string identifier = NewIdentifier();
    // Taken before `GetFooter` runs, which logs the whole footer; otherwise the dump could repeat
    // it.
    const std::string fullLog = JiraConnectHandler::CreateJiraAttachment();
    // A case with reason `OTHER` goes by mail only.
    if (const auto sink = CollectorSink::Installed(); sink && selection != OTHER)
        sink->ReportSupportCase(identifier, fullLog);

    const std::string subject = Subject(reasons.at(selection), identifier);
    const std::string gap(5, '\n');
    const std::string body = Lang::GetString("SupportEmailHeader") + " " + std::string(13, '\n') +
                             std::string(34, '*') + gap + GetFooter(identifier);
    if (GameManager::instance().IsDebugUser()) {
        // Debug users write to the bug mailbox with the full log in the body. Others write to the
        // localised support address, and their mail carries only the error codes in the footer.
        Links::OpenMail(GameManager::instance().envConfig->bugReportMailbox, "<DEV> " + subject, body + gap + fullLog);
    } else {
        Links::OpenMail(Lang::GetString("supportEmail"), subject, body);
    }
}

void SupportReport::SendLogstashReport() {
    const std::string fullLog = JiraConnectHandler::CreateJiraAttachment();
    const auto sink = CollectorSink::Installed();
    // Needs both a sink and the setting at exactly 1. The identifier is a new one, not shared with
    // any mail.
    if (sink && GameManager::gameConfig()->globalSettings().logstashEnabled == 1)
        sink->ReportSupportCase(NewIdentifier(), fullLog);
}

std::string SupportReport::GetFooter(const std::string& identifier) {
    const DeviceInfo& device = Device::Get().info;
    const VersionInfo version = LoadVersionConfigCommand::LoadLocalVersionInfo();
    std::string footer = identifier + "\n\n\n";
    footer += fmt::format("Device Model: {}\nDevice OS: {}\n\n", device.model, device.operatingSystem);
    // A missing version or commit leaves its place empty, and the line is still written.
    footer += fmt::format("client: {} @ {}\n", version.version.value_or(""), version.gitCommit.value_or(""));
    footer += "config: " + GameManager::gameConfig()->getVersion() + "\n" + PlayerLines();
    footer += fmt::format("Local time: {}\nUTC time: {}\nServer time: {}\n", Clock::LocalNow().ToString(),
                          Clock::UtcNow().ToString(), ServerTime::Now().ToString());
    footer += "\n\n\n" + GetErrorCodes();
    Console::Log(footer);
    return footer;
}

// Codes keep the order of the log and repeats are not merged: failures 5, 5 and 9 give three
// lines. Without failures the heading is left out too.
std::string SupportReport::GetErrorCodes() {
    std::string codes;
    for (const ConsoleLog& log : DvLogger::instance().Logs()) {
        if (log.IsFailure()) codes += fmt::format("{}\n", log.errorCode);
    }
    return codes.empty() ? codes : "ErrorCodes:\n" + codes;
}

}  // namespace bramble
