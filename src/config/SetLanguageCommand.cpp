/*
 * Sends the chosen language to the server and keeps the returned texts in a file named after the
 * language key. Saving and loading both take their path from `GetSavedFilePath`, so a key that it
 * refuses is neither written nor read. Loading tries the stored file first and then the built-in
 * resource.
 */
#include "config/SetLanguageCommand.h"

#include <algorithm>

#include "config/GameConfigRepository.h"
#include "foundation/EnumNames.h"
#include "foundation/Logger.h"
#include "platform/system/Files.h"
#include "platform/system/Resources.h"
#include "proto/codec/CodecError.h"
#include "proto/messages/BaseReq.pb.h"
#include "proto/messages/BaseResp.pb.h"

namespace bramble {
namespace {

// The store shares its folder with the content cache and the streamed images.
bool IsStorableKey(const std::string& key) {
    // Dots and slashes are refused, so "../en" cannot lead out of the folder, while "zh-hk"
    // passes.
    const auto isPlain = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    };
    // Case is ignored because some file systems treat names that differ only in case as the same
    // file.
    const bool taken =
        EqualsIgnoreCase(key, LiveLocalFilePath::STORED_CONFIG_FILE_PATH) || EqualsIgnoreCase(key, "streamed");
    // The empty key needs its own test: `all_of` is true for it, and the path would be the folder
    // itself.
    return !key.empty() && !taken && std::ranges::all_of(key, isPlain);
}

std::optional<LocaleTO> DecodeLocale(const std::optional<std::string>& bytes, const std::string& key) {
    // Missing bytes are normal and give no warning; only damaged ones do. Both give nothing, which
    // lets `LoadLocaleByKey` go on to its next source.
    if (!bytes) return std::nullopt;
    try {
        return Decode<LocaleTO>(*bytes);
    } catch (const CodecError& error) {
        Logger::WarnCh(LogChannels::Lang, "The stored texts for " + key + " are damaged: " + error.what());
        return std::nullopt;
    }
}

}  // namespace

std::optional<std::string> SetLanguageCommand::GetSavedFilePath(const std::string& langKey) {
    if (!IsStorableKey(langKey)) return std::nullopt;
    return (Files::DataFolder() / langKey).string();
}

std::string SetLanguageCommand::GetResourcePath(const std::string& langKey) {
    return "Assets/Resources/config/" + langKey;
}

std::optional<LocaleTO> SetLanguageCommand::LoadLocaleByKey(const std::string& key) {
    const auto path = GetSavedFilePath(key);
    if (!path) return std::nullopt;
    if (auto stored = DecodeLocale(Files::Read(*path), key)) return stored;
    return DecodeLocale(Resources::LoadData(GetResourcePath(key)), key);
}

void SetLanguageCommand::SaveLocale(const LocaleTO& locale) {
    const auto path = GetSavedFilePath(locale.localeKey);
    if (!path) return;
    // Errors stop here so that a failed write does not keep the player from using the texts just
    // received.
    try {
        Files::Write(*path, Encode(locale));
    } catch (const std::exception& error) {
        Logger::WarnCh(LogChannels::Lang, "Could not store the texts for " + locale.localeKey + ": " + error.what());
    }
}

BaseReq SetLanguageCommand::buildReq() {
    BaseReq request;
    request.type = ReqRepType::SetLocaleConfig;
    request.reqSetLocaleConfig.Ensure().localeKey = localeKey;
    return request;
}

void SetLanguageCommand::onResponseSuccess(const BaseResp& envelope) {
    // The field is filled before the base class takes over, because the success handler of a
    // language switch reads it. An answer without a locale leaves it unset and stores nothing.
    LoadedLocale = envelope.respSetLocaleConfig.OrDefault().localeConfig;
    if (LoadedLocale) SaveLocale(*LoadedLocale);
    RpcCommand::onResponseSuccess(envelope);
}

void SetLanguageCommand::HandleMocked() {
    BaseResp envelope;
    LocaleTO& locale = envelope.respSetLocaleConfig.Ensure().localeConfig.Ensure();
    locale.localeKey = localeKey;
    locale.name = "Offline " + localeKey;
    locale.version = "0";
    // The made-up answer takes the same path as a real one, so `LoadedLocale` is set for whoever
    // waits on it. It carries a key, a name and version "0", but no texts.
    onResponseSuccess(envelope);
}

}  // namespace bramble
