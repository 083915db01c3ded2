#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/input/InputFeed.h"
#include "platform/render/Camera.h"
#include "platform/scene/Stage.h"
#include "platform/widgets/HitBox.h"
#include "platform/widgets/UIInteraction.h"

namespace bramble {

/// A player's hands. Everything goes through real input and hit testing, and runs the frames that it takes.
class Hands {
public:
    /// For a fixture with more to do in a frame than the stage's own work.
    std::function<void()> runFrame = [] { Stage::Get().RunFrame(1.0f / 60); };

    /// The screen point of the middle of the node's hit box or, with none, of its origin.
    static Vector2 PointOf(const Node& node) {
        const auto* box = node.Get<HitBox>();
        const Vector3 middle = node.LocalToWorld(box ? box->Box().Center() : Vector3{});
        const Camera* camera = Camera::ForLayer(node.layer);
        if (!camera) throw std::runtime_error("no camera shows " + node.name);
        return camera->WorldToScreen(middle).XY();
    }

    void Frames(int count) const {
        for (int i = 0; i < count; ++i) runFrame();
    }

    void Tap(Vector2 point) const {
        InputFeed::Press(point);
        InputFeed::Release(point);
        Settle();
    }
    /// Taps where the node is, whatever lies over it.
    void Tap(const Node& node) const { Tap(PointOf(node)); }

    /// Taps a piece of UI, and fails the test if something else would take the tap.
    void Click(const Node& node) const {
        const Node* hit = UIInteraction::NodeAt(PointOf(node));
        ASSERT_TRUE(hit && (hit->IsInside(node) || node.IsInside(*hit)))
            << node.name << " cannot be reached; the tap lands on " << (hit ? hit->name : "nothing");
        Tap(node);
    }

    /// With `fling` the finger lifts while it moves; otherwise it rests first.
    void Drag(Vector2 from, Vector2 to, bool fling = false) const {
        constexpr int steps = 10;
        InputFeed::Press(from);
        Settle();
        for (int i = 1; i <= steps; ++i) {
            InputFeed::Move(Vector2::Lerp(from, to, static_cast<float>(i) / steps));
            Settle();
        }
        Frames(fling ? 0 : 20);
        InputFeed::Release(to);
        Settle();
    }

    /// Positive notches turn the wheel away from the player.
    void Wheel(Vector2 point, float notches) const {
        InputFeed::Move(point);
        InputFeed::Wheel(notches * 0.1f);
        Settle();
    }

    void Type(std::string text) const {
        InputFeed::Type(std::move(text));
        Settle();
    }

    void Hit(Key key) const {
        InputFeed::PressKey(key);
        InputFeed::ReleaseKey(key);
        Settle();
    }

    void Hit(Key modifier, Key key) const {
        InputFeed::PressKey(modifier);
        Hit(key);
        InputFeed::ReleaseKey(modifier);
        Settle();
    }

private:
    void Settle() const {
        while (InputFeed::HasPending()) runFrame();
    }
};

}  // namespace bramble
