/*
 * Swaps fonts to suit the selected language. Fonts from content bundles register themselves in an
 * app-wide list when they start and leave it when destroyed, and both moves fire a change event.
 * Resolver components answer that event, and language changes, by choosing a new replacement for
 * the font beside them. Labels take a separate path: through the installed font source they ask
 * `GetFont`, and they are told when their font's glyph texture is rebuilt.
 */
#include "config/screens/LangFontResolver.h"

#include <algorithm>

#include "config/Lang.h"
#include "foundation/Console.h"
#include "foundation/Logger.h"
#include "foundation/Presenter.h"
#include "platform/scene/ComponentType.h"
#include "platform/scene/ViewAsset.h"
#include "platform/text/DynamicFont.h"
#include "platform/widgets/LabelWidget.h"

namespace bramble {
namespace {

// These languages count as needing replacement even while no bundle font is registered.
constexpr std::string_view ReplacementLangs[] = {"ja", "ru", "tr"};

// One instance for the whole app, shared by the registering fonts, the resolvers and the static
// lookups.
struct SharedFonts {
    std::vector<Ref<HotswitchableLangFont>> resolvers;
    Ref<Node> fontsObj;
    Event<> onChange;
};

SharedFonts& Shared() { return AppWide<SharedFonts>::Get(); }

// Fonts are matched by name: a bundle's font names the asset, while the resolver sits on a live copy of it.
HotswitchableLangFont* FindHotswitchable(const std::string& localeKey, const UIFont& original) {
    // The first registered match wins. Entries whose font or original is gone are passed over.
    for (const auto& font : Shared().resolvers) {
        if (font && font->LocaleKey == localeKey && font->OriginalFont &&
            font->OriginalFont->node().name == original.node().name) {
            return font.Get();
        }
    }
    return nullptr;
}

UIFont* FindLiveFont(const std::string& name) {
    Ref<Node>& fonts = Shared().fontsObj;
    // Looks in the scene before creating the node from its asset, and holds on to the result so
    // that later calls skip both steps.
    if (!fonts) fonts = Node::Find("/Fonts");
    if (!fonts) fonts = Instantiate("Fonts");
    if (!fonts) return nullptr;
    // Lets the held node and its fonts last through scene changes.
    fonts->survivesSceneLoads = true;
    for (const Node* child : fonts->Children()) {
        if (auto* font = child->name == name ? child->Get<UIFont>() : nullptr) return font;
    }
    return nullptr;
}

std::string Described(const UIFont* font) {
    const std::string name = font ? font->node().name : "null";
    return name + " named " + name;
}

class LanguageFonts final : public LabelFontSource {
    UIFont* GetFont(UIFont* font) override { return LangFontResolver::GetFont(font); }
    void TrackFont(UIFont& font, LabelWidget& label) override {
        DynamicFontTrackerUtil::instance().TrackFont(font, label);
    }
    void StopTrackingFont(UIFont& font, LabelWidget& label) override {
        DynamicFontTrackerUtil::instance().StopTrackingFont(font, label);
    }
};

}  // namespace

BRAMBLE_COMPONENT(HotswitchableLangFont);
BRAMBLE_COMPONENT(LangFontResolver);

void HotswitchableLangFont::Describe(ComponentType<HotswitchableLangFont>& type) {
    type.Field("LocaleKey", &HotswitchableLangFont::LocaleKey);
    type.Field("OriginalFont", &HotswitchableLangFont::OriginalFont);
    type.Field("LocalizedFont", &HotswitchableLangFont::LocalizedFont);
}

// Falls back to the font on its own node when no localised one was set. Without either it never
// registers, and `registered` stays false so that destruction doesn't try to remove it.
void HotswitchableLangFont::Start() {
    const std::string subject = "HotswitchableLangFont '" + node().name + "' had no LocalizedFont ";
    if (!LocalizedFont) {
        Logger::Info(subject + "parameter, so defaulting to its self.");
        LocalizedFont = node().Get<UIFont>();
    }
    if (!LocalizedFont) return Logger::Warn(subject + "and wasn't a Font its self. It will be ignored!");
    registered = true;
    LangFontResolver::Register(*this);
}

void HotswitchableLangFont::WhenDestroyed() {
    if (registered) LangFontResolver::Unregister(*this);
}

void LangFontResolver::Describe(ComponentType<LangFontResolver>& type) {
    // Each element appends one entry. Their order matters, because `FindReplacement` takes the
    // first with the right locale.
    type.Element("Replacement", [](LangFontResolver& resolver, const DataElement& data, const FieldContext& context) {
        LangFontConfig& config = resolver.configs.emplace_back();
        data.Read("localeKey", context, config.localeKey);
        data.Read("font", context, config.font);
    });
}

void LangFontResolver::Install() { InstallPresenter<LabelFontSource, LanguageFonts>(); }

Event<>& LangFontResolver::OnChangeHotSwitchableFont() { return Shared().onChange; }

// Resolves at once as well as subscribing, since the event reports later changes and not the
// language already selected.
void LangFontResolver::WhenCreated() {
    uiFont = node().Get<UIFont>();
    Lang::OnLanguageChange().Add(this, [this](const std::string& key) { ResolveFont(key); });
    ResolveFont(Lang::GetSelectedLocaleKey());
}

void LangFontResolver::Start() {
    OnChangeHotSwitchableFont().Add(this, [this] { ChooseReplacement(); });
}

// Does nothing when the language is unchanged. The key starts out unset, so the first call always
// gets through.
void LangFontResolver::ResolveFont(const std::string& NewLocaleKey) {
    if (currentLocaleKey == NewLocaleKey) return;
    currentLocaleKey = NewLocaleKey;
    Console::Log("Looking for replacement font in the hotswitchable fonts for " + NewLocaleKey);
    ChooseReplacement();
}

// The font-change event comes straight here, because `ResolveFont` would stop at the unchanged
// language. When nothing matches, null is passed on in place of the earlier replacement.
void LangFontResolver::ChooseReplacement() {
    if (uiFont && currentLocaleKey) uiFont->SetReplacement(FindReplacement(*currentLocaleKey));
}

// A registered bundle font outranks the configured entries. Needs `uiFont` to be set, which
// `ChooseReplacement` checks.
UIFont* LangFontResolver::FindReplacement(const std::string& localeKey) const {
    if (const auto* hot = FindHotswitchable(localeKey, *uiFont)) {
        Console::Log("Using replacement font '" + Described(hot->LocalizedFont.Get()));
        return hot->LocalizedFont.Get();
    }
    Console::Log("Looking for replacement font for " + localeKey);
    for (const LangFontConfig& config : configs) {
        if (config.localeKey != localeKey) continue;
        Console::Log("Using replacement font " + Described(config.font.Get()));
        return config.font.Get();
    }
    return nullptr;
}

bool LangFontResolver::IsReplacementLocale(const std::string& localeKey) {
    const std::string selected = Lang::GetSelectedLocaleKey();
    const auto& registered = Shared().resolvers;
    return std::any_of(registered.begin(), registered.end(),
                       [&](auto& font) { return font && font->LocaleKey == selected; }) ||
           std::find(std::begin(ReplacementLangs), std::end(ReplacementLangs), localeKey) != std::end(ReplacementLangs);
}

// Tries a bundle font first, then the live font of the same name, and finally falls back to the
// font it was given. Outside the replacement languages the argument comes back untouched, null
// included; within them null is logged as an error.
UIFont* LangFontResolver::GetFont(UIFont* font) {
    const std::string selected = Lang::GetSelectedLocaleKey();
    if (!IsReplacementLocale(selected)) return font;
    if (!font) {
        Logger::ErrorCh("UI", ErrorCode::UI_ERROR, "Tried to get font for null prefab");
        return nullptr;
    }
    if (const auto* hot = FindHotswitchable(selected, *font)) return hot->LocalizedFont.Get();
    // The live copy is the one a resolver can have given a replacement, so it is preferred to the
    // label's own font.
    if (UIFont* live = FindLiveFont(font->node().name)) return live;
    Console::Warning("Looking for a font for '" + font->node().name + "', but found nothing!");
    return font;
}

void LangFontResolver::Register(HotswitchableLangFont& font) {
    auto& registered = Shared().resolvers;
    if (std::find(registered.begin(), registered.end(), &font) != registered.end()) {
        return Logger::Warn("Duplicate Hotswitchable font '" + font.node().name + "' added.");
    }
    Logger::Log("Registering hotswitchable font '" + font.node().name + "'.");
    registered.emplace_back(font);
    // Fired after the font is in the list, so that resolvers searching it now can find it.
    OnChangeHotSwitchableFont()();
}

void LangFontResolver::Unregister(HotswitchableLangFont& font) {
    const std::string subject = "Unregistering hotswitchable font '" + font.node().name + "'";
    // Erased before the event below, so that resolvers choosing again can't pick the departing
    // font.
    if (std::erase(Shared().resolvers, &font) == 0) return Logger::Warn(subject + " which was not registered.");
    Logger::Log(subject + ".");
    OnChangeHotSwitchableFont()();
}

DynamicFontTrackerUtil& DynamicFontTrackerUtil::instance() { return AppWide<DynamicFontTrackerUtil>::Get(); }

void DynamicFontTrackerUtil::TrackFont(UIFont& font, LabelWidget& label) {
    DynamicFont* glyphs = font.dynamicFont();
    if (!glyphs) return;
    // Subscribes once per glyph set. The map entry stays even when its last label leaves, which
    // keeps a later label from subscribing a second time.
    if (!fonts.contains(glyphs)) {
        glyphs->onTextureRebuilt.Add(this, [this, glyphs] {
            // Drops labels that no longer exist before the loop calls the rest.
            std::erase(fonts[glyphs], nullptr);
            for (const auto& user : fonts[glyphs]) user->FontChanged();
        });
    }
    fonts[glyphs].emplace_back(label);
}

// Removes each entry for this label, even if it was tracked twice. A font without glyphs finds no
// entry, as null is never stored as a key.
void DynamicFontTrackerUtil::StopTrackingFont(UIFont& font, LabelWidget& label) {
    if (const auto entry = fonts.find(font.dynamicFont()); entry != fonts.end()) std::erase(entry->second, &label);
}

}  // namespace bramble
