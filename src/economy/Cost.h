#pragma once

#include "economy/ResourceTypes.h"

#include <string>

namespace bramble {

struct ResourceTO;

// An amount of one resource: a price, a reward, a refund or a piece of loot.
struct Cost {
    constexpr Cost() = default;
    constexpr Cost(int amount, ResourceTypes resource) : amount(amount), resource(resource) {}

    // "1,500 Jade"
    std::string GetLocalString() const;
    std::string GetLocalResourceName() const;
    std::string GetAmountString() const;
    ResourceTO ToResourceTransferObject() const;

    friend constexpr bool operator==(const Cost&, const Cost&) = default;

    int amount = 0;
    ResourceTypes resource = ResourceTypes::Solid;
};

}  // namespace bramble
