// Packs files into a content bundle, and prints the entry that lists it in a manifest.

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "foundation/JsonWrapper.h"
#include "platform/system/Files.h"
#include "services/bundles/AssetBundle.h"

namespace bramble {
namespace {

constexpr char kUsage[] = "usage: bramble-bundle OUTPUT [--main VIEW] FILE...\n";

// All inputs are read and checked before the output is written, so an unreadable file or a
// repeated name leaves an existing bundle as it was.
void Pack(const std::filesystem::path& output, const std::string& mainAsset, const std::vector<std::string>& inputs) {
    std::map<std::string, std::string> files;
    for (const std::string& input : inputs) {
        auto bytes = Files::Read(input);
        if (!bytes) throw std::runtime_error("cannot read " + input);
        // Folders are dropped, so a/x.png and b/x.png clash.
        const std::string name = std::filesystem::path(input).filename().string();
        if (!files.emplace(name, std::move(*bytes)).second) throw std::runtime_error("two files are named " + name);
    }
    // The main view is named without its extension: --main Shop needs an input called Shop.xml.
    if (!mainAsset.empty() && !files.contains(mainAsset + ".xml"))
        throw std::runtime_error("there is no " + mainAsset + ".xml");

    const std::string archive = AssetBundle::Pack(files, mainAsset);
    Files::Write(std::filesystem::absolute(output), archive);
    // Size and checksum are those of the finished archive. The entry goes to standard output and
    // errors to standard error, so the output can be captured as JSON.
    const Json entry{{"url", output.filename().string()},
                     {"shouldLoadOnStartup", true},
                     {"shouldLoadOnLanguage", Json::array()},
                     {"sizeBytes", archive.size()},
                     {"crc", AssetBundle::Crc(archive)}};
    fmt::print("{}\n", entry.dump());
}

}  // namespace
}  // namespace bramble

int main(int argc, char** argv) {
    // The option counts just after OUTPUT and with a word behind it; inputs then start at argument
    // 4 instead of 2.
    const bool hasMain = argc > 3 && std::string_view(argv[2]) == "--main";
    const int firstInput = hasMain ? 4 : 2;
    if (argc <= firstInput) {
        fmt::print(stderr, bramble::kUsage);
        return 2;
    }
    try {
        bramble::Pack(argv[1], hasMain ? argv[3] : "", {argv + firstInput, argv + argc});
    } catch (const std::exception& error) {
        fmt::print(stderr, "bramble-bundle: {}\n", error.what());
        return EXIT_FAILURE;
    }
}
