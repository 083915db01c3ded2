/*
 * Turns line-based sound recipes into lists of timed notes with frequencies in hertz. Read feeds
 * one line at a time to ReadLine, which sorts its words into names, settings and steps and then
 * stores an instrument or phrase, opens a sound, or adds a layer to the sound opened last. The
 * step length and loop length of that sound stay in the reader for its layers to use, so the order
 * of lines matters. Mistakes are thrown as runtime errors deep inside, and Read puts the file and
 * line in front.
 */
#include "Recipe.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>
#include <stdexcept>

namespace bramble::sound {
namespace {

using Settings = std::map<std::string, std::string>;

// Empty parts are dropped, so several spaces in a row count as one separator.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::istringstream stream(text);
    for (std::string part; std::getline(stream, part, separator);) {
        if (!part.empty()) parts.push_back(part);
    }
    return parts;
}

double Number(const std::string& text) {
    double number = 0;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, number);
    // from_chars stops at the first character it cannot use, so the end is checked too: "1.5x" is
    // refused, not read as 1.5.
    if (result.ec != std::errc() || result.ptr != end) throw std::runtime_error("\"" + text + "\" is not a number");
    return number;
}

// Settings are removed as they are used, so that whatever is left over is a mistake.
double Take(Settings& settings, const std::string& name, double otherwise) {
    const auto setting = settings.extract(name);
    return setting ? Number(setting.mapped()) : otherwise;
}

std::vector<double> TakeList(Settings& settings, const std::string& name, const std::vector<double>& otherwise) {
    const auto setting = settings.extract(name);
    if (!setting) return otherwise;
    std::vector<double> numbers;
    for (const std::string& item : Split(setting.mapped(), ',')) numbers.push_back(Number(item));
    return numbers;
}

// Must follow the last Take of a line, since a setting not yet taken would be reported as unknown.
void ExpectAllTaken(const Settings& settings) {
    if (!settings.empty()) throw std::runtime_error("there is no setting called " + settings.begin()->first);
}

// Takes only what belongs to the timbre. "step", "at" and "shift" stay in the settings for
// AddLayer.
Timbre TakeTimbre(Settings& settings) {
    Timbre timbre;
    timbre.partials = TakeList(settings, "partials", timbre.partials);
    timbre.ratios = TakeList(settings, "ratios", timbre.ratios);
    timbre.noise = Take(settings, "noise", timbre.noise);
    timbre.attack = Take(settings, "attack", timbre.attack);
    timbre.decay = Take(settings, "decay", timbre.decay);
    timbre.release = Take(settings, "release", timbre.release);
    timbre.vibrato = Take(settings, "vibrato", timbre.vibrato);
    timbre.wobble = Take(settings, "wobble", timbre.wobble);
    timbre.gain = Take(settings, "gain", timbre.gain);
    if (timbre.attack <= 0 || timbre.release <= 0) throw std::runtime_error("attack and release must be above 0");
    return timbre;
}

/// "440", "A4", "F#3" or "Bb2".
double Hertz(const std::string& pitch) {
    // The position in this string is the number of semitones above C: the spaces stand for the
    // black keys, so D is 2, F is 5 and A is 9.
    const std::size_t letter = std::string_view("C D EF G A B").find(pitch.front());
    if (letter == std::string_view::npos) return Number(pitch);
    const int accidental = pitch[1] == '#' ? 1 : pitch[1] == 'b' ? -1 : 0;
    const double octave = Number(pitch.substr(accidental == 0 ? 1 : 2));
    // Counts octaves from A4. For "F#3" that is 3 - 4 + (5 + 1 - 9) / 12 = -1.25, which gives
    // about 185 Hz.
    return 440 * std::exp2(octave - 4 + (static_cast<double>(letter) + accidental - 9) / 12);
}

}  // namespace

void RecipeReader::Read(const std::string& file, const std::string& text) {
    std::istringstream lines(text);
    int number = 1;
    for (std::string line; std::getline(lines, line); ++number) {
        try {
            ReadLine(line);
        } catch (const std::runtime_error& error) {
            throw std::runtime_error(file + ":" + std::to_string(number) + ": " + error.what());
        }
    }
}

