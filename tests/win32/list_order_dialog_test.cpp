// Edit > Identities... and Edit > Outgoing Servers... on Win32, under Wine: the
// dialog's keys, buttons and drag driven with real messages, and the modal
// dialog opened from the window's menu saving the file the main list then shows.

#include "win32/list_order_dialog.h"

#include <commctrl.h>

#include <array>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "document/list_order_document.h"
#include "prefs/preference_index.h"
#include "tests/win32/window_fixture.h"
#include "win32/resource_ids.h"
#include "win32/wide_text.h"

namespace quenmarch::test {
namespace {

using Cells = std::vector<std::string>;

// Builds the one line that saving account 1's identities changes. Passing another order to Prefs
// gives the whole expected file, so a comparison also shows that every other byte stayed.
std::string Identities(const std::string& keys) {
  return "user_pref(\"mail.account.account1.identities\", \"" + keys + "\");\r\n";
}

// Account 1 (Alpha, three identities), account 2 (Bravo, one); three outgoing
// servers, the second the default.
std::string Prefs(const std::string& identities = Identities("id1,id2,id3")) {
  return identities +
         "user_pref(\"mail.account.account1.server\", \"server1\");\r\n"
         "user_pref(\"mail.account.account2.identities\", \"id4\");\r\n"
         "user_pref(\"mail.account.account2.server\", \"server2\");\r\n"
         "user_pref(\"mail.accountmanager.accounts\", \"account1,account2\");\r\n"
         "user_pref(\"mail.identity.id1.fullName\", \"Ann Lee\");\r\n"
         "user_pref(\"mail.identity.id1.useremail\", \"ann@example.invalid\");\r\n"
         "user_pref(\"mail.identity.id2.fullName\", \"Ann Work\");\r\n"
         "user_pref(\"mail.identity.id2.useremail\", \"ann@work.invalid\");\r\n"
         "user_pref(\"mail.identity.id3.fullName\", \"\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD\");\r\n"
         "user_pref(\"mail.identity.id3.useremail\", \"ivan@example.invalid\");\r\n"
         "user_pref(\"mail.identity.id4.useremail\", \"bob@example.invalid\");\r\n"
         "user_pref(\"mail.server.server1.name\", \"Alpha\");\r\n"
         "user_pref(\"mail.server.server1.type\", \"imap\");\r\n"
         "user_pref(\"mail.server.server2.name\", \"Bravo\");\r\n"
         "user_pref(\"mail.server.server2.type\", \"pop3\");\r\n"
         "user_pref(\"mail.smtp.defaultserver\", \"smtp2\");\r\n"
         "user_pref(\"mail.smtpserver.smtp1.hostname\", \"smtp.example.invalid\");\r\n"
         "user_pref(\"mail.smtpserver.smtp2.hostname\", \"smtp.work.invalid\");\r\n"
         "user_pref(\"mail.smtpserver.smtp3.hostname\", \"smtp.other.invalid\");\r\n"
         "user_pref(\"mail.smtpservers\", \"smtp1,smtp2,smtp3\");\r\n";
}

const std::string kIvan = "\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD";

std::string TextOf(HWND list, int row, int column) {
  std::array<wchar_t, 256> buffer{};
  ListView_GetItemText(list, row, column, buffer.data(), static_cast<int>(buffer.size()));
  return win32::Narrow(buffer.data());
}

// Each row's first cell, "*" after the default (its mark's image).
Cells FirstCells(HWND list) {
  // Image index 0 is the default's mark and any other index means none, so one list of strings
  // checks order and default together.
  Cells cells;
  for (int row = 0; row < ListView_GetItemCount(list); ++row) {
    LVITEMW item{};
    item.mask = LVIF_IMAGE;
    item.iItem = row;
    ListView_GetItem(list, &item);
    cells.push_back(TextOf(list, row, 0) + (item.iImage == 0 ? "*" : ""));
  }
  return cells;
}

// The dialog's buttons use the menu's command ids as their control ids, which is why IDM_ values
// work here.
bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }
// IsWindowVisible also looks at the parents, so this is true only while the dialog itself is
// shown.
bool Shown(HWND dialog, int id) { return IsWindowVisible(GetDlgItem(dialog, id)) != FALSE; }

std::string WindowText(HWND window) {
  std::array<wchar_t, 512> buffer{};
  GetWindowTextW(window, buffer.data(), static_cast<int>(buffer.size()));
  return win32::Narrow(buffer.data());
}

// The thread's visible dialog box, if any.
HWND VisibleDialogOf(DWORD thread) {
  // "#32770" is the window class of system dialog boxes. With no parent given the search walks the
  // top-level windows, each call going on after the last hit; the thread check skips dialogs of
  // other programs.
  for (HWND window = FindWindowExW(nullptr, nullptr, L"#32770", nullptr); window != nullptr;
       window = FindWindowExW(nullptr, window, L"#32770", nullptr)) {
    if (GetWindowThreadProcessId(window, nullptr) == thread && IsWindowVisible(window)) {
      return window;
    }
  }
  return nullptr;
}

// The dialog open over the main window, driven through the fixture's loop.
class ListDialogTest : public WindowTest {
 protected:
  // The order counts: the file must exist before it is loaded, and the document needs the loaded
  // preferences and the dialog's prompts before the dialog can be created over it. The key hook
  // lets the fixture's loop offer each message to the dialog first, as its own modal loop is not
  // running here.
  void Open(OrderedList kind) {
    OpenWindowOn(Prefs());
    preferences_.LoadPreferences(PrefsPath());
    list_ = std::make_unique<ListOrderDocument>(dialog_.DialogPrompts(), clock_, "Quenmarch",
                                                PrefsPath(), preferences_, kind, "1", "Alpha");
    ASSERT_TRUE(dialog_.Create(*list_));
    dialogKeys_ = [this](MSG& message) { return dialog_.TranslateKeys(message); };
    Pump();
  }
  HWND Dialog() const { return dialog_.Handle(); }
  HWND Entries() const { return GetDlgItem(Dialog(), IDC_LIST_ENTRIES); }
  void Select(int row) {
    ListView_SetItemState(Entries(), row, LVIS_SELECTED | LVIS_FOCUSED,
                          LVIS_SELECTED | LVIS_FOCUSED);
    Pump();
  }
  void Click(int id) {
    // Sends what a button click sends to its parent. It goes straight to the dialog, so it arrives
    // even when the button is disabled; tests check Enabled separately.
    SendMessageW(Dialog(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(Dialog(), id)));
    Pump();
  }

