#pragma once

// The open preferences file and every flow on it, for both windows: open with
// its reports, save with every refusal and question, reload keeping the
// arranged order, restore a backup, the unsaved-order question, Open Profile,
// the first start's proposal, waiting for Thunderbird to close, which commands
// are offered, type-ahead and the status line. Knows no toolkit: it asks the
// user through Prompts and tells the window through DocumentView; the window
// maps its controls onto these calls and draws what they hold.

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document/commands.h"
#include "document/list_order_document.h"
#include "document/status_line.h"
#include "editor/account_editor.h"
#include "prefs/preference_index.h"
#include "profiles/profile_discovery.h"

namespace quenmarch {

class Clock;
class FileChangedSinceOpened;
class Prompts;

// What the window draws from; each call comes after the document changed.
class DocumentView {
 public:
  DocumentView() = default;
  DocumentView(const DocumentView&) = delete;
  DocumentView& operator=(const DocumentView&) = delete;
  virtual ~DocumentView() = default;

  // Before and after the editor's rows are replaced (a load, a reload, a
  // restore): every row may be new, none is selected.
  virtual void RowsReplacing() {}
  virtual void RowsReplaced() = 0;
  // The rows stay, but any row's mark may differ (after a Save the order
  // names every row).
  virtual void RowMarksChanged() = 0;
  // The status line, the title's marker, the commands or the wait changed.
  virtual void StateChanged() = 0;
};

// An entry of File > Open Profile.
struct ProfileChoice {
  std::string name;       // as profiles.ini names it
  std::string text;       // ProfileMenuText
  std::string prefsFile;  // its tool tip
  bool enabled = false;   // it has a prefs.js
};

// What a typed text did: whether it was type-ahead at all, and the row to select.
struct TypeAheadResult {
  bool handled = false;
  std::optional<std::size_t> select;
};

class Document {
 public:
  // Letters typed within this time of each other make one search text.
  static constexpr std::chrono::milliseconds kTypeAheadInterval{1000};
  // How often a window calls WaitTick while IsWaiting().
  static constexpr std::chrono::milliseconds kWaitInterval{1000};

  // The prompts and the clock are the caller's and outlive the document.
  // `caption` is the error boxes' caption (the program file's name).
  Document(Prompts& prompts, const Clock& clock, std::string caption);
  ~Document();
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;

  void SetView(DocumentView* view) { view_ = view; }

  // First show: asks for the file (the remembered one, else the first start's
  // proposal), checks it, remembers it, loads and lists it. False when start-up
  // ends here (dialog cancelled, name refused).
  bool Start();
  // Makes the file the document's, loads it and reports on it: a read error
  // (then nothing is listed or offered for Save), a file without accounts, the
  // order entries Thunderbird skips. True when the file was read.
  bool Open(const std::string& fileName);
  // Lists the loaded file's accounts again, as loaded (the order as stored).
  void FillAccountList();
  // File > Open...: the unsaved-order question, the open dialog, the check.
  void OpenChosen();
  // File > Open Profile: the profiles as the menu shows them, read anew; then
  // the chosen one opened as File > Open... opens a name.
  std::vector<ProfileChoice> OfferProfiles();
  void OpenProfile(std::size_t index);
  // Save: every refusal and question; true when the file holds the order
  // afterwards (written, or nothing to write).
  bool Save();
  // File > Restore Backup...: choose, confirm, put back, load again.
  void RestoreBackup();
  // Before the rows are left (close, Open..., Quit): with an unsaved order,
  // asks whether to save it. False when the user cancels or the save failed.
  bool MayLeave();
  // Help > About.
  void ShowAbout(std::string_view version);
  // Help > Status Details...: the whole report that the status line sums up
  // (the entries Thunderbird skips, what would stop a Save), in a box.
  void ShowStatusDetails();

