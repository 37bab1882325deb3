/*
 * Checks how a whole preference text is read into calls and how the escapes in a quoted string are
 * decoded. Most table rows put one valid call, kOrder, next to text that could disturb the
 * reading, then look up its key: whether the value comes back shows where reading stopped or
 * resumed. A separate test compares the complete list of calls, with kinds and value kinds, and
 * the last one covers DecodePrefString, which treats malformed escapes differently from the
 * reader.
 */
#include "prefs/pref_syntax.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace quenmarch {
namespace {

using namespace std::string_literals;

constexpr char kOrderKey[] = "mail.accountmanager.accounts";
// The semicolon must stay the last byte: two rows cut it off with substr to get a call that is
// never ended.
const std::string kOrder = R"(user_pref("mail.accountmanager.accounts", "account2,account1");)";

// Each row is a user.js that Thunderbird 153 was started over (a saved order in
// prefs.js): `applied` is the order it then loaded, none when it kept the saved
// one.
struct UserJsCase {
  std::string name;
  // Some rows hold NUL bytes, so they are built from "..."s literals, which keep their full
  // length; a plain literal would be cut at the first NUL.
  std::string text;
  // No value means that no user value is found for the key, which is not the same as finding an
  // empty string.
  std::optional<std::string> applied;
};

// gtest finds this through the namespace of UserJsCase, so the two must stay together; otherwise a
// failure prints the raw bytes of the row.
void PrintTo(const UserJsCase& c, std::ostream* out) { *out << c.name; }

class UserJsOrder : public testing::TestWithParam<UserJsCase> {};

TEST_P(UserJsOrder, IsTheOneThunderbirdApplies) {
  // Two steps are under test: reading the calls in text order, then choosing a user value among
  // them. The last valid user_pref with a string wins; pref and sticky_pref calls do not count,
  // and a number or boolean for this key gives no value.
  EXPECT_EQ(UserValueOf(ReadPrefCalls(GetParam().text), kOrderKey), GetParam().applied);
}

const std::string kApplied = "account2,account1";

INSTANTIATE_TEST_SUITE_P(
    Measured, UserJsOrder,
    testing::Values(
        UserJsCase{"Plain", kOrder + "\n", kApplied},
        UserJsCase{"SingleQuotes",
                   "user_pref('mail.accountmanager.accounts', 'account2,account1');", kApplied},
        UserJsCase{"SplitOverLines",
                   "user_pref(\"mail.accountmanager.accounts\",\n  \"account2,account1\");\n",
                   kApplied},
        UserJsCase{"SecondOnALine", R"(user_pref("a.b", 1); )" + kOrder, kApplied},
        UserJsCase{"AfterByteOrderMark", "\xEF\xBB\xBF" + kOrder, kApplied},
        UserJsCase{"TwoByteOrderMarks", "\xEF\xBB\xBF\xEF\xBB\xBF" + kOrder, std::nullopt},
        UserJsCase{"ByteOrderMarkLater", "user_pref(\"a.b\", 1);\n\xEF\xBB\xBF" + kOrder,
                   std::nullopt},
        UserJsCase{"CrLfAndBlanks", "  \t" + kOrder + " // note\r\n", kApplied},
        UserJsCase{"CrOnly",
                   "user_pref(\"mail.accountmanager.accounts\",\r\"account2,account1\");\r",
                   kApplied},
        UserJsCase{"VerticalTabAndFormFeed", "\v\f" + kOrder, kApplied},
        UserJsCase{"LineComment", "// " + kOrder, std::nullopt},
        UserJsCase{"HashComment", "# " + kOrder + "\n", std::nullopt},
        UserJsCase{"HashCommentBefore", "# user_pref\n" + kOrder, kApplied},
        UserJsCase{"BlockComment", "/* " + kOrder + " */", std::nullopt},
        UserJsCase{"BlockCommentsDoNotNest", "/* /* */ */ " + kOrder, std::nullopt},
        UserJsCase{"CommentsInsideTheCall",
                   "user_pref(/* c */\"mail.accountmanager.accounts\" // x\n, "
                   "\"account2,account1\" # y\n);",
                   kApplied},
        UserJsCase{"UnclosedBlockCommentAfter", kOrder + "\n/* open", kApplied},
        UserJsCase{"UnclosedBlockCommentBefore", "/* open\n" + kOrder, std::nullopt},
        UserJsCase{"PrefIsADefault", R"(pref("mail.accountmanager.accounts", "account2");)",
                   std::nullopt},
        UserJsCase{"StickyPrefIsADefault",
                   R"(sticky_pref("mail.accountmanager.accounts", "account2");)", std::nullopt},
        UserJsCase{"PrefWithAttribute",
                   R"(pref("mail.accountmanager.accounts", "account2", sticky);)", std::nullopt},
        UserJsCase{"UpperCaseWord", R"(USER_PREF("mail.accountmanager.accounts", "account2");)",
                   std::nullopt},
        UserJsCase{"LastWins", kOrder + R"(user_pref("mail.accountmanager.accounts", "account3");)",
                   "account3"},
        UserJsCase{"ALaterDefaultLeavesTheUserValue",
                   kOrder + R"(pref("mail.accountmanager.accounts", "account3");)", kApplied},
        UserJsCase{"ALaterBrokenCallLeavesTheValue",
                   kOrder + R"( user_pref("mail.accountmanager.accounts", oops);)", kApplied},
        UserJsCase{"ANumberForTheOrderIsIgnored",
                   R"(user_pref("mail.accountmanager.accounts", 5);)", std::nullopt},
        UserJsCase{"ABooleanForTheOrderIsIgnored",
                   R"(user_pref("mail.accountmanager.accounts", true);)", std::nullopt},
        UserJsCase{"EscapedName", R"(user_pref("mail.accountmanager.\x61ccounts", "x");)", "x"},
        UserJsCase{"HexAndUnicodeEscapes",
                   R"(user_pref("mail.accountmanager.accounts", "\x61ccount2,\u0061ccount1");)",
                   kApplied},
        UserJsCase{"RawLineBreakInString",
                   "user_pref(\"mail.accountmanager.accounts\", \"account2,\naccount1\");",
                   "account2,\naccount1"},
        // Malformed calls: the call is lost, reading goes on after the next ";".
        UserJsCase{"ErrorOnTheLineBefore", "user_pref(\"x.y\", );\n" + kOrder, kApplied},
        UserJsCase{"ErrorEarlierOnTheLine", "user_pref(\"x.y\" 3); " + kOrder, kApplied},
        UserJsCase{"JunkWithoutSemicolonSwallowsTheCall", "hello world\n" + kOrder, std::nullopt},
        UserJsCase{"SemicolonInsideAStringDoesNotEndTheSkip", "oops \"x;\"; " + kOrder, kApplied},
        UserJsCase{"UnclosedStringBefore", "user_pref(\"x.y\", \"abc);\n" + kOrder, std::nullopt},
        UserJsCase{"UnknownEscape",
                   R"(user_pref("mail.accountmanager.accounts", "account2,\qaccount1");)",
                   std::nullopt},
        UserJsCase{"TabIsNoEscape",
                   R"(user_pref("mail.accountmanager.accounts", "account2,\taccount1");)",
                   std::nullopt},
        UserJsCase{"BadEscapeElsewhere", R"(user_pref("x.y", "\q"); )" + kOrder, kApplied},
        UserJsCase{"ShortHexElsewhere", R"(user_pref("x.y", "\x4"); )" + kOrder, kApplied},
        UserJsCase{"HexNul", R"(user_pref("mail.accountmanager.accounts", "a\x00");)",
                   std::nullopt},
        UserJsCase{"UnicodeNul", R"(user_pref("mail.accountmanager.accounts", "a\u0000");)",
                   std::nullopt},
        UserJsCase{"LoneHighSurrogate", R"(user_pref("mail.accountmanager.accounts", "a\ud83d");)",
                   std::nullopt},
        UserJsCase{"LoneSurrogateElsewhere", R"(user_pref("x.y", "\ud800");)" + kOrder, kApplied},
        UserJsCase{"SurrogatePair", R"(user_pref("mail.accountmanager.accounts", "\ud83d\ude00");)",
                   "\xF0\x9F\x98\x80"},
        UserJsCase{"BackslashBeforeLineBreak",
                   "user_pref(\"mail.accountmanager.accounts\", \"a\\\nb\");", std::nullopt},
        UserJsCase{"DoubledQuote", R"(user_pref("mail.accountmanager.accounts", "account2""");)",
                   std::nullopt},
        UserJsCase{"ExtraComma", R"(user_pref("mail.accountmanager.accounts", "account2",);)",
                   std::nullopt},
        UserJsCase{"UnquotedName", R"(user_pref(mail.accountmanager.accounts, "account2");)",
                   std::nullopt},
        UserJsCase{"UserPrefWithAttribute",
                   R"(user_pref("mail.accountmanager.accounts", "account2", locked);)",
                   std::nullopt},
        UserJsCase{"NoSemicolonAtTheEnd", kOrder.substr(0, kOrder.size() - 1), std::nullopt},
        UserJsCase{"NoSemicolonBeforeTheNextCall",
                   kOrder.substr(0, kOrder.size() - 1) + R"( user_pref("x.y", 1);)", std::nullopt},
        UserJsCase{
            "NumbersElsewhere",
            R"(user_pref("x.y", +5); user_pref("x.z", -5); pref("x.w", 1, locked);)" + kOrder,
            kApplied},
        UserJsCase{"TooLargeOrDecimalElsewhere",
                   R"(user_pref("x.y", 99999999999); user_pref("x.z", 1.5);)" + kOrder, kApplied},
        UserJsCase{"Empty", "", std::nullopt},
        // A NUL ends the text, but only ends a line comment.
        UserJsCase{"NulBetweenCalls", "user_pref(\"x.y\", 1);\0; "s + kOrder, std::nullopt},
        UserJsCase{"NulAfter", kOrder + "\0"s, kApplied},
        UserJsCase{"NulInAString", "user_pref(\"x.y\", \"a\0b\"); ; "s + kOrder, std::nullopt},
        UserJsCase{"NulInABlockComment", "/* a \0 b */; "s + kOrder, std::nullopt},
        UserJsCase{"NulEndsALineComment", "# a\0\n"s + kOrder, kApplied},
        UserJsCase{"NulEndsALineCommentJunkAfter", "// a\0b\n"s + kOrder, std::nullopt}),
    [](const testing::TestParamInfo<UserJsCase>& row) { return row.param.name; });

TEST(ReadPrefCalls, GivesEachCallsKindNameAndValue) {
  using K = PrefCall::Kind;
  using V = PrefCall::ValueKind;
  // Numbers and booleans are kept as the text that was written, sign included, so +2147483647 does
  // not become 2147483647. The words locked and sticky after a value are accepted but leave no
  // mark in the result: the last call stays a kPref, not a kStickyPref.
  const std::vector<PrefCall> expected = {
      {K::kUserPref, "a", V::kString, "it's \"q\" \\ \n\r\xC3\xA9"},
      {K::kPref, "b", V::kInteger, "-7"},
      {K::kStickyPref, "c", V::kBoolean, "false"},
      {K::kPref, "d", V::kInteger, "+2147483647"},
  };
  EXPECT_EQ(ReadPrefCalls(R"(user_pref("a", 'it\'s \"q\" \\ \n\r\u00e9');)"
                          "pref('b',-7);sticky_pref(\"c\"\n,\nfalse\n)\n;"
                          "pref(\"d\", +2147483647, locked, sticky);"),
            expected);
}

TEST(DecodePrefString, DecodesWhatThunderbirdDecodesAndKeepsTheRest) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"plain", "plain"},
      {R"(R\u00e9my)", "R\xC3\xA9my"},
      {R"(\x41\x6a)", "Aj"},
      // \x gives a byte: Thunderbird shows \xe9 as U+FFFD, the byte not being UTF-8.
      {R"(\xe9|\u00e9)", "\xE9|\xC3\xA9"},
      {R"(My \"Mail\" \\ \'x\')", R"(My "Mail" \ 'x')"},
      {R"(a\nb\rc)", "a\nb\rc"},
      {R"(\ud83d\ude00)", "\xF0\x9F\x98\x80"},
      // Malformed escapes stay as written.
      {R"(\q \x4 \ud83d \x00 \)", R"(\q \x4 \ud83d \x00 \)"},
  };
  for (const auto& [quoted, shown] : cases) EXPECT_EQ(DecodePrefString(quoted), shown) << quoted;
}

}  // namespace
}  // namespace quenmarch