  PreferenceIndex preferences_;
  std::unique_ptr<ListOrderDocument> list_;
  // Declared last, so it is destroyed first, before the document it was created over.
  win32::ListOrderDialog dialog_{GetModuleHandleW(nullptr), dialogs_, Window()};
};

// The cases share one dialog, and each starts from the order the one before it left. After
// Alt+Home the order is Ivan, Work, Lee; two undos go back through Work, Ivan, Lee to Work, Lee,
// Ivan, and one redo gives Work, Ivan, Lee again. Reordering or dropping a case changes what all
// later ones expect.
TEST_F(ListDialogTest, TheKeysMoveUndoRedoAndSave) {
  const struct {
    const char* name;
    int selected;
    std::vector<std::pair<UINT, unsigned>> keys;
    Cells cells;
    bool modified;
  } cases[] = {
      {"Alt+Down", 0, {{VK_DOWN, kAlt}}, {"Ann Work*", "Ann Lee", kIvan}, true},
      {"Ctrl+Up", 2, {{VK_UP, kCtrl}}, {"Ann Work*", kIvan, "Ann Lee"}, true},
      {"Alt+Home", 1, {{VK_HOME, kAlt}}, {kIvan + "*", "Ann Work", "Ann Lee"}, true},
      {"Ctrl+Z twice", 0, {{'Z', kCtrl}, {'Z', kCtrl}}, {"Ann Work*", "Ann Lee", kIvan}, true},
      {"Ctrl+Y", 0, {{'Y', kCtrl}}, {"Ann Work*", kIvan, "Ann Lee"}, true},
      {"Ctrl+Shift+Z",
       0,
       {{'Z', kCtrl}, {'Z', kCtrl | kShift}},
       {"Ann Work*", kIvan, "Ann Lee"},
       true},
      {"Alt+End", 0, {{VK_END, kAlt}}, {kIvan + "*", "Ann Lee", "Ann Work"}, true},
  };
  Open(OrderedList::kIdentities);
  EXPECT_EQ(WindowText(Dialog()), "Identities of \"Alpha\"");
  // For identities the mark stays on the first row whatever moves there, so there is no separate
  // default to set.
  EXPECT_FALSE(Shown(Dialog(), IDM_SET_DEFAULT));
  EXPECT_FALSE(Enabled(Dialog(), IDM_SAVE));
  EXPECT_EQ(TextOf(Entries(), 0, 1), "ann@example.invalid");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Select(c.selected);
    for (const auto& [key, modifiers] : c.keys) PressIn(Entries(), key, modifiers);
    EXPECT_EQ(FirstCells(Entries()), c.cells);
    EXPECT_EQ(list_->ShowsModified(), c.modified);
  }
  EXPECT_EQ(WindowText(Dialog()), "Identities of \"Alpha\"*");
  EXPECT_TRUE(Enabled(Dialog(), IDM_SAVE));
  PressIn(Entries(), 'S', kCtrl);
  // The last case leaves Ivan, Lee, Work, which is id3, id1, id2. Only that line of the file may
  // differ.
  EXPECT_EQ(ReadBytes(PrefsPath()), Prefs(Identities("id3,id1,id2")));
  EXPECT_EQ(WindowText(Dialog()), "Identities of \"Alpha\"");
  EXPECT_FALSE(Enabled(Dialog(), IDM_SAVE));
  // rfind with position 0 tests for a prefix; the rest of the status text is left open.
  EXPECT_EQ(WindowText(GetDlgItem(Dialog(), IDC_LIST_STATUS)).rfind("Saved \"", 0), 0U);
  // Escape closes: nothing left to ask about.
  PressIn(Entries(), VK_ESCAPE, kNoModifier);
  EXPECT_FALSE(dialog_.IsOpen());
  EXPECT_TRUE(dialogs_.questions.empty());
}

