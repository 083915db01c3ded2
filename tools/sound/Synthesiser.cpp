#include "Synthesiser.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <stdexcept>

namespace bramble::sound {
namespace {

constexpr double kTurn = 2 * std::numbers::pi;
constexpr double kTick = 1.0 / kSampleRate;
constexpr double kHighestHertz = 16000;
// Several sounds play at once, and the mixer only adds them up.
constexpr double kHighestPeak = 0.5;
constexpr double kRoomSeconds = 1.2;

std::size_t SamplesIn(double seconds) { return static_cast<std::size_t>(std::lround(seconds * kSampleRate)); }

double Envelope(const Note& note, double time) {
    const double left = std::clamp(1 - (time - note.length) / note.timbre.release, 0.0, 1.0);
    return std::min(time / note.timbre.attack, 1.0) * left * left;
}

double Pitch(const Note& note, double time) {
    double hertz = note.fromHertz;
    if (note.toHertz != hertz) hertz *= std::pow(note.toHertz / hertz, std::min(time / note.length, 1.0));
    if (note.timbre.vibrato > 0)
        hertz *= std::exp2(note.timbre.vibrato / 12 * std::sin(kTurn * note.timbre.wobble * time));
    return hertz;
}

/// What is left of a level after one sample.
double Fading(double decay) { return decay > 0 ? std::exp(-kTick / decay) : 1; }

Samples Tone(const Note& note, std::size_t count) {
    const Timbre& timbre = note.timbre;
    Samples cycles(count);
    for (std::size_t i = 1; i < count; ++i)
        cycles[i] = cycles[i - 1] + Pitch(note, static_cast<double>(i) * kTick) * kTick;

    Samples tone(count);
    for (std::size_t partial = 0; partial < timbre.partials.size(); ++partial) {
        const double ratio = partial < timbre.ratios.size() ? timbre.ratios[partial] : static_cast<double>(partial + 1);
        if (ratio * std::max(note.fromHertz, note.toHertz) > kHighestHertz) continue;
        // As in a string or a bar, the higher partials die first.
        const double fading = Fading(timbre.decay / std::sqrt(ratio));
        double level = timbre.partials[partial];
        for (std::size_t i = 0; i < count; ++i, level *= fading) tone[i] += level * std::sin(kTurn * ratio * cycles[i]);
    }
    return tone;
}

/// White noise through a state-variable band-pass, made about as loud as a tone whatever the band.
Samples Noise(const Note& note, std::size_t count, std::minstd_rand& random) {
    const double damping = 1 / note.timbre.noise;
    const double fading = Fading(note.timbre.decay);
    Samples noise(count);
    double first = 0, second = 0, level = 1;
    for (std::size_t i = 0; i < count; ++i, level *= fading) {
        const double hertz = std::min(Pitch(note, static_cast<double>(i) * kTick), kHighestHertz);
        const double warp = std::tan(std::numbers::pi * hertz * kTick);
        const double white = 2.0 * static_cast<double>(random()) / std::minstd_rand::max() - 1;
        const double band = (first + warp * (white - second)) / (1 + warp * (warp + damping));
        first = 2 * band - first;
        second += 2 * warp * band;
        noise[i] = level * band * std::sqrt(damping / warp);
    }
    return noise;
}

void Play(const Note& note, std::minstd_rand& random, Samples& mix) {
    const std::size_t count = SamplesIn(note.length + note.timbre.release);
    const Samples raw = note.timbre.noise > 0 ? Noise(note, count, random) : Tone(note, count);
    const std::size_t start = SamplesIn(note.start);
    mix.resize(std::max(mix.size(), start + count));
    for (std::size_t i = 0; i < count; ++i) {
        mix[start + i] += raw[i] * note.timbre.gain * Envelope(note, static_cast<double>(i) * kTick);
    }
}

/// Damped echoes whose delays share no rhythm.
void AddRoom(double share, Samples& mix) {
    mix.resize(mix.size() + SamplesIn(kRoomSeconds));
    const Samples dry = mix;
    for (const std::size_t delay : {1327, 1559, 1811, 2053, 2381, 2707}) {
        Samples line(delay);
        double muffled = 0;
        for (std::size_t i = 0; i < mix.size(); ++i) {
            double& echo = line[i % delay];
            mix[i] += echo * share / 3;
            muffled += (echo - muffled) * 0.4;
            echo = dry[i] + muffled * 0.74;
        }
    }
}

/// What rings on past the end of a loop is heard at its start, so that there is no seam.
void Wrap(std::size_t length, Samples& mix) {
    for (std::size_t i = length; i < mix.size(); ++i) mix[i % length] += mix[i];
    mix.resize(length);
    // A playlist starts the next round a frame late, and the gap would click.
    const std::size_t fade = std::min(SamplesIn(0.003), length);
    for (std::size_t i = 0; i < fade; ++i) {
        const double share = static_cast<double>(i) / static_cast<double>(fade);
        mix[i] *= share;
        mix[length - 1 - i] *= share;
    }
}

void SetLevel(double decibels, Samples& mix) {
    const std::size_t window = SamplesIn(0.1);
    double energy = 0, loudest = 0, peak = 0;
    for (std::size_t i = 0; i < mix.size(); ++i) {
        energy += mix[i] * mix[i] - (i >= window ? mix[i - window] * mix[i - window] : 0);
        loudest = std::max(loudest, energy);
        peak = std::max(peak, std::abs(mix[i]));
    }
    if (peak == 0) throw std::runtime_error("it is silent");
    const double wanted = std::pow(10, decibels / 20) / std::sqrt(loudest / static_cast<double>(window));
    const double gain = std::min(wanted, kHighestPeak / peak);
    for (double& sample : mix) sample *= gain;
}

/// A silent tail would keep one of the mixer's channels busy.
void TrimSilence(Samples& mix) {
    while (!mix.empty() && std::abs(mix.back()) < 0.0005) mix.pop_back();
}

}  // namespace

Samples Render(const Recipe& recipe, int take) {
    const double detuned = std::exp2((take - (recipe.takes - 1) / 2.0) * 1.3 / 12);
    std::minstd_rand random(static_cast<unsigned>(take + 1) * 7919);
    Samples mix;
    for (Note note : recipe.notes) {
        note.fromHertz *= detuned;
        note.toHertz *= detuned;
        Play(note, random, mix);
    }
    if (recipe.room > 0) AddRoom(recipe.room, mix);
    if (recipe.loopSeconds > 0) Wrap(SamplesIn(recipe.loopSeconds), mix);
    SetLevel(recipe.level, mix);
    if (recipe.loopSeconds == 0) TrimSilence(mix);
    return mix;
}

std::string EncodeWav(const Samples& samples) {
    std::string file;
    const auto put = [&file](std::uint64_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) file += static_cast<char>(value >> (8 * i));
    };
    const std::size_t dataSize = samples.size() * 2;
    file += "RIFF";
    put(36 + dataSize, 4);
    file += "WAVEfmt ";
    put(16, 4);  // The size of this chunk.
    put(1, 2);   // Plain samples,
    put(1, 2);   // on one channel.
    put(kSampleRate, 4);
    put(kSampleRate * 2, 4);  // Bytes a second,
    put(2, 2);                // bytes a sample
    put(16, 2);               // and bits a sample.
    file += "data";
    put(dataSize, 4);
    for (const double sample : samples) put(static_cast<std::uint64_t>(std::lround(sample * 32767)), 2);
    return file;
}

}  // namespace bramble::sound
