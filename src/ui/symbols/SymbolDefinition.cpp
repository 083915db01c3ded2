/*
 * Registers the two base components and describes the fields of SymbolReference; SymbolDefinition
 * has none of its own to describe.
 */
#include "ui/symbols/SymbolDefinition.h"

#include "platform/scene/ComponentType.h"

namespace bramble {

BRAMBLE_COMPONENT(SymbolDefinition);
BRAMBLE_COMPONENT(SymbolReference);

void SymbolReference::Describe(ComponentType<SymbolReference>& type) {
    type.Field("SymbolName", &SymbolReference::SymbolName);
    type.Field("Linked", &SymbolReference::Linked);
}

}  // namespace bramble
