#pragma once

#include <string>
#include <vector>
#include "foundation/Event.h"
#include "ui/UiFwd.h"

namespace bramble {

/// Tab buttons with a page each. It listens to the buttons itself.
class TabPanel : public Component {
public:
    static void Describe(ComponentType<TabPanel>& type);

    void GoToTabIndex(int index);
    /// By the name of the button's node. Before the first frame it only chooses the tab to start on.
    void GoToTabByName(const std::string& tabButtonName);
    void OnTabClicked(Node* tabButtonObject);

    std::vector<Ref<SimpleButtonSymbol>> tabButtons;
    std::vector<Ref<Node>> tabPanels;
    int selectedTabIndex = 0;

protected:
    void WhenCreated() override;
    void Start() override;

private:
    SimpleButtonSymbol* ButtonAt(int index) const;
    void Select(int index);
    void ShowAs(SimpleButtonSymbol& button, const std::string& sprite) const;
    void WarnOfUnknown(const Node* tabButtonObject) const;

    std::string tabSpritePressed, tabSpriteNormal;
    bool started = false;
};

}  // namespace bramble
