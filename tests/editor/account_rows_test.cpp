#include "editor/account_rows.h"

#include <gtest/gtest.h>

#include <string>

#include "prefs/preference_index.h"

namespace quenmarch {
namespace {

// The fixture's five accounts, one for each way a detail can fail or be empty.
TEST(AccountRows, TextsAndDiagnosticFlagsPerAccount) {
  PreferenceIndex preferences;
  preferences.LoadPreferences(QUENMARCH_TEST_DATA_DIR "/cli/diagnostics.prefs.js");
  const std::vector<AccountRow> rows = AccountRowsFrom(preferences);
  ASSERT_EQ(rows.size(), 5U);

  struct Expected {
    const char* number;
    const char* hostName;
    std::uint32_t flags;
  };
  const Expected expected[] = {
      {"1", "GSN1: Could not find server!",
       kServerNameIsDiagnostic | kHostNameIsDiagnostic | kIdentitiesIsDiagnostic},
      {"2", "GASN3: Could not find server link!",
       kServerNameIsDiagnostic | kHostNameIsDiagnostic | kIdentitiesIsDiagnostic},
      {"3", "imap.example.org", kIdentitiesIsDiagnostic},
      {"4", "", 0},
      {"5", "GASN3: Could not find server link!",
       kServerNameIsDiagnostic | kHostNameIsDiagnostic | kIdentitiesIsDiagnostic},
  };
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(rows[i].accountNumber, expected[i].number);
    EXPECT_EQ(rows[i].hostName, expected[i].hostName);
    EXPECT_EQ(rows[i].flags, expected[i].flags);
  }
  EXPECT_EQ(rows[3].serverName, "No host");
}

TEST(AccountRows, DiagnosticTextsAreRecognisedInsideQuotes) {
  EXPECT_TRUE(HoldsDiagnosticText("GAI1: Could not find account!"));
  EXPECT_TRUE(HoldsDiagnosticText("\"A (a@x)\",\"GI1: Could not find identity!\""));
  EXPECT_FALSE(HoldsDiagnosticText("Local Folders"));
  EXPECT_FALSE(HoldsDiagnosticText(""));
}

}  // namespace
}  // namespace quenmarch
