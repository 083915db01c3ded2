#pragma once

#include <string>
#include <vector>

#include "tests/support/screens/StageFixture.h"
#include "ui/root/RootUI.h"

namespace bramble {

/// Finds, reads and taps what the game's UI shows.
///
/// A path is a node's name, or several with slashes, each somewhere below the one before: "row/name". Only active nodes
/// count, and those of the current panel come first.
class ScreenDriver : public StageDriver {
public:
    using Hands::Click;

    /// Null when nothing of that path is on screen.
    static Node* Find(const std::string& path);
    /// In tree order.
    static std::vector<Node*> FindAll(const std::string& path);

    /// The current panel, if it is a T.
    template <class T>
    static T* Current() {
        GameUiPanel* panel = RootUI::FindRootUI() ? RootUI::GetCurrentPanel() : nullptr;
        return panel ? panel->node().Get<T>() : nullptr;
    }

    /// Lets what is new start and the current panel finish popping in.
    void WaitForPanel();
    /// Waits for the panel, taps through real hit testing, and gives the result a moment to come up.
    void Click(const std::string& path);

    /// The texts of all visible labels.
    static std::vector<std::string> Texts();
    /// Whether a visible label contains the text.
    testing::AssertionResult Shows(const std::string& text);
    /// Of the label at the path, or the first below it that has a text.
    std::string TextOf(const std::string& path);

    /// Whether any picture below one node covers any below the other, each however it is turned. One camera shows both.
    static bool Overlap(const Node& a, const Node& b);

    /// In pixels, a pixel inside the corners of the node's pictures and the middles of their edges, and their middle.
    /// The first is the middle of the top edge.
    static std::vector<Vector2> PointsAcross(const Node& node);

    /// The points across a button's face, or its pictures, whose taps something else takes, each as "button at x,y
    /// goes to other".
    static std::vector<std::string> TapsTakenFrom(const Node& button);

    /// Waits for the panel, and keeps the screen as screenshots/NAME.png in the build folder.
    Image Screenshot(const std::string& name = {});
};

}  // namespace bramble
