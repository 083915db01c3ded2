#pragma once

#include <string>
#include <vector>

#include "Recipe.h"

namespace bramble::sound {

inline constexpr int kSampleRate = 44100;

using Samples = std::vector<double>;

/// One channel, at the recipe's level and never clipping. Each `take`, from 0, has another pitch and other noise.
Samples Render(const Recipe& recipe, int take);

/// A 16-bit WAV file.
std::string EncodeWav(const Samples& samples);

}  // namespace bramble::sound