TEST_F(ListDialogTest, ButtonsSetTheDefaultServerAndADragMovesIt) {
  Open(OrderedList::kOutgoingServers);
  EXPECT_EQ(WindowText(Dialog()), "Outgoing Servers");
  EXPECT_EQ(FirstCells(Entries()),
            (Cells{"smtp.example.invalid", "smtp.work.invalid*", "smtp.other.invalid"}));
  EXPECT_TRUE(Shown(Dialog(), IDM_SET_DEFAULT));
  EXPECT_FALSE(Enabled(Dialog(), IDM_MOVE_UP));  // the first row is selected
  EXPECT_TRUE(Enabled(Dialog(), IDM_SET_DEFAULT));
  // Setting the default moves only the mark, not the row. The button is then disabled, because the
  // selected server is already the default.
  Click(IDM_SET_DEFAULT);
  EXPECT_EQ(FirstCells(Entries()),
            (Cells{"smtp.example.invalid*", "smtp.work.invalid", "smtp.other.invalid"}));
  EXPECT_FALSE(Enabled(Dialog(), IDM_SET_DEFAULT));
  // Dragged onto the lower half of the last row: below it.
  NMLISTVIEW begin{};
  // Sends the notification a list view gives its parent when a drag starts, so no real mouse
  // movement is needed to begin one.
  begin.hdr = {Entries(), IDC_LIST_ENTRIES, LVN_BEGINDRAG};
  begin.iItem = 0;
  SendMessageW(Dialog(), WM_NOTIFY, IDC_LIST_ENTRIES, reinterpret_cast<LPARAM>(&begin));
  RECT bounds{};
  ListView_GetItemRect(Entries(), 2, &bounds, LVIR_BOUNDS);
  // Two pixels above the bottom edge lies in the row's lower half, which means a drop below the
  // row.
  POINT point{bounds.left + 20, bounds.bottom - 2};
  // The item's rectangle is in list coordinates, but the mouse messages go to the dialog and must
  // carry dialog coordinates.
  MapWindowPoints(Entries(), Dialog(), &point, 1);
  PostMessageW(Dialog(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(point.x, point.y));
  PostMessageW(Dialog(), WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
  Pump();
  // The mark travels with its server: smtp.example.invalid is still the default in the last row.
  EXPECT_EQ(FirstCells(Entries()),
            (Cells{"smtp.work.invalid", "smtp.other.invalid", "smtp.example.invalid*"}));
  // The button release must give the mouse capture back, or later clicks would go on reaching the
  // dialog.
  EXPECT_EQ(GetCapture(), nullptr);
  // Closing asks: Cancel keeps the dialog, Discard closes it and writes nothing.
  dialogs_.unsavedAnswers = {UnsavedAnswer::kCancel, UnsavedAnswer::kDiscard};
  // The scripted answers are used in order, one per close: the first keeps the dialog open and the
  // second lets it go.
  Click(IDCANCEL);
  EXPECT_TRUE(dialog_.IsOpen());
  Click(IDCANCEL);
  EXPECT_FALSE(dialog_.IsOpen());
  ASSERT_EQ(dialogs_.questions.size(), 2U);
  EXPECT_EQ(dialogs_.questions[0].text, "Save the new order of the outgoing servers?");
  // Both the order and the default had been changed, yet the file keeps its first bytes.
  EXPECT_EQ(ReadBytes(PrefsPath()), Prefs());
}

// The real modal dialog from the Edit menu: its own message loop, the main
// window disabled meanwhile; after its Save the main list's Identities column
// shows the new order and the account order arranged in the window stays.
TEST_F(WindowTest, TheIdentitiesDialogSavesAndTheMainListShowsTheNewOrder) {
  OpenWindowOn(Prefs());
  ClickRow(0);
  Press(VK_DOWN, kAlt);  // Alpha below Bravo
  ASSERT_EQ(Numbers(), (std::vector<std::string>{"2", "1"}));
  // The selection follows the moved account, so the command below opens the identities of Alpha,
  // now in row 1.
  ASSERT_EQ(SelectedRow(), 1);
  bool mainDisabled = false;
  std::string title;
  const DWORD windowThread = GetCurrentThreadId();
  // The menu command does not return until the modal dialog closes, so a second thread has to play
  // the user.
  std::thread user([&] {
    HWND dialog = nullptr;
    // Waits about five seconds at most, 500 tries 10 ms apart.
    for (int i = 0; i < 500 && dialog == nullptr; ++i) {
      dialog = VisibleDialogOf(windowThread);
      if (dialog == nullptr) Sleep(10);
    }
    if (dialog == nullptr) {
      // Never left waiting: the dialog's loop ends on the quit request.
      PostThreadMessageW(windowThread, WM_QUIT, 0, 0);
      return;
    }
    title = WindowText(dialog);
    // Read while the dialog is still open; the main window is enabled again once it closes.
    mainDisabled = IsWindowEnabled(Window()) == FALSE;
    // SendMessageW to another thread returns only after the message is handled, so each step is
    // done before the next. The first row goes to the bottom, giving id2, id3, id1; after the
    // save, closing has nothing to ask.
    for (const int id : {IDM_MOVE_BOTTOM, IDM_SAVE, IDCANCEL}) {
      SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
    }
  });
  Command(IDM_IDENTITIES);
  // The join must come before title and mainDisabled are read, since the other thread writes them.
  user.join();
  EXPECT_EQ(title, "Identities of \"Alpha\"");
  EXPECT_TRUE(mainDisabled);
  EXPECT_TRUE(IsWindowEnabled(Window()));
  EXPECT_EQ(ReadBytes(PrefsPath()), Prefs(Identities("id2,id3,id1")));
  // The dialog's save wrote only the identities. The file still lists account1 before account2
  // while the window shows 2, 1, so the title below must still carry the modified mark.
  EXPECT_EQ(Numbers(), (std::vector<std::string>{"2", "1"}));
  // Row 1 is Alpha, and its Identities text now begins with id2, the new first identity.
  EXPECT_EQ(Column(3)[1].rfind("\"Ann Work", 0), 0U) << Column(3)[1];
  EXPECT_EQ(Title(), TitleOnPrefs(true));
  EXPECT_EQ(StatusText().rfind("Saved \"", 0), 0U) << StatusText();
}

}  // namespace
}  // namespace quenmarch::test
