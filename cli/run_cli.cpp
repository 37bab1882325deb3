#include "cli/run_cli.h"

#include <CLI/CLI.hpp>
#include <cerrno>
#include <exception>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "cli/account_list_text.h"
#include "cli/default_account_text.h"
#include "cli/list_order_commands.h"
#include "cli/profile_choice.h"
#include "cli/requested_order.h"
#include "cli/usage_error.h"
#include "prefs/file_error.h"
#include "prefs/preference_index.h"
#include "profiles/profile_discovery.h"
#include "profiles/profile_places.h"
#include "save/backups.h"
#include "save/clock.h"
#include "save/profile_guard.h"
#include "save/save_preferences.h"

namespace quenmarch {
namespace {

constexpr std::string_view kProgramName = "quenmarch-cli";

void PrintMessage(std::ostream& err, const std::string& message) {
  err << kProgramName << ": " << ErrorBoxText(message) << '\n';
}

constexpr std::string_view kExitStatuses =
    "Exit status: 0 done; 1 a file could not be read or saved, or the save was refused (the "
    "file is unchanged); 2 the command line is wrong (nothing was written); 3 the order was "
    "saved, but the backup's name could not be written to standard output; 4 `check` "
    "found "
    "something Thunderbird will not show or use.";

// The whole text is written at once and flushed, so that a full disk or a closed
// pipe is reported instead of ending in silence with status 0. The system's
// reason, or null when it was written.
std::optional<std::string> WriteOut(std::ostream& out, std::string_view text) {
  errno = 0;
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  out.flush();
  if (out) return std::nullopt;
  const int errorNumber = errno;
  return errorNumber != 0 ? SystemReason(errorNumber) : std::string();
}

bool WriteResult(std::ostream& out, std::ostream& err, std::string_view text) {
  const auto failure = WriteOut(out, text);
  if (!failure) return true;
  std::string message = "Cannot write to standard output.";
  if (!failure->empty()) message += " " + *failure;
  PrintMessage(err, message);
  return false;
}

int ListAccounts(const std::string& prefsFileName, std::ostream& out, std::ostream& err) {
  PreferenceIndex index;
  index.LoadPreferences(prefsFileName);
  return WriteResult(out, err, AccountListText(index)) ? kExitOk : kExitFailure;
}

// Saves as the window does and prints the backup's name.
int SaveWithWarnings(const std::string& prefsFileName, const std::vector<std::string>& keys,
                     const std::optional<std::string>& defaultKey, std::ostream& out,
                     std::ostream& err) {
  // No warning about user.js when the save would be refused anyway.
  RefuseIfThunderbirdHoldsProfile(prefsFileName);
  // Thunderbird applies user.js at every start, so the saved order would not last;
  // the window asks, a script is told and the save goes on.
  const std::string userJs = UserJsOverridingOrder(prefsFileName);
  if (!userJs.empty()) {
    err << kProgramName << ": warning: " << UserJsOverridesText(userJs) << '\n';
  }

  const SystemClock clock;
  const std::string backupFileName = SavePreferences(prefsFileName, keys, defaultKey, clock);
  // The file is saved: a script must not take this for a failed save and retry.
  const auto failure = WriteOut(out, backupFileName + "\n");
  if (!failure) return kExitOk;
  std::string message = "Saved \"" + prefsFileName + "\" (backup \"" + backupFileName +
                        "\"), but cannot write to standard output.";
  if (!failure->empty()) message += " " + *failure;
  PrintMessage(err, message);
  return kExitSavedUnreported;
}

int OrderAccounts(const std::string& prefsFileName, const std::string& numbers, std::ostream& out,
                  std::ostream& err) {
  const std::vector<std::string> requested = SplitAccountNumbers(numbers);
  // The loaded profile is let go before the save reads the file: a large one
  // would otherwise be held twice.
  const std::vector<std::string> keys = [&] {
    PreferenceIndex index;
    index.LoadPreferences(prefsFileName);
    // Before the numbers are looked up: no number can be right for such a file.
    if (index.HoldsNoAccounts()) throw SaveRefused(CannotSaveNoAccountsText(prefsFileName));
    return ArrangeAccounts(index.AccountGroups(), requested, prefsFileName);
  }();
  return SaveWithWarnings(prefsFileName, keys, std::nullopt, out, err);
}

int CheckAccounts(const std::string& prefsFileName, std::ostream& out, std::ostream& err) {
  PreferenceIndex index;
  index.LoadPreferences(prefsFileName);
  const std::string text = FindingsText(index);
  if (!WriteResult(out, err, text)) return kExitFailure;
  return text.empty() ? kExitOk : kExitFindings;
}

int SetDefaultAccount(const std::string& prefsFileName, const std::string& number,
                      std::ostream& out, std::ostream& err) {
  PreferenceIndex index;
  index.LoadPreferences(prefsFileName);
  // The order as it is, every account in it: what the window saves unmoved.
  const std::vector<std::string> keys = ArrangeAccounts(index.AccountGroups(), {}, prefsFileName);
  const std::string key = DefaultAccountToSet(index, keys, number, prefsFileName);
  return SaveWithWarnings(prefsFileName, keys, key, out, err);
}

// One line per backup, newest first: file name, time stamp, the account numbers
// in the order the backup holds them.
int ListBackupsOf(const std::string& prefsFileName, std::ostream& out, std::ostream& err) {
  std::string text;
  for (const BackupEntry& backup : ListBackups(prefsFileName)) {
    PreferenceIndex index;
    std::string order;
    try {
      index.LoadPreferences(backup.path);
      for (int i = 0; i < index.AccountGroups().Count(); ++i) {
        if (i > 0) order += ',';
        order += index.AccountGroups().KeyAt(i);
      }
    } catch (const FileError&) {
      order = "?";  // unreadable now; still listed, so that it can be looked at
    }
    text += std::filesystem::path(backup.path).filename().string() + "\t" + backup.timeStamp +
            "\t" + order + "\n";
  }
  return WriteResult(out, err, text) ? kExitOk : kExitFailure;
}

int RestoreFromBackup(const std::string& prefsFileName, const std::string& backup,
                      std::ostream& out, std::ostream& err) {
  RefuseIfThunderbirdHoldsProfile(prefsFileName);
  const SystemClock clock;
  const std::string newBackup = RestoreBackup(prefsFileName, backup, clock);
  const auto failure = WriteOut(out, newBackup + "\n");
  if (!failure) return kExitOk;
  std::string message = "Restored \"" + prefsFileName + "\" (backup of the replaced file \"" +
                        newBackup + "\"), but cannot write to standard output.";
  if (!failure->empty()) message += " " + *failure;
  PrintMessage(err, message);
  return kExitSavedUnreported;
}

int ListProfiles(std::ostream& out, std::ostream& err) {
  return WriteResult(out, err, ProfileListText(FindThunderbirdProfiles())) ? kExitOk : kExitFailure;
}

// `--profile [NAME]` in place of PREFS: the named profile's prefs.js, or the
// default profile's when no name follows.
struct ProfileOption {
  CLI::Option* option = nullptr;
  std::string name;

