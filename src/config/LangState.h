#pragma once

#include <unordered_set>

#include "config/Lang.h"
#include "foundation/AppWide.h"

namespace bramble {

/// What `Lang` remembers. Absent texts have not been loaded yet.
struct LangState {
    static LangState& Get() { return AppWide<LangState>::Get(); }

    /// Also lets the layers below the game look texts up.
    LangState();

    /// The installed content, if there is any yet. Looking up a text must not start the game.
    static GameConfig* Content();

    const Lang::Dictionary& SelectedTexts();
    const Lang::Dictionary& EnglishTexts();
    const std::string* Find(const std::string& key, bool fallBackToEnglish);
    bool IsEnglish() const { return selectedLangKey == Lang::DEFAULT_LANG_KEY; }

    std::optional<std::string> selectedLangKey = Lang::DEFAULT_LANG_KEY;
    std::optional<Lang::Dictionary> langDict;
    std::optional<std::string> langVersion;
    std::optional<Lang::Dictionary> defaultLangDict;
    std::unordered_set<std::string> warnedForAlready;
    bool addDebug = false;
    std::string formatProvider = Lang::DEFAULT_LANG_KEY;
    Event<const std::string&> OnLanguageChange;
};

}  // namespace bramble
