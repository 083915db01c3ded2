#include "platform/scene/MissingAssets.h"

#include <utility>

#include "foundation/AppWide.h"

namespace bramble {
namespace {

// Names can come from the server, and only tests ever empty the list.
constexpr std::size_t kMostEntries = 500;

struct MissingAssetList {
    std::set<std::string> entries;
};

}  // namespace

void MissingAssets::Report(std::string_view kind, std::string_view name) {
    auto& entries = AppWide<MissingAssetList>::Get().entries;
    if (entries.size() < kMostEntries) entries.insert(std::string(kind) + " " + std::string(name));
}

std::set<std::string> MissingAssets::Take() { return std::exchange(AppWide<MissingAssetList>::Get().entries, {}); }

}  // namespace bramble
