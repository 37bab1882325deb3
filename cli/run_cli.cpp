#include "cli/run_cli.h"

#include <CLI/CLI.hpp>
#include <cerrno>
#include <exception>
#include <ostream>
#include <string>
#include <string_view>

#include "cli/account_list_text.h"
#include "cli/requested_order.h"
#include "cli/usage_error.h"
#include "prefs/file_error.h"
#include "prefs/preference_index.h"
#include "save/clock.h"
#include "save/profile_guard.h"
#include "save/save_preferences.h"

namespace quenmarch {
namespace {

constexpr std::string_view kProgramName = "quenmarch-cli";

void PrintMessage(std::ostream& err, const std::string& message) {
  err << kProgramName << ": " << ErrorBoxText(message) << '\n';
}

// The whole result is written at once and flushed, so that a full disk or a closed
// pipe is reported instead of ending in silence with status 0.
bool WriteResult(std::ostream& out, std::ostream& err, std::string_view text) {
  errno = 0;
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  out.flush();
  if (out) return true;
  const int errorNumber = errno;
  std::string message = "Cannot write to standard output.";
  if (errorNumber != 0) message += " " + SystemReason(errorNumber);
  PrintMessage(err, message);
  return false;
}

int ListAccounts(const std::string& prefsFileName, std::ostream& out, std::ostream& err) {
  PreferenceIndex index;
  index.LoadPreferences(prefsFileName);
  return WriteResult(out, err, AccountListText(index)) ? kExitOk : kExitFailure;
}

int OrderAccounts(const std::string& prefsFileName, const std::string& numbers, std::ostream& out,
                  std::ostream& err) {
  const std::vector<std::string> requested = SplitAccountNumbers(numbers);
  PreferenceIndex index;
  index.LoadPreferences(prefsFileName);
  const std::vector<std::string> keys =
      ArrangeAccounts(index.AccountGroups(), requested, prefsFileName);

  // No warning about user.js when the save would be refused anyway.
  RefuseIfThunderbirdHoldsProfile(prefsFileName);
  // Thunderbird applies user.js at every start, so the saved order would not last;
  // the window asks, a script is told and the save goes on.
  const std::string userJs = UserJsSettingAccountOrder(ProfileFolderOf(prefsFileName));
  if (!userJs.empty()) {
    err << kProgramName << ": warning: " << UserJsOverridesText(userJs) << '\n';
  }

  const SystemClock clock;
  const std::string backupFileName = SavePreferences(prefsFileName, keys, clock);
  return WriteResult(out, err, backupFileName + "\n") ? kExitOk : kExitFailure;
}

}  // namespace

int RunCli(int argc, const char* const argv[], std::ostream& out, std::ostream& err) {
  CLI::App app{"Changes the order in which Thunderbird lists the mail accounts of a profile.",
               std::string(kProgramName)};
  app.set_version_flag("--version", std::string(kProgramName) + " " + QUENMARCH_VERSION);
  app.require_subcommand(1);

  std::string prefsFileName;
  std::string numbers;
  CLI::App* list = app.add_subcommand(
      "list",
      "Print one line per account in list order: number, server name, host name and "
      "identities, separated by TAB.");
  list->add_option("PREFS", prefsFileName, "The profile's prefs.js")->required();
  CLI::App* order = app.add_subcommand(
      "order",
      "Put the named accounts first, in the given order, the others after them as they are; "
      "save with a time-stamped backup and print the backup's name.");
  order->add_option("PREFS", prefsFileName, "The profile's prefs.js")->required();
  order
      ->add_option("NUMBERS", numbers,
                   "Account numbers separated by commas, as 3,1,2: each names an account once, "
                   "letter case aside; no empty items, and a blank counts as part of a number")
      ->required();

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // --help and --version end here too, with status 0 and their text on `out`.
    return app.exit(e, out, err) == 0 ? kExitOk : kExitUsage;
  }

  try {
    if (list->parsed()) return ListAccounts(prefsFileName, out, err);
    return OrderAccounts(prefsFileName, numbers, out, err);
  } catch (const UsageError& e) {
    PrintMessage(err, e.what());
    return kExitUsage;
  } catch (const std::exception& e) {
    // FileError and SaveRefused carry the whole text; anything else (out of memory)
    // still ends in one line rather than an abort.
    PrintMessage(err, e.what());
    return kExitFailure;
  }
}

}  // namespace quenmarch
