// The dialogs' lists of identities and outgoing servers as the document holds
// them: rows, marks, commands, Save with its refusals and questions, and the
// main document read again after it. Real files in a temporary folder, a real
// process holding Thunderbird's lock, the user's answers scripted.

#include "document/list_order_document.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/document.h"
#include "document/list_order_texts.h"
#include "document/window_texts.h"
#include "prefs/file_error.h"
#include "save/profile_guard.h"
#include "tests/document/scripted_prompts.h"
#include "tests/support/frozen_clock.h"
#include "tests/support/other_process.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/temp_folder.h"

namespace quenmarch::test {
namespace {

namespace fs = std::filesystem;

// The frozen clock hands out this instant, and kBackupSuffix spells the same one with every part
// padded to two digits: month 3 becomes 03, 14:07:09 becomes 14-07-09. Change both together, or
// BackupPath() looks for a file that no save creates.
constexpr LocalDateTime kSaveTime{2024, 3, 5, 14, 7, 9};
constexpr const char* kBackupSuffix = ".2024-03-05_14-07-09.backup";
constexpr const char* kCaption = "Quenmarch";

// id3 is listed here but has no mail.identity lines in Prefs(), which gives the tests a row with
// two empty cells.
const std::string kIdentitiesLine =
    "user_pref(\"mail.account.account1.identities\", \"id1,id2,id3\");\r\n";
const std::string kServersLine = "user_pref(\"mail.smtpservers\", \"smtp1,smtp2,smtp3\");\r\n";

// Account 1 (Alpha) has three identities, account 2 (Bravo) one; three outgoing
// servers, the second the default.
std::string Prefs(const std::string& identitiesLine = kIdentitiesLine,
                  const std::string& serversLine = kServersLine) {
  // The two replaceable lines stand at the start and the end, so a case can swap or drop either
  // while the bytes between stay the same. Tests compare whole files with this text, so its order
  // and its CRLF line ends count.
  return identitiesLine +
         "user_pref(\"mail.account.account1.server\", \"server1\");\r\n"
         "user_pref(\"mail.account.account2.identities\", \"id4\");\r\n"
         "user_pref(\"mail.account.account2.server\", \"server2\");\r\n"
         "user_pref(\"mail.accountmanager.accounts\", \"account1,account2\");\r\n"
         "user_pref(\"mail.identity.id1.fullName\", \"Ann Lee\");\r\n"
         "user_pref(\"mail.identity.id1.useremail\", \"ann@example.invalid\");\r\n"
         "user_pref(\"mail.identity.id2.fullName\", \"Ann Work\");\r\n"
         "user_pref(\"mail.identity.id2.useremail\", \"ann@work.invalid\");\r\n"
         "user_pref(\"mail.identity.id4.useremail\", \"bob@example.invalid\");\r\n"
         "user_pref(\"mail.server.server1.name\", \"Alpha\");\r\n"
         "user_pref(\"mail.server.server1.type\", \"imap\");\r\n"
         "user_pref(\"mail.server.server2.name\", \"Bravo\");\r\n"
         "user_pref(\"mail.server.server2.type\", \"pop3\");\r\n"
         "user_pref(\"mail.smtp.defaultserver\", \"smtp2\");\r\n"
         "user_pref(\"mail.smtpserver.smtp1.hostname\", \"smtp.example.invalid\");\r\n"
         "user_pref(\"mail.smtpserver.smtp1.username\", \"ann\");\r\n"
         "user_pref(\"mail.smtpserver.smtp2.hostname\", \"smtp.work.invalid\");\r\n"
         "user_pref(\"mail.smtpserver.smtp3.hostname\", \"smtp.other.invalid\");\r\n" +
         serversLine;
}

// The keys go in untouched, so a case can pass stray spaces and repeats such as "id2, id1,id2" and
// have the reader deal with them.
std::string Identities(const std::string& keys) {
  return "user_pref(\"mail.account.account1.identities\", \"" + keys + "\");\r\n";
}

// One Document serves a whole test, and the table-driven tests open it again for each case. What a
// case leaves on disk or in the prompts therefore reaches the next one unless the loop clears it.
class ListOrderDocumentTest : public ::testing::Test {
 protected:
  ListOrderDocumentTest()
      : registry_("QUENMARCH_REGISTRY", folder_.File("registry.sqlite3")),
        home_("HOME", folder_.File("home")),
        document_(prompts_, clock_, kCaption) {
    // The folders are made after the members are built, so document_ is constructed while they do
    // not exist yet. The profile folder has to be there before Open() writes prefs.js into it.
    fs::create_directory(folder_.File("home"));
    fs::create_directory(folder_.File("profile"));
  }

