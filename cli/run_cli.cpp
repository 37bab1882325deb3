/*
 * Parses the command line with CLI11, runs one subcommand and turns exceptions into an exit status
 * with a message. RunCli has AddWords register each row of kSubcommands with a ParsedWords of its
 * own, while all rows fill one shared Request. After the parse, ApplyProfileOption settles which
 * word is which, the naming and --prune values are checked, and RunWaiting calls the row's
 * function. That order matters: before ApplyProfileOption has run, the Request's file name may
 * hold a word meant for the operand. Errors end up in RunCli's handlers, except a ProfileHeld that
 * RunWaiting catches to try again.
 */
#include "cli/run_cli.h"

#include <CLI/CLI.hpp>
#include <array>
#include <charconv>
#include <chrono>
#include <exception>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "cli/command_output.h"
#include "cli/commands.h"
#include "cli/list_order_commands.h"
#include "cli/profile_choice.h"
#include "cli/tsv_field.h"
#include "cli/usage_error.h"
#include "prefs/file_error.h"
#include "profiles/profile_discovery.h"
#include "profiles/profile_places.h"
#include "save/save_preferences.h"
#include "translation/translate.h"

namespace quenmarch {
namespace {

constexpr std::string_view kProgramName = "quenmarch-cli";

// The numbers are written out by hand, so this text must change together with the kExit constants
// that RunCli returns.
constexpr std::string_view kExitStatuses =
    "Exit status: 0 done (also when nothing needed to change); 1 a file could not be read or "
    "saved, holds no Thunderbird account, or the save was refused (the file is unchanged); 2 the "
    "command line is wrong "
    "(nothing was written); 3 the order was saved, but the backup's name could not be written "
    "to standard output; 4 `check` found something Thunderbird will not show or use; 5 "
    "Thunderbird holds the profile (nothing was written; try again after it closes, or use "
    "--wait).";

using CommandFunction = int (*)(const Request&, const CommandOutput&);

// The options a subcommand takes beside PREFS, --profile and --json.
enum Takes : unsigned {
  // Each option is one bit, so a row joins them with | and AddWords tests them one by one. The
  // joined value is a plain unsigned, which is why Subcommand::takes has that type.
  kTakesNothingMore = 0,
  kTakesDryRun = 1U << 0U,  // --dry-run
  kTakesWait = 1U << 1U,    // --wait[=SECONDS]
  kTakesBy = 1U << 2U,      // --by number|host|name
  kTakesPrune = 1U << 3U,   // --prune KEEP
  kTakesCheck = 1U << 4U,   // --check
};

// One row per subcommand: how it parses and what runs it.
struct Subcommand {
  // The rows of kSubcommands set these fields by position: a field added anywhere but at the end
  // shifts the values of every row.
  std::string_view name;
  std::string_view description;
  // When false, AddWords adds neither PREFS nor --profile, and ApplyProfileOption leaves the
  // Request alone.
  bool readsPrefs = true;        // takes PREFS or --profile
  std::string_view operand;      // the word after PREFS, or empty
  std::string_view operandHelp;  // its help
  unsigned takes = kTakesNothingMore;
  CommandFunction run = nullptr;
  std::string_view optionalOperand;  // a last word that may be left out, or empty
  std::string_view optionalOperandHelp;
};

constexpr std::string_view kPrefsHelp = "The profile's prefs.js";

// The array's size follows from its rows, and RunCli, UnknownSubcommand and SubcommandNames loop
// over it, so a new row is parsed and listed without further changes. ParsedWords keeps pointers
// to the rows.
const std::array kSubcommands = {
    Subcommand{"list",
               "Print one line per account in list order: number, server name, host name and "
               "identities, separated by TAB.",
               true, "", "", kTakesNothingMore, ListAccounts, "", ""},
    Subcommand{"order",
               "Put the named accounts first, in the given order, the others after them as they "
               "are; save with a time-stamped backup and print the backup's name. An order "
               "already in place writes nothing, prints nothing and says \"unchanged\" on "
               "standard error.",
               true, "NUMBERS",
               "Account numbers separated by commas, as 3,1,2 (or account3,account1): each "
               "names an account once, letter case aside; no empty items, and a blank counts "
               "as part of a number. With --by host or --by name, host names or server names",
               kTakesDryRun | kTakesWait | kTakesBy, OrderAccounts, "", ""},
    Subcommand{"check",
               "Print one line per thing Thunderbird will not show or use as stored: account "
               "number, code, text, separated by TAB; exit 4 when there is any. Codes: "
               "not-in-order (the order line does not name the account, so Thunderbird does not "
               "load it), named-twice, no-server (an order entry without a .server line), "
               "no-server-type (an entry whose server has no .type line), shared-server (an "
               "entry whose server an earlier account uses): entries Thunderbird skips, or an "
               "account it would skip even if the order named it; bad-default (the default "
               "account is not loaded or cannot be the default); user-js (with no account "
               "number: user.js sets the order or the default account, and Thunderbird applies "
               "it at its next start). For identities and outgoing servers, with the identity's "
               "or server's number: identity-no-lines, outgoing-no-lines (listed without lines: "
               "an empty entry), identity-named-twice, outgoing-named-twice (listed twice), "
               "identity-not-listed, outgoing-not-listed (lines no list names: never offered), "
               "outgoing-bad-default (the default outgoing server is not listed: there is none).",
               true, "", "", kTakesNothingMore, CheckAccounts, "", ""},
    Subcommand{"default",
               "Make the account NUMBER the default account (mail.accountmanager.defaultaccount); "
               "save with a time-stamped backup and print the backup's name. Exit 2 when that "
               "account cannot be the default. A default already in place writes nothing, as "
               "with `order`.",
               true, "NUMBER",
               "An account number, as 3 or account3; with --by, a host name or server name",
               kTakesDryRun | kTakesWait | kTakesBy, SetDefaultAccount, "", ""},
    Subcommand{"backups",
               "Print one line per backup of PREFS, newest first: file name, time stamp, account "
               "numbers in the order it holds, separated by TAB. With --prune KEEP, remove all "
               "but the newest KEEP instead and print the path of each one removed.",
               true, "", "", kTakesPrune, ListBackupsOf, "", ""},
    Subcommand{"restore",
               "Put BACKUP back as PREFS, byte for byte, after a new time-stamped backup of "
               "PREFS; print that new backup's name.",
               true, "BACKUP", "A backup of PREFS, as `backups` names it, or its path",
               kTakesDryRun | kTakesWait, RestoreFromBackup, "", ""},
    Subcommand{"identities",
               "Without NUMBERS, print one line per identity of the account in the order of the "
               "compose window's From list: number, full name, address, separated by TAB; the "
               "first is the account's default identity. With NUMBERS, put the named identities "
               "first, in the given order, the others after them as they are; save with a "
               "time-stamped backup and print the backup's name, as `order` does.",
               true, "ACCOUNT", "An account number, as 3", kTakesDryRun | kTakesWait,
               ListOrOrderIdentities, "NUMBERS",
               "Identity numbers (those of idN) separated by commas, as 4,2"},
    Subcommand{"outgoing",
               "Without NUMBERS, print one line per outgoing (SMTP) server in Thunderbird's "
               "order: number, host name, user name, \"default\" or empty, separated by TAB. "
               "With NUMBERS, put the named servers first, in the given order, the others after "
               "them as they are (the default server stays the default); save with a "
               "time-stamped backup and print the backup's name, as `order` does.",
               true, "", "", kTakesDryRun | kTakesWait, ListOrOrderOutgoing, "NUMBERS",
               "Server numbers (those of smtpN) separated by commas, as 2,1"},
    Subcommand{"profiles",
               "Print one line per Thunderbird profile: name, folder, \"default\" or empty, "
               "\"running\" (Thunderbird has it open) or empty, separated by TAB. With --check, "
               "check every profile instead: profile name, then what `check` prints.",
               false, "", "", kTakesCheck, ListProfiles, "", ""},
};

// A subcommand as parsed: its words and `--profile [NAME]` in place of PREFS (the
// named profile's prefs.js, or the default profile's when no name follows).
struct ParsedWords {
  // Options that the row does not take stay null, so a pointer must be tested before its count()
  // is read.
  const Subcommand* row = nullptr;
  CLI::App* command = nullptr;
  CLI::Option* prefs = nullptr;
  CLI::Option* operand = nullptr;          // nullptr when PREFS is the only word
  CLI::Option* optionalOperand = nullptr;  // nullptr when the row has none
  // Held here rather than in the Request, because with --profile this last word may be parsed into
  // an earlier place; ApplyProfileOption passes it on.
  std::string optionalText;
  CLI::Option* profile = nullptr;
  std::string profileName;
  CLI::Option* wait = nullptr;
  std::string waitText;
  // The default also serves subcommands without --by, since RunCli hands this word to
  // ParseAccountNaming for all of them.
  std::string naming = "number";
  CLI::Option* prune = nullptr;
  std::size_t pruneKeep = 0;
  bool json = false;
};

// CLI11 keeps references to the fields of request and words and writes them during the parse, so
// both must outlive it and must not move. The subcommand itself belongs to app.
void AddWords(const Subcommand& row, CLI::App& app, Request& request, ParsedWords& words) {
  words.row = &row;
  words.command = app.add_subcommand(std::string(row.name), std::string(row.description));
  CLI::App& command = *words.command;
  command.add_flag("--json", words.json,
                   "Print the result as one JSON object, and errors as JSON on standard error");
  if (row.readsPrefs) {
    // Neither this word nor the next is marked as required for the library, since --profile
    // changes how many words are needed. ApplyProfileOption checks that after the parse.
    words.prefs = command.add_option("PREFS", request.prefsFileName, std::string(kPrefsHelp));
    std::string help =
        "Use the prefs.js of the Thunderbird profile NAME (as `profiles` prints it) in place of "
        "PREFS; without NAME, the default profile's";
    if (!row.operand.empty()) {
      help += ". `--profile " + std::string(row.operand) +
              "` with nothing after it means the default profile";
    }
    words.profile = command.add_option("--profile", words.profileName, help);
    // With zero or one value allowed, the option takes a word that follows it as NAME, even one
    // meant as the operand; ApplyProfileOption sorts that out.
    words.profile->expected(0, 1)->type_name("[NAME]");
  }
  if (!row.operand.empty()) {
    // Words without dashes are filled in the order they are added, so PREFS, operand and optional
    // operand must be added in the order ApplyProfileOption lists them.
    words.operand =
        command.add_option(std::string(row.operand), request.operand, std::string(row.operandHelp));
  }
  if (!row.optionalOperand.empty()) {
    words.optionalOperand = command.add_option(std::string(row.optionalOperand), words.optionalText,
                                               std::string(row.optionalOperandHelp));
  }
  if ((row.takes & kTakesBy) != 0) {
    // Taken as free text and checked later by ParseAccountNaming, so a wrong word is reported as a
    // UsageError in the user's language.
    command
        .add_option("--by", words.naming,
                    "What the accounts are named by: number (the default), host (the server's "
                    "host name) or name (the server name `list` prints); each item must match "
                    "exactly one account, letter case aside")
        ->type_name("KIND");
  }
  if ((row.takes & kTakesDryRun) != 0) {
    command.add_flag("--dry-run", request.dryRun,
                     "Check and refuse as a save does, write nothing, and print the lines that "
                     "would change as a unified diff (line breaks aside)");
  }
  if ((row.takes & kTakesWait) != 0) {
    // Added as a flag, so a value counts only when joined by "=": in `--wait 60` the 60 is a
    // separate word and not the limit.
    words.wait = command.add_flag(
        "--wait", words.waitText,
        "While Thunderbird holds the profile, wait for it to close (at most SECONDS), then "
        "read the file again and go on; exit 5 when it still holds it");
    words.wait->type_name("[=SECONDS]");
  }
  if ((row.takes & kTakesPrune) != 0) {
    words.prune = command.add_option(
        "--prune", words.pruneKeep,
        "Remove all but the newest KEEP backups of PREFS (at least 1) and print the path of "
        "each one removed; nothing else is touched");
    words.prune->type_name("KEEP");
  }
  if ((row.takes & kTakesCheck) != 0) {
    command.add_flag("--check", request.checkProfiles,
                     "Check the prefs.js of every profile: profile name, account number, code, "
                     "text, separated by TAB; exit 4 when there is anything, 1 when a profile "
                     "cannot be read");
  }
}

// With --profile in place of PREFS, the first word is the one that follows PREFS,
// so each moves up one place. `--profile WORD` with nothing after takes WORD for
// that word, not for a profile's name, when the command needs one.
void ApplyProfileOption(ParsedWords& words, Request& request) {
  if (words.prefs == nullptr) return;
  // The positional words in their order, where each goes without --profile.
  std::vector<CLI::Option*> slots = {words.prefs};
  // Runs parallel to slots: texts[i] is where the parse stored the word of slots[i].
  std::vector<std::string*> texts = {&request.prefsFileName};
  if (words.operand != nullptr) {
    slots.push_back(words.operand);
    texts.push_back(&request.operand);
  }
  // Taken before the optional word joins the lists, so it is the number of words that must be
  // there, PREFS included: 2 for `order`, 1 for `outgoing`.
  const std::size_t required = slots.size();
  if (words.optionalOperand != nullptr) {
    slots.push_back(words.optionalOperand);
    texts.push_back(&words.optionalText);
  }
  // The parse fills them from the first on.
  std::vector<std::string> given;
  // given holds copies, so writing the words back to shifted places at the end cannot overwrite
  // one that is still to be read.
  for (std::size_t i = 0; i < slots.size(); ++i) {
    if (slots[i]->count() > 0) given.push_back(*texts[i]);
  }
  if (words.profile->count() == 0) {
    if (given.empty()) throw UsageError(std::string(Tr("PREFS or --profile is required.")));
  } else {
    // --profile stands for one word, so at least one slot must be left over. `list FILE --profile`
    // fills its only slot and is refused.
    if (given.size() >= slots.size())
      throw UsageError(std::string(Tr("Give PREFS or --profile, not both.")));
    // `order --profile 3,1` parses "3,1" as the profile's name and leaves given empty. As 0 + 1 is
    // below the 2 required, the word moves to given and the cleared name selects the default
    // profile. `outgoing --profile 2,1` requires only PREFS, so there "2,1" stays a profile's
    // name.
    if (given.size() + 1 < required && !words.profileName.empty()) {
      given.insert(given.begin(), words.profileName);
      words.profileName.clear();
    }
    // The + 1 is the place PREFS will take. For `order --profile` alone, given is empty and
    // slots[1] supplies the missing name, NUMBERS.
    if (given.size() + 1 < required) {
      // TRANSLATORS: %1 is the name of a missing word of the command line, as NUMBERS.
      throw UsageError(FormatText(Tr("%1 is required."), {slots[given.size() + 1]->get_name()}));
    }
    // Once the file is at the front, each word is back in its own slot: `order --profile work 3,1`
    // becomes the prefs file followed by "3,1".
    given.insert(given.begin(), PrefsFileOfProfile(FindThunderbirdProfiles(), words.profileName));
  }
  // This catches the case without --profile: `order FILE` has one word of two, and slots[1] names
  // the missing one.
  if (given.size() < required) {
    // TRANSLATORS: %1 is the name of a missing word of the command line, as NUMBERS.
    throw UsageError(FormatText(Tr("%1 is required."), {slots[given.size()]->get_name()}));
  }
  for (std::size_t i = 0; i < given.size(); ++i) *texts[i] = given[i];
  // Only one word can follow the required ones, so the last is the optional one. Without it
  // request.optionalOperand keeps its initial value.
  if (given.size() > required) request.optionalOperand = given.back();
}

// How long --wait waits: null without it, no limit without SECONDS.
using WaitLimit = std::optional<std::optional<std::chrono::seconds>>;

WaitLimit ParseWait(const ParsedWords& words) {
  // The outer optional tells whether to wait at all, the inner one whether there is a limit;
  // RunWaiting tests them in that order.
  if (words.wait == nullptr || words.wait->count() == 0) return std::nullopt;
  // The library gives a flag without a value as "true".
  if (words.waitText == "true") return std::optional<std::chrono::seconds>();
  long long seconds = -1;
  const char* const end = words.waitText.data() + words.waitText.size();
  const auto parsed = std::from_chars(words.waitText.data(), end, seconds);
  // The number must fill the whole text: "60s" stops before the end, an empty text has no digits,
  // one too large for long long sets an error code, and "-5" parses but is negative.
  if (parsed.ec != std::errc() || parsed.ptr != end || seconds < 0) {
    throw UsageError(
        FormatText(Tr("--wait takes whole seconds, as --wait=60, not \"%1\"."), {words.waitText}));
  }
  return std::optional(std::chrono::seconds(seconds));
}

// Runs the command again while Thunderbird holds the profile: each run reads the
// file afresh, so what Thunderbird wrote as it closed is what the change meets.
int RunWaiting(const ParsedWords& words, const Request& request, const CommandOutput& output) {
  // Read before the first run, so a malformed --wait is reported even when the profile is free.
  const WaitLimit limit = ParseWait(words);
  using Clock = std::chrono::steady_clock;
  // A steady clock, so setting the system time during the wait neither shortens nor extends it.
  const Clock::time_point start = Clock::now();
  constexpr std::chrono::milliseconds kPoll(200);
  for (;;) {
    try {
      // Any result, and any exception other than ProfileHeld, ends the loop at once.
      return words.row->run(request, output);
    } catch (const ProfileHeld&) {
      if (!limit) throw;
      // The limit is tested only after a failed run, so the command runs at least once: --wait=0
      // tries once and gives up. The rethrown ProfileHeld reaches RunCli, which returns kExitHeld.
      if (*limit && Clock::now() - start >= **limit) throw;
    }
    std::this_thread::sleep_for(kPoll);
  }
}

// The first word that is not an option names the subcommand.
std::optional<std::string> UnknownSubcommand(int argc, const char* const argv[]) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view word = argv[i];
    // Words that begin with "-" are passed over, so `--help` alone names no subcommand and is left
    // to the parse.
    if (word.empty() || word.front() == '-') continue;
    for (const Subcommand& row : kSubcommands) {
      if (word == row.name) return std::nullopt;
    }
    return std::string(word);
  }
  return std::nullopt;
}

