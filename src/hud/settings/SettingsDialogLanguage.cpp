/*
 * Fills the language boxes of the settings dialog and carries out a change of language. Each box
 * keeps its locale key as its node's name, so PopulateOptions has to run before the keys can be
 * matched. A tick raises the transition cover and starts the load, whose callback ends in
 * OnLanguageLoaded. From there success rebuilds the home world and reopens the dialog, while
 * failure puts the old tick back and shows an error.
 */
#include "app/GameManager.h"
#include "app/SceneDestination.h"
#include "app/screens/AppInitializer.h"
#include "app/screens/TransitionManager.h"
#include "config/GameConfig.h"
#include "foundation/Containers.h"
#include "foundation/Logger.h"
#include "hud/settings/SettingsDialog.h"
#include "platform/widgets/CheckboxWidget.h"
#include "social/news/NewsFeedHandler.h"
#include "ui/Ui.h"

namespace bramble {
namespace {

constexpr char kChannel[] = "lang";

// Nothing is tested here, so each selector must carry a CheckboxSymbol whose checkbox is set.
CheckboxWidget& BoxOf(const Node& selector) { return *Ref(selector.Get<CheckboxSymbol>())->checkbox; }

}  // namespace

// Row by row, as "nearly as high" is no order that a sort could use.
const std::vector<Ref<Node>>& SettingsDialog::SortedLanguageSelectors() {
    auto& boxes = _sortedLanguageSelectors;
    // The order is worked out once and kept, so children added or moved later are not noticed. An
    // empty result is not kept, and the next call tries again.
    if (!boxes.empty() || !languageSelectors) return boxes;
    for (Node* child : languageSelectors->Children()) boxes.emplace_back(child);
    const auto height = [](const Ref<Node>& box) { return box->LocalPosition().y; };
    std::ranges::stable_sort(boxes, std::greater(), height);
    for (auto row = boxes.begin(); row != boxes.end();) {
        // A row is measured from its highest box, not from neighbour to neighbour. Heights 100,
        // 99.5 and 99.2 share a row, and 98.9 starts the next, being 1.1 below the top. The first
        // box differs from itself by 0, so the row holds at least that one and the loop moves on.
        const float top = height(*row);
        const auto next = std::find_if(row, boxes.end(), [&](const Ref<Node>& box) { return top - height(box) >= 1; });
        std::ranges::stable_sort(row, next, {}, [](const Ref<Node>& box) { return box->LocalPosition().x; });
        row = next;
    }
    return boxes;
}

void SettingsDialog::PopulateOptions() {
    if (langCheckbox) langCheckbox->SetChecked(Lang::addDebug());
    const auto& locales = Lang::LocaleInfos();
    const auto& boxes = SortedLanguageSelectors();
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        // Boxes and locales are paired by index. With 10 locales and 12 boxes, the last two boxes
        // are hidden.
        boxes[i]->SetActive(i < locales.size());
        if (i >= locales.size()) continue;
        UIUtils::SetText(boxes[i]->Get<CheckboxSymbol>()->text, locales[i].name);
        // The name doubles as the key that SetOptions and OnLanguageSelected read back.
        boxes[i]->name = locales[i].localeKey;
    }
    if (locales.size() > boxes.size())
        Logger::WarnCh(LogChannels::UI, "Not enough language buttons to put every language on the settings screen!");
}

void SettingsDialog::SetOptions() {
    if (langCheckbox) langCheckbox->SetChecked(Lang::addDebug());
    for (const Ref<Node>& box : SortedLanguageSelectors())
        BoxOf(*box).SetChecked(box->name == Lang::GetSelectedLocaleKey());
}

void SettingsDialog::OnLanguageSelected(bool ticked) {
    if (!ticked) return;
    // The handler is told only that some box was ticked, so the first ticked one in sorted order
    // is taken.
    const auto* chosen =
        FindIf(SortedLanguageSelectors(), [](const Ref<Node>& box) { return BoxOf(*box).IsChecked(); });
    const std::string key = chosen ? (*chosen)->name : "";
    Logger::DebugCh(kChannel, fmt::format("selectedLanguage={} status={}", key, ticked ? "True" : "False"));
    // An empty key means that no ticked box was found. A tick on the current language stops here
    // too, before the cover goes up.
    if (key.empty() || key == Lang::GetSelectedLocaleKey()) return;

    isSettingLanguage = true;
    Logger::InfoCh(kChannel, fmt::format("Changing language from {} to {} this={}", Lang::GetSelectedLocaleKey(), key,
                                         node().name));
    AppInitializer::Transitions().ToBamboo();
    // The key of the old language is captured before the load starts, since the load may change
    // what GetSelectedLocaleKey returns.
    Lang::SetAndLoadLanguageByKey(key, [panel = Ref(this), key, previous = Lang::GetSelectedLocaleKey()](bool success) {
        Logger::DebugCh(kChannel, fmt::format("Changed language success={} this{}", success ? "True" : "False",
                                              panel ? panel->node().name : ""));
        // The old key must be back before OnLanguageLoaded runs, because SetOptions there ticks
        // the box of whichever key is selected.
        if (!success) Lang::SoftSetLanguageKey(previous);
        // The cover keeps input off, and only a new world would lift it.
        if (!success || !panel) AppInitializer::Transitions().TransitionOut();
        if (panel) panel->OnLanguageLoaded(key, success);
    });
}

void SettingsDialog::OnLanguageLoaded(const std::string& key, bool success) {
    isSettingLanguage = false;
    if (success) {
        NewsFeedHandler::GetInstance().Invalidate();
        // The dialog does not outlast the change of world, so a fresh one is shown once the new
        // world is there.
        return GameManager::instance().GotoHomeWorld(TransitionType::Instant, [] { Show(true); });
    }
    Logger::WarnCh(kChannel, "Failed to change language to " + key);
    SetOptions();
    BasicDialog::Show(Lang::GetString("LanguageLoadError"));
}

void SettingsDialog::OnLanguageDebugChanged(bool ticked) {
    // addDebug hands out a reference, so this line sets the flag itself; it must come before the
    // save.
    Lang::addDebug() = ticked;
    Lang::SaveDebugFlag();
}

}  // namespace bramble
