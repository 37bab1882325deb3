/*
 * Turns raw fuzz bytes into a profile file with a list of account rows, then runs one Save on them
 * in the scratch folder and aborts when the outcome contradicts the input. ReadSaveInput settles
 * the file text first and takes the rows from that final text, so rows and file agree unless
 * rowsDiffer is set. SaveCheckingRefusals then reads rowsDiffer as the expected answer: a refusal
 * as changed needs it, and a Save that goes through must not have it.
 */
#include "fuzz/save_input.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

#include "fuzz/scratch_folder.h"
#include "prefs/preference_index.h"
#include "save/account_order.h"
#include "save/save_preferences.h"
#include "tests/save/link_calls_override.h"

namespace quenmarch::fuzz {
namespace {

constexpr std::string_view kAddedAccount =
    "user_pref(\"mail.account.account1.server\", \"server1\");\n";

// Steering bits of the first byte. Two for rows that differ, so that most
// inputs, and most of their mutations, save.
constexpr std::uint8_t kRowsDiffer = 0x11;
constexpr std::uint8_t kWithoutHardLinks = 2;

std::vector<std::string> AccountsOf(std::string_view file) {
  PreferenceIndex index;
  index.LoadPreferencesFromBytes(file);
  std::vector<std::string> accounts;
  accounts.reserve(static_cast<std::size_t>(index.AccountGroups().Count()));
  for (int i = 0; i < index.AccountGroups().Count(); ++i) {
    accounts.push_back(index.AccountGroups().KeyAt(i));
  }
  return accounts;
}

// An order chosen by the bytes: each picks one of the rows still to place.
void Arrange(std::vector<std::string>& rows, std::string_view bytes) {
  // The last row has no choice left, so the divisor is at least 2. Rows 1, 2, 3 with bytes 5 and
  // 1: 5 % 3 = 2 swaps the first and third to 3, 2, 1, then 1 % 2 = 1 swaps the last two to 3, 1,
  // 2. When the bytes run out, the remaining rows stay as they are.
  for (std::size_t i = 0; i + 1 < rows.size() && i < bytes.size(); ++i) {
    const std::size_t pick = i + static_cast<unsigned char>(bytes[i]) % (rows.size() - i);
    std::swap(rows[i], rows[pick]);
  }
}

}  // namespace

SaveInput ReadSaveInput(std::string_view input) {
  // Without a line break the whole input steers and the file starts out empty.
  const std::size_t firstBreak = std::min(input.find('\n'), input.size());
  const std::string_view steering = input.substr(0, firstBreak);
  SaveInput save;
  // The position after the break can lie past the end, where substr would throw.
  save.file = std::string(input.substr(std::min(firstBreak + 1, input.size())));
  if (const std::size_t nul = FindNulByte(save.file); nul != std::string::npos) {
    save.file.resize(nul);
  }
  save.rows = AccountsOf(save.file);
  if (save.rows.empty()) {
    // The last line is closed first, or the added account would run on from it.
    if (!save.file.empty() && save.file.back() != '\n' && save.file.back() != '\r') {
      save.file += '\n';
    }
    save.file += kAddedAccount;
    save.rows = AccountsOf(save.file);
  }
  const auto flags = steering.empty() ? std::uint8_t{0} : static_cast<std::uint8_t>(steering[0]);
  save.choice = steering.size() > 1 ? static_cast<std::uint8_t>(steering[1]) : 0;
  save.withoutHardLinks = (flags & kWithoutHardLinks) != 0;
  Arrange(save.rows, steering.substr(std::min<std::size_t>(2, steering.size())));
  // Both bits are needed: '1' (0x31) asks for differing rows, 'a' (0x61) does not.
  if ((flags & kRowsDiffer) == kRowsDiffer) {
    save.rowsDiffer = true;
    // An account dropped, or one the file does not hold added.
    if (save.rows.size() > 1 && (save.choice & 1) != 0) {
      save.rows.pop_back();
    } else {
      save.rows.push_back("fuzzadded");
    }
  }
  return save;
}

void ClearScratchFolder() {
  std::error_code ignored;
  // The folder itself stays, since ScratchFolder creates it only once per process.
  for (const auto& entry : std::filesystem::directory_iterator(ScratchFolder(), ignored)) {
    std::filesystem::remove_all(entry.path(), ignored);
  }
}

std::optional<SavedFiles> SaveCheckingRefusals(const SaveInput& input,
                                               const std::optional<std::string>& defaultNumber) {
  ClearScratchFolder();
  SavedFiles saved;
  saved.path = WriteScratchFile("prefs.js", input.file);
  // Declared outside the if, so the override lives through the Save and the reads that check it.
  std::optional<test::LinkCallsOverride> fat;
  if (input.withoutHardLinks) fat.emplace(test::FatCalls());
  bool writable = FindUnwritableAccount(input.rows) == nullptr;
  if (defaultNumber) writable = writable && FindUnwritableAccount({*defaultNumber}) == nullptr;
  static const SystemClock clock;
  try {
    saved.backup = SavePreferences(saved.path, input.rows, defaultNumber, clock);
  } catch (const FileChangedSinceOpened&) {
    if (!input.rowsDiffer) Fail("the file's own accounts refused as changed");
    if (ReadWholeFile(saved.path) != input.file) Fail("refused Save changed the file");
    return std::nullopt;
  } catch (const SaveRefused&) {
    // Rows that both differ and hold an unwritable number may be refused either way; the file must
    // be unchanged in both cases.
    if (writable) Fail("a writable order of the file's accounts refused");
    if (ReadWholeFile(saved.path) != input.file) Fail("refused Save changed the file");
    return std::nullopt;
  }
  if (input.rowsDiffer) Fail("rows that are not the file's accounts were saved");
  if (ReadWholeFile(saved.backup) != input.file) Fail("backup differs from the file");
  return saved;
}

}  // namespace quenmarch::fuzz
