/*
 * Checks how text is wrapped to a column width, using a measure that gives 1 for any character, so
 * the expected lines can be counted by hand.
 */
#include "platform/text/LineBreaking.h"

#include <gtest/gtest.h>

namespace bramble {
namespace {

std::string Wrapped(std::string_view text, int columns, int maxLines = 0, bool encoding = true) {
    return LineBreaking::Wrap(text, columns, maxLines, encoding, [](char32_t) { return 1; });
}

// A limit of 0 lines means no limit, and 0 columns leave the text alone even when a limit is
// given. At the limit, the last line is cut by characters and not at a word: "one two three four"
// in 5 columns and 2 lines ends in "two t".
TEST(LineBreaking, WrapsByTheRulesOfTheTextsLanguage) {
    const struct {
        const char* text;
        int columns;
        int maxLines;
        const char* expected;
    } cases[] = {
        {"raid the next village", 9, 0, "raid the\nnext\nvillage"},
        {"one two", 3, 0, "one\ntwo"},
        {"one    two", 5, 0, "one\ntwo"},
        {"unbreakable", 4, 0, "unbr\neaka\nble"},
        {"a\n\nb", 5, 0, "a\n\nb"},
        {"raid the next village", 7, 1, "raid th"},
        {"one\ntwo", 9, 1, "one"},
        {"one\ntwo\nthree", 9, 2, "one\ntwo"},
        {"one two three four", 5, 2, "one\ntwo t"},
        {"left as it is", 0, 1, "left as it is"},
        {"あいうえお。", 5, 0, "あいうえ\nお。"},
        {"日本語の「テスト」です。", 5, 0, "日本語の\n「テスト」\nです。"},
        {"あいう100えお", 5, 0, "あい\nう100え\nお"},
        {"あいう えおか", 4, 0, "あいう\nえおか"},
        {"mostly latin 日本語です", 4, 0, "most\nly\nlati\nn\n日本語で\nす"},
        {"😀😀😀", 2, 0, "😀😀\n😀"},
    };
    for (const auto& c : cases) EXPECT_EQ(Wrapped(c.text, c.columns, c.maxLines), c.expected) << c.text;
}

// Without its codes the first text is "gold pot", exactly 8 columns. Read raw, the code alone
// fills those 8 and pushes the word down.
TEST(LineBreaking, ColourCodesTakeNoRoomUnlessTheTextIsRaw) {
    EXPECT_EQ(Wrapped("[ffBA00]gold[-] pot", 8), "[ffBA00]gold[-] pot");
    EXPECT_EQ(Wrapped("[ffBA00]gold", 8, 0, false), "[ffBA00]\ngold");
    EXPECT_EQ(Wrapped("[nothex]gold", 8), "[nothex]\ngold");
}

// A tie is not enough, as two letters against two show. Digits and punctuation count for neither
// side.
TEST(LineBreaking, ATextIsJapaneseWhenMostOfItsLettersAre) {
    EXPECT_TRUE(LineBreaking::IsJapanese("日本語です"));
    EXPECT_TRUE(LineBreaking::IsJapanese("勝利!! 12345 ..."));
    EXPECT_FALSE(LineBreaking::IsJapanese("hello日本"));
    EXPECT_FALSE(LineBreaking::IsJapanese("ab日本"));
    EXPECT_FALSE(LineBreaking::IsJapanese(""));
}

}  // namespace
}  // namespace bramble
