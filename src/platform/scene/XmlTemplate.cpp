/*
 * Fills in text templates: it replaces expressions in braces by their values, tests conditions,
 * repeats work for loop elements and loads XML with line numbers for its errors.
 * TemplateScope::Expand cuts out the expressions and passes them to Evaluate, which runs an
 * Expression against the scope. Its methods descend from the loosest operator, in Choice, to the
 * tightest, in Term, computing while they consume the source. Values pass between them as strings,
 * read by Number and written by Text. Names are looked up from the innermost scope outwards, and
 * Loop adds a new scope for each round.
 */
#include "platform/scene/XmlTemplate.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace bramble {
namespace {

using Arguments = std::vector<std::string>;

// Rounds to four decimals, so 1/3 becomes "0.3333". Negative zero is replaced because it would
// print as "-0", which Truth takes for true.
std::string Text(double number) {
    const double rounded = std::round(number * 1e4) / 1e4;
    return fmt::format("{}", rounded == 0 ? 0.0 : rounded);
}

double Number(const std::string& text) {
    const auto number = ToNumber(text);
    if (!number) throw TemplateError("\"" + text + "\" is not a number");
    return *number;
}

bool Truth(const std::string& value) { return !value.empty() && value != "0" && value != "false"; }

// Texts that differ still match if both are whole numbers or decimals of equal value, so "1.0"
// equals "1".
bool Same(const std::string& a, const std::string& b) { return a == b || (ToNumber(a) && ToNumber(a) == ToNumber(b)); }

// Moves each channel from one colour towards the other by the share. From #000000 to #ffffff at
// 0.5 a channel is 127.5, rounds to 128 and prints as 80. A share outside 0 to 1 overshoots and is
// clamped to 0 to 255.
std::string Mix(const std::string& from, const std::string& to, double share) {
    const auto channels = [](const std::string& color) {
        unsigned rgb = 0;
        const char* end = color.data() + color.size();
        if (color.size() != 7 || std::from_chars(color.data() + 1, end, rgb, 16).ptr != end) {
            throw TemplateError("\"" + color + "\" is not a #rrggbb colour");
        }
        return std::array<double, 3>{double(rgb >> 16), double((rgb >> 8) & 255), double(rgb & 255)};
    };
    const auto a = channels(from);
    const auto b = channels(to);
    std::string mixed = "#";
    for (std::size_t i = 0; i < 3; ++i) {
        mixed += fmt::format("{:02x}", std::lround(std::clamp(a[i] + (b[i] - a[i]) * share, 0.0, 255.0)));
    }
    return mixed;
}

// The same seed gives the same number from 0 to 1 on every machine.
double Scatter(double seed) {
    // The seed counts in thousandths, so seeds that round to the same thousandth give the same
    // number. Unsigned arithmetic wraps by definition, which keeps the result equal across
    // machines.
    auto bits = static_cast<std::uint32_t>(std::llround(seed * 1000)) * 2654435761u + 12345u;
    for (int round = 0; round < 2; ++round) bits = (bits ^ (bits >> 15)) * 2246822519u;
    // The upper 24 bits divided by 2^24 give a result from 0 up to, but not including, 1.
    return (bits >> 8) / 16777216.0;
}

// A tile is a 4:3 diamond whose sides are one unit of 69 pixels long; SVG's y runs down.
std::string Isometric(double x, double z, double height) {
    return Text((x + z) * 48.79) + "," + Text((x - z) * 36.593 - height);
}

// The first argument is a zero-based index into the others, clamped to them: pick(5, a, b) gives b
// and pick(-1, a, b) gives a. It needs at least one choice, or the clamp would have its upper
// bound below the lower.
std::string Pick(const Arguments& a) {
    const auto index = static_cast<std::ptrdiff_t>(std::floor(Number(a[0])));
    return a[static_cast<std::size_t>(1 + std::clamp<std::ptrdiff_t>(index, 0, std::ssize(a) - 2))];
}

struct Function {
    std::string_view name;
    // Call checks this minimum before it calls, so a function may index that many arguments
    // unchecked and must test the size before it reads more, as iso does for its height.
    std::size_t leastArguments;
    std::string (*call)(const Arguments&);
};

constexpr double kRadians = std::numbers::pi / 180;
// Angles are in degrees. Padding works on the text, so pad(7, 3) gives "007", and passing that
// through Text would lose the zeros again.
constexpr Function kFunctions[] = {
    {"sin", 1, [](const Arguments& a) { return Text(std::sin(Number(a[0]) * kRadians)); }},
    {"cos", 1, [](const Arguments& a) { return Text(std::cos(Number(a[0]) * kRadians)); }},
    {"abs", 1, [](const Arguments& a) { return Text(std::abs(Number(a[0]))); }},
    {"sqrt", 1, [](const Arguments& a) { return Text(std::sqrt(Number(a[0]))); }},
    {"floor", 1, [](const Arguments& a) { return Text(std::floor(Number(a[0]))); }},
    {"round", 1, [](const Arguments& a) { return Text(std::round(Number(a[0]))); }},
    {"min", 2, [](const Arguments& a) { return Text(std::min(Number(a[0]), Number(a[1]))); }},
    {"max", 2, [](const Arguments& a) { return Text(std::max(Number(a[0]), Number(a[1]))); }},
    {"lerp", 3, [](const Arguments& a) { return Text(std::lerp(Number(a[0]), Number(a[1]), Number(a[2]))); }},
    {"rand", 1, [](const Arguments& a) { return Text(Scatter(Number(a[0]))); }},
    {"pad", 2, [](const Arguments& a) { return fmt::format("{:0>{}}", a[0], static_cast<int>(Number(a[1]))); }},
    {"pick", 2, Pick},
    {"mix", 3, [](const Arguments& a) { return Mix(a[0], a[1], Number(a[2])); }},
    {"light", 2, [](const Arguments& a) { return Mix(a[0], "#fffbe8", Number(a[1])); }},
    {"dark", 2, [](const Arguments& a) { return Mix(a[0], "#1c1230", Number(a[1])); }},
    {"iso", 2,
     [](const Arguments& a) { return Isometric(Number(a[0]), Number(a[1]), a.size() > 2 ? Number(a[2]) : 0); }},
};

/// Evaluates while it parses. Every value is a text, and arithmetic reads it as a number.
class Expression {
public:
    // Keeps only a view of the source and a reference to the scope, so both must outlive this
    // object.
    Expression(std::string_view source, const TemplateScope& names) : rest(source), scope(names) {}

