/*
 * Changes the selected language, either by the player's choice or by what the server has on
 * record. Each way in also writes the key to the preferences. The player's choice compares the
 * texts on the device with what is current and downloads them when they don't serve, whereas the
 * soft change sends no request itself and makes do with what is there.
 */
#include "config/LangState.h"
#include "config/SetLanguageCommand.h"
#include "foundation/Constants.h"
#include "foundation/Logger.h"
#include "platform/system/Preferences.h"

namespace bramble {
namespace {

void Select(const std::string& key) {
    LangState::Get().selectedLangKey = key;
    Preferences::SetString(Constants::PREF_LANG, key);
}

std::optional<LocaleTO> LocaleOnDevice(const std::string& key) {
    // English comes from the installed content instead of a stored file, so it is absent while
    // there is no default locale.
    if (key != Lang::DEFAULT_LANG_KEY) return SetLanguageCommand::LoadLocaleByKey(key);
    const LocaleTO* english = Lang::DefaultLocale();
    return english ? std::optional(*english) : std::nullopt;
}

void Download(const std::string& key, const LanguageSetCallback& callback) {
    const auto command = std::make_shared<SetLanguageCommand>(key);
    // The command owns its handlers, so they must not own it back.
    const auto onSuccess = [callback, &loaded = command->LoadedLocale](const BaseResp&) {
        if (loaded) Lang::ApplyLanguageByLocale(*loaded);
        callback(loaded.IsSet());
    };
    command->Send(onSuccess, [callback](const BaseResp&) { callback(false); });
}

}  // namespace

void Lang::SetAndLoadLanguageByKey(const std::string& key, LanguageSetCallback callback) {
    // The callback is called without a check from here on, and calling an empty `std::function`
    // throws.
    if (!callback) callback = [](bool) {};
    if (LangState::Get().selectedLangKey == key || !FindLocaleInfoByKey(key)) {
        callback(false);
        return;
    }
    Logger::LogCh(LogChannels::Lang, "SetLanguageKey: " + key);
    // The old version belongs to the texts being left, so it must not stand beside the new key
    // while a download runs.
    LangState::Get().langVersion.reset();
    Select(key);

    const std::optional<LocaleTO> stored = LocaleOnDevice(key);
    if (stored && IsLocaleUpToDate(&*stored)) {
        Logger::LogCh(LogChannels::Lang, "Cached language is up to date. Using that one. ");
        ApplyLanguageByLocale(*stored);
        // Only so that the server records the choice.
        std::make_shared<SetLanguageCommand>(key)->Send([](const BaseResp&) {}, [](const BaseResp&) {});
        callback(true);
    } else {
        Logger::LogCh(LogChannels::Lang, "No cached or out of date language. Downloading. ");
        Download(key, callback);
    }
    TriggerLanguageChange();
}

void Lang::SetAndLoadLanguageByLocalName(const std::string& localName, LanguageSetCallback callback) {
    for (const LocaleInfoTO& info : LocaleInfos()) {
        if (GetLocaleInfoName(info) == localName) return SetAndLoadLanguageByKey(info.localeKey, std::move(callback));
    }
}

void Lang::SetLanguageUsingLocale(const LocaleTO* locale) {
    if (!locale) return;
    Logger::LogCh(LogChannels::Lang,
                  "SetLanguageUsingLocale: " + locale->localeKey + ", count = " + std::to_string(locale->lang.size()));
    Preferences::SetString(Constants::PREF_LANG, locale->localeKey);
    ApplyLanguageByLocale(*locale);
}

void Lang::SoftSetLanguageKey(const std::string& key) {
    // A key that the content does not offer becomes "en", so an unknown key on an English device
    // changes nothing.
    const std::string offered = FindLocaleInfoByKey(key) ? key : DEFAULT_LANG_KEY;
    if (LangState::Get().selectedLangKey == offered) return;
    Logger::LogCh(LogChannels::Lang, "SoftSetLanguageKey: " + offered);
    Select(offered);
    InitSelectedLocale();
    TriggerLanguageChange();
}

}  // namespace bramble
