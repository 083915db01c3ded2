#pragma once

namespace bramble {

enum class BuffStatusFlags { none, freeze, stun, knockdown, slowingFrost, poison };

}  // namespace bramble
