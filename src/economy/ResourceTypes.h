#pragma once

#include <cstdint>
#include <functional>

namespace bramble {

// The kinds of resource as the game counts them. Records number them from 1 (ResourceTypeTO), so a value always crosses
// through ResourceTypesUtil.
enum class ResourceTypes : std::int32_t { Solid, Liquid, Premium, Gas, Gold, ResourceTypes_Count };

using ResourceAmountChangedHandler = std::function<void(ResourceTypes)>;

}  // namespace bramble
