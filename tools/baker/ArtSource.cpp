/*
 * Expands art source XML into plain SVG drawings and clip descriptions. Index first collects a
 * file's parts, definitions and values, so that a drawing can use a part declared further down.
 * Declarations then walks the same tree and hands each drawing to a new SvgWriter, which writes
 * the nested parts out in place and adds the definitions they refer to. Scopes form a chain from
 * the library's values through elements, loop rounds and part calls. Library entries point into
 * their XmlSource, so a source has to outlive the library that indexes it.
 */
#include "ArtSource.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>

#include "FileTools.h"

namespace bramble::baker {
namespace {

// Limits part calls that are open inside one another, not calls in a row: the hundred-and-first
// level is an error.
constexpr int kDeepestNesting = 100;

bool IsOneOf(std::string_view word, std::initializer_list<std::string_view> words) {
    return std::find(words.begin(), words.end(), word) != words.end();
}

// Makes text fit both between tags and inside double quotes by writing the special characters as
// their codes, so a quotation mark becomes number 34.
std::string Escape(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        if (c == '&' || c == '<' || c == '"')
            escaped += fmt::format("&#{};", static_cast<int>(c));
        else
            escaped += c;
    }
    return escaped;
}

std::vector<double> Numbers(const std::string& text) {
    std::vector<double> numbers;
    for (const std::string& word : SplitWords(text)) {
        const auto number = ToNumber(word);
        if (!number) throw TemplateError("\"" + word + "\" is not a number");
        numbers.push_back(*number);
    }
    return numbers;
}

/// Fewer numbers repeat: one for all sides, two for the horizontal and the vertical ones.
template <std::size_t Count>
std::array<double, Count> Repeated(const std::string& text) {
    const std::vector<double> numbers = Numbers(text);
    // Has to come before the loop, where the remainder would otherwise divide by zero.
    if (numbers.empty()) throw TemplateError("a number is missing");
    std::array<double, Count> result{};
    // The index wraps round: for four sides "3 5" gives 3 5 3 5, which as left, top, right, bottom
    // means 3 at the sides and 5 above and below. Numbers beyond Count are ignored.
    for (std::size_t i = 0; i < Count; ++i) result[i] = numbers[i % numbers.size()];
    return result;
}

/// Gives an error the place of the innermost element that it passes.
template <class Work>
void At(const XmlSource& source, pugi::xml_node element, Work work) {
    try {
        work();
    } catch (const TemplateError& error) {
        // The change of type keeps the innermost place: an outer At catches only TemplateError and
        // lets this one pass.
        throw std::runtime_error(source.Where(element) + ": " + error.what());
    }
}

void ApplyLet(pugi::xml_node let, TemplateScope& scope) {
    for (const pugi::xml_attribute value : let.attributes()) {
        // Attributes apply in their written order, so a later one can use a name that an earlier
        // one of the same let has set.
        if (std::string_view(value.name()) != "if") scope.Set(value.name(), scope.Expand(value.value()));
    }
}

bool IsWanted(pugi::xml_node element, const TemplateScope& scope) {
    const pugi::xml_attribute condition = element.attribute("if");
    return !condition || scope.Test(condition.value());
}

void Index(const XmlSource& source, ArtLibrary& library) {
    for (const pugi::xml_node element : source.Root().children()) {
        const std::string_view tag = element.name();
        // A repeated id replaces the earlier entry, which lets a file's own part take the place of
        // a shared one.
        if (tag == "part") library.parts[element.attribute("id").value()] = {&source, element};
        if (tag == "let") At(source, element, [&] { ApplyLet(element, library.values); });
        if (tag != "defs") continue;
        for (const pugi::xml_node definition : element.children()) {
            library.definitions[definition.attribute("id").value()] = {&source, definition};
        }
    }
}

/// Writes the SVG of one drawing.
class SvgWriter {
public:
    explicit SvgWriter(const ArtLibrary& known) : library(known) {}

