/*
 * Puts a piece of view XML under a UI camera and gives tests its nodes, widgets and screen points.
 * The constructor sets the screen size before it loads the UI space; Show must come before the
 * lookups, which search the screen it made last.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/ViewAsset.h"
#include "tests/support/screens/Hands.h"

namespace bramble {

/// UI space at one pixel to the unit, to put a piece of view XML in.
class WidgetScreen : public testing::Test, public Tracked {
protected:
    WidgetScreen() {
        Stage::Get().SetScreenSize(1136, 640);
        camera = Instantiate("kit/UISpace")->GetInChildren<Camera>();
    }

    Node& Show(const std::string& children) {
        screen = ViewAsset::Define("test/Screen", "<View>" + children + "</View>").InstantiateUnder(camera->node());
        hands.Frames(2);
        return *screen;
    }

    Node& Named(std::string_view name) const { return *Ref<Node>(screen->FindDescendant(name)); }
    // Looks below the named node too, and at inactive ones, so a field's name also finds the label
    // inside it.
    template <class T>
    T& The(std::string_view name) const {
        return *Ref<T>(Named(name).GetInChildren<T>(Search::IncludeInactive));
    }
    /// The screen point of a point of UI space.
    static Vector2 At(float x, float y) { return {x + 568, y + 320}; }
    Vector2 PlaceOf(std::string_view name) const { return Hands::PointOf(Named(name)) - At(0, 0); }

    Hands hands;
    Ref<Camera> camera;
    Ref<Node> screen;
};

inline testing::AssertionResult IsNear(Vector2 actual, Vector2 expected, float tolerance = 0.05f) {
    if (Vector2::Distance(actual, expected) <= tolerance) return testing::AssertionSuccess();
    return testing::AssertionFailure() << actual.x << ", " << actual.y << " is not " << expected.x << ", "
                                       << expected.y;
}

}  // namespace bramble
