/*
 * Keeps the selected language and serves texts from its dictionary, with English behind it for
 * missing keys. Init chooses the language from the saved preference or the system, then has its
 * texts loaded. SetLangData swaps key, version and texts together and raises the change event. A
 * config change drops the texts, and the next lookup loads them again. All of this state sits in
 * LangState, whose constructor also connects TextLookup to the lookups here.
 */
#include "config/Lang.h"

#include <unicode/dcfmtsym.h>
#include <unicode/locid.h>

#include <algorithm>

#include "app/GameManager.h"
#include "config/GameConfig.h"
#include "config/LangState.h"
#include "config/LocaleKeyMap.h"
#include "config/SetLanguageCommand.h"
#include "foundation/Constants.h"
#include "foundation/Containers.h"
#include "foundation/Logger.h"
#include "foundation/TextLookup.h"
#include "platform/system/Preferences.h"
#include "proto/state/Chat.pb.h"

namespace bramble {
namespace {

LangState& State() { return LangState::Get(); }

std::optional<NumberSeparators> SeparatorsOfCulture(const std::string& key) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale = icu::Locale::forLanguageTag(key, status);
    // A well-formed tag for a language that ICU does not know raises no error, but its
    // three-letter code is empty. Without this test such a tag would get ICU's generic symbols and
    // pass for a known culture.
    if (U_FAILURE(status) || *locale.getISO3Language() == '\0') return std::nullopt;
    const icu::DecimalFormatSymbols symbols(locale, status);
    if (U_FAILURE(status)) return std::nullopt;

    // toUTF8String appends to its argument, so both strings have to start out empty.
    NumberSeparators separators{"", ""};
    symbols.getSymbol(icu::DecimalFormatSymbols::kGroupingSeparatorSymbol).toUTF8String(separators.group);
    symbols.getSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol).toUTF8String(separators.decimal);
    return separators;
}

void UseCulture(const std::string& key) {
    const auto separators = SeparatorsOfCulture(key);
    if (!separators)
        Logger::WarnCh(LogChannels::Lang, "No number format for language " + key + ": the culture is unknown.");
    // For an unknown culture only the number format falls back to the default. The selected
    // language stays, so its texts can still be shown.
    State().formatProvider = separators ? key : Lang::DEFAULT_LANG_KEY;
    TextLookup::Get().separators = separators.value_or(NumberSeparators());
}

void EnsureEnglishIsOffered(GameConfig& content) {
    auto& infos = content.LocaleInfos();
    if (infos.empty()) {
        LocaleInfoTO& english = infos.emplace_back();
        english.localeKey = Lang::DEFAULT_LANG_KEY;
        english.name = "English";
    }
    // Checked apart from the list, since content may offer languages and still lack a default.
    // ChooseStartLanguage reads the default locale without a test, so this has to run first.
    if (!content.DefaultLocale()) content.DefaultLocale().Ensure().localeKey = Lang::DEFAULT_LANG_KEY;
    std::stable_sort(infos.begin(), infos.end(),
                     [](const auto& a, const auto& b) { return a.name.Text() < b.name.Text(); });
}

std::string ChooseStartLanguage(const GameConfig& content) {
    const std::string key = Lang::GetDeviceLangKey();
    std::vector<std::string> offered;
    for (const LocaleInfoTO& info : content.LocaleInfos()) offered.push_back(info.localeKey);
    Logger::DebugCh(LogChannels::Lang, "Selected lang key = " + key);
    Logger::DebugCh(LogChannels::Lang, "Valid lang keys are = " + StringUtils::Join(offered, ", "));
    // The key may come from a saved preference, so it can name a language that this content does
    // not offer. With "fr" saved and "de" and "en" on offer, the content's default is used.
    if (!key.empty() && Contains(offered, key)) return key;

    Logger::LogCh(LogChannels::Lang, "Changing to default lang key because <" + key + "> is invalid");
    return content.DefaultLocale()->localeKey;
}

}  // namespace

LangState::LangState() {
    TextLookup::Get().find = [](std::string_view key, bool required) -> std::optional<std::string> {
        // A required text is looked up without a fallback, so a missing one is logged; an optional
        // one gets "" and stays silent. Either way the result holds a string and is never nullopt.
        return Lang::GetString(std::string(key), required ? Lang::Fallback() : Lang::Fallback(""));
    };
}

GameConfig* LangState::Content() {
    // Null until there is a GameManager with a config, so callers have to test it.
    return GameManager::HasInstance() ? GameManager::instance().sharedGameConfig().get() : nullptr;
}

