#pragma once

#include <string>
#include <typeindex>

namespace bramble {

/// The name of a class without its namespaces, for log lines and tokens.
std::string TypeName(std::type_index type);

}  // namespace bramble
