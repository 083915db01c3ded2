/*
 * Downloads configuration and either keeps it as a maintenance notice or installs it as the game's
 * content. Both tools start a request and hand it to a routine that polls once per frame, and the
 * routine's `self` pointer keeps the tool alive meanwhile. The notice has a time limit; the
 * content download waits until the request is done.
 */
#include "config/RemoteConfigTools.h"

#include <nlohmann/json.hpp>

#include "app/GameManager.h"
#include "config/GameConfig.h"
#include "foundation/Console.h"
#include "foundation/JsonWrapper.h"
#include "foundation/Logger.h"
#include "foundation/Time.h"
#include "platform/system/Web.h"
#include "proto/codec/RecordJson.h"

namespace bramble {

// Fields absent from the JSON keep their defaults, so an empty object reads as no maintenance and
// an empty message, not as a failure.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(MaintenanceInfo, maintenanceMode, maintenanceMessage)

namespace {

constexpr float maintenanceTimeoutSeconds = 10;

std::shared_ptr<WebRequest> Fetch(const std::string& url) {
    WebQuery query;
    query.url = url;
    return Web::Get().Send(query);
}

template <class T>
std::optional<T> ReadJson(const std::string& text) {
    // Broken syntax and values of the wrong type both throw, and both end as an absent result.
    try {
        return nlohmann::json::parse(text).get<T>();
    } catch (const std::exception& error) {
        Logger::ErrorCh(LogChannels::Json, ErrorCode::JSON_ERROR, "Error deserializing " + text + ": " + error.what());
        return std::nullopt;
    }
}

bool Install(const std::string& text) {
    auto document = ReadJson<GameConfigTo>(text);
    // The game gets the new content only after the whole document has been read, so an unreadable
    // one leaves the installed content in place.
    if (document) GameManager::instance().SetGameConfig(std::make_shared<GameConfig>(std::move(*document)));
    return document.has_value();
}

}  // namespace

void LoadMaintenanceConfig::Load(std::string url) {
    configURL = std::move(url);
    execute();
}

void LoadMaintenanceConfig::execute() {
    Logger::InfoCh(LogChannels::Comms, "Loading maintenance config from:", configURL);
    GameManager::GetRoutineHelper().StartRoutine(WaitForNotice(shared_from_this(), Fetch(configURL)));
}

Routine LoadMaintenanceConfig::WaitForNotice(std::shared_ptr<LoadMaintenanceConfig> self,
                                             std::shared_ptr<WebRequest> request) {
    // The limit counts frame time: at 0.5 seconds a frame, the wait ends after 20 frames.
    for (float timeLeft = maintenanceTimeoutSeconds; !request->isDone && timeLeft > 0; timeLeft -= Time::Delta()) {
        co_await NextFrame();
    }
    // On a timeout `error` may well be empty, which is why `isDone` is tested separately.
    if (!request->isDone || !request->error.empty() || request->bytes.empty()) {
        self->OnConfigLoadFailed(request->error);
        co_return;
    }
    // The result is stored before the callback, which takes no argument and has to read it from
    // the tool. Unreadable JSON leaves it absent, and the callback still runs.
    self->MaintenanceInfo = ReadJson<bramble::MaintenanceInfo>(request->bytes);
    if (self->OnResult) self->OnResult();
}

void LoadMaintenanceConfig::OnConfigLoadFailed(const std::string&) {
    MaintenanceInfo.reset();
    if (OnResult) OnResult();
}

void ReloadConfigCommand::execute() {
    GameManager::GetRoutineHelper().StartRoutine(WaitForDocument(shared_from_this(), Fetch(address)));
}

void ReloadConfigCommand::executeSync() {
    const auto request = Fetch(address);
    // The error is read only after `Finish`, because the request is still under way when `Fetch`
    // returns.
    Web::Get().Finish(*request);
    if (request->error.empty()) Install(request->bytes);
}

Routine ReloadConfigCommand::WaitForDocument(std::shared_ptr<ReloadConfigCommand> self,
                                             std::shared_ptr<WebRequest> request) {
    while (!request->isDone) co_await NextFrame();
    if (request->error.empty()) {
        Console::Log("WWW Ok!: " + request->bytes);
    } else {
        Logger::Error(ErrorCode::WWW_ERROR, "WWW Error: " + request->error);
    }
    // A text that is no content document is a failure too, not a success with nothing installed.
    if (!request->error.empty() || !Install(request->bytes)) {
        if (self->onFail) self->onFail();
        co_return;
    }
    // This runs after the install, so it logs the version of the new content.
    Logger::InfoCh(LogChannels::Comms, "game config " + GameManager::gameConfig()->getVersion() + " is loaded.");
    if (self->onSuccess) self->onSuccess();
}

}  // namespace bramble
