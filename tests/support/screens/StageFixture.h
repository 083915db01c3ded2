#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "platform/desktop/Desktop.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/scene/MissingAssets.h"
#include "platform/scene/Stage.h"
#include "platform/scene/ViewAsset.h"
#include "tests/support/Folders.h"
#include "tests/support/screens/Hands.h"

namespace bramble {

/// Plays a stage with no window on a virtual clock. Nothing is drawn unless a screenshot is asked for.
/// Mix it into a fixture that has another base; otherwise use StageFixture.
class StageDriver : public Hands {
public:
    static constexpr float kFrameSeconds = 1.0f / 60;

    StageDriver() {
        InstallHeadlessBackEnds();
        runFrame = [this] { Frame(); };
    }
    StageDriver(const StageDriver&) = delete;
    StageDriver& operator=(const StageDriver&) = delete;
    virtual ~StageDriver() = default;

    /// Override it to move other clocks along, or to serve the network.
    virtual void Frame() { Stage::Get().RunFrame(kFrameSeconds); }

    void Run(float seconds) { Frames(static_cast<int>(std::ceil(seconds / kFrameSeconds))); }
    /// False if it did not come true within that much game time.
    [[nodiscard]] bool RunUntil(const std::function<bool()>& done, float seconds = 10) {
        for (float waited = 0; !done() && waited < seconds; waited += kFrameSeconds) Frame();
        return done();
    }

    /// Instantiates a view asset given as text.
    static Node& Build(const std::string& xml) { return ViewAsset::Define("test/View", xml).Instantiate(); }

    /// Draws the screen, and keeps it as screenshots/NAME.png in the build folder if a name is given.
    static Image Screenshot(const std::string& name = {}) {
        Image image = Renderer::Get().Screenshot();
        if (!name.empty()) image.SavePng(std::filesystem::path(kBuildFolder) / "screenshots" / (name + ".png"));
        return image;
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
