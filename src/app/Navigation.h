#pragma once

#include "foundation/Event.h"

#include <cstdint>
#include <optional>
#include <string>

namespace bramble {

enum class StateContext : std::int32_t;

// Where the player is in the game's screens. Tutorial triggers follow it.
class Navigation {
public:
    // The value names the thing in view: a building type, a node id, a panel.
    void SetContext(StateContext context, std::optional<std::string> value = std::nullopt);
    void PopToPrimaryContext();

    Event<> OnContextChanged;
    StateContext PrimaryContext{};
    StateContext Context{};
    std::optional<std::string> ContextValue;

private:
    std::optional<std::string> primaryContextValue;
};

}  // namespace bramble
