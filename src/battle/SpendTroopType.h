#pragma once

#include <cstdint>

namespace bramble {

/// Where a deployed unit comes from. The trigger kinds are placed by scripts and cost nothing.
enum class SpendTroopType : int32_t { Donated, Bonus, Free, Regular, Varrow, Trigger_friendly, Trigger_enemy, Hero };

}  // namespace bramble
