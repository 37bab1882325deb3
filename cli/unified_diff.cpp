/*
 * Cuts both texts into lines, sets aside their common start and end, and searches the middle for
 * the fewest removed and added lines. The result travels as runs of same, removed and added lines,
 * which ChangesOf gathers into changes by position and UnifiedDiff groups into hunks. Lines are
 * views, not copies, so both texts must stay alive until the diff is built.
 */
#include "cli/unified_diff.h"

#include <algorithm>
#include <vector>

#include "prefs/text_list.h"

namespace quenmarch {
namespace {

using Lines = std::vector<std::string_view>;

constexpr std::size_t kContext = 3;
// Beyond this many differing lines the shortest diff costs more than it shows:
// the rest is printed as removed and added whole.
constexpr int kMaxEdits = 4096;

Lines LinesOf(std::string_view bytes) {
  Lines lines;
  ForEachLine(bytes, [&](std::string_view line) { lines.push_back(line); });
  return lines;
}

enum class Kind { kSame, kRemoved, kAdded };

struct Run {
  Kind kind;
  std::size_t count;
};

// Neighbouring runs always differ in kind: a zero count adds nothing, and a count of the last
// run's kind joins that run.
void Append(std::vector<Run>& runs, Kind kind, std::size_t count) {
  if (count == 0) return;
  if (!runs.empty() && runs.back().kind == kind) {
    runs.back().count += count;
  } else {
    runs.push_back({kind, count});
  }
}

// Myers' shortest edit script between a[aBegin, aEnd) and b[bBegin, bEnd),
// appended as runs; false (nothing appended) when it needs more than kMaxEdits.
bool ShortestEdits(const Lines& a, std::size_t aBegin, std::size_t aEnd, const Lines& b,
                   std::size_t bBegin, std::size_t bEnd, std::vector<Run>& runs) {
  const int n = static_cast<int>(aEnd - aBegin);
  const int m = static_cast<int>(bEnd - bBegin);
  const auto same = [&](int x, int y) {
    return a[aBegin + static_cast<std::size_t>(x)] == b[bBegin + static_cast<std::size_t>(y)];
  };
  // trace[d][k + d]: the furthest x on diagonal k after d edits.
  std::vector<std::vector<int>> trace;
  int found = -1;
  for (int d = 0; d <= std::min(n + m, kMaxEdits) && found < 0; ++d) {
    std::vector<int> v(static_cast<std::size_t>(2 * d + 1));
    const std::vector<int>* prev = d > 0 ? &trace.back() : nullptr;
    const auto at = [&](int k) { return (*prev)[static_cast<std::size_t>(k + d - 1)]; };
    for (int k = -d; k <= d; k += 2) {
      int x = 0;
      // Diagonal -d is reached only by an added line from k + 1 (x stays), diagonal d only by a
      // removed line from k - 1 (x + 1). Between them the further one wins, and a tie goes to the
      // removal. The walk back repeats this test and must decide alike.
      if (d > 0) x = (k == -d || (k != d && at(k - 1) < at(k + 1))) ? at(k + 1) : at(k - 1) + 1;
      int y = x - k;  // NOLINT(readability-identifier-length): the paper's names
      while (x < n && y < m && same(x, y)) ++x, ++y;
      const int slot = k + d;
      v[static_cast<std::size_t>(slot)] = x;
      if (k == n - m && x >= n) found = d;  // (n, m) lies on that diagonal
    }
    // Every round is kept for the walk back; up to d = 4096 that is 4097 * 4097, some 16.8 million
    // ints.
    trace.push_back(std::move(v));
  }
  if (found < 0) return false;

  // Back from the end, collecting runs in reverse.
  std::vector<Run> reversed;
  int x = n;
  int y = m;
  // For a = {A, B} and b = {B, C}, found is 2: the walk from (2, 2) gives added 1, same 1, removed
  // 1, which reversed reads removed A, same B, added C.
  for (int d = found; d > 0; --d) {
    const std::vector<int>& prev = trace[static_cast<std::size_t>(d - 1)];
    const auto at = [&](int k) { return prev[static_cast<std::size_t>(k + d - 1)]; };
    const int k = x - y;
    const bool down = k == -d || (k != d && at(k - 1) < at(k + 1));
    const int prevK = down ? k + 1 : k - 1;
    const int prevX = at(prevK);
    const int prevY = prevX - prevK;
    // The matching lines that followed the edit: the step's length without the edit's own line.
    const int snake = std::min(x - prevX - (down ? 0 : 1), y - prevY - (down ? 1 : 0));
    Append(reversed, Kind::kSame, static_cast<std::size_t>(snake));
    Append(reversed, down ? Kind::kAdded : Kind::kRemoved, 1);
    x = prevX;
    y = prevY;
  }
  Append(reversed, Kind::kSame, static_cast<std::size_t>(x));
  for (auto run = reversed.rbegin(); run != reversed.rend(); ++run) {
    Append(runs, run->kind, run->count);
  }
  return true;
}

std::vector<Run> EditRuns(const Lines& a, const Lines& b) {
  std::size_t prefix = 0;
  while (prefix < a.size() && prefix < b.size() && a[prefix] == b[prefix]) ++prefix;
  // The suffix stops where the prefix ended, so no line counts twice: {x} against {x, x} gives
  // prefix 1, suffix 0 and one added line.
  std::size_t suffix = 0;
  while (suffix < a.size() - prefix && suffix < b.size() - prefix &&
         a[a.size() - 1 - suffix] == b[b.size() - 1 - suffix]) {
    ++suffix;
  }
  std::vector<Run> runs;
  Append(runs, Kind::kSame, prefix);
  if (!ShortestEdits(a, prefix, a.size() - suffix, b, prefix, b.size() - suffix, runs)) {
    Append(runs, Kind::kRemoved, a.size() - suffix - prefix);
    Append(runs, Kind::kAdded, b.size() - suffix - prefix);
  }
  Append(runs, Kind::kSame, suffix);
  return runs;
}

// A stretch of changed lines between unchanged ones.
struct Change {
  std::size_t aBegin, aCount, bBegin, bCount;
};

// Removed and added runs with no same run between them become one change, so its removals print
// before its additions. Same 2, removed 1, added 2 gives {2, 1, 2, 2}.
std::vector<Change> ChangesOf(const std::vector<Run>& runs) {
  std::vector<Change> changes;
  std::size_t ai = 0;
  std::size_t bi = 0;
  bool open = false;
  for (const Run& run : runs) {
    if (run.kind == Kind::kSame) {
      open = false;
      ai += run.count;
      bi += run.count;
      continue;
    }
    if (!open) changes.push_back({ai, 0, bi, 0});
    open = true;
    if (run.kind == Kind::kRemoved) {
      changes.back().aCount += run.count;
      ai += run.count;
    } else {
      changes.back().bCount += run.count;
      bi += run.count;
    }
  }
  return changes;
}

// "start,count" as diff writes it: the line before the start when empty, and no
// count when it is one.
std::string Range(std::size_t begin, std::size_t count) {
  // From begin 4, a count of 1 gives "5", 3 gives "5,3" and 0 gives "4,0".
  if (count == 1) return std::to_string(begin + 1);
  return std::to_string(count == 0 ? begin : begin + 1) + "," + std::to_string(count);
}

void AppendLines(std::string& text, char mark, const Lines& lines, std::size_t begin,
                 std::size_t count) {
  for (std::size_t i = begin; i < begin + count; ++i) {
    text += mark;
    text.append(lines[i]);
    text += '\n';
  }
}

}  // namespace

std::string UnifiedDiff(std::string_view before, std::string_view after,
                        const std::string& fileName) {
  const Lines a = LinesOf(before);
  const Lines b = LinesOf(after);
  const std::vector<Change> changes = ChangesOf(EditRuns(a, b));
  if (changes.empty()) return {};

  std::string text = "--- " + fileName + "\n+++ " + fileName + "\n";
  for (std::size_t first = 0; first < changes.size();) {
    // Changes whose contexts touch share a hunk.
    std::size_t last = first;
    // Six unchanged lines between two changes still join them; with seven, the first hunk ends one
    // line before the next begins.
    while (last + 1 < changes.size() &&
           changes[last + 1].aBegin - (changes[last].aBegin + changes[last].aCount) <=
               2 * kContext) {
      ++last;
    }
    // The context is shorter at the start of the file. The lines before a change are the same in
    // both, so one lead serves a and b.
    const std::size_t lead = std::min(kContext, changes[first].aBegin);
    const std::size_t aBegin = changes[first].aBegin - lead;
    const std::size_t bBegin = changes[first].bBegin - lead;
    const std::size_t aEnd =
        std::min(a.size(), changes[last].aBegin + changes[last].aCount + kContext);
    // After the last change the lines are the same again, one for one.
    const std::size_t bEnd = aEnd - (changes[last].aBegin + changes[last].aCount) +
                             changes[last].bBegin + changes[last].bCount;
    // If the tenth of 20 lines is replaced by two, a spans [6, 13) and b [6, 14): "@@ -7,7 +7,8
    // @@".
    text += "@@ -" + Range(aBegin, aEnd - aBegin) + " +" + Range(bBegin, bEnd - bBegin) + " @@\n";
    std::size_t ai = aBegin;
    for (std::size_t i = first; i <= last; ++i) {
      const Change& change = changes[i];
      AppendLines(text, ' ', a, ai, change.aBegin - ai);
      AppendLines(text, '-', a, change.aBegin, change.aCount);
      AppendLines(text, '+', b, change.bBegin, change.bCount);
      ai = change.aBegin + change.aCount;
    }
    AppendLines(text, ' ', a, ai, aEnd - ai);
    first = last + 1;
  }
  return text;
}

}  // namespace quenmarch