    // Works once per writer, since out, referenced and written are not reset.
    std::string Write(const XmlSource& source, pugi::xml_node drawing, const TemplateScope& scope) {
        const Context context{&source, &scope, nullptr, {}};
        const auto isSetting = [](std::string_view name) {
            return name.starts_with("xmlns") || IsOneOf(name, {"id", "size", "slice", "anchor", "density", "outline",
                                                               "frames", "fps", "wrap", "events"});
        };
        // The file's root becomes an outer group, so an attribute there, such as a fill, reaches
        // each drawing of the file. Settings meant for the baker are left out of both groups.
        OpenTag("g", source.Root(), scope, isSetting);
        OpenTag("g", drawing, scope, isSetting);
        WriteChildren(drawing, context);
        out += "</g></g><defs>";
        // Has to follow the drawing, because only then is it known which definitions it refers to.
        WriteUsedDefinitions(scope);
        return out + "</defs>";
    }

private:
    // Contexts live on the stack and are linked by plain pointers, so none may be kept beyond the
    // call that made it.
    struct Context {
        const XmlSource* source;
        const TemplateScope* scope;
        /// Inside a part: the element that called it, whose children fill <slot/>.
        const Context* caller;
        pugi::xml_node call;

        // Keeps caller and call, so a slot inside a loop or a nested element still finds the
        // children of the same call.
        Context With(const TemplateScope& inner) const { return {source, &inner, caller, call}; }
    };

    void WriteChildren(pugi::xml_node parent, const Context& context) {
        // One scope for each list of children: a let is seen by the siblings after it and by what
        // they contain, and is gone when the parent ends.
        TemplateScope scope(context.scope);
        for (const pugi::xml_node child : parent.children()) {
            At(*context.source, child, [&] {
                if (child.type() != pugi::node_element)
                    out += Escape(scope.Expand(child.value()));
                else if (!IsWanted(child, scope))
                    return;
                else if (std::string_view(child.name()) == "let")
                    ApplyLet(child, scope);
                else
                    WriteElement(child, context.With(scope));
            });
        }
    }

    // The order of the cases matters. Parts are looked up before SVG tags, so a part named like an
    // SVG element replaces it, while the names for and slot are taken before any part is
    // considered.
    void WriteElement(pugi::xml_node element, const Context& context) {
        const std::string tag = element.name();
        if (tag == "for") {
            context.scope->Loop(element, [&](TemplateScope& round) { WriteChildren(element, context.With(round)); });
        } else if (tag == "slot") {
            // The children are written in the caller's context, so their names mean what they
            // meant at the call, and a slot among them refers to the caller's own caller. Outside
            // a part a slot writes nothing.
            if (context.caller) WriteChildren(context.call, *context.caller);
        } else if (const ArtLibrary::Entry* part = PartCalledBy(element, *context.scope)) {
            WritePart(*part, element, context);
        } else if (IsSvgTag(tag)) {
            OpenTag(tag, element, *context.scope, [](std::string_view) { return false; });
            WriteChildren(element, context);
            out += "</" + tag + ">";
        } else {
            throw TemplateError("<" + tag + "> is neither SVG nor a part");
        }
    }

    static bool IsSvgTag(std::string_view tag) {
        return tag.starts_with("fe") || IsOneOf(tag, {"g",    "path",           "rect",           "circle", "ellipse",
                                                      "line", "polyline",       "polygon",        "text",   "tspan",
                                                      "defs", "linearGradient", "radialGradient", "stop",   "clipPath",
                                                      "mask", "pattern",        "filter",         "use",    "svg"});
    }

    // A part is called by its name as a tag, or by a use whose href is "tree" or "#tree". If no
    // such part exists, the result is null and a use is written as plain SVG, with its href looked
    // up among the definitions later.
    const ArtLibrary::Entry* PartCalledBy(pugi::xml_node element, const TemplateScope& scope) const {
        const bool isUse = std::string_view(element.name()) == "use";
        std::string id = isUse ? scope.Expand(element.attribute("href").value()) : element.name();
        if (id.starts_with('#')) id.erase(0, 1);
        const auto found = library.parts.find(id);
        return found == library.parts.end() ? nullptr : &found->second;
    }

