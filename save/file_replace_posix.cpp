#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <vector>

#include "prefs/file_error.h"
#include "save/file_replace.h"

namespace quenmarch {
namespace {

using Stage = WriteFailure::Stage;

WriteFailure FailureOf(Stage stage, int errorNumber) { return {stage, SystemReason(errorNumber)}; }

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseNameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A hidden temporary file beside the target, removed unless it was renamed into
// place.
class TempFile {
 public:
  explicit TempFile(const std::string& targetPath) {
    const std::string pattern = FolderOf(targetPath) + "/." + BaseNameOf(targetPath) + ".XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    fd_ = mkstemp(name.data());
    if (fd_ < 0) {
      error_ = errno;
      return;
    }
    path_ = name.data();
  }
  ~TempFile() {
    if (fd_ >= 0) close(fd_);
    if (!path_.empty() && !placed_) unlink(path_.c_str());
  }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  int fd() const { return fd_; }
  int error() const { return error_; }
  const std::string& path() const { return path_; }

  // The error number of a failed close, else 0.
  int Close() {
    const int result = close(fd_);
    fd_ = -1;
    return result == 0 ? 0 : errno;
  }
  void MarkPlaced() { placed_ = true; }

 private:
  int fd_ = -1;
  int error_ = 0;
  std::string path_;
  bool placed_ = false;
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

// Makes the rename itself durable. Its failure is not reported: the new content
// is already in place, and an error would tell the user the file was unchanged.
void SyncFolder(const std::string& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

std::optional<WriteFailure> WriteAndRename(const std::string& target, std::string_view bytes,
                                           const struct stat& model) {
  TempFile temp(target);
  if (temp.fd() < 0) return FailureOf(Stage::kCreate, temp.error());
  if (fchmod(temp.fd(), model.st_mode & 07777) != 0) return FailureOf(Stage::kCreate, errno);
  // Keeps the owner when root saves a user's file; an ordinary user cannot
  // give a file away, and then the file is simply theirs.
  if (model.st_uid != geteuid() || model.st_gid != getegid()) {
    static_cast<void>(fchown(temp.fd(), model.st_uid, model.st_gid));
  }
  if (const int error = WriteAll(temp.fd(), bytes); error != 0) {
    return FailureOf(Stage::kWrite, error);
  }
  if (fsync(temp.fd()) != 0) return FailureOf(Stage::kWrite, errno);
  if (const int error = temp.Close(); error != 0) return FailureOf(Stage::kWrite, error);
  if (rename(temp.path().c_str(), target.c_str()) != 0) return FailureOf(Stage::kCreate, errno);
  temp.MarkPlaced();
  SyncFolder(FolderOf(target));
  return std::nullopt;
}

}  // namespace

std::optional<WriteFailure> CheckMayReplace(const std::string& path) {
  // access() asks as the real user, the one at the desktop.
  if (access(path.c_str(), W_OK) != 0) return FailureOf(Stage::kCreate, errno);
  return std::nullopt;
}

std::optional<WriteFailure> ReplaceFileInOneStep(const std::string& path, std::string_view bytes) {
  if (auto failure = CheckMayReplace(path)) return failure;
  const std::unique_ptr<char, decltype(&std::free)> resolved(realpath(path.c_str(), nullptr),
                                                             &std::free);
  if (!resolved) return FailureOf(Stage::kCreate, errno);
  const std::string target = resolved.get();
  struct stat model {};
  if (stat(target.c_str(), &model) != 0) return FailureOf(Stage::kCreate, errno);
  return WriteAndRename(target, bytes, model);
}

std::optional<WriteFailure> WriteNewFileInOneStep(const std::string& path, std::string_view bytes,
                                                  const std::string& permissionsFrom) {
  struct stat model {};
  if (stat(permissionsFrom.c_str(), &model) != 0) return FailureOf(Stage::kCreate, errno);
  return WriteAndRename(path, bytes, model);
}

}  // namespace quenmarch
