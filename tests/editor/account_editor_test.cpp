/*
 * Runs short edit scripts and direct calls against an AccountEditor and compares the order, the
 * modified flag and the undo state with expected values. RunScript turns each word into an editor
 * call and collects one digit for it, Order flattens the saved order into a word, and the EditCase
 * table feeds both through one parameterised test. The single tests after the table cover what a
 * script cannot show: enabled states, row contents, announced changes, reloads and raw bytes. No
 * two tests share an editor, so they can run in any order.
 */
#include "editor/account_editor.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "editor/arranged_order.h"

namespace quenmarch {
namespace {

// Rows whose account numbers are single letters and whose server names are
// given, so that an order reads as a word ("abcde").
std::vector<AccountRow> Rows(const std::string& numbers, const std::vector<std::string>& names) {
  std::vector<AccountRow> rows;
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    AccountRow row;
    row.accountNumber = std::string(1, numbers[i]);
    // A row beyond the end of names takes its own letter as server name, so Rows("abc", {}) starts
    // out already in name order.
    row.serverName = i < names.size() ? names[i] : std::string(1, numbers[i]);
    rows.push_back(row);
  }
  return rows;
}

// Joins the numbers without a separator, which stays unambiguous only while each account number is
// a single letter.
std::string Order(const AccountEditor& editor) {
  std::string order;
  for (const std::string& number : editor.OrderToSave()) order += number;
  return order;
}

// Runs a script of operations, one word each: up2, down0, top3, bottom1,
// move0-3, sort, undo, redo, save. Returns each one's result as 1 or 0.
std::string RunScript(AccountEditor& editor, const std::string& script) {
  std::istringstream words(script);
  std::string word;
  std::string results;
  while (words >> word) {
    bool done = false;
    // Captures word by reference, so it reads the current word. std::stoul stops at the first
    // character that is not a digit, which lets number(4) read 0 from "move0-3"; it throws if no
    // digit stands at that place.
    const auto number = [&word](std::size_t from) {
      return static_cast<std::size_t>(std::stoul(word.substr(from)));
    };
    // rfind with start position 0 can match only at the beginning of the word, so this is a
    // starts-with test.
    if (word.rfind("up", 0) == 0) {
      done = editor.MoveUp(number(2));
    } else if (word.rfind("down", 0) == 0) {
      done = editor.MoveDown(number(4));
    } else if (word.rfind("top", 0) == 0) {
      done = editor.MoveToTop(number(3));
    } else if (word.rfind("bottom", 0) == 0) {
      done = editor.MoveToBottom(number(6));
    } else if (word.rfind("move", 0) == 0) {
      // The first number ends at the dash and the second starts after it: "move4-1" gives 4 and 1.
      // The dash is required, because npos + 1 wraps to 0 and stoul would then throw on the
      // letters of the whole word.
      const std::size_t dash = word.find('-');
      done = editor.Move(number(4), static_cast<std::size_t>(std::stoul(word.substr(dash + 1))));
    } else if (word == "sort") {
      done = editor.SortByServerName();
    } else if (word == "undo") {
      done = editor.Undo();
    } else if (word == "redo") {
      done = editor.Redo();
    } else if (word == "save") {
      // A save has no result to record here, so it counts as 1 to keep one digit per word.
      editor.MarkSaved();
      done = true;
    } else {
      // Records the failure but lets the script go on; the word still adds a 0, so later digits
      // stay in step with their words.
      ADD_FAILURE() << "unknown operation " << word;
    }
    results += done ? '1' : '0';
  }
  return results;
}

// The modified and canUndo fields are separate because they can differ: "up2 down1" returns to the
// loaded order, so nothing is modified although two steps can be undone.
struct EditCase {
  const char* name;
  const char* script;
  const char* results;  // one digit per operation
  const char* order;
  bool modified;
  bool canUndo;
  bool canRedo;
};

class AccountEditorTable : public testing::TestWithParam<EditCase> {};

// Runs one table row on a freshly loaded editor. For "up3 up2 up1 up0" the order goes abdce,
// adbce, dabce, and the last step is refused, giving "1110".
TEST_P(AccountEditorTable, ResultsOrderAndState) {
  const EditCase& c = GetParam();
  AccountEditor editor;
  // In name order without regard to case these are c, d, a, b, e. The rows b and e tie on "news"
  // and keep their loaded order, so a sort must give "cdabe".
  editor.Load(Rows("abcde", {"mail.b.org", "News", "Local Folders", "mail.a.org", "news"}));
  // This call performs the edits, so it has to come before the checks of order and state below.
  EXPECT_EQ(RunScript(editor, c.script), c.results);
  EXPECT_EQ(Order(editor), c.order);
  EXPECT_EQ(editor.IsModified(), c.modified);
  EXPECT_EQ(editor.CanUndo(), c.canUndo);
  EXPECT_EQ(editor.CanRedo(), c.canRedo);
}

// Server names: a mail.b.org, b News, c Local Folders, d mail.a.org, e news.
INSTANTIATE_TEST_SUITE_P(
    Operations, AccountEditorTable,
    testing::Values(
        EditCase{"Nothing", "", "", "abcde", false, false, false},
        EditCase{"UpOneStep", "up2", "1", "acbde", true, true, false},
        EditCase{"DownOneStep", "down2", "1", "abdce", true, true, false},
        EditCase{"UpAtTopDoesNothing", "up0", "0", "abcde", false, false, false},
        EditCase{"DownAtBottomDoesNothing", "down4", "0", "abcde", false, false, false},
        EditCase{"BeyondTheEndDoesNothing", "up5 down9 top7 bottom5 move5-0 move0-5", "000000",
                 "abcde", false, false, false},
        EditCase{"RepeatedUpsClimbOneRowEach", "up3 up2 up1 up0", "1110", "dabce", true, true,
                 false},
        EditCase{"ToTop", "top3", "1", "dabce", true, true, false},
        EditCase{"ToBottom", "bottom1", "1", "acdeb", true, true, false},
        EditCase{"ToTopAtTopDoesNothing", "top0", "0", "abcde", false, false, false},
        EditCase{"ToBottomAtBottomDoesNothing", "bottom4", "0", "abcde", false, false, false},
        EditCase{"DropDownwards", "move0-3", "1", "bcdae", true, true, false},
        EditCase{"DropUpwards", "move4-1", "1", "aebcd", true, true, false},
        EditCase{"DropOnItselfDoesNothing", "move2-2", "0", "abcde", false, false, false},
        EditCase{"SortIgnoresCaseAndIsStable", "sort", "1", "cdabe", true, true, false},
        EditCase{"SortOfSortedDoesNothing", "sort sort", "10", "cdabe", true, true, false},
        EditCase{"SortIsOneUndoStep", "up4 sort undo", "111", "abced", true, true, true},
        EditCase{"UndoEachStep", "up2 top4 undo", "111", "acbde", true, true, true},
        EditCase{"UndoAllIsUnmodified", "up2 top4 undo undo", "1111", "abcde", false, false, true},
        EditCase{"UndoWithNothingToUndo", "undo", "0", "abcde", false, false, false},
        EditCase{"RedoAfterUndo", "bottom0 undo redo", "111", "bcdea", true, true, false},
        EditCase{"RedoWithNothingToRedo", "up1 redo", "10", "bacde", true, true, false},
        EditCase{"NewStepDropsRedo", "up1 undo down3", "111", "abced", true, true, false},
        EditCase{"BackToLoadedOrderIsUnmodified", "up2 down1", "11", "abcde", false, true, false},
        EditCase{"SaveMarksUnmodified", "up2 save", "11", "acbde", false, true, false},
        EditCase{"UndoPastSaveIsModified", "up2 save undo", "111", "abcde", true, false, true},
        EditCase{"RedoBackToSaveIsUnmodified", "up2 save undo redo", "1111", "acbde", false, true,
                 false},
        EditCase{"ChangeAfterSaveThenUndoToIt", "up2 save down0 undo", "1111", "acbde", false, true,
                 true},
        EditCase{"SaveAfterUndoKeepsRedo", "up2 top4 undo save redo", "11111", "eacbd", true, true,
                 false}),
    [](const testing::TestParamInfo<EditCase>& param) { return std::string(param.param.name); });

// With no rows even position 0 is out of range, so each of the eight operations must be refused
// rather than reach into an empty list.
TEST(AccountEditor, EmptyListOffersNothing) {
  AccountEditor editor;
  editor.Load({});
  EXPECT_EQ(RunScript(editor, "up0 down0 top0 bottom0 move0-0 sort undo redo"), "00000000");
  EXPECT_FALSE(editor.CanSortByServerName());
  EXPECT_FALSE(editor.IsModified());
  EXPECT_TRUE(editor.OrderToSave().empty());
}

TEST(AccountEditor, EnabledStatesFollowPositionAndOrder) {
  AccountEditor editor;
  editor.Load(Rows("abc", {"x", "y", "z"}));
  EXPECT_FALSE(editor.CanMoveUp(0));
  EXPECT_TRUE(editor.CanMoveDown(0));
  EXPECT_TRUE(editor.CanMoveUp(2));
  EXPECT_FALSE(editor.CanMoveDown(2));
  // Position 3 is one past the last row; asking about it must answer false, not fail.
  EXPECT_FALSE(editor.CanMoveUp(3));
  EXPECT_FALSE(editor.CanSortByServerName());  // already in name order
  // Gives a, c, b with the names x, z, y, which is out of name order, so sorting becomes
  // available.
  editor.MoveUp(2);
  EXPECT_TRUE(editor.CanSortByServerName());
}

// Moves a row with its own text and flag and checks that both arrive with it at the new position.
TEST(AccountEditor, RowsTravelWithTheirTextsAndIds) {
  AccountEditor editor;
  std::vector<AccountRow> rows = Rows("abc", {"x", "y", "z"});
  rows[2].serverName = "server-c";
  rows[2].flags = kServerNameIsDiagnostic;
  editor.Load(rows);
  editor.MoveToTop(2);
  EXPECT_EQ(editor.RowAt(0).accountNumber, "c");
  EXPECT_EQ(editor.RowAt(0).serverName, "server-c");
  EXPECT_TRUE(editor.RowAt(0).Has(kServerNameIsDiagnostic));
  // A row's id is its index at load and does not change with moves: c was loaded at 2 and keeps id
  // 2 at position 0. PositionOf goes the other way, from id to position, so a, id 0, is now found
  // at 1.
  EXPECT_EQ(editor.RowIdAt(0), 2U);
  EXPECT_EQ(editor.PositionOf(0), 1U);
}

// The announced change must be asked for before Undo or Redo runs, as it describes the step that
// call will make next.
TEST(AccountEditor, ChangesAreAnnouncedBeforeUndoAndRedo) {
  AccountEditor editor;
  editor.Load(Rows("abcd", {"d", "c", "b", "a"}));
  EXPECT_EQ(editor.NextUndoChange().kind, RowChange::Kind::kNone);
  // Turns abcd into bcad. Undoing it takes the row from 2 back to 0, so from and to are swapped
  // against the original move, and redo swaps them again.
  editor.Move(0, 2);
  RowChange change = editor.NextUndoChange();
  EXPECT_EQ(change.kind, RowChange::Kind::kMove);
  EXPECT_EQ(change.from, 2U);
  EXPECT_EQ(change.to, 0U);
  editor.Undo();
  change = editor.NextRedoChange();
  EXPECT_EQ(change.kind, RowChange::Kind::kMove);
  EXPECT_EQ(change.from, 0U);
  EXPECT_EQ(change.to, 2U);
  editor.Redo();
  editor.SortByServerName();
  // A sort can shift many rows in one step, so it is announced as a reorder without a single from
  // and to.
  EXPECT_EQ(editor.NextUndoChange().kind, RowChange::Kind::kReorder);
  EXPECT_EQ(editor.NextRedoChange().kind, RowChange::Kind::kNone);
}

TEST(AccountEditor, LoadForgetsTheHistory) {
  AccountEditor editor;
  editor.Load(Rows("abc", {}));
  // Creates a step, so that there is a history for the second Load to drop; without it the checks
  // below would pass for any Load.
  editor.MoveDown(0);
  editor.Load(Rows("xy", {}));
  EXPECT_FALSE(editor.CanUndo());
  EXPECT_FALSE(editor.IsModified());
  EXPECT_EQ(Order(editor), "xy");
}

// The file was loaded again with account d added and e gone: the arranged
// order comes back as one unsaved step, the new account after it.
TEST(AccountEditor, KeepingTheArrangedOrderAfterAReloadIsOneStep) {
  AccountEditor editor;
  editor.Load(Rows("abcd", {}));
  // The number e has no row and is passed over, c, a, b take the arranged order, and d, which the
  // list does not name, follows: "cabd".
  EXPECT_TRUE(editor.KeepArrangedOrder({"e", "c", "a", "b"}));
  EXPECT_EQ(Order(editor), "cabd");
  EXPECT_TRUE(editor.IsModified());
  EXPECT_EQ(editor.NextUndoChange().kind, RowChange::Kind::kReorder);
  // The rows already stand in this order, so no step is added and the result is false. The single
  // Undo below therefore reaches the loaded order.
  EXPECT_FALSE(editor.KeepArrangedOrder({"c", "a", "b", "d"}));
  editor.Undo();
  EXPECT_EQ(Order(editor), "abcd");
  EXPECT_FALSE(editor.IsModified());
}

TEST(AccountEditor, SaveWritesTheOriginalBytes) {
  AccountEditor editor;
  std::vector<AccountRow> rows(2);
  // The byte is not valid UTF-8, and the explicit length 2 covers the digit and that byte. Any
  // conversion of the text on the way to OrderToSave would change it and fail the comparison.
  rows[0].accountNumber = std::string("1\xE9", 2);  // not UTF-8: kept as it is
  rows[1].accountNumber = "2";
  editor.Load(rows);
  editor.MoveUp(1);
  EXPECT_EQ(editor.OrderToSave(), (std::vector<std::string>{"2", std::string("1\xE9", 2)}));
}

// Calls the ordering function directly, without an editor: known accounts keep the arranged order
// and the rest follow in file order.
TEST(ArrangedOrder, AReloadKeepsTheArrangedOrderAndPutsNewAccountsAfterIt) {
  EXPECT_EQ(ArrangedOrderAfterReload({"3", "1", "2"}, {"1", "2", "3", "4"}),
            (std::vector<std::string>{"3", "1", "2", "4"}));
  // Account 3 is gone, 1 and 2 keep their arranged order, and 5 goes last as a new account even
  // though the file lists it first.
  EXPECT_EQ(ArrangedOrderAfterReload({"3", "1", "2"}, {"5", "2", "1"}),
            (std::vector<std::string>{"1", "2", "5"}));
  // With nothing arranged before, each account counts as new and the file's own order stands.
  EXPECT_EQ(ArrangedOrderAfterReload({}, {"2", "1"}), (std::vector<std::string>{"2", "1"}));
}

}  // namespace
}  // namespace quenmarch
