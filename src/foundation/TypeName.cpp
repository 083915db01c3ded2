/*
 * Makes readable names from runtime type information: one function demangles, the other also drops
 * the enclosing scopes.
 */
#include "foundation/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace bramble {

std::string QualifiedTypeName(std::type_index type) {
    // The demangler allocates its result with malloc, so free must release it.
    const std::unique_ptr<char, decltype(&std::free)> readable(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), &std::free);
    // Null means demangling failed; the raw name stands in.
    return readable ? readable.get() : type.name();
}

std::string TypeName(std::type_index type) {
    const std::string qualified = QualifiedTypeName(type);
    // Searching back from the first '<' leaves template arguments alone: "a::Box<b::C>" gives
    // "Box<b::C>".
    const auto scopeEnd = qualified.rfind("::", qualified.find('<'));
    return scopeEnd == std::string::npos ? qualified : qualified.substr(scopeEnd + 2);
}

}  // namespace bramble