  // Edit > Identities... (the selected row's account) and Edit > Outgoing
  // Servers...: the list for a dialog to arrange, nothing where the command is
  // not offered. It asks through `prompts` (the dialog's; none: the document's).
  // After the dialog's Save the file is read again, the arranged account order
  // and default kept, so the rows show what it wrote. The list must not outlive
  // the document.
  std::unique_ptr<ListOrderDocument> ArrangeList(OrderedList kind,
                                                 std::optional<std::size_t> selected,
                                                 Prompts* prompts = nullptr);

  // Save when Thunderbird closes: while waiting, the window calls WaitTick
  // every kWaitInterval. Once Thunderbird has let go of the profile, the file
  // is read again (Thunderbird rewrites it on exit), the arranged order kept,
  // and saved when its accounts are still the ones arranged.
  bool IsWaiting() const { return waiting_; }
  void WaitTick();

  // After every edit through Editor(): "Saved ..." no longer holds once the
  // rows differ from the file again.
  void Edited();

  // Type-ahead: the text of one key press at `at`, with the selected row.
  TypeAheadResult TypeAhead(std::string_view text, std::chrono::steady_clock::time_point at,
                            std::optional<std::size_t> selected);

  bool Enabled(Command command, std::optional<std::size_t> selected) const;
  // The row a window selects and makes current once the rows were replaced:
  // the first, so that the keys act on it at once; none when nothing is listed.
  std::optional<std::size_t> RowToSelectAfterLoad() const;
  // The title's unsaved-order marker.
  bool ShowsModified() const { return savable_ && editor_.IsModified(); }

  const std::string& FileName() const { return fileName_; }
  // The window's title, without the unsaved-order marker: names the profile or
  // the file once one is open.
  std::string Title() const;
  const AccountEditor& Editor() const { return editor_; }
  AccountEditor& Editor() { return editor_; }
  const StatusLine& Status() const { return status_; }
  // What would stop a Save, found when the file was opened: one sentence each.
  const std::vector<std::string>& Warnings() const { return warnings_; }
  // The status line of a window without a bar for the warnings: they come
  // first, and whole in the details, before the status's own.
  StatusLine StatusWithWarnings() const;
  const std::string& Caption() const { return caption_; }

 private:
  // The proposal of the open dialog: the remembered name, else the first start's.
  std::string Proposal() const;
  // The existence check of a chosen name, then remembering it; nothing when
  // refused (the box says `refusal`).
  std::optional<std::string> Accept(const std::string& chosen, std::string_view refusal);
  // Loads the file into the rows, telling the view; false on a read error.
  bool Load();
  // Loads the file again, keeping the arranged order and default as one step.
  bool ReloadKeepingArrangement();
  // The save itself and its reports; the Thunderbird check is the caller's.
  bool Write(bool afterWait);
  // Thunderbird holds the profile: the refusal, or nothing.
  std::optional<std::string> ThunderbirdRefusal() const;
  // True when the file already holds the order and default to save; throws the
  // refusals that do not wait for Thunderbird.
  bool NothingToSave() const;
  // The distinct identities of the account at the position.
  std::size_t IdentityCountOf(std::size_t position) const;
  // The file changed since it was read: the offer to load it again.
  void OfferReload(const FileChangedSinceOpened& changed);
  void SetStatus(StatusLine status);
  void ShowError(const std::string& message);
  void Changed();

  Prompts& prompts_;
  const Clock& clock_;
  std::string caption_;
  DocumentView* view_ = nullptr;

  std::string fileName_;
  std::string titleName_;          // TitleNameOf the file, found as it opened
  bool savable_ = false;           // loaded and holding accounts
  std::size_t outgoingCount_ = 0;  // distinct outgoing servers listed, as loaded
  bool waiting_ = false;
  PreferenceIndex preferences_;
  AccountEditor editor_;
  StatusLine status_;
  std::vector<std::string> warnings_;
  std::vector<ThunderbirdProfile> offered_;  // as OfferProfiles last gave them
  std::string typed_;
  std::optional<std::chrono::steady_clock::time_point> typedAt_;
};

}  // namespace quenmarch
