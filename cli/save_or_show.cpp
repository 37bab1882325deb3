#include "cli/save_or_show.h"

#include "cli/command_output.h"
#include "cli/commands.h"
#include "cli/exit_status.h"
#include "cli/unified_diff.h"
#include "save/clock.h"
#include "translation/translate.h"

namespace quenmarch {
namespace {

// Nothing on standard output: a script tells a change by the backup's name there.
int ReportUnchanged(const CommandOutput& output, const std::string& prefsFileName) {
  // The word "unchanged" stays as it is, for the scripts that look for it.
  output.Notice("unchanged",
                "unchanged: " + FormatText(Tr("nothing to write to \"%1\""), {prefsFileName}));
  return kExitOk;
}

// Thunderbird applies user.js at every start, so the saved order would not last;
// the window asks, a script is told and the save goes on.
void WarnAboutUserJs(const std::function<std::string()>& userJsWarning,
                     const CommandOutput& output) {
  const std::string warning = userJsWarning();
  if (!warning.empty()) output.Warning("user-js", warning);
}

}  // namespace

int ReportBackup(const CommandOutput& output, const std::string& backupFileName,
                 const std::string& doneText) {
  const auto failure = output.Write(backupFileName + "\n");
  if (!failure) return kExitOk;
  // TRANSLATORS: %1 says what was saved, as "Saved "FILE" (backup "NAME")".
  std::string message = FormatText(Tr("%1, but cannot write to standard output."), {doneText});
  if (!failure->empty()) message += " " + *failure;
  output.Error(kExitSavedUnreported, "saved-unreported", message);
  return kExitSavedUnreported;
}

int SaveOrShow(const Request& request, const PrefsRewrite& rewrite,
               const std::function<std::string()>& userJsWarning, const CommandOutput& output) {
  const std::string& prefsFileName = request.prefsFileName;
  if (request.dryRun) {
    const SavePreview preview = PreviewRewrite(prefsFileName, rewrite);
    if (!preview.changesFile) return ReportUnchanged(output, prefsFileName);
    WarnAboutUserJs(userJsWarning, output);
    return output.Result(UnifiedDiff(preview.before, preview.after, prefsFileName)) ? kExitOk
                                                                                    : kExitFailure;
  }
  if (!RewriteWouldChangeFile(prefsFileName, rewrite)) {
    return ReportUnchanged(output, prefsFileName);
  }
  // No warning about user.js when the save would be refused anyway.
  RefuseIfThunderbirdHoldsProfile(prefsFileName);
  WarnAboutUserJs(userJsWarning, output);
  const SystemClock clock;
  const std::string backupFileName = SaveRewrittenPrefs(prefsFileName, rewrite, clock);
  return ReportBackup(
      output, backupFileName,
      FormatText(Tr("Saved \"%1\" (backup \"%2\")"), {prefsFileName, backupFileName}));
}

}  // namespace quenmarch
