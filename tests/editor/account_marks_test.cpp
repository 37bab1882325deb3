// The marks of the rows: which picture each row shows and why, as the rows
// move and after a Save.

#include "editor/account_marks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/account_editor.h"

namespace quenmarch {
namespace {

// One row per letter: its number; `kinds` gives each row's server: "m" a mail
// server of its own, "s" the previous row's server, "n" no server line, "t" a
// server without a type. `named` lists the rows the stored order names.
std::vector<AccountRow> Rows(const std::string& numbers, const std::string& kinds,
                             const std::string& named) {
  std::vector<AccountRow> rows;
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    AccountRow row;
    row.accountNumber = std::string(1, numbers[i]);
    if (kinds[i] != 'n') {
      row.serverKey = kinds[i] == 's' ? rows.back().serverKey : "server" + row.accountNumber;
    }
    if (kinds[i] == 'm' || kinds[i] == 's') {
      row.serverType = "imap";
      row.flags |= kCanBeDefault;
    }
    if (named.find(numbers[i]) == std::string::npos) row.flags |= kNotInStoredOrder;
    rows.push_back(row);
  }
  return rows;
}

std::string Marks(const AccountEditor& editor) {
  std::string marks;
  for (std::size_t position = 0; position < editor.RowCount(); ++position) {
    switch (RowMarkOf(editor, position, editor.DefaultAccount())) {
      case RowMark::kNone:
        marks += '.';
        break;
      case RowMark::kDefault:
        marks += 'D';
        break;
      case RowMark::kSkipped:
        marks += 'S';
        break;
      case RowMark::kNotInOrder:
        marks += 'N';
        break;
    }
  }
  return marks;
}

TEST(RowMarks, EachRowShowsWhatThunderbirdMakesOfIt) {
  struct Case {
    const char* what;
    std::string numbers, kinds, named;
    std::string marks;
    std::vector<std::string> reasons;  // SkipReasonText of each row
  };
  const std::vector<Case> cases = {
      {"all shown", "ab", "mm", "ab", "D.", {"", ""}},
      {"not in the order", "ab", "mm", "a", "DN", {"", ""}},
      {"no server line",
       "ab",
       "mn",
       "ab",
       "DS",
       {"", "Thunderbird skips this account: the file has no mail.account.accountb.server line."}},
      {"a server without a type",
       "ab",
       "mt",
       "ab",
       "DS",
       {"",
        "Thunderbird skips this account: its server, serverb, has no mail.server.serverb.type "
        "line."}},
      {"a shared server, also not in the order: the skip wins",
       "ab",
       "ms",
       "a",
       "DS",
       {"", "Thunderbird skips this account: accounta above it uses the same server, servera."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AccountEditor editor;
    editor.Load(Rows(c.numbers, c.kinds, c.named));
    EXPECT_EQ(Marks(editor), c.marks);
    for (std::size_t position = 0; position < editor.RowCount(); ++position) {
      EXPECT_EQ(SkipReasonText(editor, position), c.reasons[position]);
    }
  }
}

TEST(RowMarks, TheSkipFollowsTheOrderAndTheToolTipGivesEveryReason) {
  AccountEditor editor;
  editor.Load(Rows("abc", "nms", "ab"));
  ASSERT_EQ(Marks(editor), "SDS");
  // c moved above b: now b is the one Thunderbird skips, and c the default.
  ASSERT_TRUE(editor.MoveUp(2));
  EXPECT_EQ(Marks(editor), "SDS");
  EXPECT_EQ(editor.RowAt(1).accountNumber, "c");
  EXPECT_EQ(RowMarkToolTip(editor, 2, editor.DefaultAccount()),
            "Thunderbird skips this account: accountc above it uses the same server, serverb.");
  EXPECT_EQ(RowMarkToolTip(editor, 1, editor.DefaultAccount()),
            "Thunderbird uses this account as the default account: the file names no default "
            "account.\n" +
                std::string(kNotInOrderText));
}

TEST(RowMarks, ASaveAddsEveryRowToTheOrderSoNoneIsMarkedForIt) {
  AccountEditor editor;
  editor.Load(Rows("abcd", "mmms", "a"));
  ASSERT_EQ(Marks(editor), "DNNS");
  ASSERT_TRUE(editor.MoveUp(1));
  editor.MarkSaved();
  EXPECT_EQ(Marks(editor), "D..S");
  EXPECT_EQ(RowMarkToolTip(editor, 2, editor.DefaultAccount()), "");
  // Undo changes the order, not the file: every row is still named there.
  ASSERT_TRUE(editor.Undo());
  EXPECT_EQ(Marks(editor), "D..S");
}

TEST(RowMarks, APinnedDefaultStaysPinnedUntilASaveWritesIt) {
  AccountEditor editor;
  editor.Load(Rows("abc", "mmm", "abc"));
  ASSERT_EQ(editor.PinDefault(), 0U);
  editor.MarkSaved();  // the order as loaded: the file still names no default
  ASSERT_TRUE(editor.MoveToTop(2));
  EXPECT_TRUE(editor.SavesPinnedDefault());
  EXPECT_EQ(editor.DefaultToSave(), "a");
  editor.MarkSaved();  // this one wrote it
  ASSERT_TRUE(editor.MoveToTop(2));
  EXPECT_FALSE(editor.SavesPinnedDefault());
  EXPECT_EQ(editor.DefaultToSave(), std::nullopt);
}

}  // namespace
}  // namespace quenmarch
