// The rewrite put piece by piece (the order line and the default line in one
// go, through the file's bounded write buffer) against the rewrite done on a
// list of lines: split, replace, insert, join.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "prefs/pref_line.h"
#include "prefs/preference_index.h"
#include "prefs/text_list.h"
#include "save/account_order.h"
#include "save/file_replace.h"
#include "tests/support/temp_folder.h"

namespace quenmarch::test {
namespace {

// Checks the streaming rewrite of a prefs text against a plain reference. ListRewrite builds the
// expected bytes from a list of lines, while Streamed collects what PutRewrittenPrefs puts into a
// string sink. The first test runs each tricky input through both with the order line, the default
// line, and the two together, and then through the string forms. The second test leaves the
// rewriting out: it feeds pieces of chosen sizes to ReplaceFileInOneStep and reads the resulting
// file back.
const std::string kOrder = "user_pref(\"mail.accountmanager.accounts\", \"account2,account1\");";
const std::string kDefault = "user_pref(\"mail.accountmanager.defaultaccount\", \"account2\");";

// Every line followed by CR LF, the last one too: the join the rewrite once was.
std::string JoinLinesCrLf(const TextList& lines) {
  // Two bytes per line for its CR LF, so the reserve is exact: lines of 3 and 0 bytes give 5 + 2 =
  // 7. An empty list gives an empty string, without a break.
  std::size_t total = 0;
  for (const auto& line : lines) total += line.size() + 2;
  std::string out;
  out.reserve(total);
  for (const auto& line : lines) {
    out += line;
    out += "\r\n";
  }
  return out;
}

bool HoldsKey(const std::string& line, std::string_view key) {
  const auto entry = ParsePrefLine(Trim(line));
  return entry && entry->key == key;
}

// The order step must come before the default step: the second looks for order lines in the list
// the first has left, so an order line that was just appended also decides where a new default
// line goes. An empty optional skips its step and leaves such lines as they were.
std::string ListRewrite(std::string_view bytes, const std::optional<std::string>& orderLine,
                        const std::optional<std::string>& defaultLine) {
  TextList lines = SplitLines(bytes);
  if (orderLine) {
    bool replaced = false;
    // No break after a match, because each order line is replaced, not just the first.
    for (std::string& line : lines) {
      if (HoldsKey(line, kAccountOrderKey)) {
        line = *orderLine;
        replaced = true;
      }
    }
    if (!replaced) lines.push_back(*orderLine);
  }
  if (defaultLine) {
    bool replaced = false;
    // Starts at the end of the list, so without any order line the default line is appended.
    // Otherwise the last order line wins: for order, mid, order, end it becomes 1, then 3, and the
    // default line lands between the second order line and "end".
    std::size_t afterOrder = lines.size();
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (HoldsKey(lines[i], kDefaultAccountKey)) {
        lines[i] = *defaultLine;
        replaced = true;
      } else if (HoldsKey(lines[i], kAccountOrderKey)) {
        afterOrder = i + 1;
      }
    }
    if (!replaced)
      lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(afterOrder), *defaultLine);
  }
  return JoinLinesCrLf(lines);
}

std::string Streamed(std::string_view bytes, const std::optional<std::string>& orderLine,
                     const std::optional<std::string>& defaultLine) {
  std::string out;
  StringSink sink(out);
  PutRewrittenPrefs(bytes, orderLine, defaultLine, sink);
  return out;
}

// The old lines carry other values than kOrder and kDefault, so a line that was not replaced shows
// in the bytes.
const std::string kOrderOld = "user_pref(\"mail.accountmanager.accounts\", \"account1,account2\");";
const std::string kDefaultOld = "user_pref(\"mail.accountmanager.defaultaccount\", \"account1\");";

struct Input {
  const char* what;
  std::string bytes;
};

