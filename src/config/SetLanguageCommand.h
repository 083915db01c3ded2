#pragma once

#include <optional>
#include <string>

#include "net/RpcCommand.h"
#include "proto/content/Locales.pb.h"

namespace bramble {

/// Tells the server the player's language and stores the texts that it answers with, one file for each language.
class SetLanguageCommand : public RpcCommand {
public:
    explicit SetLanguageCommand(std::string localeKey) : localeKey(std::move(localeKey)) {}

    /// Nothing for a key that is no safe file name of its own: keys come from the server.
    static std::optional<std::string> GetSavedFilePath(const std::string& langKey);
    static std::string GetResourcePath(const std::string& langKey);

    /// The stored locale, else the built-in one. A damaged file counts as missing.
    static std::optional<LocaleTO> LoadLocaleByKey(const std::string& key);
    /// A failure is only logged: the texts are simply fetched again next time.
    static void SaveLocale(const LocaleTO& locale);

    BaseReq buildReq() override;

    const std::string localeKey;
    /// Absent until an answer with a locale has come.
    Box<LocaleTO> LoadedLocale;

protected:
    void onResponseSuccess(const BaseResp& envelope) override;
    void HandleMocked() override;
};

}  // namespace bramble