std::string SubcommandNames() {
  std::string names;
  for (const Subcommand& row : kSubcommands) {
    names += (names.empty() ? "" : ", ") + std::string(row.name);
  }
  return names;
}

}  // namespace

// Before the parse, for the errors of a command line the parse rejects.
bool AsksForJson(int argc, const char* const argv[]) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view word = argv[i];
    // After "--" the library treats what follows as plain words, so a later "--json" is not the
    // option.
    if (word == "--") return false;
    if (word == "--json") return true;
  }
  return false;
}

int RunCli(int argc, const char* const argv[], std::ostream& out, std::ostream& err) {
  CLI::App app{
      "Changes the order in which Thunderbird lists the mail accounts of a profile, an "
      "account's identities and the outgoing servers.",
      std::string(kProgramName)};
  app.set_version_flag("--version", std::string(kProgramName) + " " + QUENMARCH_VERSION);
  app.require_subcommand(1);
  // Built for Windows the library would take "/name" for an option, and so a
  // path that begins with "/" for an unknown one.
  app.allow_windows_style_options(false);
  app.footer(std::string("Environment: ") + kThunderbirdHomeVariable +
             " names the folder that holds Thunderbird's profiles.ini, in place of the usual "
             "places (for example ~/.thunderbird).\n" +
             std::string(kTsvEscapesText) + "\n" + std::string(kExitStatuses));

  Request request;
  // Its size is fixed and it lives until RunCli returns, so the references the library takes to
  // its elements stay valid.
  std::array<ParsedWords, kSubcommands.size()> parsed;
  for (std::size_t i = 0; i < kSubcommands.size(); ++i) {
    AddWords(kSubcommands[i], app, request, parsed[i]);
  }

  // Whether to report in JSON must be known before the parse has set words->json, hence the scan
  // of the raw arguments.
  const CommandOutput early(out, err, AsksForJson(argc, argv));
  // Tested ahead of the parse so that the message is translated and lists the commands, in place
  // of the library's own error.
  if (const auto unknown = UnknownSubcommand(argc, argv)) {
    early.Error(kExitUsage, "usage",
                FormatText(Tr("Unknown command \"%1\". The commands are: %2."),
                           {*unknown, SubcommandNames()}));
    return kExitUsage;
  }
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // --help and --version end here too, with status 0 and their text on `out`.
    if (e.get_exit_code() == 0 || !early.Json()) {
      // The library has its own non-zero codes for different parse errors; they are all folded
      // into kExitUsage here.
      return app.exit(e, out, err) == 0 ? kExitOk : kExitUsage;
    }
    early.Error(kExitUsage, "usage", e.what());
    return kExitUsage;
  }

  ParsedWords* words = nullptr;
  for (ParsedWords& candidate : parsed) {
    // All subcommands were registered, but only the one on the command line reports itself as
    // parsed.
    if (candidate.command->parsed()) words = &candidate;
  }
  if (words == nullptr) return kExitUsage;  // require_subcommand(1) leaves no other way
  const CommandOutput output(out, err, words->json);
  try {
    // Must come before RunWaiting, which hands the Request to the command as it is; inside the
    // try, since looking up the profile can throw UsageError.
    ApplyProfileOption(*words, request);
    request.naming = ParseAccountNaming(words->naming);
    // count() separates an absent --prune from a KEEP of 0: pruneKeep starts at 0, so without this
    // test a plain `backups` would fail the check below.
    if (words->prune != nullptr && words->prune->count() > 0) {
      if (words->pruneKeep < 1) {
        throw UsageError(
            std::string(Tr("--prune keeps at least one backup: KEEP must be 1 or more.")));
      }
      request.pruneKeep = words->pruneKeep;
    }
    return RunWaiting(*words, request, output);
  } catch (const UsageError& e) {
    output.Error(kExitUsage, "usage", e.what());
    return kExitUsage;
  } catch (const ProfileHeld& e) {
    output.Error(kExitHeld, "profile-held", e.what());
    return kExitHeld;
  } catch (const SaveRefused& e) {
    output.Error(kExitFailure, "refused", e.what());
    return kExitFailure;
  } catch (const FileError& e) {
    output.Error(kExitFailure, "file", e.what());
    return kExitFailure;
  } catch (const std::exception& e) {
    // Anything else (out of memory) still ends in one line rather than an abort.
    output.Error(kExitFailure, "failure", e.what());
    return kExitFailure;
  }
}

}  // namespace quenmarch
