#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "save/account_order.h"
#include "save/byte_sink.h"
#include "save/clock.h"

namespace quenmarch {

// A save that was not attempted because it would lose or corrupt something (the
// message says what and names the file or account). The file is unchanged.
class SaveRefused : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A Save refused because the accounts in the file are no longer the ones the
// caller loaded (Thunderbird or another editor changed it): saving would drop the
// new accounts from the order. The caller may load the file again.
class FileChangedSinceOpened : public SaveRefused {
 public:
  using SaveRefused::SaveRefused;
};

// A Save refused because a running Thunderbird holds the profile: worth trying
// again once Thunderbird has closed.
class ProfileHeld : public SaveRefused {
 public:
  using SaveRefused::SaveRefused;
};

// "The file "<name>" holds no Thunderbird accounts." (when it is opened)
std::string NoAccountsText(const std::string& fileName);
// The refusal of a Save (or an order) of such a file.
std::string CannotSaveNoAccountsText(const std::string& fileName);

// Throws ProfileHeld when a running Thunderbird holds the profile of the file:
// it would write its own order back. SavePreferences checks this itself; a
// caller that asks the user something first checks it before asking.
void RefuseIfThunderbirdHoldsProfile(const std::string& prefsFileName);

struct WriteFailure;

// Throws the failure of a write to the file: SaveRefused for a read-only file,
// FileError otherwise ("Cannot create file ..." or "Stream write error ...").
[[noreturn]] void ThrowReplaceFailure(const std::string& fileName, const WriteFailure& failure);

// Throws as above unless the real file may be replaced; fileName names it.
void RefuseUnlessMayReplace(const std::string& fileName, const std::string& realFileName);

// Writes the account order into the preferences file: refuses when Thunderbird
// holds the profile, reads the file once, makes a new time-stamped backup of
// those bytes (the next free number when a backup of that second exists: no
// backup is ever replaced), replaces every mail.accountmanager.accounts line of
// them (or appends one) and replaces the file in one step, every line ended by
// CR LF, the rewrite streamed to the disk. Returns the backup's name. Throws
// FileError (a file could not be read, created or fully written) or SaveRefused;
// in both cases the preferences file is as it was.
//
// The backup is a hard link to the file as read where the system allows it (its
// bytes and time stamp exact, nothing written) and the file is still the one
// read; else a copy of the bytes read.
//
// A symbolic link is resolved once at the start: the profile guard, user.js and
// the backup use the real file's folder; messages name the file as given.
//
// accountNumbers are the rows the caller loaded from the file, in their new
// order. Before anything is written it refuses (SaveRefused) an account number
// that holds a byte from 0 to 32, a double quote or a comma, a held profile, a
// file holding a NUL byte, a file that holds no Thunderbird accounts, a file whose
// accounts are no longer the rows' (FileChangedSinceOpened) and a read-only file;
// and it leaves a file the user may not write alone (FileError "Cannot create
// file ..."). A backup that cannot be made stops the Save (FileError "Cannot
// create backup file ..."); a failed rewrite gives "Cannot create file ..." or
// "Stream write error on file ...", and a copy backup then holds the file as it
// was, while a linked backup is taken back (the file holds those bytes itself,
// and a second name of it could change with it later).
// Temporary files that an earlier, killed Save left beside the file are removed.
std::string SavePreferences(const std::string& fileName,
                            const std::vector<std::string>& accountNumbers, const Clock& clock);

// The same, and when a default account number is given, its
// mail.accountmanager.defaultaccount line too (replaced where present, else
// put in after the order line); the number is refused like an account number.
std::string SavePreferences(const std::string& fileName,
                            const std::vector<std::string>& accountNumbers,
                            const std::optional<std::string>& defaultAccountNumber,
                            const Clock& clock);

// What SavePreferences with these arguments would do, found without writing
// anything: the file as it is and as the Save would leave it.
struct SavePreview {
  std::string before;
  std::string after;  // empty when the Save changes nothing
  bool changesFile = false;
};

// Nothing to write, nothing written: true unless the file already holds this
// order (and this default account), see RewriteChangesPrefs. Runs every refusal
// of SavePreferences and throws as it does; those that guard the write itself (a
// held profile, a read-only file) only when the file would change, since then
// nothing is written that Thunderbird could undo.
bool SaveWouldChangeFile(const std::string& fileName,
                         const std::vector<std::string>& accountNumbers,
                         const std::optional<std::string>& defaultAccountNumber);

// The same, with the bytes a Save would write.
SavePreview PreviewSave(const std::string& fileName, const std::vector<std::string>& accountNumbers,
                        const std::optional<std::string>& defaultAccountNumber);

// One Save's rewrite, whatever lines it rewrites. Each part sees the bytes of
// the one read: `refuseContent` throws SaveRefused (or FileChangedSinceOpened)
// when they cannot be saved, `changesFile` tells whether the rewrite would
// change what Thunderbird reads, `put` puts the rewritten file into the sink.
struct PrefsRewrite {
  std::function<void(std::string_view bytes)> refuseContent;
  std::function<bool(std::string_view bytes)> changesFile;
  std::function<void(std::string_view bytes, ByteSink& sink)> put;
};

// The path every Save takes, as SavePreferences describes it: refuses when
// Thunderbird holds the profile, reads the file once (refusing a NUL byte), runs
// `refuseContent`, refuses a file that may not be replaced, makes the backup and
// replaces the file with what `put` writes. Returns the backup's name; throws
// and leaves the file as it was.
std::string SaveRewrittenPrefs(const std::string& fileName, const PrefsRewrite& rewrite,
                               const Clock& clock);

// The rewrite of SavePreferences: the account order and, when a number is
// given, the default account. Refuses the numbers (SaveRefused) at once, before
// any file is read.
PrefsRewrite AccountOrderRewrite(const std::string& fileName,
                                 const std::vector<std::string>& accountNumbers,
                                 const std::optional<std::string>& defaultAccountNumber);

// SaveWouldChangeFile and PreviewSave for any rewrite.
bool RewriteWouldChangeFile(const std::string& fileName, const PrefsRewrite& rewrite);
SavePreview PreviewRewrite(const std::string& fileName, const PrefsRewrite& rewrite);

// The text as a message can show it: a control byte (a NUL would end the
// message) as \xNN.
std::string PrintableBytes(const std::string& text);

}  // namespace quenmarch
