// Saving an account's identity order and the outgoing-server order: only their
// lines change, every other line byte for byte, with one exact backup; a save
// that would lose or garble an entry writes nothing.

#include "save/save_list_order.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "save/save_preferences.h"
#include "tests/save/save_test_support.h"

namespace quenmarch::test {
namespace {

std::string Pref(const std::string& key, const std::string& value) {
  return "user_pref(\"" + key + "\", \"" + value + "\");";
}

// Two accounts, each with identities, and the lines that look like theirs.
const std::string kIdentityFile =
    "// head\n" + Pref("mail.account.account1.identities", "id1, id2,id3") + "\n" +
    Pref("mail.account.account1.server", "server1") + "\n" + "  " +
    Pref("mail.account.account11.identities", "id1,id2") + " // look-alike\n" +
    Pref("mail.account.account1.Identities", "id1") + "\n" +
    Pref("mail.accountmanager.accounts", "account1,account11") + "\n" +
    Pref("mail.identity.id1.fullName", "W\\u00e4rk") + "\n" +
    Pref("mail.account.account1.identities", "id3,id2,id1") + "\r\n";

TEST(SaveListOrder, IdentityOrderRewritesOnlyThatAccountsLines) {
  TempFolder folder;
  const std::string prefs = folder.File("prefs.js");
  WriteBytes(prefs, kIdentityFile);
  const std::string backup =
      SaveIdentityOrder(prefs, "1", {"id2", "id3", "id1"}, FrozenClock(kMarchFifth));
  const std::string line = Pref("mail.account.account1.identities", "id2,id3,id1");
  EXPECT_EQ(ReadBytes(prefs),
            "// head\r\n" + line + "\r\n" + Pref("mail.account.account1.server", "server1") +
                "\r\n  " + Pref("mail.account.account11.identities", "id1,id2") +
                " // look-alike\r\n" + Pref("mail.account.account1.Identities", "id1") + "\r\n" +
                Pref("mail.accountmanager.accounts", "account1,account11") + "\r\n" +
                Pref("mail.identity.id1.fullName", "W\\u00e4rk") + "\r\n" + line + "\r\n");
  EXPECT_EQ(backup, prefs + kMarchFifthSuffix);
  EXPECT_EQ(ReadBytes(backup), kIdentityFile);
}

TEST(SaveListOrder, OutgoingOrderRewritesTheListAndTheDefaultLine) {
  const std::string account = Pref("mail.account.account1.server", "server1") + "\n";
  const std::string accountCrLf = Pref("mail.account.account1.server", "server1") + "\r\n";
  const std::string list = Pref("mail.smtpservers", "smtp2,smtp1");
  const std::string default2 = Pref("mail.smtp.defaultserver", "smtp2");
  struct Case {
    const char* what;
    std::string before;
    std::optional<std::string> defaultKey;
    std::string after;
  };
  const std::vector<Case> cases = {
      {"the list line replaced, the default line left",
       Pref("mail.smtp.defaultserver", "smtp1") + "\n" + Pref("mail.smtpservers", "smtp1,smtp2") +
           "\n" + Pref("mail.smtpserver.smtp1.hostname", "a") + "\n",
       std::nullopt,
       Pref("mail.smtp.defaultserver", "smtp1") + "\r\n" + list + "\r\n" +
           Pref("mail.smtpserver.smtp1.hostname", "a") + "\r\n"},
      {"the default replaced where it stands",
       Pref("mail.smtp.defaultserver", "smtp1") + "\n" + Pref("mail.smtpservers", "smtp1,smtp2") +
           "\n",
       "smtp2", default2 + "\r\n" + list + "\r\n"},
      {"a missing default put in after the list line",
       Pref("mail.smtpservers", "smtp1,smtp2") + "\n" + Pref("z", "1") + "\n", "smtp2",
       list + "\r\n" + default2 + "\r\n" + Pref("z", "1") + "\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    const std::string prefs = folder.File("prefs.js");
    WriteBytes(prefs, account + c.before);
    const std::string backup =
        SaveOutgoingOrder(prefs, {"smtp2", "smtp1"}, c.defaultKey, FrozenClock(kMarchFifth));
    EXPECT_EQ(ReadBytes(prefs), accountCrLf + c.after);
    EXPECT_EQ(ReadBytes(backup), account + c.before);
  }
}

TEST(SaveListOrder, AnOrderInPlaceChangesNothingAndThePreviewIsWhatTheSaveWrites) {
  const std::string account = Pref("mail.account.account1.server", "server1") + "\n";
  const std::string identities = Pref("mail.account.account1.identities", "id2,id1") + "\n";
  const std::string servers = Pref("mail.smtpservers", "smtp2,smtp1") + "\n";
  const std::string default1 = Pref("mail.smtp.defaultserver", "smtp1") + "\n";
  struct Case {
    const char* what;
    std::string lines;
    std::function<PrefsRewrite(const std::string& prefs)> rewrite;
    bool changes;
  };
  const auto identity21 = [](const std::string& p) {
    return IdentityOrderRewrite(p, "1", {"id2", "id1"});
  };
  const auto outgoing21 = [](const std::optional<std::string>& defaultKey) {
    return [defaultKey](const std::string& p) {
      return OutgoingOrderRewrite(p, {"smtp2", "smtp1"}, defaultKey);
    };
  };
  const std::vector<Case> cases = {
      {"the identity order in place", identities, identity21, false},
      {"another identity order", Pref("mail.account.account1.identities", "id1,id2") + "\n",
       identity21, true},
      {"a stale second identities line",
       identities + Pref("mail.account.account1.identities", "id1,id2") + "\n", identity21, true},
      // The outgoing order alone ignores the default line, whatever it says.
      {"the outgoing order in place", servers + default1, outgoing21(std::nullopt), false},
      {"the outgoing order and its default in place", servers + default1, outgoing21("smtp1"),
       false},
      {"another default", servers + default1, outgoing21("smtp2"), true},
      {"no default line", servers, outgoing21("smtp1"), true},
      {"another outgoing order", Pref("mail.smtpservers", "smtp1,smtp2") + "\n",
       outgoing21(std::nullopt), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    const std::string prefs = folder.File("prefs.js");
    const std::string before = account + c.lines;
    WriteBytes(prefs, before);
    const PrefsRewrite rewrite = c.rewrite(prefs);
    EXPECT_EQ(RewriteWouldChangeFile(prefs, rewrite), c.changes);
    const SavePreview preview = PreviewRewrite(prefs, rewrite);
    EXPECT_EQ(preview.changesFile, c.changes);
    EXPECT_EQ(ReadBytes(prefs), before);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"prefs.js"});
    if (!c.changes) continue;
    SaveRewrittenPrefs(prefs, rewrite, FrozenClock(kMarchFifth));
    EXPECT_EQ(ReadBytes(prefs), preview.after);
  }
}

TEST(SaveListOrder, RefusalsWriteNothing) {
  const std::string accounts = Pref("mail.account.account1.server", "server1") + "\n" +
                               Pref("mail.account.account2.server", "server2") + "\n";
  const std::string identities = Pref("mail.account.account1.identities", "id1,id2") + "\n";
  const std::string servers = Pref("mail.smtpservers", "smtp1,smtp2") + "\n";
  struct Case {
    const char* what;
    std::string bytes;
    std::function<void(const std::string& prefs)> save;
    bool changed;  // FileChangedSinceOpened rather than another refusal
  };
  const FrozenClock clock(kMarchFifth);
  const std::vector<Case> cases = {
      {"an identity added since",
       accounts + Pref("mail.account.account1.identities", "id1,id2,id3"),
       [&](const std::string& p) {
         SaveIdentityOrder(p, "1", {"id2", "id1"}, clock);
       },
       true},
      {"an identity gone since", accounts + identities,
       [&](const std::string& p) {
         SaveIdentityOrder(p, "1", {"id2", "id1", "id3"}, clock);
       },
       true},
      {"an account without an identities line", accounts + identities,
       [&](const std::string& p) { SaveIdentityOrder(p, "2", {"id1"}, clock); }, false},
      {"an account spelled otherwise than its line", accounts + identities,
       [&](const std::string& p) {
         SaveIdentityOrder(p, "01", {"id1", "id2"}, clock);
       },
       false},
      {"a key with a quote", accounts + identities,
       [&](const std::string& p) {
         SaveIdentityOrder(p, "1", {"id1\",\"x", "id2"}, clock);
       },
       false},
      {"a server added since", accounts + Pref("mail.smtpservers", "smtp1,smtp2,smtp3"),
       [&](const std::string& p) {
         SaveOutgoingOrder(p, {"smtp2", "smtp1"}, std::nullopt, clock);
       },
       true},
      {"a key with a blank", accounts + Pref("mail.smtpservers", "smtp1, smtp2"),
       [&](const std::string& p) {
         SaveOutgoingOrder(p, {" smtp2", "smtp1"}, std::nullopt, clock);
       },
       false},
      {"a default with a comma", accounts + servers,
       [&](const std::string& p) {
         SaveOutgoingOrder(p, {"smtp2", "smtp1"}, std::string("smtp1,smtp2"), clock);
       },
       false},
      {"no accounts at all", servers,
       [&](const std::string& p) {
         SaveOutgoingOrder(p, {"smtp2", "smtp1"}, std::nullopt, clock);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    const std::string prefs = folder.File("prefs.js");
    WriteBytes(prefs, c.bytes);
    try {
      c.save(prefs);
      ADD_FAILURE() << "saved";
    } catch (const FileChangedSinceOpened& e) {
      EXPECT_TRUE(c.changed) << e.what();
    } catch (const SaveRefused& e) {
      EXPECT_FALSE(c.changed) << e.what();
      EXPECT_NE(std::string(e.what()).find(prefs), std::string::npos) << e.what();
    }
    EXPECT_EQ(ReadBytes(prefs), c.bytes);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"prefs.js"});
  }
}

}  // namespace
}  // namespace quenmarch::test
