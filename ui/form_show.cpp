// The first-show step of the main window and File ▸ Open…: pick, check,
// remember and load the preferences file.

#include <QDateTime>
#include <QString>
#include <chrono>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "editor/window_texts.h"
#include "regtools/last_file.h"
#include "ui/FormUnitMain.h"
#include "ui/application_title.h"
#include "ui/dialogs.h"

namespace quenmarch {
namespace {

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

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

std::optional<std::string> TformMain::ChoosePreferencesFile(const QString& refusal) {
  // A failed read leaves the proposal as it is: empty at the first start, which
  // then proposes the default Thunderbird profile.
  std::string proposed = PrefsFileName_;
  ReadLastFile(proposed);
  if (proposed.empty()) proposed = FirstStartProposal();

  const std::optional<std::string> chosen = dialogs_.AskPreferencesFile(this, proposed);
  if (!chosen) return std::nullopt;
  return AcceptPreferencesFile(*chosen, refusal);
}

std::optional<std::string> TformMain::AcceptPreferencesFile(const std::string& chosen,
                                                            const QString& refusal) {
  if (!IsExistingFile(chosen)) {
    dialogs_.ShowError(this, QStringLiteral("Error"), refusal);
    return std::nullopt;
  }
  // Stored on every choice that gets here; a failed write is not worth a word.
  WriteLastFile(chosen);
  return chosen;
}

bool TformMain::FormShow() {
  try {
    const std::optional<std::string> chosen =
        ChoosePreferencesFile(FromUtf8(kNoValidFileAtStartText));
    if (!chosen) return false;
    OpenPreferences(*chosen);
    return true;
  } catch (const std::exception& error) {
    // Nothing may escape towards the event loop; the user still learns why.
    dialogs_.ShowError(this, ApplicationTitle(), QString::fromUtf8(error.what()));
    return false;
  }
}

void TformMain::aOpenExecute() {
  try {
    if (!SaveOrDiscardChanges()) return;
    // Refused or cancelled, the window keeps the file it has.
    const std::optional<std::string> chosen =
        ChoosePreferencesFile(FromUtf8(kNoValidFileOnOpenText));
    if (chosen) OpenPreferences(*chosen);
  } catch (const std::exception& error) {
    dialogs_.ShowError(this, ApplicationTitle(), QString::fromUtf8(error.what()));
  }
}

}  // namespace quenmarch
