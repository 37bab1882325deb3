#include "translation/plural_rule.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace quenmarch {
namespace {

struct RuleCase {
  const char* header;
  int count;
  std::vector<std::pair<std::uint64_t, int>> forms;  // n, expected form
};

// The rules of the languages we ship, and the ones gettext's manual lists with
// the trickiest expressions.
TEST(PluralRuleTest, PicksTheFormOfEachLanguage) {
  const RuleCase cases[] = {
      {"nplurals=2; plural=(n != 1);", 2, {{0, 1}, {1, 0}, {2, 1}, {11, 1}}},
      {"nplurals=2; plural=(n > 1);", 2, {{0, 0}, {1, 0}, {2, 1}, {100, 1}}},
      {"nplurals=1; plural=0;", 1, {{0, 0}, {1, 0}, {7, 0}}},
      {" nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);",
       3,
       {{1, 0}, {2, 1}, {4, 1}, {5, 2}, {12, 2}, {14, 2}, {22, 1}, {25, 2}, {101, 2}, {0, 2}}},
      {"nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || "
       "n%100>=20) ? 1 : 2);",
       3,
       {{1, 0}, {21, 0}, {11, 2}, {2, 1}, {12, 2}, {24, 1}, {5, 2}, {111, 2}, {101, 0}}},
      // Arabic: six forms and a chain of conditionals.
      {"nplurals=6; plural=n==0 ? 0 : n==1 ? 1 : n==2 ? 2 : n%100>=3 && n%100<=10 ? 3 : "
       "n%100>=11 ? 4 : 5;",
       6,
       {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {10, 3}, {11, 4}, {99, 4}, {100, 5}, {102, 5}}},
      // Unary not and the other operators.
      {"nplurals=2; plural=!(n*2-2)/1+0;", 2, {{1, 1}, {2, 0}}},
  };
  for (const RuleCase& c : cases) {
    const auto rule = PluralRule::Parse(c.header);
    ASSERT_TRUE(rule) << c.header;
    EXPECT_EQ(rule->Count(), c.count) << c.header;
    for (const auto& [n, form] : c.forms)
      EXPECT_EQ(rule->FormOf(n), form) << c.header << " n=" << n;
  }
}

TEST(PluralRuleTest, RefusesWhatIsNoRule) {
  for (const char* header :
       {"", "nplurals=2;", "plural=(n != 1);", "nplurals=0; plural=0;", "nplurals=9; plural=n;",
        "nplurals=2; plural=(n != 1;", "nplurals=2; plural=n ? 1;", "nplurals=2; plural=n % 0;",
        "nplurals=2; plural=x;", "nplurals=2; plural=n n;"}) {
    EXPECT_FALSE(PluralRule::Parse(header)) << header;
  }
}

TEST(PluralRuleTest, ADeepOrOutOfRangeExpressionGivesTheFirstForm) {
  // Nested far past any language's rule: refused, not a deep recursion.
  std::string deep =
      "nplurals=2; plural=" + std::string(100000, '(') + "n" + std::string(100000, ')') + ";";
  EXPECT_FALSE(PluralRule::Parse(deep));
  // A form the catalog does not have is its first one, as gettext does.
  const auto rule = PluralRule::Parse("nplurals=2; plural=n;");
  ASSERT_TRUE(rule);
  EXPECT_EQ(rule->FormOf(1), 1);
  EXPECT_EQ(rule->FormOf(5), 0);
  // English is the rule without a header.
  EXPECT_EQ(PluralRule().FormOf(1), 0);
  EXPECT_EQ(PluralRule().FormOf(3), 1);
}

}  // namespace
}  // namespace quenmarch
