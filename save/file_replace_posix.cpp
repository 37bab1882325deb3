#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

#include "prefs/file_error.h"
#include "save/file_metadata_posix.h"
#include "save/file_paths.h"
#include "save/file_replace.h"
#include "save/link_calls_posix.h"
#include "translation/translate.h"

namespace quenmarch {
namespace {

using Stage = WriteFailure::Stage;

// Temporary names are "." + the file's name + this + six letters or digits
// (mkstemp's alphabet), so a later Save can tell its own leftovers from anything
// else in the folder.
constexpr std::string_view kTempMarker = ".quenmarch-";
constexpr std::size_t kTempRandomLength = 6;
constexpr char kTempAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

WriteFailure FailureOf(Stage stage, int errorNumber) { return {stage, SystemReason(errorNumber)}; }

std::string BaseNameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string TempPrefixFor(const std::string& path) {
  // Appended, not added: GCC 12 at -O3 warns falsely (-Wrestrict) on "." + string.
  std::string prefix = ".";
  prefix.append(BaseNameOf(path)).append(kTempMarker);
  return prefix;
}

std::string RandomTempName(const std::string& forPath) {
  static std::mt19937_64 generator{std::random_device{}()};
  std::uniform_int_distribution<std::size_t> pick(0, sizeof kTempAlphabet - 2);
  std::string name = FolderOf(forPath) + "/" + TempPrefixFor(forPath);
  for (std::size_t i = 0; i < kTempRandomLength; ++i) name += kTempAlphabet[pick(generator)];
  return name;
}

bool IsLeftoverTempName(std::string_view name, std::string_view prefix) {
  if (name.size() != prefix.size() + kTempRandomLength || !name.starts_with(prefix)) return false;
  for (const char c : name.substr(prefix.size())) {
    if (std::string_view(kTempAlphabet).find(c) == std::string_view::npos) return false;
  }
  return true;
}

// A written file that no name points to until it is claimed: an O_TMPFILE where
// the file system has them, so a kill leaves nothing behind; else a hidden
// temporary of the pattern above, removed on every path but a rename into place.
// It holds a flock for its whole life, so that another Save's clean-up can tell
// it from a leftover.
class PendingFile {
 public:
  enum class Kind { kUnnamedWherePossible, kNamed };
  explicit PendingFile(const std::string& besidePath, Kind kind = Kind::kUnnamedWherePossible)
      : besidePath_(besidePath) {
    Open(kind);
    if (fd_ >= 0 && flock(fd_, LOCK_EX) != 0) {
      error_ = errno;
      close(fd_);
      fd_ = -1;
    }
  }
  ~PendingFile() {
    if (!namedPath_.empty()) unlink(namedPath_.c_str());
    if (fd_ >= 0) close(fd_);
  }
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;

  void Open(Kind kind) {
    if (kind == Kind::kUnnamedWherePossible) {
      fd_ = CurrentLinkCalls().openUnnamed(FolderOf(besidePath_).c_str());
      // Linking an O_TMPFILE needs /proc to name it (or a privilege).
      if (fd_ >= 0 && access("/proc/self/fd", X_OK) == 0) {
        unnamed_ = true;
        return;
      }
      if (fd_ >= 0) close(fd_);
    }
    const std::string pattern = FolderOf(besidePath_) + "/" + TempPrefixFor(besidePath_) + "XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    fd_ = mkstemp(name.data());
    if (fd_ < 0) {
      error_ = errno;
      return;
    }
    namedPath_ = name.data();
  }

  int fd() const { return fd_; }
  int error() const { return error_; }
  bool unnamed() const { return unnamed_; }

  // Gives the file a further name, failing with EEXIST when the name is taken; the
  // error number, else 0.
  int LinkAs(const std::string& name) const {
    const LinkCalls& calls = CurrentLinkCalls();
    int result = 0;
    if (unnamed_) {
      const std::string self = "/proc/self/fd/" + std::to_string(fd_);
      result = calls.linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW);
    } else {
      result = calls.link(namedPath_.c_str(), name.c_str());
    }
    return result == 0 ? 0 : errno;
  }

  // Moves a named file to a free name, failing with EEXIST when it is taken.
  int MoveToFreeName(const std::string& name) {
    if (CurrentLinkCalls().renameNoReplace(namedPath_.c_str(), name.c_str()) != 0) return errno;
    namedPath_.clear();
    return 0;
  }

