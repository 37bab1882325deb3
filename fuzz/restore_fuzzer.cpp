// Putting back a backup of any bytes over a file of any bytes, on a file system
// with hard links or without: the file then holds the backup's bytes exactly,
// the new backup the file's, and the backup is untouched; a backup name that is
// a symbolic link is refused with nothing written. The input's first byte
// steers, its second cuts the rest into the file and the backup.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/save_input.h"
#include "fuzz/scratch_folder.h"
#include "save/backups.h"
#include "save/save_preferences.h"
#include "tests/save/link_calls_override.h"

using namespace quenmarch;

namespace {

constexpr std::uint8_t kWithoutHardLinks = 1;
constexpr std::uint8_t kBackupIsALink = 2;
constexpr std::string_view kBackupName = "prefs.js.2024-01-02_03-04-05.backup";

std::vector<std::string> Names() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(fuzz::ScratchFolder())) {
    names.push_back(entry.path().filename().string());
  }
  return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::uint8_t flags = data[0];
  const std::string_view rest(reinterpret_cast<const char*>(data) + 2, size - 2);
  const std::size_t cut = rest.size() * data[1] / 255;
  const std::string current(rest.substr(0, cut));
  const std::string backedUp(rest.substr(cut));

  fuzz::ClearScratchFolder();
  const std::string prefs = fuzz::WriteScratchFile("prefs.js", current);
  const std::string backup = (fuzz::ScratchFolder() / kBackupName).string();
  if ((flags & kBackupIsALink) != 0) {
    std::filesystem::create_symlink(fuzz::WriteScratchFile("elsewhere", backedUp), backup);
  } else {
    fuzz::WriteScratchFile(std::string(kBackupName), backedUp);
  }
  const std::vector<std::string> before = Names();
  std::optional<test::LinkCallsOverride> fat;
  if ((flags & kWithoutHardLinks) != 0) fat.emplace(test::FatCalls());

  static const SystemClock clock;
  std::string made;
  try {
    made = RestoreBackup(prefs, std::string(kBackupName), clock);
  } catch (const SaveRefused&) {
    if ((flags & kBackupIsALink) == 0) fuzz::Fail("a regular backup refused");
    if (fuzz::ReadWholeFile(prefs) != current) fuzz::Fail("refused restore changed the file");
    if (Names() != before) fuzz::Fail("refused restore left a file");
    return 0;
  }
  if ((flags & kBackupIsALink) != 0) fuzz::Fail("a backup name that is a link was followed");
  if (fuzz::ReadWholeFile(prefs) != backedUp) fuzz::Fail("the file is not the backup's bytes");
  if (fuzz::ReadWholeFile(made) != current) fuzz::Fail("the new backup is not the file as it was");
  if (fuzz::ReadWholeFile(backup) != backedUp) fuzz::Fail("the backup changed");
  return 0;
}