// The reference is good until the next SetLangData. InitSelectedLocale stores a dictionary in each
// of its branches, so the loop ends once the handlers leave it in place; one that dropped the
// texts at every event would keep it running.
const Lang::Dictionary& LangState::SelectedTexts() {
    // Loading raises the change event, whose handlers may install other content and so unload the texts again.
    while (!langDict) Lang::InitSelectedLocale();
    return *langDict;
}

const Lang::Dictionary& LangState::EnglishTexts() {
    // Kept until OnConfigChanged drops it. Without content the dictionary is empty, and that empty
    // one is kept as well.
    if (!defaultLangDict) defaultLangDict = Lang::CreateDictionary(Lang::DefaultLocale());
    return *defaultLangDict;
}

const std::string* LangState::Find(const std::string& key, bool fallBackToEnglish) {
    if (const std::string* text = FindValue(SelectedTexts(), key)) return text;
    // With English selected, the second search would only repeat the first.
    return fallBackToEnglish && !IsEnglish() ? FindValue(EnglishTexts(), key) : nullptr;
}

// ---- Texts ----

std::string Lang::GetString(const std::string& key, const Fallback& fallback, bool fallBackToEnglish) {
    LangState& state = State();
    if (key.empty()) {
        Logger::WarnCh(LogChannels::Lang, "LangText key Is Null or empty");
        return state.addDebug ? "[]" : "";
    }
    if (const std::string* text = state.Find(key, fallBackToEnglish)) return state.addDebug ? "[" + key + "]" : *text;

    // The insert succeeds only the first time, so each missing key is logged once and not at every
    // redraw. A lookup with a fallback neither warns nor uses up that one warning.
    if (!fallback && state.warnedForAlready.insert(key).second)
        Logger::WarnCh(LogChannels::Lang, "LangText Not found: " + key);
    // In debug mode a missing text shows as empty even if the caller gave a fallback.
    return state.addDebug ? "" : fallback.value_or("");
}

std::string Lang::GetString(const std::string& key, const Replacements& replacements, const Fallback& fallback,
                            bool fallbackToEnglish) {
    std::string text =
        StringUtils::ReplaceParametersInString(GetString(key, fallback, fallbackToEnglish), replacements);
    // Debug mode shows the key and appends the values: key K with count = 3 gives "[K] : 3 >>
    // count" and a line break.
    if (State().addDebug) {
        text += " : ";
        for (const auto& [name, value] : replacements) text += value + " >> " + name + "\n";
    }
    return text;
}

Replacements Lang::MessageParamsToDictionary(const std::vector<MessageParamTO>& parameters) {
    Replacements replacements;
    for (const MessageParamTO& parameter : parameters) {
        // A repeated name takes the later value but keeps its first place: a=1, b=2, a=3 becomes
        // a=3, b=2.
        if (auto* earlier = FindIf(replacements, [&](const auto& pair) { return pair.first == parameter.name; })) {
            earlier->second = parameter.value;
        } else {
            replacements.emplace_back(parameter.name, parameter.value);
        }
    }
    return replacements;
}

std::string Lang::GetLocaleInfoName(const LocaleInfoTO& info) {
    // The name serves as the text key and as its own fallback, so a plain name without a
    // translation appears unchanged and without a warning.
    return GetString(info.name, Fallback(info.name.Text()));
}

std::string Lang::ToUpper(const std::string& text) { return StringUtils::ToUpper(text, formatProvider()); }

// ---- The selected language ----

void Lang::Init() {
    GameConfig& content = *GameManager::gameConfig();
    // The order matters: the choice needs a default locale to fall back on, and InitSelectedLocale
    // reads the key chosen here.
    EnsureEnglishIsOffered(content);
    State().selectedLangKey = ChooseStartLanguage(content);
    // Raises the change event itself through SetLangData, so handlers run more than once during
    // Init and must cope with that.
    InitSelectedLocale();
    TriggerLanguageChange();
    State().addDebug = Preferences::GetInt(Constants::PREF_LANG_DEBUG) == 1;
}

void Lang::OnConfigChanged(const GameConfig* config) {
    if (!config) return;
    // Must precede SetLangData, because its event may lead to lookups, and these would still find
    // English texts from the earlier content.
    State().defaultLangDict.reset();
    // Having no texts makes the next lookup load them. Without a key the number format stays as it
    // was, and handlers receive an empty key.
    SetLangData(std::nullopt, std::nullopt, std::nullopt);
}

Event<const std::string&>& Lang::OnLanguageChange() { return State().OnLanguageChange; }

