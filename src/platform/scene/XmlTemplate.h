#pragma once

#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

// What view assets and art sources have in common: parameters, {expressions}, loops and conditions.
// The asset baker compiles this file too, so it depends on nothing else of the game.
namespace bramble {

struct TemplateError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Named texts, with those of an enclosing scope behind them.
class TemplateScope {
public:
    explicit TemplateScope(const TemplateScope* outerScope = nullptr) : outer(outerScope) {}

    void Set(const std::string& name, std::string value) { values[name] = std::move(value); }
    const std::string* Find(std::string_view name) const;

    /// Replaces each {expression} by its value; "{{" is a brace.
    std::string Expand(std::string_view text) const;
    std::string Evaluate(std::string_view expression) const;
    /// False for an empty value, 0 and "false".
    bool Test(std::string_view expression) const;

    /// Runs `body` for each round of a loop element: its first attribute names the variable and holds "1..5" or a
    /// list "a, b, c", further attributes hold lists that advance with it, and `index` counts from 0.
    void Loop(pugi::xml_node loop, const std::function<void(TemplateScope&)>& body) const;

private:
    const TemplateScope* outer;
    std::map<std::string, std::string, std::less<>> values;
};

/// A parsed XML file that can say where its elements stand.
class XmlSource {
public:
    /// Throws TemplateError, with the place, for malformed XML.
    XmlSource(std::string fileName, std::string content);

    pugi::xml_node Root() const { return document.document_element(); }
    const std::string& File() const { return file; }
    /// "file:line".
    std::string Where(pugi::xml_node element) const { return WhereOffset(element.offset_debug()); }

private:
    std::string WhereOffset(std::ptrdiff_t offset) const;

    std::string file;
    std::vector<std::ptrdiff_t> lineBreaks;
    pugi::xml_document document;
};

/// The trimmed, non-empty pieces of `text` between any of the separators.
std::vector<std::string> SplitWords(std::string_view text, std::string_view separators = " ,\n\t");
std::optional<double> ToNumber(std::string_view text);

}  // namespace bramble