// The list is built on the first call and kept, so the reference returned stays valid. Inputs with
// a NUL inside use the string constructor that takes a length, since one given only a literal
// would stop at the NUL and drop it.
const std::vector<Input>& TrickyInputs() {
  static const std::vector<Input> inputs = {
      {"empty", ""},
      {"neither line", "user_pref(\"a\", 1);\nuser_pref(\"b\", 2);\n"},
      {"a last line without a break", "user_pref(\"a\", 1);\n" + kOrderOld},
      {"order then default", kOrderOld + "\n" + kDefaultOld + "\n"},
      {"default before the order", kDefaultOld + "\r\nx\r\n" + kOrderOld + "\r\ny\r\n"},
      {"two order lines and no default", kOrderOld + "\nmid\n" + kOrderOld + "\nend\n"},
      {"two default lines", kDefaultOld + "\n" + kOrderOld + "\n" + kDefaultOld},
      {"CR LF, LF and CR mixed", "a\r\n" + kOrderOld + "\rb\nc\r\r\nd"},
      {"LF CR leaves an empty line", "a\n\r" + kOrderOld + "\n\r\n\rb"},
      {"breaks only", "\r\r\n\n\r\n\r"},
      {"a NUL ends the text", "a\n" + kOrderOld + std::string("\nb\0", 3) + kDefaultOld + "\nc"},
      {"a NUL first", std::string(1, '\0') + kOrderOld},
      {"a BOM before the order line", "\xEF\xBB\xBF" + kOrderOld + "\nb\n"},
      {"a BOM line, the order later", "\xEF\xBB\xBFuser_pref(\"a\", 1);\n" + kOrderOld},
      {"blanks and tabs around the lines", " \t" + kOrderOld + " \t\n\t" + kDefaultOld + " // x\n"},
      {"look-alikes stay", "// " + kOrderOld +
                               "\nuser_pref(\"Mail.AccountManager.Accounts\", \"x\");\n"
                               "user_pref(\"mail.accountmanager.\"\"accounts\", \"x\");\n"
                               "user_pref(\"mail.accountmanager.accounts\", \"x\")\n"
                               "user_pref(\"mail.accountmanager.accountsx\", \"x\");\n"
                               "pref(\"mail.accountmanager.defaultaccount\", \"account1\");\n"},
      {"keys without quotes",
       "user_pref(mail.accountmanager.accounts, \"account1\");\n"
       "user_pref(mail.accountmanager.defaultaccount,account1);\n"},
      {"quoted values with doubled quotes",
       "user_pref(\"mail.accountmanager.accounts\", \"a\"\"b,c\");\n"
       "user_pref(\"mail.accountmanager.defaultaccount\", \"\"\"\");\n"},
      {"a line longer than the write buffer",
       "a\n" + std::string(kFileWriteBuffer + 17, 'x') + "\n" + kOrderOld + "\n"},
  };
  return inputs;
}

TEST(RewriteStream, GivesTheBytesOfTheRewriteOnAListOfLines) {
  for (const Input& input : TrickyInputs()) {
    SCOPED_TRACE(input.what);
    EXPECT_EQ(Streamed(input.bytes, kOrder, std::nullopt),
              ListRewrite(input.bytes, kOrder, std::nullopt));
    EXPECT_EQ(Streamed(input.bytes, std::nullopt, kDefault),
              ListRewrite(input.bytes, std::nullopt, kDefault));
    EXPECT_EQ(Streamed(input.bytes, kOrder, kDefault), ListRewrite(input.bytes, kOrder, kDefault));
    // The string forms, and the two one after the other as the one pass does them.
    EXPECT_EQ(RewriteAccountOrder(input.bytes, kOrder),
              ListRewrite(input.bytes, kOrder, std::nullopt));
    // The second pass reads text that already ends in CR LF, so this also fails if splitting took
    // the final break for the start of another, empty line.
    EXPECT_EQ(RewriteDefaultAccount(RewriteAccountOrder(input.bytes, kOrder), kDefault),
              ListRewrite(input.bytes, kOrder, kDefault));
  }
}

TEST(RewriteStream, AFileReplacedFromAWriterHoldsEveryPieceInOrder) {
  // Small pieces that fill the buffer many times over, one that does not fit in
  // what is left, and one larger than the whole buffer.
  std::string expected;
  // The size ends the loop, not i. The running numbers make each line different, for example x.2
  // with 14, so a piece lost, doubled or swapped changes the bytes.
  for (int i = 0; expected.size() < 3 * kFileWriteBuffer; ++i) {
    expected += "user_pref(\"x." + std::to_string(i) + "\", " + std::to_string(i * 7) + ");\r\n";
  }
  const std::string large(kFileWriteBuffer + 5, 'L');
  expected += large;
  TempFolder folder;
  const std::string path = folder.File("prefs.js");
  WriteBytes(path, "old");

  const auto failure = ReplaceFileInOneStep(path, [&](ByteSink& sink) {
    const std::string_view all(expected);
    // The large block is the tail of expected, so the difference is the length of the part made of
    // short lines and cannot wrap.
    const std::size_t small = all.size() - large.size();
    // Steps of 41 bytes cut the lines at changing places. The minimum shortens the last piece so
    // that it stops before the large block: a length of 100 would go out as 41, 41 and 18.
    for (std::size_t at = 0; at < small; at += 41)
      sink.Put(all.substr(at, std::min<std::size_t>(41, small - at)));
    sink.Put(large);
  });

  // The message is evaluated only when the check fails, so the reason is read only when there is a
  // failure to read it from.
  EXPECT_FALSE(failure) << failure->reason;
  EXPECT_EQ(ReadBytes(path), expected);
  // The string form, as a restore puts a backup back.
  EXPECT_FALSE(ReplaceFileInOneStep(path, std::string_view("restored")));
  // The new content is far shorter than the old, so leftover bytes of the earlier file would show
  // here.
  EXPECT_EQ(ReadBytes(path), "restored");
}

}  // namespace
}  // namespace quenmarch::test
