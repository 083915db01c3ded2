#pragma once

#include <string>
#include <typeindex>

namespace bramble {

/// "std::runtime_error".
std::string QualifiedTypeName(std::type_index type);

/// The name of a class without its namespaces, for log lines and tokens.
std::string TypeName(std::type_index type);

}  // namespace bramble
