#include "cli/run_cli.h"

#include <CLI/CLI.hpp>
#include <array>
#include <exception>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_output.h"
#include "cli/commands.h"
#include "cli/profile_choice.h"
#include "cli/usage_error.h"
#include "profiles/profile_discovery.h"
#include "profiles/profile_places.h"

namespace quenmarch {
namespace {

constexpr std::string_view kProgramName = "quenmarch-cli";

constexpr std::string_view kExitStatuses =
    "Exit status: 0 done; 1 a file could not be read or saved, or the save was refused (the "
    "file is unchanged); 2 the command line is wrong (nothing was written); 3 the order was "
    "saved, but the backup's name could not be written to standard output; 4 `check` "
    "found "
    "something Thunderbird will not show or use.";

using CommandFunction = int (*)(const Request&, const CommandOutput&);

// One row per subcommand: how it parses and what runs it.
struct Subcommand {
  std::string_view name;
  std::string_view description;
  bool readsPrefs = true;        // takes PREFS or --profile
  std::string_view operand;      // the word after PREFS, or empty
  std::string_view operandHelp;  // its help
  CommandFunction run = nullptr;
};

constexpr std::string_view kPrefsHelp = "The profile's prefs.js";

const std::array kSubcommands = {
    Subcommand{"list",
               "Print one line per account in list order: number, server name, host name and "
               "identities, separated by TAB.",
               true, "", "", ListAccounts},
    Subcommand{"order",
               "Put the named accounts first, in the given order, the others after them as they "
               "are; save with a time-stamped backup and print the backup's name.",
               true, "NUMBERS",
               "Account numbers separated by commas, as 3,1,2: each names an account once, "
               "letter case aside; no empty items, and a blank counts as part of a number",
               OrderAccounts},
    Subcommand{"check",
               "Print one line per thing Thunderbird will not show or use as stored: account "
               "number, code, text, separated by TAB; exit 4 when there is any. Codes: "
               "not-in-order (the order line does not name the account, so Thunderbird does not "
               "load it), named-twice, no-server (an order entry without a .server line), "
               "no-server-type (an entry whose server has no .type line), shared-server (an "
               "entry whose server an earlier account uses): entries Thunderbird skips; "
               "bad-default (the default account is not loaded or cannot be the default).",
               true, "", "", CheckAccounts},
    Subcommand{"default",
               "Make the account NUMBER the default account (mail.accountmanager.defaultaccount); "
               "save with a time-stamped backup and print the backup's name. Exit 2 when that "
               "account cannot be the default.",
               true, "NUMBER", "An account number, as 3", SetDefaultAccount},
    Subcommand{"backups",
               "Print one line per backup of PREFS, newest first: file name, time stamp, account "
               "numbers in the order it holds, separated by TAB.",
               true, "", "", ListBackupsOf},
    Subcommand{"restore",
               "Put BACKUP back as PREFS, byte for byte, after a new time-stamped backup of "
               "PREFS; print that new backup's name.",
               true, "BACKUP", "A backup of PREFS, as `backups` names it, or its path",
               RestoreFromBackup},
    Subcommand{"profiles",
               "Print one line per Thunderbird profile: name, folder, \"default\" or empty, "
               "\"running\" (Thunderbird has it open) or empty, separated by TAB.",
               false, "", "", ListProfiles},
};

// A subcommand as parsed: its words and `--profile [NAME]` in place of PREFS (the
// named profile's prefs.js, or the default profile's when no name follows).
struct ParsedWords {
  const Subcommand* row = nullptr;
  CLI::App* command = nullptr;
  CLI::Option* prefs = nullptr;
  CLI::Option* operand = nullptr;  // nullptr when PREFS is the only word
  CLI::Option* profile = nullptr;
  std::string profileName;
};

void AddWords(const Subcommand& row, CLI::App& app, Request& request, ParsedWords& words) {
  words.row = &row;
  words.command = app.add_subcommand(std::string(row.name), std::string(row.description));
  if (!row.readsPrefs) return;
  words.prefs = words.command->add_option("PREFS", request.prefsFileName, std::string(kPrefsHelp));
  words.profile = words.command->add_option(
      "--profile", words.profileName,
      "Use the prefs.js of the Thunderbird profile NAME (as `profiles` prints it) in place of "
      "PREFS; without NAME, the default profile's");
  words.profile->expected(0, 1)->type_name("[NAME]");
  if (!row.operand.empty()) {
    words.operand = words.command->add_option(std::string(row.operand), request.operand,
                                              std::string(row.operandHelp));
  }
}

// With --profile in place of PREFS, the first word is the one that follows PREFS,
// so each moves up one place.
void ApplyProfileOption(const ParsedWords& words, Request& request) {
  if (words.prefs == nullptr) return;
  const bool prefsGiven = words.prefs->count() > 0;
  const bool operandGiven = words.operand != nullptr && words.operand->count() > 0;
  if (words.profile->count() == 0) {
    if (!prefsGiven) throw UsageError("PREFS or --profile is required.");
    if (words.operand != nullptr && !operandGiven)
      throw UsageError(words.operand->get_name() + " is required.");
    return;
  }
  if (words.operand == nullptr ? prefsGiven : operandGiven) {
    throw UsageError("Give PREFS or --profile, not both.");
  }
  if (words.operand != nullptr) {
    if (!prefsGiven) throw UsageError(words.operand->get_name() + " is required.");
    request.operand = request.prefsFileName;
  }
  request.prefsFileName = PrefsFileOfProfile(FindThunderbirdProfiles(), words.profileName);
}

}  // namespace

int RunCli(int argc, const char* const argv[], std::ostream& out, std::ostream& err) {
  const CommandOutput output(out, err);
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

  Request request;
  std::array<ParsedWords, kSubcommands.size()> parsed;
  for (std::size_t i = 0; i < kSubcommands.size(); ++i) {
    AddWords(kSubcommands[i], app, request, parsed[i]);
  }

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // --help and --version end here too, with status 0 and their text on `out`.
    return app.exit(e, out, err) == 0 ? kExitOk : kExitUsage;
  }

  try {
    for (const ParsedWords& words : parsed) {
      if (!words.command->parsed()) continue;
      ApplyProfileOption(words, request);
      return words.row->run(request, output);
    }
    return kExitUsage;  // require_subcommand(1) leaves no other way
  } catch (const UsageError& e) {
    output.Message(e.what());
    return kExitUsage;
  } catch (const std::exception& e) {
    // FileError and SaveRefused carry the whole text; anything else (out of memory)
    // still ends in one line rather than an abort.
    output.Message(e.what());
    return kExitFailure;
  }
}

}  // namespace quenmarch
