#include "foundation/DynamicExtensionRegistry.h"

#include <cxxabi.h>

namespace bramble {

// The language cannot list a class's bases, but the type information that dynamic_cast works from does.
std::vector<const std::type_info*> TypeAndBases(const std::type_info& type) {
    std::vector<const std::type_info*> types{&type};
    for (std::size_t i = 0; i < types.size(); ++i) {
        if (const auto* single = dynamic_cast<const abi::__si_class_type_info*>(types[i])) {
            types.push_back(single->__base_type);
        } else if (const auto* several = dynamic_cast<const abi::__vmi_class_type_info*>(types[i])) {
            const abi::__base_class_type_info* bases = several->__base_info;
            for (unsigned base = 0; base < several->__base_count; ++base) types.push_back(bases[base].__base_type);
        }
    }
    return types;
}

}  // namespace bramble
