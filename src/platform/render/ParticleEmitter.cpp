/*
 * Simulates short-lived sprites on the CPU and draws each one as a quad. AnimateStep moves and
 * ages the particles, removes the expired ones and then lets EmitDue add new ones, so a newborn
 * enters at age 0. `emitting` and `wasEmitting` together mark the moment emission begins, which
 * fires the burst and resets the clocks. Drawing leaves the particles as they are and works out
 * size, colour and place from their age.
 */
#include "platform/render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "foundation/AppWide.h"
#include "foundation/Time.h"
#include "platform/scene/ComponentType.h"

namespace bramble {
namespace {

constexpr int kMostParticles = 1000;

/// Emitters differ from each other, and yet every run of a test looks the same.
struct EmitterSeeds {
    // Default seeded, so it hands out the same sequence in every process.
    std::mt19937 next;
};

Vector2 Heading(float degrees) {
    const float radians = degrees * std::numbers::pi_v<float> / 180;
    return {std::cos(radians), std::sin(radians)};
}

// Multiplies the two as complex numbers. The heading must have length 1, or v is scaled as well as
// turned.
Vector2 Turned(Vector2 v, Vector2 heading) {
    return {v.x * heading.x - v.y * heading.y, v.x * heading.y + v.y * heading.x};
}

// Blends between evenly spaced keys: with three keys, share 0.75 gives place 1.5, halfway from key
// 1 to key 2. At share 1 the index is already the last key, so `next` is held there too. The share
// must lie between 0 and 1.
template <class T>
T AlongKeys(const std::vector<T>& keys, float share, T fallback) {
    if (keys.empty()) return fallback;
    const float place = share * static_cast<float>(keys.size() - 1);
    const auto index = static_cast<std::size_t>(place);
    const T& next = keys[std::min(index + 1, keys.size() - 1)];
    return keys[index] + (next - keys[index]) * (place - static_cast<float>(index));
}

void SetSprites(ParticleEmitter& emitter, const std::vector<std::string>& names) {
    emitter.sprites.clear();
    for (const std::string& name : names) {
        // A dot marks a path; other names are looked up in the world atlas. A name that finds
        // nothing is dropped.
        const bool isPath = name.find('.') != std::string::npos;
        if (const auto* sprite = isPath ? Atlas::SpriteAtPath(name) : Atlas::World().GetSprite(name))
            emitter.sprites.push_back(sprite);
    }
}

}  // namespace

BRAMBLE_COMPONENT(ParticleEmitter);

void ParticleEmitter::Describe(ComponentType<ParticleEmitter>& type) {
    using Self = ParticleEmitter;
    type.Tag("Particles");
    type.Attribute<std::vector<std::string>>("sprite", SetSprites);
    type.State(&Self::sprites);
    // WillEmit tests the maximum alone, so a maximum of 0 leaves only the burst.
    type.Attribute<Vector2>("rate", [](Self& self, Vector2 range) {
        self.minEmission = range.x;
        self.maxEmission = range.y;
    });
    type.State(&Self::minEmission);
    type.State(&Self::maxEmission);
    type.Field("emitting", &Self::emitting);
    type.Field("burst", &Self::burst);
    type.Field("duration", &Self::duration);
    type.Field("destroyWhenEmpty", &Self::destroyWhenEmpty);
    type.Field("worldSpace", &Self::worldSpace);
    type.Field("lifetime", &Self::lifetime);
    type.Field("size", &Self::particleSize);
    type.Field("colors", &Self::colors);
    type.Field("growth", &Self::growth);
    type.Field("area", &Self::area);
    type.Field("speed", &Self::speed);
    type.Field("direction", &Self::direction);
    type.Field("spread", &Self::spread);
    type.Field("aimed", &Self::aimed);
    type.Field("gravity", &Self::gravity);
    type.Field("drag", &Self::drag);
    type.Field("angle", &Self::angle);
    type.Field("spin", &Self::spin);
}

// The next step sees a fresh start and fires the burst; particles already in flight stay.
void ParticleEmitter::Restart() {
    emitting = true;
    wasEmitting = false;
}

void ParticleEmitter::WhenEnabled() {
    random.seed(AppWide<EmitterSeeds>::Get().next());
    wasEmitting = false;
}

void ParticleEmitter::WhenDisabled() { Clear(); }

bool ParticleEmitter::WillEmit() const {
    if (!emitting) return false;
    // A start that no step has handled yet counts as emission to come, which keeps a new emitter
    // from being destroyed before its burst.
    return !wasEmitting || (maxEmission > 0 && (duration <= 0 || elapsed < duration));
}

float ParticleEmitter::Between(Vector2 range) {
    // Takes one of 10000 even steps, from x up to just short of y.
    return std::lerp(range.x, range.y, static_cast<float>(random() % 10000) / 10000);
}

void ParticleEmitter::Emit(int count) {
    if (sprites.empty()) sprites.push_back(Atlas::SpriteAtPath("Basic.glow"));
    // Cut to the room left, so a full emitter or a negative count adds nothing.
    for (count = std::min(count, kMostParticles - ParticleCount()); count > 0; --count) {
        Particle& particle = particles.emplace_back();
        particle.sprite = sprites[random() % sprites.size()];
        particle.origin = node().Position();
        particle.aim = node().Forward();
        particle.scale = std::abs(node().WorldScale().y);
        particle.offset = Vector2::Scale(Heading(Between({0, 360})), area);
        // Half the radius encloses only a quarter of the area, so without the root the particles
        // would crowd at the centre.
        particle.offset *= std::sqrt(Between({0, 1}));
        particle.velocity = Heading(direction + Between({-spread / 2, spread / 2}));
        particle.velocity *= Between(speed);
        particle.lifetime = Between(lifetime);
        particle.size = Between(particleSize);
        particle.angle = Between(angle);
        particle.spin = Between(spin);
    }
}

void ParticleEmitter::AnimateStep() {
    const float seconds = Time::Delta();
    // Decay by exponent does not depend on the frame rate: a drag of 1 leaves about 0.37 of the
    // speed after a second.
    const float kept = std::exp(-drag * seconds);
    for (Particle& particle : particles) {
        particle.age += seconds;
        particle.velocity *= kept;
        particle.offset += particle.velocity * seconds;
        // Apart from the thrown motion, because aiming turns that and must not turn this.
        particle.fallSpeed = particle.fallSpeed * kept + gravity * seconds;
        particle.fall += particle.fallSpeed * seconds;
        particle.angle += particle.spin * seconds;
    }
    std::erase_if(particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
    EmitDue(seconds);
    // Comes after EmitDue, so that particles born in this step keep the node alive.
    if (destroyWhenEmpty && !IsAlive()) node().Destroy();
}

void ParticleEmitter::EmitDue(float seconds) {
    if (emitting && !wasEmitting) {
        elapsed = owed = 0;
        Emit(burst);
    }
    // Must precede WillEmit, which would otherwise take the start as still to come and let a rate
    // of 0 through.
    wasEmitting = emitting;
    if (!WillEmit()) return;
    elapsed += seconds;
    // The fraction is carried over: 30 a second at steps of 1/60 owes 0.5 each time, so one
    // particle comes every second step.
    owed += Between({minEmission, maxEmission}) * seconds;
    const float whole = std::floor(owed);
    owed -= whole;
    if (whole > 0) Emit(static_cast<int>(whole));
}

void ParticleEmitter::Draw(DrawList& list) {
    for (const Particle& particle : particles) {
        if (particle.sprite && particle.lifetime > 0) DrawParticle(list, particle);
    }
}

void ParticleEmitter::DrawParticle(DrawList& list, const Particle& particle) const {
    const float life = particle.age / particle.lifetime;
    const Vector2 aim = aimed ? list.WorldToPixels().MapVector(particle.aim).XY().Normalized() : Vector2{};
    // The fall is added after the turn, so gravity keeps to the screen's axes. A zero aim means no
    // turn.
    const Vector2 at = (aim == Vector2{} ? particle.offset : Turned(particle.offset, aim)) + particle.fall;
    const Vector2 heading = Heading(particle.angle);
    const Affine screen = worldSpace ? list.Billboard(particle.origin, particle.scale)
                                     : list.Billboard(node().Position(), std::abs(node().WorldScale().y));
    const Affine placed = screen * Affine{{heading.x, heading.y, 0}, {-heading.y, heading.x, 0}, {}, {at.x, at.y, 0}};

    const float width = particle.size * AlongKeys(growth, life, 1.0f);
    // Keeps the sprite's proportions: 64 by 32 pixels at width 1 gives height 0.5.
    const float height = width * particle.sprite->size.y / particle.sprite->size.x;
    list.AddQuad(placed, {-width / 2, -height / 2, width, height}, particle.sprite->OuterUv(),
                 AlongKeys(colors, life, Color::White()), {particle.sprite->texture.get(), material.get()});
}

}  // namespace bramble