    std::string Value() {
        std::string value = Choice();
        SkipSpace();
        // Whatever the grammar could not use is an error: "1 2" stops after 1 and reports "2".
        if (!rest.empty()) throw TemplateError("unexpected \"" + std::string(rest) + "\" in an expression");
        return value;
    }

private:
    void SkipSpace() {
        while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.front()))) rest.remove_prefix(1);
    }

    // Skips blanks even when the token does not match, which Term relies on before it reads a
    // number or name. It knows no word boundaries, so the word operators are passed with a
    // trailing space; otherwise "or" would match the start of "order".
    bool Take(std::string_view token) {
        SkipSpace();
        if (!rest.starts_with(token)) return false;
        rest.remove_prefix(token.size());
        return true;
    }

    void Expect(std::string_view token) {
        if (!Take(token)) throw TemplateError("expected \"" + std::string(token) + "\" in an expression");
    }

    std::string TakeWhile(bool (*accepts)(unsigned char)) {
        std::size_t length = 0;
        while (length < rest.size() && accepts(static_cast<unsigned char>(rest[length]))) ++length;
        std::string taken(rest.substr(0, length));
        rest.remove_prefix(length);
        return taken;
    }

    std::string TakeWord() {
        return TakeWhile([](unsigned char c) { return std::isalnum(c) || c == '_'; });
    }

    // Both branches are evaluated, since parsing and computing are one step, so an unknown name
    // throws even in the branch not chosen. The recursion groups to the right: a ? 1 : b ? 2 : 3
    // reads the second choice as the first one's alternative.
    std::string Choice() {
        std::string condition = Logic();
        if (!Take("?")) return condition;
        std::string whenTrue = Choice();
        Expect(":");
        std::string whenFalse = Choice();
        return Truth(condition) ? whenTrue : whenFalse;
    }

    // Gives an operand rather than 0 or 1: the first true one, or the last if none is true. So ''
    // or 'red' yields red, which serves as a default.
    std::string Logic() {
        std::string value = Conjunction();
        while (Take("or ")) {
            std::string other = Conjunction();
            if (!Truth(value)) value = std::move(other);
        }
        return value;
    }

    std::string Conjunction() {
        std::string value = Comparison();
        while (Take("and ")) {
            // The right side is evaluated even if the left is false, because its text must be
            // consumed.
            const bool other = Truth(Comparison());
            value = Text(Truth(value) && other);
        }
        return value;
    }

    std::string Comparison() {
        // Recursing here makes "not" cover the whole comparison: not a == b means not (a == b).
        if (Take("not ")) return Text(!Truth(Comparison()));
        const std::string left = Sum();
        if (Take("==")) return Text(Same(left, Sum()));
        if (Take("!=")) return Text(!Same(left, Sum()));
        // The two-character operators must be tried before > and <, which would match their first
        // character and leave the = behind.
        if (Take(">=")) return Text(Number(left) >= Number(Sum()));
        if (Take("<=")) return Text(Number(left) <= Number(Sum()));
        if (Take(">")) return Text(Number(left) > Number(Sum()));
        if (Take("<")) return Text(Number(left) < Number(Sum()));
        return left;
    }

    // The loop groups to the left, so 7 - 2 - 1 is 4. Each step passes through Text and is rounded
    // there.
    std::string Sum() {
        std::string value = Product();
        while (true) {
            if (Take("+"))
                value = Text(Number(value) + Number(Product()));
            else if (Take("-"))
                value = Text(Number(value) - Number(Product()));
            else
                return value;
        }
    }

    // Intermediate results are rounded too: 1 / 3 * 3 gives 0.3333 * 3, which is 0.9999. The
    // remainder takes the sign of the left side, so -7 % 3 is -1.
    std::string Product() {
        std::string value = Term();
        while (true) {
            if (Take("*"))
                value = Text(Number(value) * Number(Term()));
            else if (Take("/"))
                value = Text(Number(value) / Number(Term()));
            else if (Take("%"))
                value = Text(std::fmod(Number(value), Number(Term())));
            else
                return value;
        }
    }

    std::string Term() {
        if (Take("-")) return Text(-Number(Term()));
        if (Take("#")) return "#" + TakeWord();
        if (Take("(")) {
            std::string value = Choice();
            Expect(")");
            return value;
        }
        if (Take("'")) {
            std::string literal = TakeWhile([](unsigned char c) { return c != '\''; });
            Expect("'");
            return literal;
        }
        // A literal keeps its spelling, so 007 stays "007" until arithmetic reads it. A malformed
        // one such as 1.2.3 fails only when a number is needed.
        std::string number = TakeWhile([](unsigned char c) { return std::isdigit(c) || c == '.'; });
        if (!number.empty()) return number;
        const std::string name = TakeWord();
        return Take("(") ? Call(name) : Variable(name);
    }

    std::string Variable(const std::string& name) {
        const std::string* value = scope.Find(name);
        if (!value) throw TemplateError("unknown name \"" + name + "\" in an expression");
        if (!Take(".")) return *value;
        const std::size_t index = std::string_view("xyzw").find(TakeWord());
        const auto parts = SplitWords(*value);
        // A letter outside xyzw gives npos, which is also past the end. With pos holding "4, 7",
        // pos.y is 7 and pos.z throws.
        if (index >= parts.size()) throw TemplateError(name + " has no such part");
        return parts[index];
    }

    std::string Call(const std::string& name) {
        Arguments arguments;
        do {
            arguments.push_back(Choice());
        } while (Take(","));
        Expect(")");
        for (const Function& function : kFunctions) {
            if (function.name != name) continue;
            if (arguments.size() < function.leastArguments) throw TemplateError("too few arguments for " + name);
            return function.call(arguments);
        }
        throw TemplateError("unknown function \"" + name + "\"");
    }

    std::string_view rest;
    const TemplateScope& scope;
};

