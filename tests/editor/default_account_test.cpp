// The default account in the editor: the row Thunderbird will use as the rows
// move, "set as default" as one step, and what Save then writes.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "editor/account_editor.h"
#include "editor/account_marks.h"
#include "editor/account_rows.h"
#include "prefs/preference_index.h"
#include "tests/support/temp_folder.h"

namespace quenmarch {
namespace {

using Reason = DefaultAccountChoice::Reason;

// One row per letter: its number; `kinds` gives each row's server, "m" a mail
// server of its own, "l" Local Folders, "s" the previous row's server.
std::vector<AccountRow> Rows(const std::string& numbers, const std::string& kinds) {
  std::vector<AccountRow> rows;
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    AccountRow row;
    row.accountNumber = std::string(1, numbers[i]);
    // An "s" row copies the key of the row before it, so it must not come first: back() on an
    // empty vector is undefined. With "abc" and "lms", c gets serverb.
    row.serverKey = kinds[i] == 's' ? rows.back().serverKey : "server" + row.accountNumber;
    row.serverType = kinds[i] == 'l' ? "none" : "imap";
    // A row on a shared server gets the flag too. The flag speaks only for the server type;
    // whether the row is skipped for sharing is left to the editor to work out from the order.
    if (kinds[i] != 'l') row.flags |= kCanBeDefault;
    rows.push_back(row);
  }
  return rows;
}

// Gives the account number of the marked row, or "-" when no row can be the default and the mark
// has no position.
std::string MarkedNumber(const AccountEditor& editor) {
  const auto& mark = editor.DefaultAccount();
  return mark.position ? editor.RowAt(*mark.position).accountNumber : "-";
}

TEST(DefaultAccount, TheMarkedRowIsTheOneThunderbirdWillUse) {
  struct Case {
    const char* what;
    std::string numbers, kinds, stored;
    std::string marked;
    Reason reason;
  };
  // In the "lms" case c uses serverb, which b above it has already taken. So c is not loaded, the
  // reason is kNamedNotLoaded, and the mark falls to b, the first row that can be the default.
  const std::vector<Case> cases = {
      {"named", "abc", "lmm", "accountc", "c", Reason::kNamed},
      {"none named: the first that can be", "abc", "lmm", "", "b", Reason::kNoneNamed},
      {"Local Folders named", "abc", "lmm", "accounta", "b", Reason::kNamedCannotBe},
      {"names no row", "abc", "lmm", "accountz", "b", Reason::kNamedNotLoaded},
      {"names compare exactly", "abc", "lmm", "accountC", "b", Reason::kNamedNotLoaded},
      {"named row shares an earlier row's server", "abc", "lms", "accountc", "b",
       Reason::kNamedNotLoaded},
      {"no row can be", "ab", "ll", "accounta", "-", Reason::kNamedCannotBe},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AccountEditor editor;
    // The stored value is the full key, such as "accountc", while the marked value compared below
    // is the bare number "c".
    editor.Load(Rows(c.numbers, c.kinds), c.stored);
    EXPECT_EQ(MarkedNumber(editor), c.marked);
    EXPECT_EQ(editor.DefaultAccount().reason, c.reason);
    // Falling back to another row is not an edit: even when the mark differs from what the file
    // names, there is nothing to save or write.
    EXPECT_FALSE(editor.IsModified());
    EXPECT_EQ(editor.DefaultToSave(), std::nullopt);
  }
}

// The first row on a server is the one that loads, so moving rows can make a named account usable
// again without any change to the stored name.
TEST(DefaultAccount, TheMarkFollowsTheOrderThatWillBeSaved) {
  AccountEditor editor;
  editor.Load(Rows("abc", "mms"), "accountc");
  EXPECT_EQ(MarkedNumber(editor), "a");  // c shares b's server and comes after it
  ASSERT_TRUE(editor.MoveToTop(2));      // c a b: now b is the one skipped
  EXPECT_EQ(MarkedNumber(editor), "c");
  EXPECT_EQ(editor.DefaultAccount().reason, Reason::kNamed);
  EXPECT_EQ(editor.DefaultToSave(), std::nullopt);  // moving names no other default
}

TEST(DefaultAccount, SetAsDefaultIsOneUndoableStepThatSaveWrites) {
  AccountEditor editor;
  editor.Load(Rows("abcd", "lmms"), "accountb");
  EXPECT_FALSE(editor.CanSetAsDefault(0));  // Local Folders
  EXPECT_FALSE(editor.CanSetAsDefault(1));  // already the default
  EXPECT_FALSE(editor.CanSetAsDefault(3));  // skipped: c's server
  EXPECT_FALSE(editor.CanSetAsDefault(4));  // no such row
  // A refused call must leave no trace, or the user could undo a step that changed nothing; the
  // CanUndo check below makes sure of it.
  EXPECT_FALSE(editor.SetAsDefault(0));
  EXPECT_FALSE(editor.CanUndo());

  ASSERT_TRUE(editor.CanSetAsDefault(2));
  ASSERT_TRUE(editor.SetAsDefault(2));
  EXPECT_EQ(MarkedNumber(editor), "c");
  EXPECT_TRUE(editor.IsModified());
  // DefaultToSave gives the bare number and holds a value only while the default differs from the
  // one in the file.
  EXPECT_EQ(editor.DefaultToSave(), "c");
  // No row changes place in this step, so it is announced as neither a move nor a reorder.
  EXPECT_EQ(editor.NextUndoChange().kind, RowChange::Kind::kOther);

  ASSERT_TRUE(editor.Undo());
  EXPECT_EQ(MarkedNumber(editor), "b");
  EXPECT_FALSE(editor.IsModified());
  EXPECT_EQ(editor.DefaultToSave(), std::nullopt);

  ASSERT_TRUE(editor.Redo());
  // The file now names c, so there is nothing left to write until the default changes again.
  editor.MarkSaved();
  EXPECT_EQ(editor.DefaultToSave(), std::nullopt);
  // Back to the default the file had before the save: that is written again.
  ASSERT_TRUE(editor.Undo());
  EXPECT_TRUE(editor.IsModified());
  EXPECT_EQ(editor.DefaultToSave(), "b");
}

// Pins the default in use at load, then reorders the rows, and checks that the same account stays
// the default and is written only where the file did not name it usably.
TEST(DefaultAccount, AReorderKeepsTheDefaultThunderbirdUsedAtLoad) {
  struct Case {
    const char* what;
    std::string numbers, kinds, stored;
    // Position of the pinned row as loaded: 1 is b, the first mail account after Local Folders in
    // "lmm". Without a value there is nothing to pin.
    std::optional<std::size_t> pinned;
  };
  const std::vector<Case> cases = {
      {"none named", "abc", "lmm", "", 1},
      {"Local Folders named", "abc", "lmm", "accounta", 1},
      {"names no row", "abc", "lmm", "accountz", 1},
      {"named and usable: nothing to pin", "abc", "lmm", "accountc", std::nullopt},
      {"no row can be", "ab", "ll", "", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AccountEditor editor;
    editor.Load(Rows(c.numbers, c.kinds), c.stored);
    // Kept as a number, not a position, because the move below shifts the rows.
    const std::string before = MarkedNumber(editor);
    EXPECT_EQ(editor.PinDefault(), c.pinned);
    // Pinning is no edit: nothing to save while the order stays.
    EXPECT_FALSE(editor.IsModified());
    EXPECT_FALSE(editor.CanUndo());
    EXPECT_EQ(editor.DefaultToSave(), std::nullopt);
    // Puts c above a and b. Without the pin the first usable row would now be c, so the mark
    // staying on b shows that the pin works. With two Local Folders rows the mark is "-" before
    // and after.
    ASSERT_TRUE(editor.MoveToTop(editor.RowCount() - 1));
    EXPECT_EQ(MarkedNumber(editor), before);
    EXPECT_EQ(editor.SavesPinnedDefault(), c.pinned.has_value());
    // A pinned default has to be written with the new order, since the file does not name it.
    // Where the file already names a usable account, the move leaves nothing to write.
    EXPECT_EQ(editor.DefaultToSave(), c.pinned ? std::optional<std::string>(before) : std::nullopt);
  }
}

TEST(DefaultAccount, ThePinnedDefaultIsWrittenOnceAndGivesWayToAChosenOne) {
  AccountEditor editor;
  editor.Load(Rows("abc", "lmm"));
  ASSERT_EQ(editor.PinDefault(), 1U);
  ASSERT_TRUE(editor.MoveToTop(2));  // c a b: Thunderbird would now take c
  EXPECT_EQ(MarkedNumber(editor), "b");
  // Position 0 holds c after the move. A default chosen by hand takes the place of the pinned one,
  // so the pin is no longer what a save would write.
  ASSERT_TRUE(editor.SetAsDefault(0));
  EXPECT_FALSE(editor.SavesPinnedDefault());
  EXPECT_EQ(editor.DefaultToSave(), "c");
  // Takes back the choice but not the pin or the move, so b is the default to write again.
  ASSERT_TRUE(editor.Undo());
  EXPECT_EQ(editor.DefaultToSave(), "b");
  editor.MarkSaved();  // the file names b now
  EXPECT_FALSE(editor.SavesPinnedDefault());
  ASSERT_TRUE(editor.MoveToBottom(0));
  EXPECT_EQ(editor.DefaultToSave(), std::nullopt);
  // Back to the order before the save: b stays named, nothing more to write.
  ASSERT_TRUE(editor.Undo());
  EXPECT_EQ(editor.DefaultToSave(), std::nullopt);
}

TEST(DefaultAccount, RowsCarryWhatTheFileSaysAndTheToolTipsSayIt) {
  test::TempFolder folder;
  // The order names account7, which has no server line, and leaves out account3, which has one.
  // Account2 is the named default but has the type "none", so it cannot be used as such.
  test::WriteBytes(folder.File("prefs.js"),
                   "user_pref(\"mail.account.account1.server\", \"server1\");\n"
                   "user_pref(\"mail.account.account2.server\", \"server2\");\n"
                   "user_pref(\"mail.account.account3.server\", \"server3\");\n"
                   "user_pref(\"mail.accountmanager.accounts\", \"account2,account1,account7\");\n"
                   "user_pref(\"mail.accountmanager.defaultaccount\", \"account2\");\n"
                   "user_pref(\"mail.server.server1.type\", \"imap\");\n"
                   "user_pref(\"mail.server.server2.type\", \"none\");\n"
                   "user_pref(\"mail.server.server3.type\", \"pop3\");\n");
  PreferenceIndex index;
  index.LoadPreferences(folder.File("prefs.js"));
  AccountEditor editor;
  editor.Load(AccountRowsFrom(index), index.StoredDefaultAccount());
  // Rows follow the stored order first, 2 then 1; account3 is added after them, and account7 gets
  // no row.
  ASSERT_EQ(editor.OrderToSave(), (std::vector<std::string>{"2", "1", "3"}));
  // The three flag checks take the rows in turn: 2 is in the order but cannot be the default, 1 is
  // in the order and can be, and 3 can be but is not in the order.
  EXPECT_EQ(editor.RowAt(0).flags & (kCanBeDefault | kNotInStoredOrder), 0U);
  EXPECT_EQ(editor.RowAt(1).flags & (kCanBeDefault | kNotInStoredOrder), kCanBeDefault);
  EXPECT_EQ(editor.RowAt(2).flags & (kCanBeDefault | kNotInStoredOrder),
            kCanBeDefault | kNotInStoredOrder);
  EXPECT_EQ(editor.RowAt(1).serverKey, "server1");

  // Plain auto makes a copy, so this mark stays as it was at load. After SetAsDefault below, the
  // mark has to be asked for again.
  const auto mark = editor.DefaultAccount();
  EXPECT_EQ(RowMarkToolTip(editor, 0, mark), "");
  EXPECT_EQ(RowMarkToolTip(editor, 1, mark),
            "Thunderbird uses this account as the default account: the default account the "
            "file names, account2, cannot be the default (Local Folders, news, feeds and chat "
            "cannot).");
  EXPECT_EQ(RowMarkToolTip(editor, 2, mark), std::string(kNotInOrderText));
  ASSERT_TRUE(editor.SetAsDefault(2));
  // Both reasons apply to account3 now, and the tool tip gives them on separate lines with the
  // default first.
  EXPECT_EQ(RowMarkToolTip(editor, 2, editor.DefaultAccount()),
            "Default account\n" + std::string(kNotInOrderText));

  // Worked out from the index, not the editor, so the changed default plays no part; account7 is
  // the one skipped entry.
  const auto report = SkippedEntriesReportOf(FindAccountProblems(index));
  EXPECT_EQ(report.status,
            "Thunderbird skips 1 entry of the stored account order; point here for details.");
  EXPECT_EQ(report.details,
            "The account order names \"account7\", which has no mail.account.account7.server "
            "line; Thunderbird skips it.");
  EXPECT_EQ(SkippedEntriesReportOf({}).status, "");
}

}  // namespace
}  // namespace quenmarch