    void WritePart(const ArtLibrary::Entry& part, pugi::xml_node call, const Context& context) {
        // An exception further down skips the matching decrement, which does not matter because it
        // also ends this writer's work.
        if (++nesting > kDeepestNesting) throw TemplateError("a part uses itself without end");
        TemplateScope parameters(context.scope);
        for (const pugi::xml_attribute parameter : part.element.attributes()) {
            const pugi::xml_attribute given = call.attribute(parameter.name());
            if (std::string_view(parameter.name()) == "id") continue;
            // The part's attributes are its parameters and their defaults: declared with w="10"
            // and called with w="20", it sees 20. A given value is expanded in the caller's scope,
            // a default in the new one, so a default can build on the parameters before it.
            parameters.Set(parameter.name(),
                           given ? context.scope->Expand(given.value()) : parameters.Expand(parameter.value()));
        }
        // The call's other attributes, such as at or opacity, go onto the group around the part. A
        // name that the part declares is used up as a parameter, so a part with a scale parameter
        // is not also scaled by its group.
        OpenTag("g", call, *context.scope, [&part](std::string_view name) {
            return name == "href" || !part.element.attribute(name.data()).empty();
        });
        WriteChildren(part.element, {part.source, &parameters, &context, call});
        out += "</g>";
        --nesting;
    }

    // Joins the shorthands into one transform in a fixed order, however they are written:
    // rotate="45" at="10 20" gives translate(10 20) rotate(45). The content is thus scaled first,
    // then turned about its own origin, then moved. An explicit transform comes last in the list
    // and so acts on the content before all of these.
    template <class Filter>
    void OpenTag(const std::string& tag, pugi::xml_node element, const TemplateScope& scope, Filter skips) {
        constexpr std::pair<std::string_view, std::string_view> kTransforms[] = {
            {"at", "translate"}, {"rotate", "rotate"}, {"scale", "scale"}};
        // Filter primitives have a scale of their own.
        const bool hasShorthands = !tag.starts_with("fe");

        out += "<" + tag;
        for (const pugi::xml_attribute attribute : element.attributes()) {
            const std::string_view name = attribute.name();
            if (skips(name) || IsOneOf(name, {"if", "transform"})) continue;
            if (hasShorthands && IsOneOf(name, {"at", "rotate", "scale"})) continue;
            const std::string value = scope.Expand(attribute.value());
            // Uses the expanded value, so that a reference whose name is computed counts too.
            NoteReferences(name, value);
            out += fmt::format(" {}=\"{}\"", name, Escape(value));
        }
        std::string transform;
        for (const auto& shorthand : kTransforms) {
            const pugi::xml_attribute given = element.attribute(shorthand.first.data());
            if (!given || !hasShorthands || skips(shorthand.first)) continue;
            transform += fmt::format("{}({}) ", shorthand.second, scope.Expand(given.value()));
        }
        transform += scope.Expand(element.attribute("transform").value());
        // Each shorthand leaves a space behind it, and cutting after the last bracket drops that.
        if (!transform.empty()) out += " transform=\"" + Escape(transform.substr(0, transform.rfind(')') + 1)) + "\"";
        out += ">";
    }

    void NoteReferences(std::string_view attribute, const std::string& value) {
        // An id that is already in the output needs no definition from the library.
        if (attribute == "id") written.insert(value);
        if (attribute == "href" && value.starts_with('#')) referenced.push_back(value.substr(1));
        // In "url(#glow)" the bracket is at 9, so the four characters from 5 on give glow. Only a
        // value that begins this way counts, not a url further inside a style.
        if (value.starts_with("url(#")) referenced.push_back(value.substr(5, value.find(')') - 5));
    }

    // Only those in use, so that editing a shared definition redraws only what shows it.
    void WriteUsedDefinitions(const TemplateScope& scope) {
        // Goes by index because writing a definition can append references of its own, such as a
        // gradient that builds on another, and the same loop then handles those.
        for (std::size_t i = 0; i < referenced.size(); ++i) {
            // A copy, since appending to the list may move its strings.
            const std::string id = referenced[i];
            if (written.contains(id)) continue;
            const auto found = library.definitions.find(id);
            if (found == library.definitions.end()) throw TemplateError("no part or definition is called " + id);
            // Definitions see the scope around the drawing, not the lets inside it, and have no
            // caller to fill a slot.
            WriteElement(found->second.element, {found->second.source, &scope, nullptr, {}});
        }
    }

