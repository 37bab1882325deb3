/*
 * Checks the rows made from a loaded preference file and the texts the editor looks up for them.
 * AccountRowsFrom turns the index into rows, Load takes them together with a pointer to the same
 * index, and ShownTextsAt then gives the host name and identities for a position. The first two
 * tests read the same fixture, and the last one calls the diagnostic text check directly.
 */
#include "editor/account_rows.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "editor/account_editor.h"
#include "prefs/preference_index.h"

namespace quenmarch {
namespace {

// The fixture's five accounts, one for each way a detail can fail or be empty.
TEST(AccountRows, TextsAndDiagnosticFlagsPerAccount) {
  // Declared before the editor and so destroyed after it, which keeps the pointer given to Load
  // valid for the editor's whole life.
  PreferenceIndex preferences;
  preferences.LoadPreferences(QUENMARCH_TEST_DATA_DIR "/cli/diagnostics.prefs.js");
  AccountEditor editor;
  editor.Load(AccountRowsFrom(preferences), {}, &preferences);
  ASSERT_EQ(editor.RowCount(), 5U);

  struct Expected {
    const char* number;
    const char* hostName;
    bool identitiesAreDiagnostic;
    std::uint32_t flags;
  };
  const Expected expected[] = {
      {"1", "GSN1: Could not find server!", true, kServerNameIsDiagnostic},
      {"2", "GASN3: Could not find server link!", true, kServerNameIsDiagnostic},
      {"3", "imap.example.org", true, 0},
      {"4", "", false, 0},
      {"5", "GASN3: Could not find server link!", true, kServerNameIsDiagnostic},
  };
  for (std::size_t i = 0; i < editor.RowCount(); ++i) {
    SCOPED_TRACE(i);
    const AccountRow& row = editor.RowAt(i);
    EXPECT_EQ(row.accountNumber, expected[i].number);
    // Masks out the default and stored-order flags, so the comparison covers the remaining flags
    // alone.
    EXPECT_EQ(row.flags & ~(kCanBeDefault | kNotInStoredOrder), expected[i].flags);
    const AccountEditor::ShownTexts shown = editor.ShownTextsAt(i);
    EXPECT_EQ(shown.hostName, expected[i].hostName);
    EXPECT_EQ(HoldsDiagnosticText(shown.identities), expected[i].identitiesAreDiagnostic);
  }
  // Account 4 has a readable server name in its row but an empty shown host name; neither counts
  // as a diagnostic text.
  EXPECT_EQ(editor.RowAt(3).serverName, "No host");
  EXPECT_EQ(editor.ShownTextsAt(5).hostName, "");  // past the rows: nothing, no crash
}

// The texts looked up as a row is drawn belong to the row's account wherever
// the edits put it.
TEST(AccountRows, ShownTextsFollowTheirRowsThroughEdits) {
  PreferenceIndex preferences;
  preferences.LoadPreferences(QUENMARCH_TEST_DATA_DIR "/cli/diagnostics.prefs.js");
  AccountEditor editor;
  editor.Load(AccountRowsFrom(preferences), {}, &preferences);
  // Keyed by account number, because positions change with the edits below while numbers stay with
  // their rows.
  std::map<std::string, std::string> identitiesOf;
  for (std::size_t i = 0; i < editor.RowCount(); ++i) {
    identitiesOf[editor.RowAt(i).accountNumber] = editor.ShownTextsAt(i).identities;
  }
  editor.Move(0, 4);
  editor.SortByServerName();
  editor.MoveToTop(3);
  // Takes back only the move to the top, so the texts are checked after a move, a sort and an
  // undone step together.
  editor.Undo();
  for (std::size_t i = 0; i < editor.RowCount(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(editor.ShownTextsAt(i).identities, identitiesOf.at(editor.RowAt(i).accountNumber));
  }
}

TEST(AccountRows, DiagnosticTextsAreRecognisedInsideQuotes) {
  EXPECT_TRUE(HoldsDiagnosticText("GAI1: Could not find account!"));
  // The diagnostic stands in the second quoted entry, so looking only at the start of the text
  // would miss it.
  EXPECT_TRUE(HoldsDiagnosticText("\"A (a@x)\",\"GI1: Could not find identity!\""));
  EXPECT_FALSE(HoldsDiagnosticText("Local Folders"));
  EXPECT_FALSE(HoldsDiagnosticText(""));
}

}  // namespace
}  // namespace quenmarch