// A range includes its end: "1..3" gives 1, 2, 3, and "1..0" gives no values. Without dots, a
// comma anywhere makes commas the only separators, so "dark red, blue" is two items.
std::vector<std::string> LoopValues(const std::string& text) {
    const std::size_t dots = text.find("..");
    if (dots == std::string::npos) return SplitWords(text, text.find(',') == std::string::npos ? " \n" : ",");
    std::vector<std::string> values;
    const auto last = static_cast<int>(std::floor(Number(text.substr(dots + 2))));
    for (auto i = static_cast<int>(Number(text.substr(0, dots))); i <= last; ++i) values.push_back(std::to_string(i));
    return values;
}

}  // namespace

// An inner name hides the same name further out. The pointer refers to the scope's own map, so it
// must not outlive that scope.
const std::string* TemplateScope::Find(std::string_view name) const {
    const auto found = values.find(name);
    if (found != values.end()) return &found->second;
    return outer ? outer->Find(name) : nullptr;
}

// The first closing brace ends an expression, even inside quotes. A closing brace outside one is
// copied, so "a{{b}" becomes "a{b}".
std::string TemplateScope::Expand(std::string_view text) const {
    std::string expanded;
    for (std::size_t open = text.find('{'); open != std::string_view::npos; open = text.find('{')) {
        expanded += text.substr(0, open);
        text.remove_prefix(open + 1);
        if (text.starts_with('{')) {
            expanded += '{';
            text.remove_prefix(1);
            continue;
        }
        const std::size_t close = text.find('}');
        if (close == std::string_view::npos) throw TemplateError("a { is not closed");
        expanded += Evaluate(text.substr(0, close));
        text.remove_prefix(close + 1);
    }
    return expanded += text;
}

