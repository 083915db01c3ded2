/*
 * Covers the parsing, formatting and packing of text. Some functions are strict and throw, others
 * fall back to a default or log the error, and the tests fix which does which. Several expected
 * values look odd but are the agreed output, so a change in one is a change in what the content or
 * the player gets.
 */
#include <nlohmann/json.hpp>

#include "foundation/Base64.h"
#include "foundation/CharUtil.h"
#include "foundation/Compression.h"
#include "foundation/Digest.h"
#include "foundation/JsonWrapper.h"
#include "foundation/StringUtils.h"
#include "foundation/TextLookup.h"
#include "foundation/Utf16.h"
#include "tests/support/LogRecorder.h"

namespace bramble {
namespace {

using testing::ElementsAre;
using testing::Pair;

TEST(StringUtils, SplitsTheListsOfTheContent) {
    // Pieces are trimmed and empty ones kept, even after the last comma, yet an empty text has no
    // pieces at all.
    EXPECT_THAT(StringUtils::SplitByComma(" 1 , 2 ,,3, "), ElementsAre("1", "2", "", "3", ""));
    EXPECT_THAT(StringUtils::SplitByPipe(""), ElementsAre());
    EXPECT_THAT(StringUtils::SplitToFloatByComma("+1.5, -2e1"), ElementsAre(1.5f, -20));
    // One bad entry fails the whole list, be it a letter, a gap, a fraction or a number too large
    // for 32 bits.
    for (const char* bad : {"1,x", "1,", "1.5", "99999999999"}) {
        EXPECT_THROW(StringUtils::SplitToIntByComma(bad), FormatError) << bad;
    }
    // An entry without a colon is dropped. The c stays with 0, since x is not a number and the 2
    // after it is not used.
    EXPECT_THAT(StringUtils::SplitToStringAndFloats("a : 1, b, c:x:2"),
                ElementsAre(StringAndFloat{"a", 1}, StringAndFloat{"c", 0}));
    // The numbers are picked out of the surrounding words and may run downwards. If either side is
    // missing, both are 0.
    EXPECT_THAT(StringUtils::GetFloatRangeFromString("from 1.5 - .25s"), Pair(1.5f, 0.25f));
    for (const char* bad : {"1.5-", ". - 2", "-5", "7"})
        EXPECT_THAT(StringUtils::GetFloatRangeFromString(bad), Pair(0, 0));
    // Channels are divided by 256 and not 255: FF gives 255/256 = 0.99609375.
    EXPECT_EQ(StringUtils::GetColorFromHexString("FF8000"), (Color{0.99609375f, 0.5f, 0, 1}));
    EXPECT_THROW(StringUtils::GetColorFromHexString("#FF8000"), FormatError);
}

TEST(StringUtils, ShowsNumbersInThePlayersLanguage) {
    // Sizes below one show one decimal whatever was asked, so 0.96 with two gives 1.0, unless they
    // round to nothing. Groups are separated only when no decimals are shown. A float counts for
    // seven digits, which turns 123456789 into 123,456,800.
    const std::tuple<float, int, const char*> cases[] = {
        {0.5f, 0, "0.5"},       {-0.25f, 0, "-0.3"},    {0.96f, 2, "1.0"},    {0.004f, 2, "0"},
        {1234.5f, 1, "1234.5"}, {1234.02f, 1, "1,234"}, {999.5f, 0, "1,000"}, {123456789.0f, 0, "123,456,800"},
        {2.675f, 2, "2.68"},    {-2.5f, 1, "-3"}};
    for (const auto& [value, decimals, text] : cases) EXPECT_EQ(StringUtils::AddCommasToNumber(value, decimals), text);
    // A negative value that rounds to zero loses its sign.
    EXPECT_EQ(StringUtils::AddCommasToDoublePrecisionNumber(-0.4, 0), "0");
    EXPECT_EQ(StringUtils::PrefixZeroes(-5, 3), "0-5");
    // This is the bit pattern of the float read as an integer, 0x3F800000.
    EXPECT_EQ(NumberFormat::approxFormat(1.0f), "1065353216");

    // The group separator comes first, the decimal one second.
    TextLookup::Get().separators = {".", ","};
    EXPECT_EQ(StringUtils::AddCommasToNumber(-1234567), "-1.234.567");
    EXPECT_EQ(StringUtils::AddCommasToNumber(0.5f, 0), "0,5");
}

TEST(StringUtils, LaterPlaceholdersActOnEarlierValues) {
    // Placeholders are replaced in the order given. The value of a brings in a [b], which b then
    // fills, but the [a] it also brings in is not replaced again. The unknown [c] stays as it is.
    EXPECT_EQ(StringUtils::ReplaceParametersInString("[a] [c] [a]", {{"a", "[b][a]"}, {"b", "2"}}), "2[a] [c] 2[a]");
}

TEST(CharUtil, CleansAndMeasuresNames) {
    // Leading blanks go, but an inner run, wide space included, shrinks to one, and so do the
    // trailing ones.
    EXPECT_EQ(CharUtil::CleanUpForName("  Hi!!\u3000 thère😀  "), "Hi thère ");
    EXPECT_EQ(CharUtil::RemoveUtf16("a😀ç"), "aç");
    EXPECT_TRUE(CharUtil::StringMeetsLength("かな", 4, 2));
    EXPECT_FALSE(CharUtil::StringMeetsLength("éé", 3, 2));
}

TEST(Utf16, CountsUnitsAndToleratesMalformedText) {
    EXPECT_EQ(Utf16::Length("aé😀"), 4u);
    // The emoji takes two units, and a cut at 3 would split it, so it is left out whole.
    EXPECT_EQ(Utf16::Prefix("aé😀b", 3), "aé");
    EXPECT_EQ(Utf16::ToUtf8(Utf16::FromUtf8("aé😀")), "aé😀");
    EXPECT_EQ(Utf16::FromUtf8("a\xF0\x9F"), u"a\uFFFD");
}

TEST(Payloads, UnpackFromBase64AndGzipOrFail) {
    // A fixed payload checks the unpacking independently of Compress.
    EXPECT_EQ(Compression::Decompress(Base64::Decode("H4sIAAAAAAAAA0sqSsxNykkFAGnxchUHAAAA")), "bramble");
    EXPECT_EQ(Compression::Decompress(Compression::Compress("")), "");

    const std::string bytes(100'000, '\0');
    const std::string packed = Base64::Decode(Base64::Encode(Compression::Compress(bytes)));
    EXPECT_EQ(Compression::Decompress(packed), bytes);
    // The second argument caps the unpacked size, so a small payload cannot grow without limit.
    EXPECT_THROW(Compression::Decompress(packed, 50'000), CompressionError);
    EXPECT_THROW(Compression::Decompress(packed.substr(0, packed.size() - 1)), CompressionError);
    EXPECT_THROW(Compression::Decompress("not gzip"), CompressionError);
    for (const char* bad : {"%%%%", "QQ", "Q=Q=", "===="}) EXPECT_THROW(Base64::Decode(bad), FormatError) << bad;

    const auto log = LogRecorder::Install();
    // Unlike Decode, this one logs the error and returns an empty text.
    EXPECT_EQ(StringUtils::FromBase64("%%%"), "");
    EXPECT_TRUE(log->Has(ErrorCode::ENCODING_ERROR));
    EXPECT_EQ(Digest::ToHex(Digest::Md5("abc")), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(JsonWrapper, LogsOrThrowsAsTheCallerAsks) {
    const auto log = LogRecorder::Install();
    EXPECT_THAT(*JsonWrapper::Deserialize<std::vector<int>>("[1, 2]"), ElementsAre(1, 2));
    // With false the caller gets an exception and the log stays empty; without it, a failure is
    // logged and the result is empty.
    EXPECT_ANY_THROW(JsonWrapper::Deserialize<Json>("{secret", false));
    // Nesting this deep has to end in an exception and not exhaust the stack.
    EXPECT_ANY_THROW(JsonWrapper::Deserialize<Json>(std::string(9999, '[') + std::string(9999, ']'), false));
    EXPECT_THAT(log->Texts(), ElementsAre());

    EXPECT_FALSE(JsonWrapper::Deserialize<std::vector<int>>("{}"));
    EXPECT_TRUE(log->Has(ErrorCode::JSON_ERROR));
    EXPECT_EQ(JsonWrapper::IntListToCsv(JsonWrapper::CsvToIntList("[1, 2, 3]")), "1,2,3");
    // Reading stops at the first bad entry, so the 3 is not reached.
    EXPECT_THAT(JsonWrapper::CsvToIntList("1,x,3"), ElementsAre(1));
    EXPECT_TRUE(log->Has(ErrorCode::CSV_PARSE_ERROR));
}

}  // namespace
}  // namespace bramble