  bool given() const { return option->count() > 0; }
};

ProfileOption AddProfileOption(CLI::App* command) {
  ProfileOption choice;
  choice.option = command->add_option(
      "--profile", choice.name,
      "Use the prefs.js of the Thunderbird profile NAME (as `profiles` prints it) in place of "
      "PREFS; without NAME, the default profile's");
  choice.option->expected(0, 1)->type_name("[NAME]");
  return choice;
}

// A command's positional words. With --profile in place of PREFS, the first word
// is the one that follows PREFS, so each moves up one place.
struct Positionals {
  CLI::Option* prefs = nullptr;
  CLI::Option* next = nullptr;  // NUMBERS or the like; nullptr when PREFS is the only one
};

void ApplyProfileOption(const ProfileOption& profile, const Positionals& words,
                        std::string& prefsFileName, std::string* next = nullptr) {
  const bool prefsGiven = words.prefs->count() > 0;
  const bool nextGiven = words.next != nullptr && words.next->count() > 0;
  if (!profile.given()) {
    if (!prefsGiven) throw UsageError("PREFS or --profile is required.");
    if (words.next != nullptr && !nextGiven)
      throw UsageError(words.next->get_name() + " is required.");
    return;
  }
  if (words.next == nullptr ? prefsGiven : nextGiven) {
    throw UsageError("Give PREFS or --profile, not both.");
  }
  if (words.next != nullptr) {
    if (!prefsGiven) throw UsageError(words.next->get_name() + " is required.");
    *next = prefsFileName;
  }
  prefsFileName = PrefsFileOfProfile(FindThunderbirdProfiles(), profile.name);
}

}  // namespace

int RunCli(int argc, const char* const argv[], std::ostream& out, std::ostream& err) {
  CLI::App app{"Changes the order in which Thunderbird lists the mail accounts of a profile.",
               std::string(kProgramName)};
  app.set_version_flag("--version", std::string(kProgramName) + " " + QUENMARCH_VERSION);
  app.require_subcommand(1);
  // Built for Windows the library would take "/name" for an option, and so a
  // path that begins with "/" for an unknown one.
  app.allow_windows_style_options(false);
  app.footer(std::string("Environment: ") + kThunderbirdHomeVariable +
             " names the folder that holds Thunderbird's profiles.ini, in place of the usual "
             "places (for example ~/.thunderbird).\n" +
             std::string(kExitStatuses));

  std::string prefsFileName;
  std::string numbers;
  CLI::App* list = app.add_subcommand(
      "list",
      "Print one line per account in list order: number, server name, host name and "
      "identities, separated by TAB.");
  const Positionals listWords{list->add_option("PREFS", prefsFileName, "The profile's prefs.js")};
  const ProfileOption listProfile = AddProfileOption(list);
  CLI::App* order = app.add_subcommand(
      "order",
      "Put the named accounts first, in the given order, the others after them as they are; "
      "save with a time-stamped backup and print the backup's name.");
  Positionals orderWords{order->add_option("PREFS", prefsFileName, "The profile's prefs.js")};
  const ProfileOption orderProfile = AddProfileOption(order);
  orderWords.next = order->add_option(
      "NUMBERS", numbers,
      "Account numbers separated by commas, as 3,1,2: each names an account once, "
      "letter case aside; no empty items, and a blank counts as part of a number");
  std::string number;
  CLI::App* check = app.add_subcommand(
      "check",
      "Print one line per thing Thunderbird will not show or use as stored: account number, "
      "code, text, separated by TAB; exit 4 when there is any. Codes: not-in-order (the "
      "order line does not name the account, so Thunderbird does not load it), named-twice, "
      "no-server (an order entry without a .server line), no-server-type (an entry whose "
      "server has no .type line), shared-server (an entry whose server an earlier account "
      "uses): entries Thunderbird skips; bad-default (the default account is not loaded or "
      "cannot be the default). For identities and outgoing servers, with their own number: "
      "identity-no-lines, outgoing-no-lines (listed without lines: an empty entry), "
      "identity-named-twice, outgoing-named-twice (listed twice), identity-not-listed, "
      "outgoing-not-listed (lines no list names: never offered), outgoing-bad-default (the "
      "default outgoing server is not listed: there is none).");
  const Positionals checkWords{check->add_option("PREFS", prefsFileName, "The profile's prefs.js")};
  const ProfileOption checkProfile = AddProfileOption(check);
  CLI::App* setDefault = app.add_subcommand(
      "default",
      "Make the account NUMBER the default account (mail.accountmanager.defaultaccount); save "
      "with a time-stamped backup and print the backup's name. Exit 2 when that account cannot "
      "be the default.");
  Positionals defaultWords{
      setDefault->add_option("PREFS", prefsFileName, "The profile's prefs.js")};
  const ProfileOption defaultProfile = AddProfileOption(setDefault);
  defaultWords.next = setDefault->add_option("NUMBER", number, "An account number, as 3");
  CLI::App* backups = app.add_subcommand(
      "backups",
      "Print one line per backup of PREFS, newest first: file name, time stamp, account "
      "numbers in the order it holds, separated by TAB.");
  const Positionals backupsWords{
      backups->add_option("PREFS", prefsFileName, "The profile's prefs.js")};
  const ProfileOption backupsProfile = AddProfileOption(backups);
  std::string backupName;
  CLI::App* restore = app.add_subcommand(
      "restore",
      "Put BACKUP back as PREFS, byte for byte, after a new time-stamped backup of PREFS; "
      "print that new backup's name.");
  Positionals restoreWords{restore->add_option("PREFS", prefsFileName, "The profile's prefs.js")};
  const ProfileOption restoreProfile = AddProfileOption(restore);
  restoreWords.next = restore->add_option("BACKUP", backupName,
                                          "A backup of PREFS, as `backups` names it, or its path");
  // PREFS and the words after it as given, for --profile to take PREFS's place.
  std::vector<std::string> listCommandTexts(3);
  const auto givenWords = [&listCommandTexts](const std::vector<CLI::Option*>& options) {
    std::vector<std::string> words;
    for (std::size_t i = 0; i < options.size(); ++i) {
      if (options[i]->count() > 0) words.push_back(listCommandTexts[i]);
    }
    return words;
  };
  CLI::App* identities = app.add_subcommand(
      "identities",
      "Without NUMBERS, print one line per identity of the account in the order of the "
      "compose window's From list: number, full name, address, separated by TAB; the first "
      "is the account's default identity. With NUMBERS, put the named identities first, in "
      "the given order, the others after them as they are; save with a time-stamped backup "
      "and print the backup's name.");
  const std::vector<CLI::Option*> identitiesWords = {
      identities->add_option("PREFS", listCommandTexts[0], "The profile's prefs.js"),
      identities->add_option("ACCOUNT", listCommandTexts[1], "An account number, as 3"),
      identities->add_option("NUMBERS", listCommandTexts[2],
                             "Identity numbers (those of idN) separated by commas, as 4,2")};
  const ProfileOption identitiesProfile = AddProfileOption(identities);
  CLI::App* outgoing = app.add_subcommand(
      "outgoing",
      "Without NUMBERS, print one line per outgoing (SMTP) server in Thunderbird's order: "
      "number, host name, user name, \"default\" or empty, separated by TAB. With NUMBERS, "
      "put the named servers first, in the given order, the others after them as they are "
      "(the default server stays the default); save with a time-stamped backup and print the "
      "backup's name.");
  const std::vector<CLI::Option*> outgoingWords = {
      outgoing->add_option("PREFS", listCommandTexts[0], "The profile's prefs.js"),
      outgoing->add_option("NUMBERS", listCommandTexts[1],
                           "Server numbers (those of smtpN) separated by commas, as 2,1")};
  const ProfileOption outgoingProfile = AddProfileOption(outgoing);
  CLI::App* profiles = app.add_subcommand(
      "profiles",
      "Print one line per Thunderbird profile: name, folder, \"default\" or empty, "
      "\"running\" (Thunderbird has it open) or empty, separated by TAB.");

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // --help and --version end here too, with status 0 and their text on `out`.
    return app.exit(e, out, err) == 0 ? kExitOk : kExitUsage;
  }

