#pragma once

// Writing whole files in one step: the bytes go to a file in the target's folder
// that no name points to yet (on Linux an O_TMPFILE; elsewhere a hidden
// temporary), every write's count is checked, the file is flushed to disk and
// only then given its name, so a failure part-way leaves the previous content and
// a crash leaves at most a temporary file that the next Save removes. One
// implementation per platform.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "save/byte_sink.h"

namespace quenmarch {

struct WriteFailure {
  enum class Stage {
    kReadOnly,  // the file is marked read-only (no write bit; the read-only attribute)
    kCreate,    // the file could not be made, given its permissions or put in place
    kWrite,     // not every byte reached the disk (short write, full disk, failed flush)
    kChanged,   // another program replaced or wrote the file since it was read
  };
  Stage stage;
  std::string reason;  // the system's description, trimmed
};

// The name with every symbolic link resolved, so that the profile's own folder is
// the one checked and written; the name as given when it cannot be resolved (a
// missing file: the read that follows reports it).
std::string ResolveFileName(const std::string& path);

// Fails when the file may not be written: kReadOnly when it is marked read-only,
// whoever runs the program (root ignores the permission bits, and a careful tool
// leaves a file the user made read-only alone); kCreate when the user who runs the
// program may not write it, though the rename could replace it.
[[nodiscard]] std::optional<WriteFailure> CheckMayReplace(const std::string& path);

// A file's identity and version: while two stamps are equal, the name holds the
// same file, unchanged (same size, same modification time).
struct FileStamp {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::uint64_t size = 0;
  std::int64_t modifiedSeconds = 0;
  std::int64_t modifiedNanoseconds = 0;
  bool operator==(const FileStamp&) const = default;
};

// Replaces the existing file at path: a symbolic link stays a link and its final
// target is replaced; the target keeps its owner, group, permission bits, ACL and
// extended attributes. Checks CheckMayReplace first. With unchangedSince, the
// target's stamp is compared once more right before the rename, and a file that
// no longer has it is left as it is (kChanged): another program's version is
// never overwritten unseen.
[[nodiscard]] std::optional<WriteFailure> ReplaceFileInOneStep(
    const std::string& path, std::string_view bytes,
    const std::optional<FileStamp>& unchangedSince = std::nullopt);
// The same with the content the writer puts, written out through a buffer of
// kFileWriteBuffer bytes, every write checked; the writer is called once.
[[nodiscard]] std::optional<WriteFailure> ReplaceFileInOneStep(
    const std::string& path, const ContentWriter& writeContent,
    const std::optional<FileStamp>& unchangedSince = std::nullopt);

// One attempt to put a written file under a name.
enum class ClaimOutcome {
  kClaimed,  // the file now stands under the name
  kTaken,    // a file of that name exists; it was not touched
  kFailed,   // another error
};
using ClaimFunction = std::function<ClaimOutcome(const std::string& name)>;
// Tries names through claim; the name claimed, or null when none was.
using NameChooser = std::function<std::optional<std::string>(const ClaimFunction& claim)>;

// Writes the bytes in full to a new file with the permission bits of the file
// permissionsFrom, in that file's folder, then lets chooseName name it. A claim
// never replaces an existing file. On success chosen is the name; on failure
// nothing is left behind (a name that was never free reads "File exists").
[[nodiscard]] std::optional<WriteFailure> WriteNewFile(std::string_view bytes,
                                                       const std::string& permissionsFrom,
                                                       const NameChooser& chooseName,
                                                       std::string& chosen);

// The stamp of the file the name stands for (a symbolic link followed); null
// when there is none, and on a platform where backups are not made as links.
std::optional<FileStamp> StampFile(const std::string& path);

// Gives the file at path a further name through chooseName, as a hard link:
// nothing is written, and its bytes and time stamp stay exactly as they are.
// The link is kept only when the name then holds the file of the stamp and the
// file has no other name. The name, or null when no link stands (the system
// cannot link there, the file is no longer the one of the stamp, or it has a
// name elsewhere: nothing is left behind); the caller then writes a copy.
std::optional<std::string> LinkNewName(const std::string& path, const FileStamp& stamp,
                                       const NameChooser& chooseName);

// Takes back a name that LinkNewName gave, as long as path still holds the same
// file: its bytes then stay under the file's own name, so nothing is lost.
void RemoveLinkedName(const std::string& name, const std::string& path);

// The other names in the file's own folder of the very file at path (hard
// links), for a file that has more than one; empty on a platform where backups
// are not made as links.
std::vector<std::string> OtherNamesBeside(const std::string& path);

// Removes the temporary files that a killed Save of this program left beside the
// file: only names of this program's own temporary pattern for that file.
void RemoveLeftoverTempFiles(const std::string& path);

}  // namespace quenmarch