  // Gives an O_TMPFILE a temporary name, which rename needs: the only moment a
  // kill can leave a name behind. The error number, else 0.
  int GiveName() {
    if (unnamed_) {
      int error = EEXIST;
      for (int attempt = 0; attempt < 100 && error == EEXIST; ++attempt) {
        namedPath_ = RandomTempName(besidePath_);
        error = LinkAs(namedPath_);
      }
      if (error != 0) {
        namedPath_.clear();
        return error;
      }
      unnamed_ = false;
    }
    return 0;
  }

  // Puts the named file over target in one step.
  int RenameOver(const std::string& target) {
    if (const int error = GiveName(); error != 0) return error;
    if (rename(namedPath_.c_str(), target.c_str()) != 0) return errno;
    namedPath_.clear();
    return 0;
  }

  // The error number of a failed close, else 0.
  int Close() {
    const int result = close(fd_);
    fd_ = -1;
    return result == 0 ? 0 : errno;
  }

 private:
  std::string besidePath_;
  bool unnamed_ = false;  // an O_TMPFILE not yet linked
  int fd_ = -1;
  int error_ = 0;
  std::string namedPath_;
};

// Writes every byte; the error number, else 0. A full disk can answer with a
// short count and no error: the next write then reports it, and a write of no
// bytes at all counts as a full disk.
int WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (written == 0) return ENOSPC;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

// Makes a rename or link durable. Its failure is not reported: the new content
// is already in place, and an error would tell the user the file was unchanged.
void SyncFolder(const std::string& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

// The pieces go to the file as the buffer fills; the first failed write stops
// them and keeps its error number.
class FileSink : public ByteSink {
 public:
  explicit FileSink(int fd) : ByteSink(kFileWriteBuffer), fd_(fd) {}
  int error() const { return error_; }

 private:
  bool WriteOut(std::string_view bytes) override {
    error_ = WriteAll(fd_, bytes);
    return error_ == 0;
  }
  int fd_;
  int error_ = 0;
};

// Writes the content into fd and flushes it, with the old file's owner, group,
// attributes and permission bits.
std::optional<WriteFailure> WriteContentTo(int fd, const ContentWriter& writeContent,
                                           const std::string& from, const struct stat& model) {
  FileSink sink(fd);
  writeContent(sink);
  if (!sink.Flush()) return FailureOf(Stage::kWrite, sink.error());
  // After the content: a write by an ordinary user clears set-id bits.
  if (auto failure = KeepMetadata(fd, from, model)) return failure;
  if (fsync(fd) != 0) return FailureOf(Stage::kWrite, errno);
  return std::nullopt;
}

std::optional<WriteFailure> WritePending(PendingFile& file, const ContentWriter& writeContent,
                                         const std::string& from, const struct stat& model) {
  if (file.fd() < 0) return FailureOf(Stage::kCreate, file.error());
  return WriteContentTo(file.fd(), writeContent, from, model);
}

ContentWriter WriterOf(std::string_view bytes) {
  return [bytes](ByteSink& sink) { sink.Put(bytes); };
}

FileStamp StampOf(const struct stat& status) {
  return {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino),
          static_cast<std::uint64_t>(status.st_size),
          static_cast<std::int64_t>(status.st_mtim.tv_sec),
          static_cast<std::int64_t>(status.st_mtim.tv_nsec)};
}

// Claims a name by creating it exclusively (never a link followed) and writes
// the bytes into it; a failed write removes it again.
std::optional<WriteFailure> WriteExclusively(std::string_view bytes, const std::string& from,
                                             const struct stat& model,
                                             const NameChooser& chooseName, std::string& chosen) {
  int fd = -1;
  int error = 0;
  const auto name = chooseName([&](const std::string& candidate) {
    fd = open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    error = fd < 0 ? errno : 0;
    if (fd >= 0) return ClaimOutcome::kClaimed;
    return error == EEXIST ? ClaimOutcome::kTaken : ClaimOutcome::kFailed;
  });
  if (!name) return FailureOf(Stage::kCreate, error != 0 ? error : EEXIST);
  auto failure = WriteContentTo(fd, WriterOf(bytes), from, model);
  if (close(fd) != 0 && !failure) failure = FailureOf(Stage::kWrite, errno);
  if (failure) {
    unlink(name->c_str());
    return failure;
  }
  chosen = *name;
  SyncFolder(FolderOf(chosen));
  return std::nullopt;
}

}  // namespace

