/*
 * Reads a reward's resource name, ignoring case, and takes an unknown one as premium.
 */
#include "economy/InGameResource.h"

#include "economy/ResourceTypesUtil.h"

namespace bramble {

ResourceTypes InGameResource::ParseType(std::string_view resourceName) {
    return ResourceTypesUtil::TryParse(resourceName).value_or(ResourceTypes::Premium);
}

}  // namespace bramble
