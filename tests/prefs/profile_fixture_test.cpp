#include <gtest/gtest.h>

#include "prefs/preference_index.h"

namespace quenmarch {
namespace {

struct Row {
  std::string account;
  std::string serverName;
  std::string hostName;
  std::string identities;
  bool operator==(const Row&) const = default;
};

void PrintTo(const Row& row, std::ostream* out) {
  *out << row.account << " | " << row.serverName << " | " << row.hostName << " | "
       << row.identities;
}

// A realistic profile: mixed CR LF and LF, UTF-8 names, a news server, Local
// Folders, an account the order does not name and a name without lines.
TEST(ProfileFixture, ListsEveryAccountWithItsDetailsInStoredOrder) {
  PreferenceIndex index;
  index.LoadPreferences(QUENMARCH_TEST_DATA_DIR "/profile/prefs.js");

  std::vector<Row> rows;
  for (int row = 0; row < index.AccountGroups().Count(); ++row) {
    const std::string& key = index.AccountGroups().KeyAt(row);
    rows.push_back({key, index.GetAccountServerName(key), index.GetAccountServerHost(key),
                    index.GetAccountIdentities(key)});
  }

  const std::vector<Row> expected{
      {"4", "Ann \xE2\x80\x93 Arbeit", "mail.example.org", R"t("Ann Lee (ann@example.org)")t"},
      // Thunderbird's \" inside a value shows as the quote it stands for.
      {"2", "zoe@example.net", "pop.example.net",
       "\"Zo\xC3\xAB Martin (zoe@example.net)\","
       "\"Zo\xC3\xAB \"\"Work\"\" Martin (zoe.martin@work.example.com)\""},
      {"1", "J\xC3\xBCrgen (Privat)", "imap.example.org",
       "\"J\xC3\xBCrgen M\xC3\xBCller (juergen@example.org)\""},
      {"3", "Local Folders", "Local Folders", "GAI3: Could not find identity link!"},
      {"5", "Example News", "news.example.org", R"t("Ann Lee (ann.lee@news.example.org)")t"},
  };
  EXPECT_EQ(rows, expected);
}

}  // namespace
}  // namespace quenmarch
