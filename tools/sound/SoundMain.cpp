/*
 * Turns the recipes below one folder into WAV files in another. A single reader takes in all the
 * input before anything is rendered, so a reading error writes nothing, while a later failure
 * keeps the takes already written.
 */
#include <filesystem>
#include <iostream>

#include "Recipe.h"
#include "Synthesiser.h"
#include "tools/baker/FileTools.h"

namespace {

namespace fs = std::filesystem;
using namespace bramble;

void WriteTakes(const sound::Recipe& recipe, const fs::path& folder) {
    for (int take = 0; take < recipe.takes; ++take) {
        // Takes count from 0 but names from 1: three takes of "step" end in _1 to _3, a single one
        // stays "step".
        const std::string name = recipe.name + (recipe.takes > 1 ? "_" + std::to_string(take + 1) : "");
        try {
            baker::WriteFile(folder / (name + ".wav"), sound::EncodeWav(sound::Render(recipe, take)));
        } catch (const std::exception& error) {
            // Render's "it is silent" names no sound, so the take's name goes in front.
            throw std::runtime_error(name + ": " + error.what());
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "Usage: bramble-sound RECIPE_FOLDER OUTPUT_FOLDER\n";
        return 2;
    }
    try {
        sound::RecipeReader reader;
        // All instruments are read before the first sound, whatever their folders.
        for (const char* kind : {".instruments", ".sound"}) {
            for (const fs::path& file : baker::FilesBelow(argv[1], kind))
                reader.Read(file.string(), baker::ReadFile(file));
        }
        for (const sound::Recipe& recipe : reader.Recipes()) WriteTakes(recipe, argv[2]);
    } catch (const std::exception& error) {
        std::cerr << error.what() << "\n";
        return 1;
    }
}