  std::string PrefsPath() const { return folder_.File("profile/prefs.js"); }
  // The clock stands still, so every save in a test gets this same backup name. Tests that look
  // for the backup in a loop must remove the old one first, or a leftover would pass for a new
  // save.
  std::string BackupPath() const { return PrefsPath() + kBackupSuffix; }
  std::string Profile() const { return folder_.File("profile"); }

  // A failed ASSERT in a helper leaves the helper and not the test, so callers still check the
  // list they get from Arrange() before using it.
  void Open(const std::string& bytes = Prefs()) {
    WriteBytes(PrefsPath(), bytes);
    ASSERT_TRUE(document_.Open(PrefsPath()));
  }
  // The identities of account 1 (row 0), or the outgoing servers.
  std::unique_ptr<ListOrderDocument> Arrange(OrderedList kind) {
    return document_.ArrangeList(kind, 0);
  }
  // One string per row, the two cells joined by a bar and "|default" added to a marked row. A
  // server with a name, no user and the default mark reads "smtp.work.invalid||default"; a row
  // with nothing to show reads "|".
  static std::vector<std::string> Cells(const ListOrderDocument& list) {
    std::vector<std::string> cells;
    for (std::size_t row = 0; row < list.RowCount(); ++row) {
      cells.push_back(std::string(list.CellText(row, 0)) + "|" +
                      std::string(list.CellText(row, 1)) + (list.IsDefault(row) ? "|default" : ""));
    }
    return cells;
  }

