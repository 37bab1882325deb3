// Every file gives the same index however a load cuts it into pieces: each
// fixture and a few files made to stress the joins, loaded in 1 to 8 pieces,
// against the load in one piece.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "prefs/account_findings.h"
#include "prefs/preference_index.h"

namespace quenmarch {
namespace {

using namespace std::string_literals;

std::string Pref(const std::string& key, const std::string& value, const char* end = "\n") {
  return "user_pref(\"" + key + "\", \"" + value + "\");" + end;
}

void DescribeGroups(const char* kind, const GroupIndex& groups, std::ostream& out) {
  out << kind << ' ' << groups.Count() << '\n';
  for (int row = 0; row < groups.Count(); ++row) {
    out << ' ' << groups.KeyAt(row) << ':';
    for (const std::string_view line : groups.GroupAt(row)) out << " [" << line << ']';
    out << '\n';
  }
}

// Everything a reader of the index can learn: its keys, lines, stored order,
// default, every account's details and server, every server's and identity's
// texts, and the findings.
std::string Describe(const PreferenceIndex& index) {
  std::ostringstream out;
  out << "order [" << index.StoredAccountOrder() << "] default [" << index.StoredDefaultAccount()
      << "] none " << index.HoldsNoAccounts() << '\n';
  DescribeGroups("accounts", index.AccountGroups(), out);
  DescribeGroups("servers", index.ServerGroups(), out);
  DescribeGroups("identities", index.IdentityGroups(), out);
  PreferenceIndex::DetailTexts details;
  for (int row = 0; row < index.AccountGroups().Count(); ++row) {
    const std::string& number = index.AccountGroups().KeyAt(row);
    index.GetAccountDetailsAt(row, details);
    const AccountServer server = AccountServerAt(index, row);
    out << number << " | " << details.serverName << " | " << details.hostName << " | "
        << details.identities << " | " << index.GetAccountServerHost(number) << " | "
        << index.GetAccountIdentities(number) << " | " << server.serverKey << ' '
        << server.serverType << '\n';
  }
  for (int row = 0; row < index.ServerGroups().Count(); ++row) {
    const std::string& number = index.ServerGroups().KeyAt(row);
    out << "server " << number << " | " << index.GetServerName(number) << " | "
        << index.GetServerHost(number) << '\n';
  }
  for (int row = 0; row < index.IdentityGroups().Count(); ++row) {
    out << "identity " << index.GetIdentity(index.IdentityGroups().KeyAt(row)) << '\n';
  }
  for (const AccountFinding& finding : FindAccountProblems(index)) {
    out << "finding " << FindingCodeName(finding.code) << ' ' << finding.text << '\n';
  }
  return out.str();
}

struct LayoutCase {
  std::string name;
  std::string bytes;
};

// Lines that land in different pieces and must be joined: one account's lines
// at both ends, a number spelled in other letter cases, collapsed quotes, the
// order and default lines given twice, every kind of line end, a NUL.
std::vector<LayoutCase> CraftedFiles() {
  std::string spread = Pref("mail.account.account1.server", "server1");
  std::string ends;
  for (int i = 2; i <= 40; ++i) {
    const std::string n = std::to_string(i);
    const char* end = i % 3 == 0 ? "\r\n" : i % 3 == 1 ? "\r" : "\n";
    spread += Pref("mail.account.account" + n + ".server", "server" + n, end) +
              Pref("mail.server.server" + n + ".name", "Name \"\"" + n + "\"\"", end) +
              Pref("mail.server.server" + n + ".type", i % 5 == 0 ? "none" : "imap", end) +
              Pref("mail.account.account" + n + ".identities", "id" + n + ",id1", end) +
              Pref("mail.identity.id" + n + ".fullName", "User " + n, end) + "  // a comment\n\n";
    if (i == 10) spread += Pref("mail.accountmanager.defaultaccount", "account3");
    if (i == 20) spread += Pref("mail.accountmanager.accounts", "account3,account2,account1");
  }
  spread += Pref("mail.account.ACCOUNT1.identities", "id1") +
            Pref("mail.account.account1.identities", "id2") +
            Pref("mail.server.server1.hostname", "imap.example.org") +
            Pref("mail.identity.id1.useremail", "one@example.org") +
            Pref("mail.accountmanager.accounts", "account7,account1,account1,account99") +
            Pref("mail.accountmanager.defaultaccount", "account7") +
            "user_pref(\"mail.server.server1.type\", \"pop3\")";  // no line end
  std::string nul = spread;
  nul.insert(nul.size() / 2, "\0"s);
  std::string blankFirst(4096, '\n');
  blankFirst += Pref("mail.account.account5.server", "server5");
  return {{"spread", spread}, {"nul", nul}, {"blank-first", blankFirst}, {"empty", ""}};
}

std::vector<LayoutCase> Fixtures() {
  std::vector<LayoutCase> files;
  const std::filesystem::path data(QUENMARCH_TEST_DATA_DIR);
  for (const auto& entry : std::filesystem::recursive_directory_iterator(data)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".js") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    files.push_back({entry.path().lexically_relative(data).generic_string(),
                     std::string(std::istreambuf_iterator<char>(in), {})});
  }
  return files;
}

TEST(PieceLayout, EveryFileGivesTheSameIndexInAnyNumberOfPieces) {
  std::vector<LayoutCase> files = Fixtures();
  ASSERT_GE(files.size(), 5U);
  for (LayoutCase& crafted : CraftedFiles()) files.push_back(std::move(crafted));
  for (const LayoutCase& file : files) {
    SCOPED_TRACE(file.name);
    PreferenceIndex whole(PreferenceIndex::PieceLayout{file.bytes.size() + 1, 1});
    whole.LoadPreferencesFromBytes(file.bytes);
    const std::string expected = Describe(whole);
    for (std::size_t pieces = 1; pieces <= 8; ++pieces) {
      SCOPED_TRACE(std::to_string(pieces) + " pieces");
      PreferenceIndex cut(PreferenceIndex::PieceLayout{1, pieces});
      cut.LoadPreferencesFromBytes(file.bytes);
      EXPECT_EQ(Describe(cut), expected);
    }
  }
}

// The look-ups of a loaded index may run on several threads at once; under
// ThreadSanitizer (the tsan preset) a look-up that writes is reported.
TEST(PieceLayout, LookUpsOfOneIndexRunOnSeveralThreadsAtOnce) {
  const std::string bytes = CraftedFiles().front().bytes;
  PreferenceIndex index(PreferenceIndex::PieceLayout{1, 4});
  index.LoadPreferencesFromBytes(bytes);
  // From another index: a look-up here first could hide a write of the first call.
  PreferenceIndex same(PreferenceIndex::PieceLayout{1, 4});
  same.LoadPreferencesFromBytes(bytes);
  const std::string expected = Describe(same);
  std::vector<std::string> seen(4);
  {
    std::vector<std::jthread> threads;
    for (std::string& text : seen) {
      threads.emplace_back([&index, &text] { text = Describe(index); });
    }
  }
  for (const std::string& text : seen) EXPECT_EQ(text, expected);
}

}  // namespace
}  // namespace quenmarch