    const ArtLibrary& library;
    std::string out;
    std::vector<std::string> referenced;
    std::set<std::string> written;
    int nesting = 0;
};

/// Finds the sprites, clips and pictures that a source declares.
class Declarations {
public:
    Declarations(const XmlSource& file, const ArtLibrary& known) : source(file), library(known) {}

    // Moves the result out, so it can be called only once.
    ArtFile Read() {
        ReadChildren(source.Root(), library.values);
        return std::move(result);
    }

private:
    void ReadChildren(pugi::xml_node parent, const TemplateScope& outer) {
        TemplateScope scope(&outer);
        for (const pugi::xml_node child : parent.children()) {
            At(source, child, [&] {
                if (child.type() == pugi::node_element && IsWanted(child, scope)) ReadElement(child, scope);
            });
        }
    }

    void ReadElement(pugi::xml_node element, TemplateScope& scope) {
        const std::string tag = element.name();
        // Index has already collected these, and they draw nothing by themselves.
        if (tag == "part" || tag == "defs") return;
        if (tag == "let") return ApplyLet(element, scope);
        if (tag == "for") return scope.Loop(element, [&](TemplateScope& round) { ReadChildren(element, round); });

        // Expanded in the current round's scope, so that an id inside a loop can differ from round
        // to round.
        const std::string id = scope.Expand(element.attribute("id").value());
        if (id.empty()) throw TemplateError("<" + tag + "> needs an id, or belongs inside a sprite");
        if (tag == "sprite")
            AddSprite(id, element, scope);
        else if (tag == "clip")
            AddClip(id, element, scope);
        else if (tag == "picture")
            AddPicture(id, element, scope);
        else
            throw TemplateError("<" + tag + "> belongs inside a sprite, clip or picture");
    }

    /// The element's attribute, else the file's, else the fallback.
    std::string Setting(pugi::xml_node element, const char* name, const TemplateScope& scope,
                        const char* fallback = "") const {
        // Expanded in the element's scope even when it stands on the root, so a setting for the
        // whole file can still vary with the frame.
        return scope.Expand(element.attribute(name).as_string(source.Root().attribute(name).as_string(fallback)));
    }

    Drawing Draw(const std::string& name, pugi::xml_node element, const TemplateScope& scope,
                 const char* usualDensity) const {
        Drawing drawing;
        drawing.name = name;
        drawing.place = source.Where(element);
        drawing.svg = SvgWriter(library).Write(source, element, scope);
        drawing.density = Repeated<1>(Setting(element, "density", scope, usualDensity))[0];
        drawing.borders = Repeated<4>(Setting(element, "slice", scope, "0"));
        if (const std::string size = Setting(element, "size", scope); !size.empty()) {
            drawing.size = Repeated<2>(size);
            const std::string anchor = Setting(element, "anchor", scope);
            // Without an anchor the middle is used: a size of "64 32" gives 32 16. An anchor is
            // read only together with a size.
            drawing.anchor =
                anchor.empty() ? std::array{(*drawing.size)[0] / 2, (*drawing.size)[1] / 2} : Repeated<2>(anchor);
        }
        if (const auto outline = SplitWords(Setting(element, "outline", scope)); !outline.empty()) {
            drawing.outlineWidth = Repeated<1>(outline[0])[0];
            // An outline of "3" is 3 wide and takes its colour from the value named ink; "3 red"
            // names its own.
            drawing.outlineColor = outline.size() > 1 ? outline[1] : scope.Evaluate("ink");
        }
        return drawing;
    }

