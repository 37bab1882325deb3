// The first-show step of the main window: pick, check, remember and load the
// preferences file.

#include <QDateTime>
#include <QString>
#include <chrono>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "regtools/zorRegyTools.h"
#include "ui/FormUnitMain.h"
#include "ui/application_title.h"
#include "ui/dialogs.h"

namespace quenmarch {
namespace {

constexpr const char* kSettingsKey = "\\Software\\Valdrenco Software\\Ostravane\\Thunderbird\\";
constexpr const char* kLastFileValue = "LastFile";

// An existing regular file (a folder, a device or a pipe is refused) whose
// last-write time, in local time, fits the DOS date range 1980 to 2107.
bool IsExistingFile(const std::string& fileName) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path path(fileName);
  if (!fs::is_regular_file(path, error)) return false;
  const fs::file_time_type written = fs::last_write_time(path, error);
  if (error) return false;
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
      std::chrono::file_clock::to_sys(written).time_since_epoch());
  const int year = QDateTime::fromSecsSinceEpoch(seconds.count()).date().year();
  return year >= 1980 && year <= 2107;
}

}  // namespace

bool TformMain::FormShow() {
  try {
    // A failed read leaves the name empty: the dialog then starts empty.
    RegReadValue(kCurrentUserRoot, kSettingsKey, kLastFileValue, PrefsFileName_);

    const std::optional<std::string> chosen = dialogs_.AskPreferencesFile(this, PrefsFileName_);
    if (!chosen) return false;
    PrefsFileName_ = *chosen;

    if (!IsExistingFile(PrefsFileName_)) {
      dialogs_.ShowError(this, QStringLiteral("Error"),
                         QStringLiteral("No valid filename selected, exiting..."));
      return false;
    }

    // Stored on every start that gets here; a failed write is not worth a word.
    RegWriteString(kCurrentUserRoot, kSettingsKey, kLastFileValue, PrefsFileName_);
    OpenPreferences(PrefsFileName_);
    return true;
  } catch (const std::exception& error) {
    // Nothing may escape towards the event loop; the user still learns why.
    dialogs_.ShowError(this, ApplicationTitle(), QString::fromUtf8(error.what()));
    return false;
  }
}

}  // namespace quenmarch
