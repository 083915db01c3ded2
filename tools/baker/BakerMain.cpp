/*
 * Runs the baker from the command line in one of two ways: it bakes an asset folder into an output
 * folder, or draws chosen sources into one picture. Both ways give a list of errors, and an
 * exception is added to it, so main prints and picks the exit code in one place.
 */
#include <fmt/format.h>

#include <regex>

#include "Bakery.h"
#include "FileTools.h"
#include "Raster.h"

namespace {

using namespace bramble::baker;
namespace fs = std::filesystem;

constexpr const char* kUsage =
    "usage: bramble-baker ASSETS OUTPUT\n"
    "       bramble-baker ASSETS --sheet PICTURE.png [--only REGEX] [--zoom N] SOURCE_OR_FOLDER...\n";

std::vector<std::string> DrawContactSheet(const fs::path& assets, const std::vector<std::string>& arguments) {
    std::vector<fs::path> sources;
    // An empty pattern is found in every name, so without --only all drawings stay.
    std::regex wanted("");
    double zoom = 1;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        // If an option comes last without its value, at throws, and main reports that.
        if (arguments[i] == "--only")
            wanted = arguments.at(++i);
        else if (arguments[i] == "--zoom")
            zoom = std::stod(arguments.at(++i));
        else if (!fs::is_directory(arguments[i]))
            sources.emplace_back(arguments[i]);
        else
            for (const fs::path& file : FilesBelow(arguments[i], ".svg")) sources.push_back(file);
    }

    std::vector<std::string> errors;
    // A broken shared file is noted and the sheet is still attempted, but a source that fails
    // throws before anything is written.
    const ArtReader reader = OpenArt(assets, errors);
    std::vector<Drawing> drawings;
    for (const fs::path& source : sources) {
        const ArtFile art = reader.Read(source);
        drawings.insert(drawings.end(), art.sprites.begin(), art.sprites.end());
        drawings.insert(drawings.end(), art.pictures.begin(), art.pictures.end());
    }
    std::erase_if(drawings, [&wanted](const Drawing& drawing) { return !std::regex_search(drawing.name, wanted); });
    WriteFile(arguments[0], ContactSheet(std::move(drawings), zoom));
    return errors;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const bool wantsSheet = arguments.size() > 3 && arguments[1] == "--sheet";
    if (!wantsSheet && arguments.size() != 2) {
        fmt::print(stderr, "{}", kUsage);
        return 2;
    }

    std::vector<std::string> errors;
    try {
        // Drops the asset folder and the flag, so the picture's path comes first in what
        // DrawContactSheet gets.
        errors = wantsSheet ? DrawContactSheet(arguments[0], {arguments.begin() + 2, arguments.end()})
                            : Bake(arguments[0], arguments[1]).errors;
    } catch (const std::exception& error) {
        errors.emplace_back(error.what());
    }
    for (const std::string& error : errors) fmt::print(stderr, "error: {}\n", error);
    return errors.empty() ? 0 : 1;
}
