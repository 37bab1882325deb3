// The diff that --dry-run prints: hunks in diff's own form, and for any two
// files the shortest one, which turns the first into the second.

#include "cli/unified_diff.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace quenmarch::test {
namespace {

// Splits at "\n" only, so a "\r" stays on its line. A final line break adds no empty line, and
// empty text gives no lines at all.
std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Applies the diff's hunks to `before`; counts the lines it removes and adds.
std::vector<std::string> Apply(const std::vector<std::string>& before, const std::string& diff,
                               int& edits) {
  std::vector<std::string> after;
  std::size_t next = 0;  // the line of `before` to copy next
  edits = 0;
  const std::vector<std::string> lines = Split(diff);
  // Skips the "---" and "+++" header lines. An empty diff never enters the loop, and the copy
  // after it returns `before` unchanged.
  for (std::size_t i = 2; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line.rfind("@@ -", 0) == 0) {
      // The header counts from 1 while `next` counts from 0: for "@@ -2,7 +2,7 @@" start is 2, so
      // one line is copied and next stops at 1.
      std::size_t start = std::stoul(line.substr(4));
      // A count of one is left out, as in "-5 +5,2"; the first comma then lies beyond the space
      // and belongs to the other file's range.
      const std::size_t comma = line.find(',');
      const std::size_t space = line.find(' ', 4);
      // "-N,0" names the line before an empty range.
      if (comma < space && std::stoul(line.substr(comma + 1)) == 0) ++start;
      while (next + 1 < start) after.push_back(before[next++]);
      continue;
    }
    if (line[0] == ' ') {
      // Context and removed lines must match the old file. The at() throws if a hunk runs past its
      // end, before the unchecked index below is used.
      EXPECT_EQ(before.at(next), line.substr(1));
      after.push_back(before[next++]);
    } else if (line[0] == '-') {
      EXPECT_EQ(before.at(next), line.substr(1));
      ++next;
      ++edits;
    } else {
      after.push_back(line.substr(1));
      ++edits;
    }
  }
  while (next < before.size()) after.push_back(before[next++]);
  return after;
}

// Length of the longest common subsequence. table[i][j] holds the answer for the lines of a from i
// and of b from j, so it is filled from the end backwards; the extra row and column stay 0 for an
// empty rest.
std::size_t LongestCommon(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  std::vector<std::vector<std::size_t>> table(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
  for (std::size_t i = a.size(); i-- > 0;) {
    for (std::size_t j = b.size(); j-- > 0;) {
      table[i][j] =
          a[i] == b[j] ? table[i + 1][j + 1] + 1 : std::max(table[i + 1][j], table[i][j + 1]);
    }
  }
  return table[0][0];
}

std::string Joined(const std::vector<std::string>& lines, const char* lineBreak) {
  std::string text;
  for (const auto& line : lines) text += line + lineBreak;
  return text;
}

TEST(UnifiedDiff, PrintsHunksAsDiffDoes) {
  struct Case {
    const char* what;
    std::string before;
    std::string after;
    std::string hunks;
  };
  const std::vector<Case> cases = {
      {"the same lines, other breaks", "a\nb\n", "a\r\nb\r\n", ""},
      {"one line changed, three lines of context", "1\n2\n3\n4\n5\n6\n7\n8\n9\n",
       "1\n2\n3\n4\nV\n6\n7\n8\n9\n", "@@ -2,7 +2,7 @@\n 2\n 3\n 4\n-5\n+V\n 6\n 7\n 8\n"},
      {"a line added at the end", "1\n2\n", "1\n2\n3\n", "@@ -1,2 +1,3 @@\n 1\n 2\n+3\n"},
      {"into an empty file", "", "x\n", "@@ -0,0 +1 @@\n+x\n"},
      {"changes far apart, two hunks", "a\n1\n2\n3\n4\n5\n6\n7\nb\n", "A\n1\n2\n3\n4\n5\n6\n7\nB\n",
       "@@ -1,4 +1,4 @@\n-a\n+A\n 1\n 2\n 3\n@@ -6,4 +6,4 @@\n 5\n 6\n 7\n-b\n+B\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string diff = UnifiedDiff(c.before, c.after, "f");
    // When nothing but line breaks differs, the output must be wholly empty, without even the two
    // header lines.
    EXPECT_EQ(diff, c.hunks.empty() ? "" : "--- f\n+++ f\n" + c.hunks);
  }
}

TEST(UnifiedDiff, IsTheShortestEditThatTurnsOneFileIntoTheOther) {
  // The fixed seed repeats the same rounds on each run with a given standard library, so a failure
  // can be reproduced.
  std::mt19937 random(29);
  std::uniform_int_distribution<int> length(0, 12);
  // With only x, y and z to draw from, lines repeat often and there are many competing ways to
  // match them. Lengths from 0 also bring in empty files.
  std::uniform_int_distribution<int> letter(0, 2);
  for (int round = 0; round < 2000; ++round) {
    std::vector<std::string> a(static_cast<std::size_t>(length(random)));
    std::vector<std::string> b(static_cast<std::size_t>(length(random)));
    for (auto& line : a) line = std::string(1, static_cast<char>('x' + letter(random)));
    for (auto& line : b) line = std::string(1, static_cast<char>('x' + letter(random)));
    // The two sides get different line breaks on purpose: a diff that compared or printed the "\r"
    // would fail the checks below.
    const std::string diff = UnifiedDiff(Joined(a, "\n"), Joined(b, "\r\n"), "f");
    SCOPED_TRACE(Joined(a, " ") + "/ " + Joined(b, " ") + "\n" + diff);
    int edits = 0;
    EXPECT_EQ(Apply(a, diff, edits), b);
    // Lines outside the longest common subsequence are each removed or added once. From x, y to y,
    // z that is 2 + 2 - 2 * 1 = 2 edits: remove x, add z.
    EXPECT_EQ(static_cast<std::size_t>(edits), a.size() + b.size() - 2 * LongestCommon(a, b));
    // Stops at the first bad round, so one defect does not fill the log with up to 2000 reports.
    if (HasFailure()) break;
  }
}

}  // namespace
}  // namespace quenmarch::test
