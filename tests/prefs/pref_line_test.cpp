/*
 * Runs one table of preference lines through two parsers, ParsePrefLine and ParsePrefLineView, and
 * expects the same entry, or the same refusal, from both. The two tests run over the rows of both
 * suites, Entries and NotEntries, so a row added to either checks both parsers. The second
 * parser's key and value are copied into a PrefEntry first, which lets the two results be compared
 * as equal types.
 */
#include "prefs/pref_line.h"

#include <gtest/gtest.h>

namespace quenmarch {
namespace {

// An empty optional in `entry` means that the line must be refused, which differs from an entry
// with an empty key and value. The name becomes part of the gtest name, so it may hold only
// letters and digits and must be unique within its suite.
struct LineCase {
  std::string name;
  std::string line;
  std::optional<PrefEntry> entry;
};

void PrintTo(const LineCase& c, std::ostream* out) { *out << c.name; }

class ParsePrefLineTest : public testing::TestWithParam<LineCase> {};

TEST_P(ParsePrefLineTest, ParsesOrRejects) {
  EXPECT_EQ(ParsePrefLine(GetParam().line), GetParam().entry);
}

// The loading takes the form Thunderbird writes by a shorter way; both must
// give the same entry for every line.
TEST_P(ParsePrefLineTest, TheLoadingsParseAgrees) {
  // Kept in scope until the key and value are copied below, as the parser may leave text in it
  // that the entry refers to. The HoldsNoNul argument fits the table because none of its lines
  // holds a NUL byte.
  CollapsedItems collapsed;
  const auto entry = ParsePrefLineView(GetParam().line, collapsed, DelimitedCursor::HoldsNoNul{});
  std::optional<PrefEntry> copied;
  if (entry) copied = PrefEntry{std::string(entry->key), std::string(entry->value)};
  EXPECT_EQ(copied, GetParam().entry);
}

PrefEntry E(std::string key, std::string value) { return {std::move(key), std::move(value)}; }

// A doubled quote inside an item stands for one quote, so "a""b" gives a"b, while a backslash is
// an ordinary byte: C:\\x keeps both of its backslashes. That is why "x\"" is expected to give x
// and the backslash, with no quote after it.
INSTANTIATE_TEST_SUITE_P(
    Entries, ParsePrefLineTest,
    testing::Values(
        LineCase{"QuotedValue", R"(user_pref("mail.account.account1.server", "server1");)",
                 E("mail.account.account1.server", "server1")},
        LineCase{"Number", R"(user_pref("mail.server.server1.port", 993);)",
                 E("mail.server.server1.port", "993")},
        LineCase{"Boolean", R"(user_pref("a.b", true);)", E("a.b", "true")},
        LineCase{"CommasInsideQuotes",
                 R"(user_pref("mail.accountmanager.accounts", "account1,account2");)",
                 E("mail.accountmanager.accounts", "account1,account2")},
        LineCase{"NoBlankAfterComma", R"(user_pref("k","v");)", E("k", "v")},
        LineCase{"BlanksAroundComma", R"(user_pref("k"  ,  "v");)", E("k", "v")},
        LineCase{"SemicolonAndParenInValue", R"(user_pref("k", "a;b)c");)", E("k", "a;b)c")},
        LineCase{"TrailingCommentWithSemicolons", R"(user_pref("k", "v"); // x; y; z)",
                 E("k", "v")},
        LineCase{"TextBetweenParenAndSemicolon", R"(user_pref("k", "v") junk;)", E("k", "v")},
        LineCase{"EmptyValue", R"(user_pref("k", "");)", E("k", "")},
        LineCase{"DoubledBackslashKept", R"(user_pref("k", "C:\\x");)", E("k", R"(C:\\x)")},
        LineCase{"EscapedQuoteAtEndLosesLastByte", R"(user_pref("k", "x\"");)", E("k", "x\\")},
        LineCase{"AnythingBeforeParen", R"(user_prefX ("k", "v");)", E("k", "v")},
        LineCase{"DoubledQuoteInValue", R"(user_pref("k", "a""b");)", E("k", "a\"b")},
        LineCase{"EmptyKeyAndValue", R"(user_pref("", "");)", E("", "")},
        LineCase{"DoubledQuoteInKey", R"(user_pref("k""", "v");)", E("k\"", "v")},
        LineCase{"UnclosedValueBeforeTheEnd", R"(user_pref("a", ");)", E("a", "")}),
    [](const auto& c) { return c.param.name; });

// The line must start with user_pref in lower case, hold exactly two items and have a semicolon
// after the closing parenthesis. Even a byte order mark before the word refuses the line, whereas
// ReadPrefCalls accepts one at the start of its text.
INSTANTIATE_TEST_SUITE_P(
    NotEntries, ParsePrefLineTest,
    testing::Values(LineCase{"EscapedQuoteInMiddle", R"(user_pref("k", "a\"b");)", std::nullopt},
                    LineCase{"BareValueWithBlank", R"(user_pref("k", a b);)", std::nullopt},
                    LineCase{"ThreeItems", R"(user_pref("k", "v", "w");)", std::nullopt},
                    LineCase{"KeyAlone", R"(user_pref("k");)", std::nullopt},
                    LineCase{"EmptyParens", R"(user_pref();)", std::nullopt},
                    LineCase{"PrefNotUserPref", R"(pref("k", "v");)", std::nullopt},
                    LineCase{"UpperCase", R"(USER_PREF("k", "v");)", std::nullopt},
                    LineCase{"Comment", R"(// user_pref("k", "v");)", std::nullopt},
                    LineCase{"NoSemicolon", R"(user_pref("k", "v"))", std::nullopt},
                    LineCase{"NoParens", R"(user_pref "k", "v";)", std::nullopt},
                    LineCase{"CloseBeforeOpen", R"(user_pref)("k", "v";)", std::nullopt},
                    LineCase{"SemicolonInsideParens", R"(user_pref("k", "v";))", std::nullopt},
                    LineCase{"ByteOrderMark", "\xEF\xBB\xBFuser_pref(\"k\", \"v\");", std::nullopt},
                    LineCase{"Empty", "", std::nullopt}),
    [](const auto& c) { return c.param.name; });

}  // namespace
}  // namespace quenmarch
