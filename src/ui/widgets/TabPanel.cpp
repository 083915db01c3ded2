/*
 * Shows one page at a time and marks its button by swapping that button's sprites. Clicks, the
 * GoTo calls and the first frame all end in OnTabClicked, which walks the pages and sets each page
 * and its button together. Buttons and pages are paired by their index in the two lists. The two
 * sprites come from the button that is selected at the start, and must be read before a selection
 * overwrites them.
 */
#include "ui/widgets/TabPanel.h"

#include "foundation/Console.h"
#include "foundation/Logger.h"
#include "foundation/StringUtils.h"
#include "ui/Ui.h"
#include "ui/widgets/ButtonBehaviours.h"

namespace bramble {
namespace {

// The part that takes the click may be a separate node from the symbol. Without one, the symbol's
// own node stands in.
Node& ClickedNodeOf(const SimpleButtonSymbol& button) { return button.Button ? button.Button->node() : button.node(); }

UIImageButtonWithDisable* FacesOf(const SimpleButtonSymbol& button) {
    return ClickedNodeOf(button).Get<UIImageButtonWithDisable>();
}

}  // namespace

BRAMBLE_COMPONENT(TabPanel);

void TabPanel::Describe(ComponentType<TabPanel>& type) {
    type.Field("tabButtons", &TabPanel::tabButtons);
    type.Field("tabPanels", &TabPanel::tabPanels);
    type.Field("selectedTabIndex", &TabPanel::selectedTabIndex);
    type.Handler("OnTabClicked", &TabPanel::OnTabClicked);
}

void TabPanel::WhenCreated() {
    for (const Ref<SimpleButtonSymbol>& button : tabButtons) {
        if (button) button->OnClick.Add(this, [this, button] { OnTabClicked(&button->node()); });
    }
}

void TabPanel::Start() {
    const SimpleButtonSymbol* first = ButtonAt(selectedTabIndex);
    // Runs once, because ShowAs overwrites normalSprite: a second reading could take the pressed
    // sprite for the normal one. While there is no button at the index, started stays false and a
    // later call can still do the setup.
    if (started || !first) return;
    started = true;
    if (const auto* faces = FacesOf(*first)) {
        tabSpriteNormal = faces->normalSprite;
        tabSpritePressed = faces->pressedSprite;
    }
    Select(selectedTabIndex);
}

void TabPanel::GoToTabIndex(int index) {
    if (!ButtonAt(index)) return Console::Warning("Failed to find tab by index: " + std::to_string(index));
    selectedTabIndex = index;
    // Loads the sprites if the first frame has not come yet. The regular Start then finds started
    // set and returns.
    Start();
    Select(index);
}

void TabPanel::GoToTabByName(const std::string& tabButtonName) {
    const auto found = std::find_if(tabButtons.begin(), tabButtons.end(),
                                    [&](const auto& button) { return button && button->node().name == tabButtonName; });
    if (found == tabButtons.end()) return Console::Warning("Failed to find tab by name: " + tabButtonName);
    selectedTabIndex = static_cast<int>(found - tabButtons.begin());
    // Before Start the sprites are not known, so only the index is kept and Start selects it.
    if (started) Select(selectedTabIndex);
}

void TabPanel::OnTabClicked(Node* tabButtonObject) {
    bool matched = false;
    // The pages set the length of the walk, so a button past the last page is not considered. An
    // empty page entry still counts and lets its button be chosen.
    for (std::size_t i = 0; i < tabPanels.size(); ++i) {
        SimpleButtonSymbol* button = ButtonAt(static_cast<int>(i));
        // The symbol's node and its clickable node both identify the tab, since callers may pass
        // either.
        const bool chosen =
            button && (tabButtonObject == &button->node() || tabButtonObject == &ClickedNodeOf(*button));
        if (chosen) selectedTabIndex = static_cast<int>(i);
        matched = matched || chosen;
        UIUtils::SetActiveIfExists(tabPanels[i], chosen);
        if (button) ShowAs(*button, chosen ? tabSpritePressed : tabSpriteNormal);
    }
    // Without a match the walk has hidden the pages and reset their buttons, while
    // selectedTabIndex keeps its old value.
    if (!matched) WarnOfUnknown(tabButtonObject);
}

SimpleButtonSymbol* TabPanel::ButtonAt(int index) const {
    return index >= 0 && index < std::ssize(tabButtons) ? tabButtons[static_cast<std::size_t>(index)].Get() : nullptr;
}

// Needs a button at the index, as the result is dereferenced. Callers check this first.
void TabPanel::Select(int index) { OnTabClicked(&ButtonAt(index)->node()); }

void TabPanel::ShowAs(SimpleButtonSymbol& button, const std::string& sprite) const {
    UIImageButtonWithDisable* faces = FacesOf(button);
    if (!faces) return;
    // Both faces change so that hovering does not bring back the other look; the visible sprite is
    // then set directly to show it now.
    faces->normalSprite = faces->hoverSprite = sprite;
    UIUtils::SetSprite(faces->target, sprite);
    Logger::DebugCh(LogChannels::UI, "Set button " + faces->node().name + " normalSprite to " + sprite);
}

void TabPanel::WarnOfUnknown(const Node* tabButtonObject) const {
    std::vector<std::string> names;
    for (const auto& button : tabButtons) {
        if (button) names.push_back(button->node().name);
    }
    Logger::WarnCh(LogChannels::UI, "Failed to find tabButtonObject " +
                                        (tabButtonObject ? tabButtonObject->name : "NULL") + " in tab panel " +
                                        node().name + ". Candidates are " + StringUtils::Join(names, ", "));
}

}  // namespace bramble