  // Declaration order matters here: registry_ and home_ take their paths from folder_, and
  // document_ is given prompts_ and clock_, so each must be built before its user and destroyed
  // after it.
  TempFolder folder_;
  ScopedEnvironment registry_;
  ScopedEnvironment home_;
  ScriptedPrompts prompts_;
  FrozenClock clock_{kSaveTime};
  Document document_;
};

// The default comes from different places: for identities it is the first entry, for servers the
// one that mail.smtp.defaultserver names. In "id2, id1,id2" the space is dropped and the second
// id2 ignored, so id2 stays first and carries the mark.
TEST_F(ListOrderDocumentTest, ListsTheEntriesOnceWithTheDefaultMarked) {
  struct Case {
    const char* name;
    OrderedList kind;
    std::string prefs;
    std::string title;
    std::vector<std::string> cells;
    std::vector<std::string> tips;
  };
  const std::string noLines(kNoLinesTip);
  const std::vector<Case> cases = {
      {"identities, the first the default, one without lines",
       OrderedList::kIdentities,
       Prefs(),
       "Identities of \"Alpha\"",
       {"Ann Lee|ann@example.invalid|default", "Ann Work|ann@work.invalid", "|"},
       {std::string(kDefaultIdentityTip), "", noLines}},
      {"an identity named twice is listed once",
       OrderedList::kIdentities,
       Prefs(Identities("id2, id1,id2")),
       "Identities of \"Alpha\"",
       {"Ann Work|ann@work.invalid|default", "Ann Lee|ann@example.invalid"},
       {std::string(kDefaultIdentityTip), ""}},
      {"servers, the named default marked",
       OrderedList::kOutgoingServers,
       Prefs(),
       "Outgoing Servers",
       {"smtp.example.invalid|ann", "smtp.work.invalid||default", "smtp.other.invalid|"},
       {"", std::string(kDefaultServerTip), ""}},
      {"a server without lines",
       OrderedList::kOutgoingServers,
       Prefs(kIdentitiesLine, "user_pref(\"mail.smtpservers\", \"smtp1,smtp9,smtp2\");\r\n"),
       "Outgoing Servers",
       {"smtp.example.invalid|ann", "|", "smtp.work.invalid||default"},
       {"", noLines, std::string(kDefaultServerTip)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(c.prefs);
    const std::unique_ptr<ListOrderDocument> list = Arrange(c.kind);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->Title(), c.title);
    EXPECT_EQ(Cells(*list), c.cells);
    std::vector<std::string> tips;
    for (std::size_t row = 0; row < list->RowCount(); ++row) tips.push_back(list->MarkToolTip(row));
    EXPECT_EQ(tips, c.tips);
    // Building the list is no edit, even when a repeated key was left out of the rows.
    EXPECT_FALSE(list->ShowsModified());
  }
}

// Edit > Identities... wants an account with something to order; Outgoing
// Servers... a file that lists two servers.
TEST_F(ListOrderDocumentTest, TheMainCommandsAreOfferedWhereThereIsAnOrderToChange) {
  struct Case {
    const char* name;
    std::string prefs;
    std::optional<std::size_t> selected;
    bool identities;
    bool outgoing;
  };
  // Two entries but one distinct server, so there is no order to change and the command must stay
  // off.
  const std::string oneServer = "user_pref(\"mail.smtpservers\", \"smtp1,smtp1\");\r\n";
  const std::vector<Case> cases = {
      {"three identities, three servers", Prefs(), 0, true, true},
      {"no row selected", Prefs(), std::nullopt, false, true},
      {"an account with one identity", Prefs(), 1, false, true},
      {"one identity named twice", Prefs(Identities("id1,id1")), 0, false, true},
      {"one server named twice", Prefs(kIdentitiesLine, oneServer), 0, true, false},
      {"no list of servers", Prefs(kIdentitiesLine, ""), 0, true, false},
  };
  // Enabled() and ArrangeList() are held to the same answer: a null list exactly where the command
  // is off. The servers do not depend on the selection, as the case without a selected row shows.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(c.prefs);
    EXPECT_EQ(document_.Enabled(Command::kIdentities, c.selected), c.identities);
    EXPECT_EQ(document_.Enabled(Command::kOutgoingServers, c.selected), c.outgoing);
    EXPECT_EQ(document_.ArrangeList(OrderedList::kIdentities, c.selected) != nullptr, c.identities);
    EXPECT_EQ(document_.ArrangeList(OrderedList::kOutgoingServers, c.selected) != nullptr,
              c.outgoing);
  }
  WriteBytes(PrefsPath(), "not a profile\r\n");
  document_.Open(PrefsPath());
  EXPECT_FALSE(document_.Enabled(Command::kOutgoingServers, std::nullopt));
}

// Moving the first identity down turns id1,id2,id3 into id2,id3,id1. Row 1 then has neighbours on
// both sides, so all four moves are on, and the move itself brings Save and Undo. Set as Default
// is on for server row 2 but off for row 1, which already is the default.
TEST_F(ListOrderDocumentTest, TheDialogsCommandsFollowTheSelectionAndTheHistory) {
  using C = Command;
  struct Case {
    const char* name;
    OrderedList kind;
    bool moved;  // the first row moved to the bottom first
    std::optional<std::size_t> selected;
    std::vector<C> enabled;  // in the command table's order
  };
  const std::vector<Case> cases = {
      {"identities, first row",
       OrderedList::kIdentities,
       false,
       0,
       {C::kMoveDown, C::kMoveToBottom}},
      {"identities, middle row after a move",
       OrderedList::kIdentities,
       true,
       1,
       {C::kSave, C::kUndo, C::kMoveUp, C::kMoveDown, C::kMoveToTop, C::kMoveToBottom}},
      {"identities, nothing selected", OrderedList::kIdentities, false, std::nullopt, {}},
      {"servers, a row that is not the default",
       OrderedList::kOutgoingServers,
       false,
       2,
       {C::kMoveUp, C::kMoveToTop, C::kSetAsDefault}},
      {"servers, the default",
       OrderedList::kOutgoingServers,
       false,
       1,
       {C::kMoveUp, C::kMoveDown, C::kMoveToTop, C::kMoveToBottom}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open();
    const std::unique_ptr<ListOrderDocument> list = Arrange(c.kind);
    ASSERT_NE(list, nullptr);
    if (c.moved) {
      ASSERT_TRUE(list->Editor().MoveToBottom(0));
    }
    std::vector<C> enabled;
    // The whole command table is walked, so a command that is wrongly on shows up as well as one
    // that is missing. The result follows the table's order, and the expected lists must too.
    for (const CommandSpec& command : Commands()) {
      if (list->Enabled(command.id, c.selected)) enabled.push_back(command.id);
    }
    EXPECT_EQ(enabled, c.enabled);
  }
  Open();
  EXPECT_EQ(Arrange(OrderedList::kIdentities)->DialogCommands().size(), 7U);
  EXPECT_EQ(Arrange(OrderedList::kOutgoingServers)->DialogCommands().size(), 8U);
}

// Each case makes the same edit, first row to the bottom, and then changes what Save meets: a
// user.js, a held lock, a read-only file or a file rewritten meanwhile. File, backup, modified
// mark, status and prompts are checked together, so a refusal must leave no trace on disk.
TEST_F(ListOrderDocumentTest, SaveRefusesAsksAndWritesOnlyItsLines) {
  struct Case {
    const char* name;
    OrderedList kind;
    std::string userJs;  // beside prefs.js; empty: none
    bool held;           // Thunderbird holds the profile
    bool readOnly;
    std::string changedTo;  // the file as another program left it; empty: as opened
    std::deque<std::string> answers;
    bool saved;
    std::string fileAfter;
    std::string logStart;  // how the one prompt begins; empty: nothing asked
  };
  const std::string identitiesSaved = Prefs(Identities("id2,id3,id1"));
  const std::string serversSaved =
      Prefs(kIdentitiesLine, "user_pref(\"mail.smtpservers\", \"smtp2,smtp3,smtp1\");\r\n");
  const std::string userJsIdentities =
      "user_pref(\"mail.account.account1.identities\", \"id3\");\n";
  // Another program has added id4 since the list was read. Writing id2,id3,id1 over that would
  // lose id4, so the expected file is this text unchanged.
  const std::string changed = Prefs(Identities("id1,id2,id3,id4"));
  const std::vector<Case> cases = {
      {"identities", OrderedList::kIdentities, "", false, false, "", {}, true, identitiesSaved, ""},
      {"servers", OrderedList::kOutgoingServers, "", false, false, "", {}, true, serversSaved, ""},
      {"user.js sets the identities: saved all the same",
       OrderedList::kIdentities,
       userJsIdentities,
       false,
       false,
       "",
       {"yes"},
       true,
       identitiesSaved,
       "continue: "},
      {"user.js sets the identities: cancelled",
       OrderedList::kIdentities,
       userJsIdentities,
       false,
       false,
       "",
       {"no"},
       false,
       Prefs(),
       "continue: "},
      {"user.js sets only another account's identities",
       OrderedList::kIdentities,
       "user_pref(\"mail.account.account2.identities\", \"id4\");\n",
       false,
       false,
       "",
       {},
       true,
       identitiesSaved,
       ""},
      {"Thunderbird holds the profile",
       OrderedList::kOutgoingServers,
       "",
       true,
       false,
       "",
       {},
       false,
       Prefs(),
       "error: "},
      {"read-only file",
       OrderedList::kIdentities,
       "",
       false,
       true,
       "",
       {},
       false,
       Prefs(),
       "error: "},
      {"the file names other identities now",
       OrderedList::kIdentities,
       "",
       false,
       false,
       changed,
       {},
       false,
       changed,
       "error: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starting from an empty profile folder removes the user.js and the backup of the case before.
    // A leftover backup would break the check that it exists only after a successful save.
    fs::remove_all(Profile());
    fs::create_directory(Profile());
    if (!c.userJs.empty()) WriteBytes(Profile() + "/user.js", c.userJs);
    Open();
    const std::unique_ptr<ListOrderDocument> list = Arrange(c.kind);
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->Editor().MoveToBottom(0));
    list->Edited();
    // Written after the list was read and edited but before Save, so that Save finds other
    // contents than those it started from.
    if (!c.changedTo.empty()) WriteBytes(PrefsPath(), c.changedTo);
    // Comes after the writes above, which need the file writable.
    if (c.readOnly) chmod(PrefsPath().c_str(), 0444);
    // Cleared here so that the log holds just what Save asks or reports; assigning the answers
    // also drops any that the case before did not use.
    prompts_.log.clear();
    prompts_.answers = c.answers;
    {
      // Declared outside the if so that the other process lives through Save. Waiting for ready()
      // matters: without it Save could run before the lock is taken.
      std::unique_ptr<OtherProcess> thunderbird;
      if (c.held) {
        thunderbird = std::make_unique<OtherProcess>(Profile() + "/.parentlock");
        ASSERT_TRUE(thunderbird->ready());
      }
      EXPECT_EQ(list->Save(), c.saved);
    }
    EXPECT_EQ(ReadBytes(PrefsPath()), c.fileAfter);
    EXPECT_EQ(fs::exists(BackupPath()), c.saved);
    if (c.saved) {
      EXPECT_EQ(ReadBytes(BackupPath()), Prefs());
    }
    // A refused or cancelled save keeps the list modified and the status empty, so the user can
    // try again with the arrangement intact.
    EXPECT_EQ(list->ShowsModified(), !c.saved);
    EXPECT_EQ(list->Status().text, c.saved ? SavedStatusText(PrefsPath(), BackupPath()) : "");
    if (c.logStart.empty()) {
      EXPECT_TRUE(prompts_.log.empty());
    } else {
      // ASSERT rather than EXPECT, because the lines below index log[0].
      ASSERT_EQ(prompts_.log.size(), 1U);
      // Searching backwards from position 0 can match just at the start, so a result of 0 means
      // that the prompt begins with logStart.
      EXPECT_EQ(prompts_.log[0].rfind(c.logStart, 0), 0U) << prompts_.log[0];
      EXPECT_NE(prompts_.log[0].find(Profile()), std::string::npos) << prompts_.log[0];
    }
    if (c.held) {
      EXPECT_EQ(prompts_.log[0], "error: " + ErrorBoxText(ThunderbirdRunningText(Profile())));
    }
    chmod(PrefsPath().c_str(), 0644);
  }
}

// Moving smtp1 to the bottom gives smtp2,smtp3,smtp1, and moving row 2 to the top gives the first
// order back. There were edits, but the result equals the file, and Save must judge by the result.
TEST_F(ListOrderDocumentTest, ASaveThatChangesNothingWritesNothing) {
  Open();
  const std::unique_ptr<ListOrderDocument> list = Arrange(OrderedList::kOutgoingServers);
  ASSERT_TRUE(list->Editor().MoveToBottom(0));
  ASSERT_TRUE(list->Editor().MoveToTop(2));
  {
    // Nothing to write, so nothing that Thunderbird could undo: no refusal.
    const OtherProcess thunderbird(Profile() + "/.parentlock");
    ASSERT_TRUE(thunderbird.ready());
    EXPECT_TRUE(list->Save());
  }
  EXPECT_TRUE(prompts_.log.empty());
  EXPECT_EQ(list->Status().text, kNothingToSaveText);
  EXPECT_FALSE(list->ShowsModified());
  EXPECT_FALSE(fs::exists(BackupPath()));
  EXPECT_EQ(ReadBytes(PrefsPath()), Prefs());
}

// Set as Default writes the default line; the order stays.
TEST_F(ListOrderDocumentTest, SetAsDefaultSavesTheDefaultServer) {
  Open();
  const std::unique_ptr<ListOrderDocument> list = Arrange(OrderedList::kOutgoingServers);
  ASSERT_TRUE(list->Editor().SetAsDefault(2));
  EXPECT_EQ(Cells(*list)[2], "smtp.other.invalid||default");
  EXPECT_TRUE(list->Enabled(Command::kSave, 2));
  EXPECT_TRUE(list->Save());
  std::string expected = Prefs();
  const std::string was = "\"mail.smtp.defaultserver\", \"smtp2\"";
  // The pattern includes the pref's name, so the smtp2 in the server list and in the hostname line
  // is left alone. If Prefs() stopped containing it, find() would return npos and replace() would
  // throw.
  expected.replace(expected.find(was), was.size(), "\"mail.smtp.defaultserver\", \"smtp3\"");
  EXPECT_EQ(ReadBytes(PrefsPath()), expected);
}

// After the dialog's Save the main rows show the new identities; an account
// order and default arranged there and not saved stay, still unsaved.
TEST_F(ListOrderDocumentTest, TheMainDocumentReadsTheFileAgainKeepingItsArrangement) {
  // The second pass moves Alpha to row 1 and makes Bravo the default before the dialog opens. The
  // dialog's save must then refresh the identities without dropping either change.
  for (const bool arranged : {false, true}) {
    SCOPED_TRACE(arranged ? "with an unsaved account order" : "nothing arranged");
    fs::remove(BackupPath());
    Open();
    const std::string before = document_.Editor().ShownTextsAt(0).identities;
    if (arranged) {
      ASSERT_TRUE(document_.Editor().MoveDown(0));
      ASSERT_TRUE(document_.Editor().SetAsDefault(0));  // Bravo
      document_.Edited();
    }
    // The list is asked for by shown row and not by account key, so Alpha's row has to follow the
    // move.
    const std::size_t alpha = arranged ? 1 : 0;
    const std::unique_ptr<ListOrderDocument> list =
        document_.ArrangeList(OrderedList::kIdentities, alpha);
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->Editor().MoveToBottom(0));
    ASSERT_TRUE(list->Save());
    EXPECT_EQ(ReadBytes(PrefsPath()), Prefs(Identities("id2,id3,id1")));
    EXPECT_EQ(document_.Status().text, SavedStatusText(PrefsPath(), BackupPath()));
    EXPECT_NE(document_.Editor().ShownTextsAt(alpha).identities, before);
    // id2 now comes first, so the text has to begin with its quoted name, "Ann Work.
    EXPECT_EQ(document_.Editor().ShownTextsAt(alpha).identities.rfind("\"Ann Work", 0), 0U)
        << document_.Editor().ShownTextsAt(alpha).identities;
    EXPECT_EQ(document_.ShowsModified(), arranged);
    const std::vector<std::string> order =
        arranged ? std::vector<std::string>{"2", "1"} : std::vector<std::string>{"1", "2"};
    // The keys are the account numbers alone: "2","1" is what the main Save later writes as
    // account2,account1.
    EXPECT_EQ(document_.Editor().OrderToSave(), order);
    // With nothing arranged there is no default to write, which is nullopt and not the current
    // default's key.
    EXPECT_EQ(document_.Editor().DefaultToSave(),
              arranged ? std::optional<std::string>("2") : std::nullopt);
    // The main Save then writes the arranged order over the saved identities.
    if (arranged) {
      // The clock has not moved, so this second save falls in the same second as the dialog's,
      // whose backup already has that name; it must succeed all the same. It also shows that the
      // main document works from the file as the dialog left it.
      ASSERT_TRUE(document_.Save());
      const std::string saved = ReadBytes(PrefsPath());
      EXPECT_NE(saved.find(Identities("id2,id3,id1")), std::string::npos);
      EXPECT_NE(saved.find("\"mail.accountmanager.accounts\", \"account2,account1\""),
                std::string::npos);
    }
  }
}

// The backup serves as the sign that a save took place, since discard and cancel must write
// nothing. An unchanged list closes without a question, which the empty log proves.
TEST_F(ListOrderDocumentTest, CloseAsksAboutAnUnsavedOrder) {
  struct Case {
    const char* name;
    bool moved;
    std::string answer;
    bool closes;
    bool saved;
  };
  const std::vector<Case> cases = {
      {"nothing changed", false, "", true, false},
      {"save", true, "save", true, true},
      {"discard", true, "discard", true, false},
      {"cancel", true, "cancel", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(BackupPath());
    Open();
    const std::unique_ptr<ListOrderDocument> list = Arrange(OrderedList::kOutgoingServers);
    if (c.moved) {
      ASSERT_TRUE(list->Editor().MoveDown(0));
    }
    prompts_.log.clear();
    prompts_.answers = {c.answer};
    EXPECT_EQ(list->MayClose(), c.closes);
    EXPECT_EQ(prompts_.log,
              c.moved ? std::vector<std::string>{"unsaved: " + std::string(kUnsavedServersQuestion)}
                      : std::vector<std::string>{});
    EXPECT_EQ(fs::exists(BackupPath()), c.saved);
  }
}

}  // namespace
}  // namespace quenmarch::test
