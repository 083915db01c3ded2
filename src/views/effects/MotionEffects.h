#pragma once

#include "platform/scene/Component.h"

namespace bramble {

class TroopViewComponent;

/// Spins its node about the z axis.
class RotatingViewComponent : public Component {
public:
    static void Describe(ComponentType<RotatingViewComponent>& type);

    void SetRotationsPerSecond(float turns) {
        RotationsPerSecond = turns;
        rotRate = turns * 360;
    }

    float RotationsPerSecond = 0;

protected:
    virtual Vector3 Axis() const { return {0, 0, 1}; }
    void Start() override;
    void FrameStep() override;

private:
    Vector3 rotation;
    float rotRate = 0;  ///< Degrees a second.
};

/// The same about the y axis.
class RotatingViewComponentAxis : public RotatingViewComponent {
protected:
    Vector3 Axis() const override { return {0, 1, 0}; }
};

/// Turns its node round whenever a unit turns from facing right to facing left, or back.
class RotateInYToFaceTargetsDirection : public Component {
public:
    static void Describe(ComponentType<RotateInYToFaceTargetsDirection>& type);

    Ref<Node> TargetForDirection;

protected:
    void Start() override;
    void FrameStep() override;

private:
    Ref<TroopViewComponent> _troopViewComponent;
    bool _isRotated = false;
};

class FaceCameraOnce : public Component {
protected:
    void WhenCreated() override;
    /// A spawner places an effect only after it has been created.
    void Start() override { WhenCreated(); }
};

/// Lets the spawner of an effect say how thick the particles of its node come.
class ParticleAmountRange : public Component {
public:
    static void Describe(ComponentType<ParticleAmountRange>& type);

    float MinEmissionForPercent(float percent) const;
    float MaxEmissionForPercent(float percent) const;
    void SetEmissionPercent(float percent);

    /// Particles a second.
    float MinEmissionMin = 0, MinEmissionMax = 0;
    float MaxEmissionMin = 0, MaxEmissionMax = 0;
    /// For the spawner to add to the effect's position.
    Vector3 positionOffset;
};

}  // namespace bramble
