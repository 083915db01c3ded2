/*
 * Cuts, joins, trims, converts and formats UTF-8 text. The list readers stand on SplitList, which
 * cuts with Split and trims each piece; the pieces then go to NumberFormat to become numbers,
 * pairs or a range. Trim and the case changes go by whole Unicode characters, while cutting and
 * replacing work on bytes. That is enough for ASCII separators, because no byte of a longer UTF-8
 * character equals an ASCII one. Nothing here keeps state between calls.
 */
#include "foundation/StringUtils.h"

#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "foundation/Base64.h"
#include "foundation/Logger.h"
#include "foundation/Utf16.h"

namespace bramble {
namespace {

// Changes A to Z only. The bytes of longer UTF-8 characters lie outside that range and pass
// through unchanged.
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Goes through UTF-16, which ICU works on. The result can differ in length from the input: "ß" in
// upper case is "SS". The language matters too: under "tr" an "i" becomes a dotted capital "İ".
std::string ChangeCase(std::string_view text, const std::string& language, bool upper) {
    auto unicode = icu::UnicodeString::fromUTF8({text.data(), static_cast<std::int32_t>(text.size())});
    const icu::Locale locale(language.c_str());
    std::string changed;
    return (upper ? unicode.toUpper(locale) : unicode.toLower(locale)).toUTF8String(changed);
}

// How many characters from `first` on form digits with at most one point.
template <class Iterator>
std::size_t NumberLength(Iterator first, Iterator last) {
    // Digits, then perhaps a point and more digits: "1.5.2" gives 3, ".5" gives 2 and "abc" gives
    // 0. Reverse iterators measure a number that ends the text.
    auto end = std::find_if_not(first, last, IsDigit);
    if (end != last && *end == '.') end = std::find_if_not(end + 1, last, IsDigit);
    return end - first;
}

// Divided by 256, not 255: the colours in the content were picked against this.
float HexChannel(std::string_view hex, std::size_t offset) {
    // A text too short to hold this pair gives 0 for the channel.
    if (hex.size() < offset + 2) return 0;
    const std::string pair = StringUtils::Trim(hex.substr(offset, 2));
    unsigned byte = 0;
    const auto [end, error] = std::from_chars(pair.data(), pair.data() + pair.size(), byte, 16);
    // from_chars stops at the first character that is no hex digit, so "1G" would pass as 1
    // without the check that the whole pair was used.
    if (error != std::errc() || end != pair.data() + pair.size())
        throw FormatError("Not a colour: " + std::string(hex));
    // "80" gives 128 / 256 = 0.5 and "FF" gives 255 / 256, so a channel never quite reaches 1.
    return static_cast<float>(byte) / 256;
}

}  // namespace

// Texts of different lengths compare unequal, since both ends are given to std::equal. Beyond
// ASCII, case still counts: "É" and "é" differ.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

std::vector<std::string> StringUtils::Split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    // Each turn cuts off the front piece together with its separator. What is left at the end is
    // the last piece, so n separators always give n + 1 pieces: "a,b," gives "a", "b" and "".
    for (auto cut = text.find(separator); cut != std::string_view::npos; cut = text.find(separator)) {
        pieces.emplace_back(text.substr(0, cut));
        text.remove_prefix(cut + 1);
    }
    pieces.emplace_back(text);
    return pieces;
}

std::string StringUtils::Join(std::span<const std::string> pieces, std::string_view separator) {
    std::string text;
    for (std::size_t i = 0; i < pieces.size(); ++i) text.append(i > 0 ? separator : "").append(pieces[i]);
    return text;
}

std::string StringUtils::Trim(std::string_view text) {
    // Both ends start at the end of the text, so a text of nothing but white space gives an empty
    // result.
    std::size_t begin = text.size();
    std::size_t end = text.size();
    for (std::size_t offset = 0; offset < text.size();) {
        const std::size_t start = offset;
        // Next has already moved the offset when this test runs, so skipping a character still
        // makes progress.
        if (u_isUWhiteSpace(static_cast<UChar32>(Utf8::Next(text, offset)))) continue;
        begin = std::min(begin, start);
        // Moves past each visible character in turn, which keeps the white space between them: " a
        // b " ends with begin 1 and end 4, giving "a b".
        end = offset;
    }
    return std::string(text.substr(begin, end - begin));
}

std::string StringUtils::RemoveBlanks(std::string_view text) {
    std::string kept(text);
    std::erase_if(kept, [](char c) { return c == ' ' || c == '\n'; });
    return kept;
}

std::string StringUtils::ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    // An empty `from` matches at every position, so the loop below would have no end.
    if (from.empty()) return text;
    // The search goes on behind the inserted text. Replacing "a" by "aa" therefore ends, and what
    // `to` brings in is not replaced again.
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

std::string StringUtils::ToLower(std::string_view text, const std::string& language) {
    return ChangeCase(text, language, false);
}

std::string StringUtils::ToUpper(std::string_view text, const std::string& language) {
    return ChangeCase(text, language, true);
}

