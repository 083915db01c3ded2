/*
 * Turns an amount of a resource into display text or a transfer record, leaving the names and wire
 * values to ResourceTypesUtil.
 */
#include "economy/Cost.h"

#include "economy/ResourceTypesUtil.h"
#include "foundation/StringUtils.h"
#include "proto/state/Resources.pb.h"

namespace bramble {

std::string Cost::GetLocalString() const { return ResourceTypesUtil::GetLocalizedResourceAmount(resource, amount); }

std::string Cost::GetLocalResourceName() const { return ResourceTypesUtil::GetLocalizedResourceName(resource); }

std::string Cost::GetAmountString() const { return StringUtils::AddCommasToNumber(amount); }

// Throws for ResourceTypes_Count, which has no counterpart on the wire.
ResourceTO Cost::ToResourceTransferObject() const {
    ResourceTO to;
    to.resourceType = ResourceTypesUtil::ToTransferObject(resource);
    to.amount = amount;
    return to;
}

}  // namespace bramble
