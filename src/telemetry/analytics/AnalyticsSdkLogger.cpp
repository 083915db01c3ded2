/*
 * Translates game events into calls on an analytics service. Chosen event names are also reported
 * as purchases, grants or user properties, ahead of the general named event. The service is
 * initialised at the first login with a user id, and later logins only switch the user. Session
 * calls and events reach it even before that, but SendEvents() holds back until the login.
 */
#include "telemetry/analytics/AnalyticsSdkLogger.h"

#include "app/GameManager.h"
#include "config/EnvConfig.h"
#include "config/VersionInfo.h"
#include "foundation/Containers.h"
#include "foundation/NumberFormat.h"
#include "foundation/Rounding.h"

namespace bramble {
namespace {

// An event listed here must carry item_id and currency as strings and cost and quantity as ints,
// because LogEvent() reads them without a fallback.
constexpr std::array kPurchaseEvents{"BuildingStarted", "UpgradeTroop", "TrainTroops", "PayToSkipBuilding",
                                     "PayToSkipProductionQueue"};
// These need an amount, as a number or numeric text, and a string currency.
constexpr std::array kGrantEvents{"ResourceCollect", "StealResources"};

std::string ApplicationVersion() {
    const auto version = LoadVersionConfigCommand::LoadLocalVersionInfo().version;
    // Passes the version through an integer, so a missing or unparsable one is reported as "-1".
    return std::to_string(NumberFormat::TryParseInt(version.value_or("")).value_or(-1));
}

}  // namespace

AnalyticsSdkLogger::AnalyticsSdkLogger(std::unique_ptr<AnalyticsSdk> service) : sdk(std::move(service)) {
    Logger::LogCh(LogChannels::Analytics, "The analytics service waits for the login");
}

void AnalyticsSdkLogger::LogEvent(const std::string& eventName, const AnalyticsParams& parameters) {
    AnalyticsSdk::Attributes attributes;
    for (const auto& [key, value] : parameters) {
        if (!value.IsNull()) attributes.emplace_back(key, value.ToString());
    }

    if (Contains(kPurchaseEvents, eventName)) {
        // A missing parameter or one of another kind, such as a cost held as text, throws. The
        // named event below is then not reported either.
        sdk->Purchase(parameters.at("item_id").As<std::string>(), parameters.at("currency").As<std::string>(),
                      parameters.at("cost").As<int>(), parameters.at("quantity").As<int>());
    } else if (Contains(kGrantEvents, eventName)) {
        const double amount = parameters.at("amount").ToNumber();
        // Rounding only decides whether there is a grant: 0.3 rounds to 0 and is skipped, while
        // 1.4 is reported unrounded as 1.4.
        if (RoundHalfEvenToInt(amount) != 0) sdk->Grant(parameters.at("currency").As<std::string>(), amount);
    } else if (eventName.starts_with("UserPropChange")) {
        sdk->UpdateUser(attributes);
    }
    sdk->NamedEvent(eventName, attributes);
}

void AnalyticsSdkLogger::OnLoggedIn() {
    const GameManager& game = GameManager::instance();
    if (game.clide.empty() || game.clide == initilizedClide) return;
    // The exchange stores the new id and returns the previous one. With "A" then "B", the first
    // login finds an empty id and goes on to Initialise(), and the second calls SwitchUser(). A
    // repeated "B" has already returned above.
    if (!std::exchange(initilizedClide, game.clide).empty()) return sdk->SwitchUser(game.clide);

    const EnvConfig& environment = *game.envConfig;
    sdk->Initialise({environment.analyticsGameId, environment.analyticsKey, ApplicationVersion(), game.clide});
    Logger::LogCh(LogChannels::Analytics, "The analytics service is ready for application ",
                  environment.analyticsGameId, " and user ", game.clide);
}

void AnalyticsSdkLogger::SendEvents() {
    if (!HaveLoggedIn()) return;
    Logger::DebugCh(LogChannels::Analytics, "Sending the analytics events");
    sdk->Send();
}

void AnalyticsSdkLogger::StartSession() {
    Logger::DebugCh(LogChannels::Analytics, "The analytics session starts");
    sdk->StartSession();
}

void AnalyticsSdkLogger::EndSession() {
    Logger::DebugCh(LogChannels::Analytics, "The analytics session ends");
    sdk->EndSession();
    // Sends after closing the session, so that its end goes out in the same batch.
    SendEvents();
}

}  // namespace bramble
