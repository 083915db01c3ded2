#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Event.h"
#include "platform/text/UIFont.h"

namespace bramble {

/// A font that comes with a language's content bundle, and stands in for another while it exists.
class HotswitchableLangFont : public Component {
public:
    static void Describe(ComponentType<HotswitchableLangFont>& type);

    std::string LocaleKey;
    Ref<UIFont> OriginalFont;
    Ref<UIFont> LocalizedFont;

protected:
    void Start() override;
    void WhenDestroyed() override;

private:
    bool registered = false;
};

struct LangFontConfig {
    std::string localeKey;
    Ref<UIFont> font;
};

/// Sits beside a live font and chooses its replacement for the selected language.
class LangFontResolver : public Component {
public:
    static void Describe(ComponentType<LangFontResolver>& type);

    /// Makes labels ask `GetFont` and report to `DynamicFontTrackerUtil`. Called at start-up.
    static void Install();

    /// The font that a label authored with `font` should draw with.
    static UIFont* GetFont(UIFont* font);
    static bool IsReplacementLocale(const std::string& localeKey);
    static void Register(HotswitchableLangFont& font);
    static void Unregister(HotswitchableLangFont& font);
    static Event<>& OnChangeHotSwitchableFont();

    std::vector<LangFontConfig> configs;

    void ResolveFont(const std::string& NewLocaleKey);

protected:
    void WhenCreated() override;
    void Start() override;

private:
    UIFont* FindReplacement(const std::string& localeKey) const;
    void ChooseReplacement();

    Ref<UIFont> uiFont;
    std::optional<std::string> currentLocaleKey;
};

/// Tells labels when the glyph texture of their font has been rebuilt.
class DynamicFontTrackerUtil : public Tracked {
public:
    static DynamicFontTrackerUtil& instance();

    void TrackFont(UIFont& font, LabelWidget& label);
    void StopTrackingFont(UIFont& font, LabelWidget& label);

private:
    std::map<const DynamicFont*, std::vector<Ref<LabelWidget>>> fonts;
};

}  // namespace bramble
