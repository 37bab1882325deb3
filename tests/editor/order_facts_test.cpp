// The facts the editor keeps with each change (positions, sorted, modified, the
// default mark, which rows can be set as default) against the same facts worked
// out over all rows, through long runs of random changes.

#include "editor/order_facts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "editor/account_editor.h"
#include "prefs/account_findings.h"

namespace quenmarch {
namespace {

// Every kind of row the rule tells apart: a mail account on its own server,
// Local Folders, news, one on an earlier row's server, one without a server,
// one whose server has no type. Server names repeat in other letter cases so
// that a sort has ties.
std::vector<AccountRow> MixedRows(std::mt19937& random, std::size_t count) {
  static const std::vector<std::string> kNames = {"Work", "work", "Home", "", "Ärger", "b", "B"};
  std::vector<AccountRow> rows;
  for (std::size_t i = 0; i < count; ++i) {
    AccountRow row;
    row.accountNumber = std::to_string(i + 1);
    row.serverName = kNames[random() % kNames.size()];
    row.serverKey = "server" + row.accountNumber;
    // Six equally likely kinds. When case 2 comes up for the first row there is no earlier row to
    // share with, so it keeps its own server without a type, as in case 4.
    switch (random() % 6) {
      case 0:
        row.serverType = "none";
        break;
      case 1:
        row.serverType = "nntp";
        break;
      case 2:
        if (!rows.empty()) {
          // The reference points into rows and must not be used after the push_back below, which
          // may move the elements. The earlier row may itself lack a key or a type, and the new
          // row then copies that too.
          const AccountRow& earlier = rows[random() % rows.size()];
          row.serverKey = earlier.serverKey;
          row.serverType = earlier.serverType;
        }
        break;
      case 3:
        row.serverKey.clear();
        break;
      case 4:
        break;  // a server without a type
      default:
        row.serverType = "imap";
        break;
    }
    // Set after the switch, so that a type copied from an earlier row is judged in the same way as
    // one given directly.
    if (ServerTypeCanBeDefault(row.serverType)) row.flags |= kCanBeDefault;
    rows.push_back(row);
  }
  return rows;
}

// What Thunderbird would load from the order as it stands, worked out anew.
std::vector<std::string> LoadedNow(const AccountEditor& editor) {
  // Holds pointers to the editor's own rows, which is fine because the editor is not changed while
  // this function runs.
  std::unordered_map<std::string, const AccountRow*> rowOf;
  std::string order;
  for (std::size_t position = 0; position < editor.RowCount(); ++position) {
    rowOf[editor.RowAt(position).accountNumber] = &editor.RowAt(position);
    // Builds a comma-separated list of account keys: the numbers 3 and 1 give "account3,account1".
    order += (order.empty() ? "account" : ",account") + editor.RowAt(position).accountNumber;
  }
  return LoadAccountsAsThunderbird(order,
                                   [&](const std::string& number) {
                                     const AccountRow& row = *rowOf.at(number);
                                     return AccountServer{row.serverKey, row.serverType};
                                   })
      .accountNumbers;
}

void ExpectFactsAsCountedAnew(const AccountEditor& editor, const std::vector<std::string>& saved,
                              const std::string& savedNamed) {
  // The facts are worked out again from the plain order and row contents, then compared with what
  // the editor keeps. An ASSERT here leaves only this function, so the caller has to look for
  // failures itself.
  const std::vector<std::string> order = editor.OrderToSave();
  const std::vector<std::string> loaded = LoadedNow(editor);
  std::unordered_map<std::string, std::size_t> positionOf;
  for (std::size_t position = 0; position < editor.RowCount(); ++position) {
    // Going from position to id and back must end at the same position, otherwise ids and
    // positions have drifted apart.
    ASSERT_EQ(editor.PositionOf(editor.RowIdAt(position)), position);
    positionOf[order[position]] = position;
  }
  const AccountEditor::DefaultMark& mark = editor.DefaultAccount();
  const DefaultAccountChoice choice =
      ChooseDefaultAccount(loaded, mark.named, [&](const std::string& number) {
        return editor.RowAt(positionOf.at(number)).Has(kCanBeDefault);
      });
  EXPECT_EQ(mark.reason, choice.reason);
  // Must stop on a mismatch, because the lines below read choice.accountNumber whenever the mark
  // has a position.
  ASSERT_EQ(mark.position.has_value(), choice.accountNumber.has_value());
  if (mark.position) {
    EXPECT_EQ(*mark.position, positionOf.at(*choice.accountNumber));
  }

  for (std::size_t position = 0; position < editor.RowCount(); ++position) {
    const AccountRow& row = editor.RowAt(position);
    const bool isLoaded =
        std::find(loaded.begin(), loaded.end(), row.accountNumber) != loaded.end();
    const bool isNamed = mark.named == "account" + row.accountNumber;
    // A row can be set as default when it is loaded, its type allows it, and it is not the one
    // already named. A row marked only as a fallback is not named, so it can still be set.
    EXPECT_EQ(editor.CanSetAsDefault(position), isLoaded && row.Has(kCanBeDefault) && !isNamed)
        << "at " << position;
  }
  std::vector<AccountRow> shown;
  for (std::size_t position = 0; position < editor.RowCount(); ++position) {
    shown.push_back(editor.RowAt(position));
  }
  // is_sorted accepts rows that compare equal in either order, so ties alone must not make sorting
  // available.
  EXPECT_EQ(editor.CanSortByServerName(),
            !std::is_sorted(shown.begin(), shown.end(), ServerNameBefore));
  // Compares with the last saved values, not the number of steps: moving a row away and back
  // counts as unmodified.
  EXPECT_EQ(editor.IsModified(), order != saved || mark.named != savedNamed);
}

TEST(OrderFacts, EveryChangeKeepsTheFactsACountOverAllRowsFinds) {
  for (const unsigned seed : {1U, 2U, 3U, 4U, 5U, 6U}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    // The fixed seed lets a failing run be repeated, and the trace names the seed.
    std::mt19937 random(seed);
    const std::size_t count = 1 + random() % 30;
    AccountEditor editor;
    // With a single row "account2" names no account, so that case is covered as well as a named
    // one.
    editor.Load(MixedRows(random, count), random() % 2 == 0 ? "account2" : "");
    std::vector<std::string> saved = editor.OrderToSave();
    std::string savedNamed = editor.DefaultAccount().named;
    ExpectFactsAsCountedAnew(editor, saved, savedNamed);
    // Stops at the first failing step, as the steps after it would mostly repeat the same
    // mismatch.
    for (int step = 0; step < 400 && !testing::Test::HasFailure(); ++step) {
      // Both positions are always in range but may be equal, so moves that change nothing are part
      // of the run.
      const std::size_t a = random() % count;
      const std::size_t b = random() % count;
      // Cases 0 and 1 both move a row, which makes that operation twice as likely as each of the
      // others.
      switch (random() % 9) {
        case 0:
        case 1:
          editor.Move(a, b);
          break;
        case 2:
          editor.MoveUp(a);
          break;
        case 3:
          editor.MoveToBottom(a);
          break;
        case 4:
          editor.SortByServerName();
          break;
        case 5:
          editor.SetAsDefault(a);
          break;
        case 6:
          editor.Undo();
          break;
        case 7:
          editor.Redo();
          break;
        default:
          editor.MarkSaved();
          // A save sets a new base for IsModified. Without taking it over here, the check would go
          // on comparing with the order and default of the load.
          saved = editor.OrderToSave();
          savedNamed = editor.DefaultAccount().named;
          break;
      }
      // Runs after refused operations too, so a call that returns false but still changes a kept
      // fact is caught.
      ExpectFactsAsCountedAnew(editor, saved, savedNamed);
    }
  }
}

}  // namespace
}  // namespace quenmarch
