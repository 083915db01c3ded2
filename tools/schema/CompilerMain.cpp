// bramble-schema DESCRIPTOR_SET OUTPUT_FOLDER: turns the compiled .proto files into the game's record structs.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>

#include "CppGenerator.h"

namespace {

namespace fs = std::filesystem;

std::optional<std::string> ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// Most of the game includes these files, so one that has not changed must keep its time stamp.
void WriteIfChanged(const fs::path& path, const std::string& text) {
    if (ReadFile(path) == text) return;
    fs::create_directories(path.parent_path());
    const fs::path temporary = path.string() + ".tmp";
    std::ofstream file(temporary, std::ios::binary);
    file << text;
    file.close();
    if (!file) throw std::runtime_error("Cannot write " + path.string());
    fs::rename(temporary, path);
}

}  // namespace

int main(int argc, char** argv) try {
    if (argc != 3) throw std::runtime_error("Usage: bramble-schema DESCRIPTOR_SET OUTPUT_FOLDER");
    const std::optional<std::string> descriptors = ReadFile(argv[1]);
    if (!descriptors) throw std::runtime_error(std::string("Cannot read ") + argv[1]);
    for (const auto& [path, text] : bramble::schema::GenerateCpp(bramble::schema::ReadDescriptorSet(*descriptors))) {
        WriteIfChanged(fs::path(argv[2]) / path, text);
    }
    return 0;
} catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return 1;
}