std::string Lang::GetDeviceLangKey() {
    // A saved choice wins over the system's language. It is returned unchecked;
    // ChooseStartLanguage compares it with what is offered.
    if (Preferences::HasKey(Constants::PREF_LANG)) return Preferences::GetString(Constants::PREF_LANG);
    return LocaleKeyMap::GetSystemIso6391Key(DEFAULT_LANG_KEY);
}

std::string Lang::GetSelectedLocaleKey() { return State().selectedLangKey.value_or(""); }

const LocaleInfoTO* Lang::GetSelectedLocaleInfo() {
    return State().selectedLangKey ? FindLocaleInfoByKey(*State().selectedLangKey) : nullptr;
}

std::optional<std::string> Lang::GetSelectedLocaleVersion() { return State().langVersion; }

const std::string& Lang::formatProvider() { return State().formatProvider; }

// Needs a config to be present, unlike DefaultLocale, which gives null without one.
const std::vector<LocaleInfoTO>& Lang::LocaleInfos() { return GameManager::gameConfig()->LocaleInfos(); }

const LocaleTO* Lang::DefaultLocale() {
    const GameConfig* content = LangState::Content();
    return content ? content->DefaultLocale().Get() : nullptr;
}

const LocaleInfoTO* Lang::FindLocaleInfoByKey(const std::string& key) {
    return FindIf(LocaleInfos(), [&](const LocaleInfoTO& info) { return info.localeKey == key; });
}

const LocaleInfoTO* Lang::GetLangForName(const std::string& name) {
    return FindIf(LocaleInfos(), [&](const LocaleInfoTO& info) { return info.name == name; });
}

bool& Lang::addDebug() { return State().addDebug; }

void Lang::SaveDebugFlag() { Preferences::SetInt(Constants::PREF_LANG_DEBUG, addDebug() ? 1 : 0); }

// ---- Dictionaries ----

Lang::Dictionary Lang::CreateDictionary(const LocaleTO* locale) {
    Dictionary texts;
    if (!locale) return texts;
    Logger::DebugCh(LogChannels::Lang, "Rebuilding locale dictionary for " + locale->localeKey);
    texts.reserve(locale->lang.size());
    // try_emplace leaves an existing entry alone, so the first of two texts with the same key
    // counts.
    for (const LangText& entry : locale->lang) texts.try_emplace(entry.key, entry.text);
    return texts;
}

void Lang::SetLangData(std::optional<std::string> key, std::optional<Dictionary> texts,
                       std::optional<std::string> version) {
    LangState& state = State();
    // Before the event, so that labels which refresh there already get the new number format.
    if (key && !key->empty()) UseCulture(*key);
    state.selectedLangKey = std::move(key);
    state.langVersion = std::move(version);
    state.langDict = std::move(texts);
    // Comes last, so that handlers find key, version and texts already belonging together.
    TriggerLanguageChange();
}

void Lang::ApplyLanguageByLocale(const LocaleTO& locale) {
    SetLangData(locale.localeKey.ToOptional(), CreateDictionary(&locale), locale.version.ToOptional());
}

bool Lang::IsLocaleUpToDate(const LocaleTO* locale) {
    const GameConfig* content = LangState::Content();
    // Stored texts count only if they were saved for the content's present version; without a
    // locale or content the answer is false.
    return locale && content && locale->version == content->getVersion();
}

void Lang::InitSelectedLocale() {
    LangState& state = State();
    if (state.IsEnglish()) {
        const LocaleTO* english = DefaultLocale();
        // The English texts are copied, so the selected dictionary does not depend on the cached
        // one, which can be dropped separately.
        SetLangData(english ? english->localeKey.Text() : DEFAULT_LANG_KEY, state.EnglishTexts(),
                    english ? english->version.ToOptional() : std::nullopt);
        return;
    }
    const std::optional<LocaleTO> stored = SetLanguageCommand::LoadLocaleByKey(GetSelectedLocaleKey());
    if (stored && IsLocaleUpToDate(&*stored)) {
        ApplyLanguageByLocale(*stored);
        return;
    }
    Logger::DebugCh(LogChannels::Lang, "Loading lang " + GetSelectedLocaleKey() + " before it is loaded in cache.");
    // The dictionary is empty but present, so it counts as loaded and SelectedTexts does not try
    // again. Lookups fall back to English until ApplyLanguageByLocale brings the real texts.
    SetLangData(state.selectedLangKey, Dictionary(), std::nullopt);
}

void Lang::TriggerLanguageChange() { OnLanguageChange().Raise(GetSelectedLocaleKey()); }

}  // namespace bramble