    void AddSprite(const std::string& name, pugi::xml_node element, const TemplateScope& scope) {
        // Unique within one source. Clip frames pass through here as well, so a sprite cannot
        // share a name with a frame.
        if (!spriteNames.insert(name).second) throw TemplateError("the sprite " + name + " is declared twice");
        result.sprites.push_back(Draw(name, element, scope, "2"));
    }

    void AddPicture(const std::string& path, pugi::xml_node element, const TemplateScope& scope) {
        // The id serves as a relative path. Two dots are refused anywhere in it, even within a
        // name such as a..b.
        if (path.starts_with('/') || path.find("..") != std::string::npos) throw TemplateError("bad path " + path);
        result.pictures.push_back(Draw(path, element, scope, "1"));
        // Looks at the finished drawing rather than the element, because the size may come from
        // the file's root.
        if (!result.pictures.back().size) throw TemplateError("a picture needs a size");
    }

    void AddClip(const std::string& name, pugi::xml_node element, const TemplateScope& scope) {
        ClipSource clip{name,
                        Setting(element, "fps", scope, "12"),
                        Setting(element, "wrap", scope, "Loop"),
                        SplitWords(Setting(element, "sprites", scope)),
                        {}};
        // The rate stays text in the clip; the conversion here only checks it.
        if (!ToNumber(clip.fps)) throw TemplateError("fps is not a number");
        if (!IsOneOf(clip.wrap, {"Loop", "Once", "PingPong"})) throw TemplateError("wrap is Loop, Once or PingPong");
        // A clip that lists sprites refers to them by name, and its own content is then not drawn.
        if (clip.sprites.empty()) DrawFrames(clip, element, scope);
        for (const std::string& event : SplitWords(Setting(element, "events", scope))) {
            const std::size_t colon = event.find(':');
            // "3:hit" stores hit for frame 3, which is the fourth one. A later event for the same
            // frame replaces the earlier one.
            clip.events[static_cast<std::size_t>(Repeated<1>(event.substr(0, colon))[0])] = event.substr(colon + 1);
        }
        result.clips.push_back(std::move(clip));
    }

    void DrawFrames(ClipSource& clip, pugi::xml_node element, const TemplateScope& scope) {
        // A fraction is cut off, and a count of 0 or less draws no frames.
        const auto count = static_cast<int>(Repeated<1>(Setting(element, "frames", scope, "1"))[0]);
        for (int frame = 0; frame < count; ++frame) {
            TemplateScope moment(&scope);
            moment.Set("f", std::to_string(frame));
            moment.Set("frames", std::to_string(count));
            // With four frames t is 0, 0.25, 0.5 and 0.75. It stays below 1, so a motion that
            // repeats after 1 loops without showing its first position twice.
            moment.Set("t", fmt::format("{:.4f}", static_cast<double>(frame) / count));
            // Names count from 1 although f counts from 0: the first frame of walk is walk_001.
            clip.sprites.push_back(fmt::format("{}_{:03}", clip.name, frame + 1));
            AddSprite(clip.sprites.back(), element, moment);
        }
    }

    const XmlSource& source;
    const ArtLibrary& library;
    ArtFile result;
    std::set<std::string> spriteNames;
};

}  // namespace

// Name and place are left out because they do not change the pixels. A drawing without a size is
// written as 0 0.
std::string Drawing::Fingerprint() const {
    return fmt::format("{} {} {} {} {} {} {}", density, fmt::join(size.value_or(std::array{0.0, 0.0}), " "),
                       fmt::join(anchor, " "), fmt::join(borders, " "), outlineWidth, outlineColor, svg);
}

void ArtReader::AddShared(const std::filesystem::path& file) {
    // The library keeps pointers to the sources, and a deque leaves its elements where they are
    // when it grows at the end, which a vector would not.
    Index(sharedSources.emplace_back(file.string(), ReadFile(file)), shared);
}

ArtFile ArtReader::Read(const std::filesystem::path& file) const {
    const XmlSource source(file.string(), ReadFile(file));
    // A copy, so that this file's parts and values neither reach other files nor change the shared
    // library while other threads read it.
    ArtLibrary library = shared;
    Index(source, library);
    return Declarations(source, library).Read();
}

}  // namespace bramble::baker
