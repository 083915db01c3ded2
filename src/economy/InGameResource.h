#pragma once

#include "economy/ResourceTypes.h"

#include <string_view>

namespace bramble {

// One line of a clan-war reward table.
struct InGameResource {
    InGameResource(int amount, std::string_view resourceName) : amount(amount), type(ParseType(resourceName)) {}

    // Rewards default to premium, where prices (ResourceTypesUtil::ResourceFromString) default to solid.
    static ResourceTypes ParseType(std::string_view resourceName);

    int amount;
    ResourceTypes type;
};

}  // namespace bramble