std::string ResolveFileName(const std::string& path) {
  const std::unique_ptr<char, decltype(&std::free)> resolved(realpath(path.c_str(), nullptr),
                                                             &std::free);
  return resolved ? std::string(resolved.get()) : path;
}

std::optional<WriteFailure> CheckMayReplace(const std::string& path) {
  constexpr mode_t kAnyWrite = S_IWUSR | S_IWGRP | S_IWOTH;
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) return FailureOf(Stage::kCreate, errno);
  if ((status.st_mode & kAnyWrite) == 0)
    return WriteFailure{Stage::kReadOnly, std::string(Tr("it is read-only"))};
  // The replace writes the folder: one made read-only is left alone, even by root.
  struct stat folder {};
  if (stat(FolderOf(ResolveFileName(path)).c_str(), &folder) == 0 &&
      (folder.st_mode & kAnyWrite) == 0) {
    return WriteFailure{Stage::kReadOnly, std::string(Tr("its folder is read-only"))};
  }
  // access() asks as the real user, the one at the desktop.
  if (access(path.c_str(), W_OK) != 0) return FailureOf(Stage::kCreate, errno);
  return std::nullopt;
}

std::optional<WriteFailure> ReplaceFileInOneStep(const std::string& path, std::string_view bytes,
                                                 const std::optional<FileStamp>& unchangedSince) {
  return ReplaceFileInOneStep(path, WriterOf(bytes), unchangedSince);
}

std::optional<WriteFailure> ReplaceFileInOneStep(const std::string& path,
                                                 const ContentWriter& writeContent,
                                                 const std::optional<FileStamp>& unchangedSince) {
  if (auto failure = CheckMayReplace(path)) return failure;
  const std::unique_ptr<char, decltype(&std::free)> resolved(realpath(path.c_str(), nullptr),
                                                             &std::free);
  if (!resolved) return FailureOf(Stage::kCreate, errno);
  const std::string target = resolved.get();
  struct stat model {};
  if (stat(target.c_str(), &model) != 0) return FailureOf(Stage::kCreate, errno);
  PendingFile file(target);
  if (auto failure = WritePending(file, writeContent, target, model)) return failure;
  if (const int error = file.GiveName(); error != 0) return FailureOf(Stage::kCreate, error);
  // The last look before the rename, one system call before it: no kernel call
  // replaces a file only while it is unchanged.
  if (unchangedSince) {
    struct stat now {};
    if (stat(target.c_str(), &now) != 0 || StampOf(now) != *unchangedSince) {
      return WriteFailure{Stage::kChanged,
                          std::string(Tr("another program replaced or wrote it meanwhile"))};
    }
  }
  if (const int error = file.RenameOver(target); error != 0) {
    return FailureOf(Stage::kCreate, error);
  }
  // The content is in place and flushed; a failed close cannot take it back.
  static_cast<void>(file.Close());
  SyncFolder(FolderOf(target));
  return std::nullopt;
}

std::optional<WriteFailure> WriteNewFile(std::string_view bytes, const std::string& permissionsFrom,
                                         const NameChooser& chooseName, std::string& chosen) {
  struct stat model {};
  if (stat(permissionsFrom.c_str(), &model) != 0) return FailureOf(Stage::kCreate, errno);
  auto file = std::make_unique<PendingFile>(permissionsFrom);
  if (auto failure = WritePending(*file, WriterOf(bytes), permissionsFrom, model)) return failure;
  int error = 0;
  const auto outcomeOf = [&error](int result) {
    error = result;
    if (error == 0) return ClaimOutcome::kClaimed;
    return error == EEXIST ? ClaimOutcome::kTaken : ClaimOutcome::kFailed;
  };
  auto name =
      chooseName([&](const std::string& candidate) { return outcomeOf(file->LinkAs(candidate)); });
  if (!name && error != 0 && error != EEXIST) {
    // No hard link here (a FAT disk, some network shares): a rename that never
    // replaces a name claims it as surely, and the file appears whole.
    if (file->unnamed()) {
      file = std::make_unique<PendingFile>(permissionsFrom, PendingFile::Kind::kNamed);
      if (auto failure = WritePending(*file, WriterOf(bytes), permissionsFrom, model)) {
        return failure;
      }
    }
    name = chooseName(
        [&](const std::string& candidate) { return outcomeOf(file->MoveToFreeName(candidate)); });
  }
  if (!name && (error == EINVAL || error == ENOSYS || error == ENOTSUP)) {
    // Nor such a rename (an old network file system): the name is claimed by an
    // exclusive create and the bytes written into it. Only here can a kill leave
    // a backup that is short.
    file.reset();
    return WriteExclusively(bytes, permissionsFrom, model, chooseName, chosen);
  }
  if (!name) return FailureOf(Stage::kCreate, error != 0 ? error : EEXIST);
  if (const int closeError = file->Close(); closeError != 0) {
    unlink(name->c_str());
    return FailureOf(Stage::kWrite, closeError);
  }
  chosen = *name;
  SyncFolder(FolderOf(chosen));
  return std::nullopt;
}