  try {
    if (profiles->parsed()) return ListProfiles(out, err);
    if (list->parsed()) {
      ApplyProfileOption(listProfile, listWords, prefsFileName);
      return ListAccounts(prefsFileName, out, err);
    }
    if (check->parsed()) {
      ApplyProfileOption(checkProfile, checkWords, prefsFileName);
      return CheckAccounts(prefsFileName, out, err);
    }
    if (backups->parsed()) {
      ApplyProfileOption(backupsProfile, backupsWords, prefsFileName);
      return ListBackupsOf(prefsFileName, out, err);
    }
    if (restore->parsed()) {
      ApplyProfileOption(restoreProfile, restoreWords, prefsFileName, &backupName);
      return RestoreFromBackup(prefsFileName, backupName, out, err);
    }
    if (identities->parsed()) {
      const ListCommandWords words = ResolveListCommandWords(
          identitiesProfile.given(), identitiesProfile.name, givenWords(identitiesWords), 1, 2);
      if (words.rest.size() == 1)
        return ListIdentities(words.prefsFileName, words.rest[0], out, err);
      return OrderIdentities(words.prefsFileName, words.rest[0], words.rest[1], out, err);
    }
    if (outgoing->parsed()) {
      const ListCommandWords words = ResolveListCommandWords(
          outgoingProfile.given(), outgoingProfile.name, givenWords(outgoingWords), 0, 1);
      if (words.rest.empty()) return ListOutgoing(words.prefsFileName, out, err);
      return OrderOutgoing(words.prefsFileName, words.rest[0], out, err);
    }
    if (setDefault->parsed()) {
      ApplyProfileOption(defaultProfile, defaultWords, prefsFileName, &number);
      return SetDefaultAccount(prefsFileName, number, out, err);
    }
    ApplyProfileOption(orderProfile, orderWords, prefsFileName, &numbers);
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