std::string TemplateScope::Evaluate(std::string_view expression) const { return Expression(expression, *this).Value(); }

// Text that opens with a brace is expanded and the result tested as it stands; other text is
// evaluated as one expression.
bool TemplateScope::Test(std::string_view expression) const {
    return Truth(expression.starts_with('{') ? Expand(expression) : Evaluate(expression));
}

void TemplateScope::Loop(pugi::xml_node loop, const std::function<void(TemplateScope&)>& body) const {
    std::vector<std::pair<std::string, std::vector<std::string>>> lists;
    for (const pugi::xml_attribute attribute : loop.attributes()) {
        if (std::string_view(attribute.name()) == "if") continue;
        // Lists are expanded in this scope before the first round, so they cannot refer to the
        // loop's own variables.
        lists.emplace_back(attribute.name(), LoopValues(Expand(attribute.value())));
        // The first list sets the number of rounds. Longer ones are allowed and their surplus is
        // ignored; a shorter one would be indexed past its end below.
        if (lists.back().second.size() < lists.front().second.size()) {
            throw TemplateError("the list \"" + lists.back().first + "\" is too short");
        }
    }
    if (lists.empty()) throw TemplateError("a loop needs a variable");
    for (std::size_t index = 0; index < lists.front().second.size(); ++index) {
        TemplateScope round(this);
        // Set before the lists, so an attribute named index replaces the counter.
        round.Set("index", std::to_string(index));
        for (const auto& list : lists) round.Set(list.first, list.second[index]);
        body(round);
    }
}

XmlSource::XmlSource(std::string fileName, std::string content) : file(std::move(fileName)) {
    // The line breaks must be collected before parsing, because a parse error already needs
    // WhereOffset to name its line.
    for (std::size_t at = content.find('\n'); at != std::string::npos; at = content.find('\n', at + 1)) {
        lineBreaks.push_back(static_cast<std::ptrdiff_t>(at));
    }
    const pugi::xml_parse_result result = document.load_buffer(content.data(), content.size());
    if (!result) throw TemplateError(WhereOffset(result.offset) + ": " + result.description());
}

std::string XmlSource::WhereOffset(std::ptrdiff_t offset) const {
    const auto line = 1 + (std::lower_bound(lineBreaks.begin(), lineBreaks.end(), offset) - lineBreaks.begin());
    return fmt::format("{}:{}", file, line);
}

std::vector<std::string> SplitWords(std::string_view text, std::string_view separators) {
    std::vector<std::string> words;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find_first_of(separators), text.size());
        const std::string_view word = text.substr(0, end);
        const std::size_t first = word.find_first_not_of(" \n\t");
        if (first != std::string_view::npos)
            words.emplace_back(word.substr(first, word.find_last_not_of(" \n\t") + 1 - first));
        // Steps past the separator too, capped at the end for the last piece, which has none.
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return words;
}

// The whole text must be a number: "12px", " 3" and an empty text give nothing.
std::optional<double> ToNumber(std::string_view text) {
    double number = 0;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, number);
    if (result.ec != std::errc() || result.ptr != end) return std::nullopt;
    return number;
}

}  // namespace bramble
