/*
 * Maps the language and country that the device reports to a language key. The path is alias or
 * known language first, then the region for Chinese, and last the caller's fallback. An
 * unsupported language travels through the middle step as an empty key, which is what finally
 * selects the fallback.
 */
#include "config/LocaleKeyMap.h"

#include "foundation/Containers.h"
#include "foundation/Logger.h"
#include "foundation/StringUtils.h"
#include "platform/system/Device.h"

namespace bramble {
namespace {

constexpr std::string_view knownLanguages[] = {
    "af", "ar", "be", "bg", "ca", "cs", "da", "de", "el", "en", "es", "et", "eu", "fi",
    "fo", "fr", "he", "hr", "hu", "id", "is", "it", "ja", "ko", "lt", "lv", "nl", "no",
    "pl", "pt", "ro", "ru", "sk", "sl", "sv", "th", "tr", "uk", "vi", "zh",
};

// Devices name Norwegian by its written form, and Serbo-Croatian by its country.
constexpr std::pair<std::string_view, std::string_view> aliases[] = {
    {"nb", "no"}, {"nn", "no"}, {"sr", "hr"}, {"bs", "hr"}};

std::string ChineseKey() {
    const std::string& countryCode = Device::Get().info.country;
    Logger::LogCh(LogChannels::Lang, "Country code: " + countryCode);
    // Lower case lets "HK" match as well as "hk". A country with neither "hk" nor "cn" in it, an
    // empty one included, ends as "zh-tw".
    const std::string country = StringUtils::ToLower(countryCode);
    if (country.find("hk") != std::string::npos) return "zh-hk";
    return country.find("cn") != std::string::npos ? "zh-cn" : "zh-tw";
}

}  // namespace

std::optional<std::string> LocaleKeyMap::GetIso6391Key(const std::string& systemLanguage) {
    // Aliases go first because none of them is in `knownLanguages`: "nb" gives "no", and "sr"
    // gives "hr".
    for (const auto& [alias, key] : aliases) {
        if (systemLanguage == alias) return std::string(key);
    }
    return Contains(knownLanguages, systemLanguage) ? std::optional(systemLanguage) : std::nullopt;
}

std::string LocaleKeyMap::ProcessKeyFromIso6391(const std::string& key) {
    Logger::LogCh(LogChannels::Lang, "Processing key: " + key);
    const std::string processed = key == "zh" ? ChineseKey() : key;
    Logger::LogCh(LogChannels::Lang, "Processed key: " + processed);
    return processed;
}

std::string LocaleKeyMap::GetSystemIso6391Key(const std::string& fallback) {
    const std::string& language = Device::Get().info.language;
    const std::string key = GetIso6391Key(language).value_or("");
    Logger::LogCh(LogChannels::Lang, "Key for " + language + ": " + key);
    const std::string processed = ProcessKeyFromIso6391(key);
    // For "nb" this returns "no"; for "zh" with country "CN" it returns "zh-cn"; for a language
    // outside both tables it returns `fallback`.
    return processed.empty() ? fallback : processed;
}

}  // namespace bramble
