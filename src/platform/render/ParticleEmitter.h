#pragma once

#include <random>
#include <vector>

#include "platform/render/Atlas.h"
#include "platform/render/Drawable.h"

namespace bramble {

/// Emits sprites that move in the plane of the screen (x right, y up), in the world or the UI, measured in the node's
/// units. Each Vector2 range is the least and the most. <Particles> in view assets.
class ParticleEmitter : public Drawable {
public:
    static void Describe(ComponentType<ParticleEmitter>& type);

    /// Starts over: the burst, then `duration` of emitting. Enabling does the same if `emitting` was on.
    void Restart();
    void Emit(int count);
    void Clear() { particles.clear(); }
    /// Has particles, or will emit more.
    bool IsAlive() const { return !particles.empty() || WillEmit(); }
    int ParticleCount() const { return static_cast<int>(particles.size()); }

    void Draw(DrawList& list) override;

    bool emitting = true;
    /// Particles a second.
    float minEmission = 0;
    float maxEmission = 0;
    /// Emitted at once whenever emitting begins.
    int burst = 0;
    /// Seconds of emitting at the rate; 0 is without end.
    float duration = 0;
    /// Destroys the node once it is no longer alive.
    bool destroyWhenEmpty = false;
    /// Particles stay where they were born when the node moves.
    bool worldSpace = true;

    /// One is picked for each particle. None is a soft dot.
    std::vector<const AtlasSprite*> sprites;
    Vector2 lifetime{1, 1};
    /// The width of a particle.
    Vector2 particleSize{0.3f, 0.3f};
    /// Spread evenly over a particle's life.
    std::vector<Color> colors{Color::White(), Color::White().WithAlpha(0)};
    std::vector<float> growth{1};
    /// The radii of the ellipse in which particles are born.
    Vector2 area;
    Vector2 speed;
    /// Degrees counter-clockwise from the right, and the width of the fan around that.
    float direction = 90;
    float spread = 360;
    /// Measures `direction` from the node's z axis as it appears on the screen.
    bool aimed = false;
    Vector2 gravity;
    /// The share of its speed that a particle loses each second.
    float drag = 0;
    /// Degrees at birth, and degrees a second.
    Vector2 angle;
    Vector2 spin;

protected:
    void WhenEnabled() override;
    void WhenDisabled() override;
    void AnimateStep() override;

private:
    struct Particle {
        const AtlasSprite* sprite = nullptr;
        Vector3 origin, aim;
        float scale = 1;
        Vector2 offset, velocity, fall, fallSpeed;
        float age = 0, lifetime = 1, size = 1, angle = 0, spin = 0;
    };

    bool WillEmit() const;
    float Between(Vector2 range);
    void EmitDue(float seconds);
    void DrawParticle(DrawList& list, const Particle& particle) const;

    std::vector<Particle> particles;
    std::minstd_rand random;
    float elapsed = 0;
    float owed = 0;
    bool wasEmitting = false;
};

}  // namespace bramble