std::vector<std::string> StringUtils::SplitList(std::string_view str, char separator) {
    // Only a text with no characters gives no pieces. One blank still gives a single piece, which
    // is empty after trimming.
    if (str.empty()) return {};
    auto pieces = Split(str, separator);
    for (auto& piece : pieces) piece = Trim(piece);
    return pieces;
}

std::vector<int> StringUtils::SplitToIntByComma(std::string_view str) {
    std::vector<int> numbers;
    // An exception from ParseInt leaves the whole call, so no partial list is returned.
    for (const auto& piece : SplitByComma(str)) numbers.push_back(NumberFormat::ParseInt(piece));
    return numbers;
}

std::vector<float> StringUtils::SplitToFloatByComma(std::string_view str) {
    std::vector<float> numbers;
    for (const auto& piece : SplitByComma(str)) numbers.push_back(NumberFormat::ParseFloat(piece));
    return numbers;
}

std::vector<StringAndFloat> StringUtils::SplitToStringAndFloats(std::string_view str) {
    std::vector<StringAndFloat> pairs;
    for (const auto& piece : SplitByComma(str)) {
        const auto halves = SplitByColon(piece);
        // Only the first two parts count: "a:1:9" gives a with 1.
        if (halves.size() >= 2) pairs.push_back({halves[0], NumberFormat::TryParseFloat(halves[1]).value_or(0)});
    }
    return pairs;
}

// Takes the number that touches the hyphen on each side, so words around the range do no harm:
// "Deals 10 - 20 damage" gives (10, 20). Each hyphen separates and none is read as a minus sign;
// "1-2-3" gives (1, 2).
std::pair<float, float> StringUtils::GetFloatRangeFromString(std::string_view rangeString) {
    const auto sides = SplitByHyphen(rangeString);
    if (sides.size() < 2) return {};
    const std::string& before = sides[0];
    const std::string& after = sides[1];
    // Measured backwards from the end of the left side: "Deals 10" has two number characters
    // there, so the last two are parsed.
    const auto low =
        NumberFormat::TryParseFloat(before.substr(before.size() - NumberLength(before.rbegin(), before.rend())));
    const auto high = NumberFormat::TryParseFloat(after.substr(0, NumberLength(after.begin(), after.end())));
    if (!low || !high) return {};
    return {*low, *high};
}

std::string StringUtils::ToBase64(std::string_view str) { return Base64::Encode(str); }

std::string StringUtils::FromBase64(std::string_view str) {
    try {
        return Base64::Decode(str);
    } catch (const FormatError& error) {
        Logger::ErrorCh(LogChannels::Lang, ErrorCode::ENCODING_ERROR,
                        fmt::format("Failed to get string from \"{}\" Exc: {}", str, error.what()));
        return {};
    }
}

Color StringUtils::GetColorFromHexString(std::string_view hex) {
    // The one case that is transparent; otherwise alpha is 1.
    if (hex.empty()) return Color::Clear();
    return {HexChannel(hex, 0), HexChannel(hex, 2), HexChannel(hex, 4), 1};
}

std::string StringUtils::PrefixZeroes(int numb, int numOfDigits) {
    const std::string text = std::to_string(numb);
    // 7 with three digits gives "007", and a longer number is kept whole. The signed size lets the
    // difference go below zero, where max stops it; an unsigned one would wrap to a huge count.
    return std::string(std::max<std::ptrdiff_t>(numOfDigits - std::ssize(text), 0), '0') + text;
}

std::string StringUtils::AddCommasToNumber(float num, int numDecimals) {
    // Sizes from 0.01 to 0.99 get one decimal whatever `numDecimals` says.
    if (std::fabs(num) >= 0.01f && std::fabs(num) <= 0.99f) return NumberFormat::Fixed(num, 1);
    // A small fraction is not worth decimals: with `numDecimals` 1, 12.5 goes to Fixed but 12.04
    // goes to Grouped.
    const bool showsDecimals = numDecimals >= 1 && num - std::trunc(num) >= 0.06f;
    return showsDecimals ? NumberFormat::Fixed(num, numDecimals) : NumberFormat::Grouped(num);
}

std::string StringUtils::AddCommasToDoublePrecisionNumber(double num, int numDecimals) {
    // The float limits widen to slightly less than 0.01 and slightly more than 0.99, so both of
    // those values as doubles fall inside the range.
    return num >= 0.01f && num <= 0.99f ? NumberFormat::Fixed(num, 1) : NumberFormat::Grouped(num, numDecimals);
}

std::string StringUtils::ReplaceParametersInString(std::string text, const Replacements& replacements) {
    // The order of the pairs matters: with a = "[b]" before b = "2", "[a]" ends as "2"; the other
    // way round it stays "[b]". A placeholder without a pair is left in the text.
    for (const auto& [key, value] : replacements) text = ReplaceAll(std::move(text), '[' + key + ']', value);
    return text;
}

}  // namespace bramble
