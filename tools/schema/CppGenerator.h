#pragma once

#include <map>
#include <string>
#include <vector>

#include "Schema.h"

namespace bramble::schema {

// The text of every generated file, by its path below the folder of generated code.
std::map<std::string, std::string> GenerateCpp(const std::vector<File>& files);

}  // namespace bramble::schema
