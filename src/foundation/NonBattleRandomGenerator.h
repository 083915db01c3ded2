#pragma once

#include <cstdint>
#include <iterator>
#include <type_traits>

namespace bramble {

/// Chance for everything that is never replayed: village life, effects, prompts. The battle simulation must not draw
/// from it. Main thread only.
class NonBattleRandomGenerator {
public:
    static NonBattleRandomGenerator& GetInstance();

    /// Seeded from the clock, so a test on a ManualClock always draws the same.
    NonBattleRandomGenerator();
    void Seed(std::uint64_t seed) { state = seed; }

    /// Uniform in [0, 1).
    double NextDouble();
    float Range(float min, float max) { return min + (max - min) * static_cast<float>(NextDouble()); }
    /// Uniform in [min, max), or `min` when they are equal. Throws std::invalid_argument when they cross.
    int Range(int min, int max);
    bool RandomBool(float probabilityOfTrue) { return static_cast<float>(NextDouble()) < probabilityOfTrue; }

    /// The element type's empty value for an empty list.
    template <class List>
    auto ChooseRandomFromArray(const List& list) -> std::remove_cvref_t<decltype(list[0])> {
        if (std::empty(list)) return {};
        return list[Range(0, static_cast<int>(std::size(list)))];
    }

private:
    std::uint64_t state;
};

/// Something with a weight, for ProbabilityUtils.
template <class T>
concept Probable = requires(const T& item) {
    static_cast<float>(item.Probability());
};

struct ProbabilityUtils {
    /// A weighted pick. Weights that add up to less than 1 leave the rest as the chance of picking nothing.
    template <class List>
    requires Probable<typename List::value_type>
    static const typename List::value_type* GetRandom(const List& probables) {
        float sum = 0;
        for (const auto& item : probables) sum += item.Probability();
        const float draw = NonBattleRandomGenerator::GetInstance().Range(0.0f, sum > 1 ? sum : 1.0f);
        float total = 0;
        for (const auto& item : probables) {
            total += item.Probability();
            if (draw < total) return &item;
        }
        return nullptr;
    }
};

}  // namespace bramble
