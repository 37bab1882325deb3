/*
 * Collects the warnings for a file being opened. Each check adds at most one sentence and none
 * ends the run, so one file can get all three.
 */
#include "document/open_warnings.h"

#include <optional>

#include "document/window_texts.h"
#include "save/file_paths.h"
#include "save/file_replace.h"
#include "save/profile_guard.h"

namespace quenmarch {

std::vector<std::string> OpenWarnings(const std::string& fileName) {
  std::vector<std::string> warnings;
  // The profile is the real file's folder, as Save checks it.
  const std::string realFileName = ResolveFileName(fileName);
  const std::string profileFolder = FolderOf(realFileName);
  if (ThunderbirdHoldsProfile(profileFolder)) {
    warnings.push_back(HeldAtOpenText(profileFolder));
  }
  if (const std::optional<WriteFailure> failure = CheckMayReplace(realFileName)) {
    // The check ran on the resolved name, but the user reads the name the file was opened by.
    warnings.push_back(CannotSaveAtOpenText(fileName, failure->reason));
  }
  if (const std::string userJs = UserJsOverridingOrder(fileName); !userJs.empty()) {
    warnings.push_back(UserJsOverridesText(userJs));
  }
  return warnings;
}

}  // namespace quenmarch
