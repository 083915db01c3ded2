/*
 * Loads the environment settings from a JSON resource and writes them back out for the log. Three
 * visitor lists name the fields once, and ReadFrom or WriteTo supplies what is done with each.
 * TryLoad turns a missing or unreadable resource into an empty result, so CreateFromFile can go on
 * to the next name and finally to the defaults.
 */
#include "config/EnvConfig.h"

#include <nlohmann/json.hpp>

#include "foundation/JsonWrapper.h"
#include "foundation/Logger.h"
#include "platform/system/Resources.h"

namespace bramble {
namespace {

// Each of these calls `visit(key, field)` for a group of settings, so that reading and writing share one list.
#define VISIT(field) visit(#field, settings.field)

// A template so that it binds to the mutable socket in Parse and to the const one in ToLogString.
// VISIT(port) becomes visit("port", settings.port), so renaming a field also renames its JSON key.
template <class Socket, class Visit>
void VisitSocket(Socket& settings, Visit visit) {
    VISIT(useSsl);
    VISIT(useCompression);
    VISIT(host);
    VISIT(port);
    VISIT(sslport);
    VISIT(externalizerType);
    VISIT(connectionTimeout);
    VISIT(retryCount);
    VISIT(keepAliveTimer);
    VISIT(retryWaitTime);
    VISIT(commandTimeout);
    VISIT(auditCommandTimeout);
    VISIT(autoRetryInterval);
    VISIT(rpcTimeout);
    VISIT(connStatsEnabled);
    VISIT(statsLogInterval);
}

template <class Config, class Visit>
void VisitPublic(Config& settings, Visit visit) {
    VISIT(gameCenterEnabled);
    VISIT(googlePlayEnabled);
    VISIT(directPlay);
    VISIT(codeRequired);
    VISIT(deviceType);
    VISIT(hostConfig);
    VISIT(analyticsGameId);
    VISIT(gcmSenderID);
    VISIT(googlePlayAppID);
    VISIT(serverGooglePlayClientId);
    VISIT(partnerVideoAppId);
    VISIT(adNetworkAppID);
    VISIT(maintenanceConfig);
    VISIT(assetBundle);
    VISIT(obbPath);
    VISIT(streamedAssets);
    VISIT(logCollector);
    VISIT(legacyLogCollector);
    VISIT(productionHost);
    VISIT(bugReportMailbox);
    VISIT(iPhoneBundleIdentifier);
    VISIT(provisioningProfile);
    VISIT(developmentTeam);
    VISIT(pListMethod);
    VISIT(codeSignIdentity);
    VISIT(apsEnvironment);
}

// Kept apart from VisitPublic because ToLogString writes only the public list. A new key or token
// belongs here.
template <class Visit>
void VisitSecrets(EnvConfig& settings, Visit visit) {
    VISIT(analyticsKey);
    VISIT(androidBackupKey);
    VISIT(adNetworkSecurityToken);
}

#undef VISIT

// The visitor refers to the object, which must outlive it. A missing or null key leaves the
// field's default, while a value of the wrong type throws and fails the whole load.
auto ReadFrom(const Json& object) {
    if (!object.is_object()) throw std::invalid_argument("an object was expected");
    return [&object](const char* key, auto& field) {
        const auto value = object.find(key);
        if (value != object.end() && !value->is_null()) value->get_to(field);
    };
}

auto WriteTo(Json& object) {
    return [&object](const char* key, const auto& field) { object[key] = field; };
}

EnvConfig Parse(const std::string& text) {
    const Json document = *JsonWrapper::Deserialize<Json>(text, false);
    EnvConfig config;
    VisitPublic(config, ReadFrom(document));
    VisitSecrets(config, ReadFrom(document));
    if (const auto socket = document.find("socket"); socket != document.end() && !socket->is_null()) {
        VisitSocket(config.socket, ReadFrom(*socket));
    }
    return config;
}

// The text holds keys and tokens, and a syntax error quotes the text.
void LogUnreadable(const std::string& name, const std::exception& error) {
    const auto* syntax = dynamic_cast<const Json::parse_error*>(&error);
    // Gives the position alone, such as "syntax error at byte 17".
    const std::string failure = syntax ? "syntax error at byte " + std::to_string(syntax->byte) : error.what();
    Logger::ErrorCh(LogChannels::Json, ErrorCode::JSON_ERROR, "Error deserializing " + name + ": " + failure);
}

}  // namespace

// The files are not merged. If the local one loads, keys it lacks take the struct's defaults, not
// the values in "envconfig".
EnvConfig EnvConfig::CreateFromFile() {
    for (const char* name : {"envconfig.local", "envconfig"}) {
        if (auto config = TryLoad(name)) return std::move(*config);
    }
    Logger::WarnCh(LogChannels::Config, "Failed to load any envconfig");
    return {};
}

std::optional<EnvConfig> EnvConfig::TryLoad(const std::string& name) {
    const auto text = Resources::LoadData(name);
    if (!text) return std::nullopt;
    try {
        return Parse(*text);
    } catch (const std::exception& error) {
        LogUnreadable(name, error);
        return std::nullopt;
    }
}

std::string EnvConfig::ToLogString() const {
    Json document;
    // Indexing the null document turns it into an object and adds the "socket" entry that is
    // filled here.
    VisitSocket(socket, WriteTo(document["socket"]));
    VisitPublic(*this, WriteTo(document));
    return JsonWrapper::Serialize(document);
}

}  // namespace bramble
