#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "ArtSource.h"

namespace bramble::baker {

struct BakeReport {
    /// The art sources that had to be drawn again.
    int redrawn = 0;
    std::vector<std::string> errors;
};

/// A reader that knows everything in art/shared. A broken shared file is skipped and noted in `errors`.
ArtReader OpenArt(const std::filesystem::path& assets, std::vector<std::string>& errors);

/// Brings `output` up to date with `assets`: art is drawn, the folders that need no baking are copied, and what a
/// deleted source made is removed. A broken source keeps its last good output and holds up nothing else.
BakeReport Bake(const std::filesystem::path& assets, const std::filesystem::path& output);

}  // namespace bramble::baker