void RecipeReader::ReadLine(const std::string& line) {
    Words names, steps;
    Settings settings;
    bool inSteps = false;
    for (const std::string& word : Split(line, ' ')) {
        // Only a word that begins with # starts a comment, so the sharp in "F#3" is left alone.
        if (word.starts_with('#')) break;
        if (inSteps) {
            steps.push_back(word);
        } else if (word == ":") {
            inSteps = true;
        } else if (const std::size_t equals = word.find('='); equals != std::string::npos) {
            settings[word.substr(0, equals)] = word.substr(equals + 1);
        } else {
            names.push_back(word);
        }
    }
    if (names.empty() && settings.empty() && !inSteps) return;

    // Two names mean a definition, such as "sound door". A layer has just the name of its
    // instrument, followed by a colon and steps.
    const std::string kind = names.size() == 2 ? names[0] : "";
    if (kind == "instrument") {
        // Stored unchecked: a wrong setting shows up only when a layer uses the instrument, and is
        // reported at the layer's line.
        instruments[names[1]] = settings;
    } else if (kind == "phrase") {
        // Expanded now, so a phrase can contain phrases defined before it but never itself.
        phrases[names[1]] = Expand(steps);
    } else if (kind == "sound") {
        BeginSound(names[1], settings);
    } else if (names.size() == 1 && !steps.empty() && !recipes.empty()) {
        AddLayer(names[0], settings, Expand(steps));
    } else {
        throw std::runtime_error("expected an instrument, a phrase, a sound or a layer of a sound");
    }
}

void RecipeReader::BeginSound(const std::string& name, Settings settings) {
    if (std::ranges::count(recipes, name, &Recipe::name) > 0) throw std::runtime_error(name + " is defined twice");
    Recipe& recipe = recipes.emplace_back();
    recipe.name = name;
    recipe.level = Take(settings, "level", recipe.level);
    recipe.room = Take(settings, "room", recipe.room);
    recipe.takes = static_cast<int>(Take(settings, "takes", recipe.takes));
    // Set anew for each sound, so neither this nor the loop length carries over from the sound
    // before.
    soundStep = Take(settings, "step", 0.1);
    loopSteps = static_cast<std::size_t>(Take(settings, "loop", 0));
    recipe.loopSeconds = static_cast<double>(loopSteps) * soundStep;
    ExpectAllTaken(settings);
}

void RecipeReader::AddLayer(const std::string& instrument, Settings settings, const Words& steps) {
    const auto known = instruments.find(instrument);
    if (known == instruments.end()) throw std::runtime_error("there is no instrument called " + instrument);
    // insert leaves existing keys alone, so the layer's own settings win over those of its
    // instrument.
    settings.insert(known->second.begin(), known->second.end());
    const Timbre timbre = TakeTimbre(settings);
    const double step = Take(settings, "step", soundStep);
    const double start = Take(settings, "at", 0);
    // The shift is in semitones: 12 doubles the frequency and -12 halves it.
    const double transposed = std::exp2(Take(settings, "shift", 0) / 12);
    ExpectAllTaken(settings);

    // In a loop the steps repeat until it is full: 4 steps fill a loop of 16 four times, while 6
    // are refused because 4 would be left over.
    const std::size_t count = loopSteps > 0 ? loopSteps : steps.size();
    // Steps can be empty here even though the line had some, for instance when it held only bar
    // lines. Testing that first also avoids a remainder by zero.
    if (steps.empty() || count % steps.size() != 0) {
        throw std::runtime_error(std::to_string(steps.size()) + " steps do not divide the loop");
    }
    for (std::size_t i = 0; i < count; ++i) {
        const std::string& chord = steps[i % steps.size()];
        // A dash is counted by the note it prolongs, so here it starts nothing, just like a rest.
        if (chord == "." || chord == "-") continue;
        // "C4 - - E4" holds C4 for 3 steps. The count may run on into the next repeat of the
        // pattern but stops at the end of the loop.
        std::size_t held = 1;
        while (i + held < count && steps[(i + held) % steps.size()] == "-") ++held;
        for (const std::string& pitch : Split(chord, '+')) {
            // "C4>G4" slides from the first pitch to the last. A single pitch is both, so its
            // frequency stays constant.
            const Words glide = Split(pitch, '>');
            if (glide.empty()) throw std::runtime_error("a glide needs pitches");
            recipes.back().notes.push_back({timbre, start + static_cast<double>(i) * step,
                                            static_cast<double>(held) * step, Hertz(glide.front()) * transposed,
                                            Hertz(glide.back()) * transposed});
        }
    }
}

// Bar lines are dropped and "riff*3" becomes three copies of the phrase riff. A word that names no
// phrase is kept as a step itself, so "C4*2" gives C4 twice; whether it is a valid pitch is found
// out only in Hertz.
RecipeReader::Words RecipeReader::Expand(const Words& words) const {
    Words steps;
    for (const std::string& word : words) {
        if (word == "|") continue;
        const std::size_t star = word.find('*');
        const std::string item = word.substr(0, star);
        const auto phrase = phrases.find(item);
        const Words once = phrase == phrases.end() ? Words{item} : phrase->second;
        const double times = star == std::string::npos ? 1 : Number(word.substr(star + 1));
        for (int i = 0; i < times; ++i) steps.insert(steps.end(), once.begin(), once.end());
    }
    return steps;
}

}  // namespace bramble::sound
