#pragma once

#include <array>
#include <deque>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/XmlTemplate.h"

namespace bramble::baker {

/// One sprite or picture as plain SVG, in logical pixels.
struct Drawing {
    std::string name;
    /// Where it was declared, for error messages.
    std::string place;
    std::string svg;
    double density = 2;
    /// A fixed box from (0, 0); without one the drawing is trimmed to its ink and anchored at (0, 0).
    std::optional<std::array<double, 2>> size;
    std::array<double, 2> anchor{};
    /// Left, top, right, bottom.
    std::array<double, 4> borders{};
    double outlineWidth = 0;
    std::string outlineColor;

    /// Equal for drawings that give the same pixels.
    std::string Fingerprint() const;
};

struct ClipSource {
    std::string name;
    std::string fps;
    std::string wrap;
    std::vector<std::string> sprites;
    /// By frame number, from 0.
    std::map<std::size_t, std::string> events;
};

struct ArtFile {
    std::vector<Drawing> sprites;
    std::vector<Drawing> pictures;
    std::vector<ClipSource> clips;
};

/// The parts, definitions and named values that a source can use.
struct ArtLibrary {
    struct Entry {
        const XmlSource* source = nullptr;
        pugi::xml_node element;
    };

    std::map<std::string, Entry, std::less<>> parts;
    std::map<std::string, Entry, std::less<>> definitions;
    TemplateScope values;
};

/// Expands art sources (docs/art.md) into plain SVG. Errors are std::runtime_error with the file and line.
class ArtReader {
public:
    /// Makes a file's parts, definitions and values available to every source.
    void AddShared(const std::filesystem::path& file);
    /// Safe to call from several threads.
    ArtFile Read(const std::filesystem::path& file) const;

private:
    std::deque<XmlSource> sharedSources;
    ArtLibrary shared;
};

}  // namespace bramble::baker
