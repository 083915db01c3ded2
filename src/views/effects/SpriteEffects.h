#pragma once

#include "foundation/Color.h"
#include "platform/scene/Component.h"

namespace bramble {

class SpriteWidget;
class WorldSprite;

// The first three pass a field that an animation drives on to the sprite of their node, but only when it has changed.

class SpriteAlpha : public Component {
public:
    static void Describe(ComponentType<SpriteAlpha>& type);
    float Alpha = 1;

protected:
    void LateStep() override;

private:
    float _alpha = 1;
};

class SpriteColor : public Component {
public:
    static void Describe(ComponentType<SpriteColor>& type);
    bramble::Color Color = bramble::Color::Clear();

protected:
    void LateStep() override;

private:
    bramble::Color _color = bramble::Color::Clear();
};

class SpriteScale : public Component {
public:
    static void Describe(ComponentType<SpriteScale>& type);
    Vector3 Scale{1, 1, 1};

protected:
    void LateStep() override;

private:
    Vector3 _scale;
};

/// Fades a sprite in, holds it, and fades it out.
class SpriteFader : public Component {
public:
    static void Describe(ComponentType<SpriteFader>& type);
    float Alpha() const;
    void SetAlpha(float alpha);

    float FadeInSeconds = 1;
    float StaySeconds = 2;
    float FadeOutSeconds = 1;
    bool AutoDestroy = false;
    Ref<WorldSprite> Target;

protected:
    void Start() override;
};

class PulsingSpriteColourComponent : public Component {
public:
    static void Describe(ComponentType<PulsingSpriteColourComponent>& type);

    Ref<SpriteWidget> Sprite;
    Color StartColor = Color::White();
    Color EndColor = Color::Grey();
    /// Seconds from one colour to the other.
    float Rate = 0.8f;

protected:
    void FrameStep() override;

private:
    float progress = 0;
    bool forwards = true;
};

/// Makes even the once-only clips of its node's animator loop.
class ForceLoopSpriteKitAnimation : public Component {
protected:
    void Start() override;
};

/// Blows its children away, when told to or when touched.
class CloudPusher : public Component {
public:
    static void Describe(ComponentType<CloudPusher>& type);
    void PushClouds();
    void HideThing() { node().SetActive(false); }

    float minX = 1.5f, maxX = 8;
    float minY = 0.05f, maxY = 0.7f;
    float minDuration = 2, maxDuration = 4;
    float minScale = 0.3f, maxScale = 0.6f;
    float delay = 1;

private:
    void OnPointerDown();
};

}  // namespace bramble
