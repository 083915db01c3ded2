#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/Color.h"
#include "foundation/EnumNames.h"
#include "foundation/NumberFormat.h"
#include "foundation/Replacements.h"

namespace bramble {

struct StringAndFloat {
    std::string type;
    float value = 0;

    friend bool operator==(const StringAndFloat&, const StringAndFloat&) = default;
};

struct StringUtils {
    /// Cuts at every `separator` and trims nothing. An empty text gives one empty piece.
    static std::vector<std::string> Split(std::string_view text, char separator);
    static std::string Join(std::span<const std::string> pieces, std::string_view separator);
    /// Removes Unicode white space from both ends.
    static std::string Trim(std::string_view text);
    /// Removes every blank (the space character) and every line feed, wherever it is. Tabs, carriage returns and other
    /// white space stay.
    static std::string RemoveBlanks(std::string_view text);
    static std::string ReplaceAll(std::string text, std::string_view from, std::string_view to);
    /// By Unicode rules: those of `language` ("tr", "de-DE"), or of no language in particular.
    static std::string ToLower(std::string_view text, const std::string& language = {});
    static std::string ToUpper(std::string_view text, const std::string& language = {});

    // The lists that content packs into one field. Pieces are trimmed and may be empty; an empty text has none.
    static std::vector<std::string> SplitList(std::string_view str, char separator);
    static std::vector<std::string> SplitByComma(std::string_view str) { return SplitList(str, ','); }
    static std::vector<std::string> SplitByHyphen(std::string_view str) { return SplitList(str, '-'); }
    static std::vector<std::string> SplitByPipe(std::string_view str) { return SplitList(str, '|'); }
    static std::vector<std::string> SplitByColon(std::string_view str) { return SplitList(str, ':'); }
    static std::vector<std::string> SplitBySemicolon(std::string_view str) { return SplitList(str, ';'); }
    static std::vector<std::string> SplitByPoint(std::string_view str) { return SplitList(str, '.'); }
    /// These two throw FormatError on a piece that is no number.
    static std::vector<int> SplitToIntByComma(std::string_view str);
    static std::vector<float> SplitToFloatByComma(std::string_view str);
    /// "a:1, b:2.5". A piece with no colon is skipped, and a bad number reads as 0.
    static std::vector<StringAndFloat> SplitToStringAndFloats(std::string_view str);
    /// "1.5 - 2.5", or (0, 0) if either end is missing.
    static std::pair<float, float> GetFloatRangeFromString(std::string_view rangeString);

    static std::string ToBase64(std::string_view str);
    /// Logs an error and gives "" for a text that is not Base64.
    static std::string FromBase64(std::string_view str);

    /// "RRGGBB". Throws FormatError on anything else, a leading "#" included.
    static Color GetColorFromHexString(std::string_view hex);

    static std::string PrefixZeroes(int numb, int numOfDigits);
    static std::string AddCommasToNumber(int num) { return NumberFormat::Grouped(num); }
    static std::string AddCommasToNumber(std::int64_t num) { return NumberFormat::Grouped(num); }
    static std::string AddCommasToNumber(float num, int numDecimals);
    static std::string AddCommasToDoublePrecisionNumber(double num, int numDecimals);

    /// Fills the [key] placeholders. Later pairs also act on text that earlier values brought in.
    static std::string ReplaceParametersInString(std::string text, const Replacements& replacements);
};

}  // namespace bramble
