#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "platform/desktop/Desktop.h"
#include "platform/input/InputFeed.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/scene/MissingAssets.h"
#include "platform/scene/Stage.h"
#include "platform/scene/ViewAsset.h"
#include "tests/support/Folders.h"

namespace bramble {

/// Plays a stage with no window on a virtual clock. Nothing is drawn unless a screenshot is asked for.
/// Mix it into a fixture that has another base; otherwise use StageFixture.
class StageDriver {
public:
    static constexpr float kFrameSeconds = 1.0f / 60;

    StageDriver() { InstallHeadlessBackEnds(); }
    virtual ~StageDriver() = default;

    /// Override it to move other clocks along, or to serve the network.
    virtual void Frame() { Stage::Get().RunFrame(kFrameSeconds); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    void Run(float seconds) { Frames(static_cast<int>(std::ceil(seconds / kFrameSeconds))); }
    /// False if it did not come true within that much game time.
    [[nodiscard]] bool RunUntil(const std::function<bool()>& done, float seconds = 10) {
        for (float waited = 0; !done() && waited < seconds; waited += kFrameSeconds) Frame();
        return done();
    }

    /// Instantiates a view asset given as text.
    static Node& Build(const std::string& xml) { return ViewAsset::Define("test/View", xml).Instantiate(); }

    /// Where the camera of its layer shows a node.
    static Vector2 ScreenPointOf(const Node& node) {
        const Camera* camera = Camera::ForLayer(node.layer);
        if (!camera) throw std::runtime_error("no camera shows " + node.name);
        return camera->WorldToScreen(node.Position()).XY();
    }

    // The player's hand. Everything goes through real hit testing.
    void TapAt(Vector2 point) {
        InputFeed::Press(point);
        InputFeed::Release(point);
        TakeInput();
    }
    void Tap(const Node& node) { TapAt(ScreenPointOf(node)); }
    void Drag(Vector2 from, Vector2 to, int frames = 10) {
        InputFeed::Press(from);
        TakeInput();
        for (int i = 1; i <= frames; ++i) {
            InputFeed::Move(Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(frames)));
            TakeInput();
        }
        InputFeed::Release(to);
        TakeInput();
    }
    void PressKey(Key key) {
        InputFeed::PressKey(key);
        InputFeed::ReleaseKey(key);
        TakeInput();
    }
    void Type(std::string text) {
        InputFeed::Type(std::move(text));
        TakeInput();
    }

    /// Draws the screen, and keeps it as screenshots/NAME.png in the build folder if a name is given.
    static Image Screenshot(const std::string& name = {}) {
        Image image = Renderer::Get().Screenshot();
        if (!name.empty()) image.SavePng(std::filesystem::path(kBuildFolder) / "screenshots" / (name + ".png"));
        return image;
    }

private:
    void TakeInput() {
        do {
            Frame();
        } while (InputFeed::HasPending());
    }
};

/// Fails a test that asked for a missing sprite, clip, view or text and did not take it from MissingAssets itself.
class StageFixture : public testing::Test, public StageDriver {
protected:
    using StageDriver::Run;

    void TearDown() override {
        // Here, because farewells may still use the members of the test's fixture.
        Stage::Get().Clear();
        EXPECT_THAT(MissingAssets::Take(), testing::IsEmpty());
    }
};

}  // namespace bramble
