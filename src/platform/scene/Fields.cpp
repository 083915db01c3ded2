/*
 * Turns attribute text into typed values, with one ParseField overload for each type.
 * DataElement::Read finds the text with Find and hands it to the overload that matches the member;
 * an absent attribute never gets here. Scalars go straight to ParseNumber, while vectors and
 * rectangles are split by ParseNumbers and have their length checked by ParseCounted. Text that a
 * parser here refuses ends in Reject, so the caller sees a FieldError that quotes the offending
 * text. Asset fields are looked up while parsing, so a wrong name fails here and not at first use.
 */
#include "platform/scene/Fields.h"

#include <charconv>

#include "platform/render/Atlas.h"
#include "platform/render/Material.h"
#include "platform/scene/Palette.h"
#include "platform/scene/ViewAsset.h"

namespace bramble {
namespace {

// Being noreturn lets callers use it as the last word on a bad value: code after a call may assume
// that the check passed.
[[noreturn]] void Reject(std::string_view text, std::string_view expected) {
    throw FieldError("\"" + std::string(text) + "\" is not " + std::string(expected));
}

// from_chars takes no leading space or plus sign and stops at the first character it cannot use,
// so the end pointer has to be compared as well. "12px" stops at "p" and is refused, as is "1.5"
// for an integer. A number too large for T is refused through the error code.
template <class T>
void ParseNumber(std::string_view text, T& value) {
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    if (result.ec != std::errc() || result.ptr != end)
        Reject(text, std::is_integral_v<T> ? "a whole number" : "a number");
}

// Both bounds are inclusive. Callers index the result without further checks, so `least` must
// cover every element they read.
std::vector<float> ParseCounted(std::string_view text, std::size_t least, std::size_t most, std::string_view expected) {
    std::vector<float> numbers = ParseNumbers(text);
    if (numbers.size() < least || numbers.size() > most) Reject(text, expected);
    return numbers;
}

// Expects one leading character and then six or eight hex digits. The size test comes first, so
// the offset of one never passes the end of an empty text.
Color ParseHexColor(std::string_view text) {
    std::uint32_t bits = 0;
    const char* end = text.data() + text.size();
    if ((text.size() != 7 && text.size() != 9) || std::from_chars(text.data() + 1, end, bits, 16).ptr != end) {
        Reject(text, "a colour");
    }
    // Six digits carry no alpha, so they move up a byte and an opaque 255 fills the gap. "#ff8000"
    // becomes ff8000ff, which yields 1, 128/255 (about 0.5), 0 and 1.
    if (text.size() == 7) bits = bits << 8 | 255;
    const auto channel = [bits](int shift) { return static_cast<float>((bits >> shift) & 255) / 255; };
    return {channel(24), channel(16), channel(8), channel(0)};
}

// Works for raw and shared pointers alike and passes the found one through, so a lookup can be
// checked inside an expression.
template <class Pointer>
Pointer Required(Pointer found, std::string_view text, std::string_view kind) {
    if (!found) Reject(text, kind);
    return found;
}

}  // namespace

// The items are views into `text`, so they must not outlive it. Blank text gives no items at all,
// yet an empty place between or after commas counts: "a,,b" gives three items and "a," gives two,
// the last one empty.
std::vector<std::string_view> SplitFieldList(std::string_view text) {
    constexpr std::string_view kSpace = " \n\t";
    std::vector<std::string_view> items;
    if (text.find_first_not_of(kSpace) == std::string_view::npos) return items;
    // The test is <= so that a comma at the very end still yields its empty item. Without a
    // further comma `end` is the text size, and start = end + 1 then ends the loop.
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find(',', start), text.size());
        std::string_view item = text.substr(start, end - start);
        // For an item of nothing but spaces find_first_not_of returns npos; the min turns that
        // into removing the whole item. On the next line npos + 1 wraps to 0, which leaves it
        // empty.
        item.remove_prefix(std::min(item.find_first_not_of(kSpace), item.size()));
        items.push_back(item.substr(0, item.find_last_not_of(kSpace) + 1));
        start = end + 1;
    }
    return items;
}

std::vector<float> ParseNumbers(std::string_view text) {
    std::vector<float> numbers;
    // Each word is parsed in place into a new element, so an error quotes the single bad word and
    // not the whole text.
    for (const std::string& word : SplitWords(text, " \n\t")) ParseNumber(word, numbers.emplace_back());
    return numbers;
}

void ParseField(std::string_view text, const FieldContext&, bool& value) {
    // Checked before the assignment, so refused text leaves `value` as it was.
    if (text != "true" && text != "false" && text != "1" && text != "0") Reject(text, "true or false");
    value = text == "true" || text == "1";
}

