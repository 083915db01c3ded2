#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "foundation/Event.h"
#include "foundation/Replacements.h"

namespace bramble {

class GameConfig;
struct LocaleInfoTO;
struct LocaleTO;
struct MessageParamTO;

using LanguageSetCallback = std::function<void(bool success)>;

/// Every text that the player sees, by key, in the selected language. The content's English texts are the fallback.
class Lang {
public:
    using Dictionary = std::unordered_map<std::string, std::string>;
    using Replacements = bramble::Replacements;
    using Fallback = std::optional<std::string>;

    static constexpr char DEFAULT_LANG_KEY[] = "en";

    // ---- Texts ----

    /// A missing text gives `fallback`. Without one it gives "" and a warning, once for each key.
    static std::string GetString(const std::string& key, const Fallback& fallback = std::nullopt,
                                 bool fallBackToEnglish = true);
    /// Also fills in each "[name]" of the text: `GetString("Greeting", {{"name", player}})`.
    static std::string GetString(const std::string& key, const Replacements& replacements,
                                 const Fallback& fallback = std::nullopt, bool fallbackToEnglish = true);
    static std::string GetString(const std::string& key, std::initializer_list<Replacements::value_type> replacements,
                                 const Fallback& fallback = std::nullopt, bool fallbackToEnglish = true) {
        return GetString(key, Replacements(replacements), fallback, fallbackToEnglish);
    }

    static Replacements MessageParamsToDictionary(const std::vector<MessageParamTO>& parameters);
    static std::string GetLocaleInfoName(const LocaleInfoTO& info);

    /// Upper case by the rules of the selected language.
    static std::string ToUpper(const std::string& text);

    // ---- The selected language ----

    /// Chooses the start language, once the content is installed.
    static void Init();
    /// New content brings new texts. No language is selected until the login sets one again.
    static void OnConfigChanged(const GameConfig* config);

    /// Raised with the key after every change of language or of its texts; with "" when new content clears the choice.
    static Event<const std::string&>& OnLanguageChange();

    static std::string GetDeviceLangKey();
    /// Empty while no language is selected.
    static std::string GetSelectedLocaleKey();
    static const LocaleInfoTO* GetSelectedLocaleInfo();
    static std::optional<std::string> GetSelectedLocaleVersion();
    static bool IsJapan() { return GetSelectedLocaleKey() == "ja"; }
    /// The key of the culture whose number and letter-case conventions apply.
    static const std::string& formatProvider();

    static const std::vector<LocaleInfoTO>& LocaleInfos();
    static const LocaleTO* DefaultLocale();
    static const LocaleInfoTO* FindLocaleInfoByKey(const std::string& key);
    static const LocaleInfoTO* GetLangForName(const std::string& name);

    /// Key-display mode: look-ups give "[key]" instead of the text.
    static bool& addDebug();
    static void SaveDebugFlag();

    // ---- Switching ----

    /// The player's choice. Texts that are not on the device, or are out of date, come from the server first.
    static void SetAndLoadLanguageByKey(const std::string& key, LanguageSetCallback callback = {});
    static void SetAndLoadLanguageByLocalName(const std::string& localName, LanguageSetCallback callback = {});
    /// A locale that the server sent at login.
    static void SetLanguageUsingLocale(const LocaleTO* locale);
    /// The key that the server has on record, with whatever texts the device has for it.
    static void SoftSetLanguageKey(const std::string& key);

    // ---- Dictionaries ----

    static Dictionary CreateDictionary(const LocaleTO* locale);
    static void SetLangData(std::optional<std::string> key, std::optional<Dictionary> texts,
                            std::optional<std::string> version);
    static void ApplyLanguageByLocale(const LocaleTO& locale);
    static bool IsLocaleUpToDate(const LocaleTO* locale);
    static void InitSelectedLocale();
    static void TriggerLanguageChange();

    // ---- For preparing a language's fonts ----

    /// A run of UTF-16 codes, both ends included.
    struct CharacterRange {
        int MinChar = 0;
        int MaxChar = 0;

        static bool AreOverlapping(const CharacterRange& a, const CharacterRange& b);
        static bool AreAdjacent(const CharacterRange& a, const CharacterRange& b);
        void Merge(const CharacterRange& other);
        std::string ToString() const;
        bool operator==(const CharacterRange&) const = default;
    };

    static std::vector<CharacterRange> CalculateCharacterRangeForSelectedLocale(int& lowest, int& highest);
    /// The gaps between ascending ranges, from `min` up to the last range.
    static std::vector<CharacterRange> CalcualteUnusedCharacterRangeFromRange(const std::vector<CharacterRange>& ranges,
                                                                              int min);
};

}  // namespace bramble
