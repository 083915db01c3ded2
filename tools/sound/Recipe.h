#pragma once

#include <map>
#include <string>
#include <vector>

namespace bramble::sound {

/// How a note sounds. docs/sound.md describes every setting.
struct Timbre {
    std::vector<double> partials = {1};
    /// The partials' frequencies, as multiples of the pitch. Whole numbers where the list ends.
    std::vector<double> ratios;
    /// Above 0 the note is noise round its pitch, in a band that narrows as this rises.
    double noise = 0;
    double attack = 0.003;
    double decay = 0;
    double release = 0.03;
    double vibrato = 0;
    double wobble = 5;
    double gain = 1;
};

struct Note {
    Timbre timbre;
    double start = 0;
    double length = 0;
    double fromHertz = 0;
    double toHertz = 0;
};

struct Recipe {
    std::string name;
    std::vector<Note> notes;
    /// Of its loudest tenth of a second, in decibels below full scale.
    double level = -20;
    double room = 0;
    /// 0 for a sound that plays once.
    double loopSeconds = 0;
    int takes = 1;
};

/// Collects the sounds of any number of files. Instruments and phrases must be read before their first use.
class RecipeReader {
public:
    /// Throws at the first mistake, naming its file and line.
    void Read(const std::string& file, const std::string& text);

    const std::vector<Recipe>& Recipes() const { return recipes; }

private:
    using Settings = std::map<std::string, std::string>;
    using Words = std::vector<std::string>;

    void ReadLine(const std::string& line);
    void BeginSound(const std::string& name, Settings settings);
    void AddLayer(const std::string& instrument, Settings settings, const Words& steps);
    Words Expand(const Words& words) const;

    std::map<std::string, Settings> instruments;
    std::map<std::string, Words> phrases;
    std::vector<Recipe> recipes;
    double soundStep = 0;
    std::size_t loopSteps = 0;
};

}  // namespace bramble::sound