void ParseField(std::string_view text, const FieldContext&, int& value) { ParseNumber(text, value); }
void ParseField(std::string_view text, const FieldContext&, std::int64_t& value) { ParseNumber(text, value); }
void ParseField(std::string_view text, const FieldContext&, float& value) { ParseNumber(text, value); }
void ParseField(std::string_view text, const FieldContext&, double& value) { ParseNumber(text, value); }

void ParseField(std::string_view text, const FieldContext&, std::string& value) {
    value = text;
    // Turns a backslash followed by "n" into a real line break. The search resumes at the replaced
    // spot, so text already handled is not scanned again.
    for (std::size_t at = value.find("\\n"); at != std::string::npos; at = value.find("\\n", at))
        value.replace(at, 2, "\n");
}

void ParseField(std::string_view text, const FieldContext&, Vector2& value) {
    const auto numbers = ParseCounted(text, 1, 2, "one or two numbers");
    // With one number front and back are the same element, so "2" gives (2, 2).
    value = {numbers.front(), numbers.back()};
}

void ParseField(std::string_view text, const FieldContext&, Vector3& value) {
    auto numbers = ParseCounted(text, 1, 3, "one to three numbers");
    // A single number fills all three parts, but two numbers leave z at 0: "2" gives (2, 2, 2) and
    // "2 3" gives (2, 3, 0).
    numbers.resize(3, numbers.size() == 1 ? numbers[0] : 0);
    value = {numbers[0], numbers[1], numbers[2]};
}

void ParseField(std::string_view text, const FieldContext&, Vector4& value) {
    const auto numbers = ParseCounted(text, 4, 4, "four numbers");
    value = {numbers[0], numbers[1], numbers[2], numbers[3]};
}

void ParseField(std::string_view text, const FieldContext&, Rect& value) {
    const auto numbers = ParseCounted(text, 4, 4, "x, y, width and height");
    value = {numbers[0], numbers[1], numbers[2], numbers[3]};
}

// Three or more words are read as channel numbers, with alpha 1 if it is left out. One or two
// words are a palette name or hex colour and an optional alpha: "#ff8000 0.5" replaces the alpha
// of the hex form by 0.5.
void ParseField(std::string_view text, const FieldContext&, Color& value) {
    const std::vector<std::string> words = SplitWords(text, " ");
    if (words.empty()) Reject(text, "a colour");
    if (words.size() > 2) {
        auto numbers = ParseCounted(text, 3, 4, "a colour");
        numbers.resize(4, 1);
        value = {numbers[0], numbers[1], numbers[2], numbers[3]};
        return;
    }
    const std::string* named = Palette().Find(words[0]);
    value = ParseHexColor(named ? *named : words[0]);
    if (words.size() == 2) ParseNumber(words[1], value.a);
}

void ParseField(std::string_view text, const FieldContext& context, MessageTarget& value) {
    value = {};
    if (text.starts_with('#')) {
        // The last dot separates node from method, so the node part may contain dots itself.
        // "#door.Open" gives the node "#door" and the method "Open". Text without "#" is a method
        // name alone and leaves the node at its default.
        const std::size_t dot = text.rfind('.');
        if (dot == std::string_view::npos) Reject(text, "#node.Method");
        value.node = context.FindNode(text.substr(0, dot));
        text.remove_prefix(dot + 1);
    }
    value.method = text;
}

void ParseField(std::string_view text, const FieldContext&, const ViewAsset*& value) {
    // Empty text is a valid way to say "none"; only a name that was given and not found is an
    // error. The atlas, shader and texture overloads keep the same rule.
    value = text.empty() ? nullptr : Required(ViewAsset::Load(text), text, "a view asset");
}

void ParseField(std::string_view text, const FieldContext&, const Atlas*& value) {
    value = text.empty() ? nullptr : Required(Atlas::Find(text), text, "an atlas");
}

void ParseField(std::string_view text, const FieldContext&, const Shader*& value) {
    value = text.empty() ? nullptr : Required(Shader::Find(text), text, "a shader");
}

void ParseField(std::string_view text, const FieldContext&, std::shared_ptr<Texture>& value) {
    value = text.empty() ? nullptr : Required(Texture::Load(text), text, "a picture");
}

// Returns the first match if an attribute occurs twice. The pointer leads into `attributes` and
// lasts only as long as that vector is unchanged.
const std::string* DataElement::Find(std::string_view attribute) const {
    for (const auto& entry : attributes) {
        if (entry.first == attribute) return &entry.second;
    }
    return nullptr;
}

}  // namespace bramble
