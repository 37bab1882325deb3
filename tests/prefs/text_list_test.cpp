/*
 * Checks the byte-level text helpers: cutting bytes into lines, trimming, splitting and joining
 * delimited lists, ASCII case folding, file reading and error texts. One table of line cases
 * drives three tests, so the whole-text splitter, the piece cutter and the block reader must all
 * arrive at the same lines. A second table fixes how items are split, and a round trip ties the
 * splitter to the joiner. Tests that need a real file write it to gtest's temporary folder and
 * remove it at the end.
 */
#include "prefs/text_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string_view>
#include <vector>

#include "prefs/file_error.h"
#include "tests/support/system_reason.h"

namespace quenmarch {
namespace {

using namespace std::string_literals;

struct LinesCase {
  std::string name;
  std::string bytes;
  TextList lines;
};

// gtest finds this by argument-dependent lookup and shows the case name in a failure instead of
// the raw bytes, which may hold NULs and control characters.
void PrintTo(const LinesCase& c, std::ostream* out) { *out << c.name; }

class SplitLinesTest : public testing::TestWithParam<LinesCase> {};

TEST_P(SplitLinesTest, CutsBytesIntoLines) {
  EXPECT_EQ(SplitLines(GetParam().bytes), GetParam().lines);
}

// A new row must hold for every number of pieces and every block size too, as all three TEST_P
// bodies run it. Rows with an embedded NUL need the s suffix: without it the literal would stop at
// the NUL, and "a\nb\0c\nd" would still pass as {"a", "b"} without testing anything. Names become
// part of the test name, so they must be unique and free of blanks.
INSTANTIATE_TEST_SUITE_P(
    LineBreaks, SplitLinesTest,
    testing::Values(
        LinesCase{"Empty", "", {}}, LinesCase{"CrLf", "a\r\nb\r\n", {"a", "b"}},
        LinesCase{"Lf", "a\nb\n", {"a", "b"}}, LinesCase{"Cr", "a\rb\r", {"a", "b"}},
        LinesCase{"Mixed", "a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        LinesCase{"LfCrLeavesEmptyLine", "a\n\rb", {"a", "", "b"}},
        LinesCase{"BlankLinesKept", "a\n\n\nb", {"a", "", "", "b"}},
        LinesCase{"NoFinalBreak", "a\nb", {"a", "b"}},
        LinesCase{"NulEndsText", "a\nb\0c\nd"s, {"a", "b"}}, LinesCase{"NulFirst", "\0a"s, {}},
        LinesCase{"ByteOrderMarkStays", "\xEF\xBB\xBFuser\n", {"\xEF\xBB\xBFuser"}},
        LinesCase{"OnlyBreak", "\r\n", {""}}, LinesCase{"CrBeforeNul", "a\r\0\nb"s, {"a"}},
        LinesCase{"EveryBreakInARow", "a\r\n\n\r\r\n\rb\n\r"s, {"a", "", "", "", "", "b", ""}}),
    [](const auto& c) { return c.param.name; });

// The count goes one past the number of bytes, so more pieces are asked for than there can be
// non-empty ones; fewer may come back, never more. Joining them shows that no byte is lost or
// repeated, and splitting each one shows that no cut falls inside a line or between the CR and LF
// of one break.
TEST_P(SplitLinesTest, PiecesCutBetweenLinesHoldTheSameLines) {
  const std::string& bytes = GetParam().bytes;
  for (std::size_t parts = 1; parts <= bytes.size() + 1; ++parts) {
    SCOPED_TRACE(parts);
    const std::vector<std::string_view> pieces = CutBetweenLines(bytes, parts);
    EXPECT_LE(pieces.size(), parts);
    std::string joined;
    for (const std::string_view piece : pieces) joined.append(piece);
    EXPECT_EQ(joined, bytes);
    TextList lines;
    for (const std::string_view piece : pieces) {
      // A piece ends the text at a NUL as the whole does; the pieces after it count no more.
      const TextList pieceLines = SplitLines(piece);
      lines.insert(lines.end(), pieceLines.begin(), pieceLines.end());
      if (piece.find('\0') != std::string_view::npos) break;
    }
    EXPECT_EQ(lines, GetParam().lines);
  }
}

// With blocks of one byte, CR and LF of a pair lie in different blocks and must still count as one
// break: "a\r\nb\r\n" gives a and b, without an empty line between them. The return value tells
// whether a NUL ended the text.
TEST_P(SplitLinesTest, BlocksOfAnySizeHoldTheSameLines) {
  const std::string& bytes = GetParam().bytes;
  for (std::size_t blockBytes = 1; blockBytes <= bytes.size() + 1; ++blockBytes) {
    SCOPED_TRACE(blockBytes);
    TextList lines;
    // Each line is copied into a string of its own, so the comparison does not depend on how long
    // the view handed to the callback stays valid.
    const bool endedAtNul = ForEachLineInBlocks(
        bytes, blockBytes, [&lines](std::string_view line) { lines.emplace_back(line); });
    EXPECT_EQ(lines, GetParam().lines);
    EXPECT_EQ(endedAtNul, bytes.find('\0') != std::string::npos);
  }
}

// A blank is any byte from 0 to 0x20, NUL included, and only the ends are cut: the space between x
// and y stays.
TEST(Trim, RemovesBytesUpToSpaceAtBothEnds) {
  EXPECT_EQ(Trim(" \t\r\n\x01x y\x1f "s), "x y");
  EXPECT_EQ(Trim("\0a\0"s), "a");
  EXPECT_EQ(Trim("   "), "");
  EXPECT_EQ(Trim("\xA0x\xA0"), "\xA0x\xA0");  // bytes above 127 are not blanks
}

struct SplitCase {
  std::string name;
  std::string text;
  TextList items;
};

void PrintTo(const SplitCase& c, std::ostream* out) { *out << c.name; }

class SplitDelimitedTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitDelimitedTest, SplitsItems) {
  EXPECT_EQ(SplitDelimited(GetParam().text), GetParam().items);
}

// An opening quote that is never closed still costs the last byte, so "abc gives ab. Doubled
// quotes are collapsed before that: in "y\"" the content y\"" first becomes y\" and then loses its
// last byte, leaving y\. A comma at the very end adds an empty item, but a blank after it takes
// that item away again.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitDelimitedTest,
    testing::Values(SplitCase{"BlankAndComma", "a b,c", {"a", "b", "c"}},
                    SplitCase{"QuotedThenBare", "\"x\"y", {"x", "y"}},
                    SplitCase{"EmptyMiddle", "a,,b", {"a", "", "b"}},
                    SplitCase{"LeadingComma", ",a", {"", "a"}},
                    SplitCase{"TrailingComma", "a,", {"a", ""}},
                    SplitCase{"TrailingCommaThenBlank", "a, ", {"a"}},
                    SplitCase{"UnclosedQuoteLosesLastByte", "\"abc", {"ab"}},
                    SplitCase{"UnclosedQuoteCollapsesFirst", "x,\"y\\\"\"", {"x", "y\\"}},
                    SplitCase{"DoubledQuote", "\"a\"\"b\",c", {"a\"b", "c"}},
                    SplitCase{"QuotedKeepsCommaAndBlank", "\"a, b\" c", {"a, b", "c"}},
                    SplitCase{"BlanksAroundComma", "  a ,  b  ", {"a", "b"}},
                    SplitCase{"EmptyText", "", {}}, SplitCase{"BlankText", " \t ", {}},
                    SplitCase{"EmptyQuoted", "\"\"", {""}},
                    SplitCase{"NulEndsText", "a,b\0,c"s, {"a", "b"}},
                    SplitCase{"ControlByteEndsItem",
                              "a\x01"
                              "b",
                              {"a", "b"}}),
    [](const auto& c) { return c.param.name; });

TEST(JoinDelimited, QuotesOnlyWhatNeedsIt) {
  EXPECT_EQ(JoinDelimited({}), "");
  // A list of one empty item needs the quotes to differ from an empty list; in {"a", ""} the comma
  // already shows the second item.
  EXPECT_EQ(JoinDelimited({""}), "\"\"");
  EXPECT_EQ(JoinDelimited({"a", ""}), "a,");
  // A bare blank separates items when read back, so a b without quotes would return as two.
  EXPECT_EQ(JoinDelimited({"a b"}), "\"a b\"");
  EXPECT_EQ(JoinDelimited({"a\"b", "c,d", "e"}), "\"a\"\"b\",\"c,d\",e");
  EXPECT_EQ(JoinDelimited({"account1", "account22"}), "account1,account22");
}

TEST(JoinDelimited, SplitReadsBackWhatJoinWrote) {
  const TextList items{"Ann \"A\" Lee (a@x)", "b,c", "plain"};
  EXPECT_EQ(SplitDelimited(JoinDelimited(items)), items);
}

TEST(CaseInsensitiveLookUp, FoldsAsciiLettersOnly) {
  EXPECT_TRUE(EqualsIgnoringAsciiCase("abc", "ABC"));
  EXPECT_TRUE(EqualsIgnoringAsciiCase("Xyz", "xyz"));
  // The second bytes, 0x84 and 0xA4, differ by 0x20 just as "A" and "a" do, so a fold that did not
  // check for the letter range would make them equal.
  EXPECT_FALSE(EqualsIgnoringAsciiCase("\xC3\x84", "\xC3\xA4"));  // UTF-8 A-umlaut vs a-umlaut
  EXPECT_FALSE(EqualsIgnoringAsciiCase("ABC", "ab"));
  EXPECT_EQ(FoldAsciiLetter('M'), 'm');
  EXPECT_EQ(FoldAsciiLetter('\xC4'), '\xC4');  // a byte above ASCII stays
}

TEST(ReadFileBytes, ReadsEveryByteOfTheFile) {
  const auto path = std::filesystem::path(testing::TempDir()) / "text_list_bytes.bin";
  const std::string bytes = "a\r\n\0\xff"s;
  // The temporary stream is closed at the end of this statement, so the file is complete before it
  // is read. Binary mode keeps the CR LF as written.
  std::ofstream(path, std::ios::binary) << bytes;
  EXPECT_EQ(ReadFileBytes(path.string()), bytes);
  std::filesystem::remove(path);
}

TEST(ReadWholeFile, PartsReadSideBySideGiveEveryByte) {
  const auto path = std::filesystem::path(testing::TempDir()) / "parts.js";
  std::string bytes;
  for (int i = 0; bytes.size() < 100000; ++i)
    bytes += "user_pref(\"k" + std::to_string(i) + "\", 1);\n";
  // Without a final break, the end of the file cannot be found by looking for one; the last part
  // must still reach it.
  bytes += "last line without a break";
  {
    // The enclosing block closes the stream before the reads, as bytes still in its buffer would
    // be missing from the file.
    std::ofstream out(path, std::ios::binary);
    out << bytes;
  }
  for (const std::size_t parts : {1U, 2U, 3U, 8U}) {
    SCOPED_TRACE(parts);
    EXPECT_EQ(ReadWholeFileInParts(path.string(), 1000, parts).View(), bytes);
  }
  std::filesystem::remove(path);
}

TEST(ReadFileBytes, MissingFileNamesPathAndReason) {
  const std::string path = testing::TempDir() + "no-such-folder/prefs.js";
  try {
    ReadFileBytes(path);
    FAIL() << "no error";
  } catch (const FileError& e) {
    EXPECT_EQ(std::string(e.what()),
              "Cannot open file \"" + path + "\". " + quenmarch::test::MissingFolderReason());
  }
}

TEST(ErrorTexts, ReasonLosesTrailingBlanksAndFullStops) {
  EXPECT_EQ(TrimReason("Access is denied. \r\n"), "Access is denied");
  EXPECT_EQ(TrimReason("..."), "");
  // The last byte decides: "y" sorts after "." and gets a full stop added.
  EXPECT_EQ(ErrorBoxText("No such file or directory"), "No such file or directory.");
  EXPECT_EQ(ErrorBoxText("Stream write error"), "Stream write error.");
  EXPECT_EQ(ErrorBoxText("failed (5)"), "failed (5)");  // ")" sorts before "."
  EXPECT_EQ(ErrorBoxText("done."), "done.");
}

}  // namespace
}  // namespace quenmarch
