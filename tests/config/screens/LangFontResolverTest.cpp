/*
 * Checks how keyed text is filled in and how fonts change with the language. The fixture installs
 * the resolver before any view is shown, and Speak stores the language data before announcing the
 * change, so that whatever reacts finds the new language.
 */
#include "config/screens/LangFontResolver.h"

#include "config/Lang.h"
#include "config/screens/LocalisedWidgets.h"
#include "platform/widgets/InputWidget.h"
#include "platform/widgets/LabelWidget.h"
#include "tests/platform/WidgetScreen.h"

namespace bramble {
namespace {

class LanguageFonts : public WidgetScreen {
protected:
    LanguageFonts() { LangFontResolver::Install(); }

    static void Speak(const std::string& key) {
        Lang::SetLangData(key, Lang::Dictionary{{"Greeting", "hello"}}, std::nullopt);
        Lang::TriggerLanguageChange();
    }
};

TEST_F(LanguageFonts, KeysFillLabelsAndPlaceholdersOnce) {
    Speak("en");
    Show(R"(<Label name="label" key="Greeting" UpperCase="true"/><Field name="field" key="Greeting"/>)");
    EXPECT_EQ(The<LabelWidget>("label").text, "HELLO");
    EXPECT_EQ(The<InputWidget>("field").placeholder, "hello");
    // The component that carried the key is gone once the text is written.
    EXPECT_EQ(screen->GetInChildren<LocalisedText>(), nullptr);
}

TEST_F(LanguageFonts, ALabelMovesToTheLiveFontOnlyInAReplacementLanguage) {
    Speak("fr");
    EXPECT_EQ(Show(R"(<Label font="Title"/>)").GetInChildren<LabelWidget>()->GetFont(), UIFont::Named("Title"));
    Speak("ru");
    const UIFont* font = Show(R"(<Label font="Title"/>)").GetInChildren<LabelWidget>()->GetFont();
    // Russian leads to the font of a live node, where French kept the bundled one.
    EXPECT_EQ(&font->node(), Node::Find("/Fonts/Title"));
}

TEST_F(LanguageFonts, AHotswitchableFontOutranksTheConfiguredOneWhileItExists) {
    Show(
        R"(<Use asset="Fonts/Body"><LangFontResolver><Replacement localeKey="ja" font="Title"/></LangFontResolver></Use>)");
    const UIFont& font = The<UIFont>("Body");
    Speak("ja");
    EXPECT_EQ(font.replacement(), UIFont::Named("Title"));

    Node& bundled = ViewAsset::Define("test/Brush", R"(<View base="Fonts/Title">
        <HotswitchableLangFont LocaleKey="ja" OriginalFont="Body"/></View>)")
                        .Instantiate();
    hands.Frames(1);
    EXPECT_EQ(font.replacement(), bundled.Get<UIFont>());
    // No frame runs after this, so the configured replacement must return as soon as the node is
    // destroyed.
    bundled.DestroyNow();
    EXPECT_EQ(font.replacement(), UIFont::Named("Title"));
    // Neither source names French, so the font goes back to having no replacement.
    Speak("fr");
    EXPECT_EQ(font.replacement(), nullptr);
}

}  // namespace
}  // namespace bramble