LinkCalls& CurrentLinkCalls() {
  static LinkCalls calls;
  return calls;
}

std::optional<FileStamp> StampFile(const std::string& path) {
  struct stat status {};
  if (stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  return StampOf(status);
}

std::optional<std::string> LinkNewName(const std::string& path, const FileStamp& stamp,
                                       const NameChooser& chooseName) {
  const LinkCalls& calls = CurrentLinkCalls();
  // Any error but a taken name (a file system without links, another device,
  // too many links, no permission) ends the attempt: the copy that follows
  // reports what it meets itself.
  const auto name = chooseName([&](const std::string& candidate) {
    if (calls.link(path.c_str(), candidate.c_str()) == 0) return ClaimOutcome::kClaimed;
    return errno == EEXIST ? ClaimOutcome::kTaken : ClaimOutcome::kFailed;
  });
  if (!name) return std::nullopt;
  // The name must hold the very bytes that were read: a file replaced or written
  // since then would give a backup of something else. And the file must have no
  // name but its own and the backup's: a name elsewhere (a link into another
  // folder) would keep the old file after the replace, and a write through it
  // would change the backup.
  struct stat status {};
  if (lstat(name->c_str(), &status) != 0 || !S_ISREG(status.st_mode) || StampOf(status) != stamp ||
      status.st_nlink != 2) {
    unlink(name->c_str());
    return std::nullopt;
  }
  SyncFolder(FolderOf(*name));
  return name;
}

void RemoveLinkedName(const std::string& name, const std::string& path) {
  struct stat linked {};
  struct stat file {};
  if (lstat(name.c_str(), &linked) != 0 || stat(path.c_str(), &file) != 0) return;
  if (linked.st_dev != file.st_dev || linked.st_ino != file.st_ino) return;
  unlink(name.c_str());
  SyncFolder(FolderOf(name));
}

std::vector<std::string> OtherNamesBeside(const std::string& path) {
  struct stat file {};
  if (stat(path.c_str(), &file) != 0 || file.st_nlink < 2) return {};
  const std::string folder = FolderOf(path);
  const std::string base = BaseNameOf(path);
  struct CloseListing {
    void operator()(DIR* listing) const { closedir(listing); }
  };
  const std::unique_ptr<DIR, CloseListing> listing(opendir(folder.c_str()));
  if (!listing) return {};
  std::vector<std::string> names;
  while (const dirent* entry = readdir(listing.get())) {
    struct stat other {};
    if (entry->d_name == base ||
        fstatat(dirfd(listing.get()), entry->d_name, &other, AT_SYMLINK_NOFOLLOW) != 0) {
      continue;
    }
    if (other.st_dev == file.st_dev && other.st_ino == file.st_ino) {
      names.push_back(folder + "/" + entry->d_name);
    }
  }
  return names;
}

int OpenUnnamedFile(const char* folder) {
  return open(folder, O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
}

int RenameNoReplace(const char* from, const char* to) {
  return renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
}

void RemoveLeftoverTempFiles(const std::string& path) {
  const std::string folder = FolderOf(path);
  const std::string prefix = TempPrefixFor(path);
  struct CloseListing {
    void operator()(DIR* listing) const { closedir(listing); }
  };
  const std::unique_ptr<DIR, CloseListing> listing(opendir(folder.c_str()));
  if (!listing) return;
  const int folderFd = dirfd(listing.get());
  while (const dirent* entry = readdir(listing.get())) {
    if (!IsLeftoverTempName(entry->d_name, prefix)) continue;
    const int fd =
        openat(folderFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat status {};
    // A Save still at work holds its flock: only a file nobody holds is left over.
    if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0) {
      unlinkat(folderFd, entry->d_name, 0);
    }
    close(fd);
  }
}

}  // namespace quenmarch
