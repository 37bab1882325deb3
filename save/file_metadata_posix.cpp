#include "save/file_metadata_posix.h"

#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>

#include "prefs/file_error.h"
#include "translation/translate.h"

namespace quenmarch {
namespace {

using Stage = WriteFailure::Stage;

WriteFailure FailureOf(Stage stage, int errorNumber) { return {stage, SystemReason(errorNumber)}; }

// The names of the file's extended attributes (its ACL among them, as
// system.posix_acl_access), NUL-separated; false with errno set on failure.
bool ListAttributes(const std::string& path, std::string& names) {
  for (;;) {
    const ssize_t size = listxattr(path.c_str(), nullptr, 0);
    if (size < 0) return errno == ENOTSUP;  // a file system without them: none to keep
    names.resize(static_cast<std::size_t>(size));
    const ssize_t got = size == 0 ? 0 : listxattr(path.c_str(), names.data(), names.size());
    if (got >= 0) {
      names.resize(static_cast<std::size_t>(got));
      return true;
    }
    if (errno != ERANGE) return false;  // ERANGE: the list grew meanwhile
  }
}

// One attribute's value; false with errno set on failure.
bool GetAttribute(const std::string& path, const char* name, std::string& value) {
  for (;;) {
    const ssize_t size = getxattr(path.c_str(), name, nullptr, 0);
    if (size < 0) return false;
    value.resize(static_cast<std::size_t>(size));
    const ssize_t got = size == 0 ? 0 : getxattr(path.c_str(), name, value.data(), value.size());
    if (got >= 0) {
      value.resize(static_cast<std::size_t>(got));
      return true;
    }
    if (errno != ERANGE) return false;
  }
}

bool HasAttribute(int fd, const char* name, const std::string& value) {
  std::string held(value.size() + 1, '\0');
  const ssize_t got = fgetxattr(fd, name, held.data(), held.size());
  return got >= 0 && held.compare(0, static_cast<std::size_t>(got), value) == 0 &&
         static_cast<std::size_t>(got) == value.size();
}

// Gives the new file every extended attribute of the old one: an ACL left
// behind would let the owning group write (the mode's group bits then act as
// the ACL's mask), a lost label or user attribute is lost data. One that cannot
// be set stops the replace, unless the new file already holds it (a label the
// system gave it).
std::optional<WriteFailure> CopyAttributes(int fd, const std::string& from) {
  std::string names;
  if (!ListAttributes(from, names)) return FailureOf(Stage::kCreate, errno);
  std::string value;
  for (std::size_t at = 0; at < names.size();) {
    const char* name = names.c_str() + at;
    at += std::char_traits<char>::length(name) + 1;
    if (!GetAttribute(from, name, value)) {
      if (errno == ENODATA) continue;  // removed meanwhile
      return FailureOf(Stage::kCreate, errno);
    }
    if (fsetxattr(fd, name, value.data(), value.size(), 0) == 0 || HasAttribute(fd, name, value)) {
      continue;
    }
    WriteFailure failure = FailureOf(Stage::kCreate, errno);
    failure.reason =
        FormatText(Tr("Cannot keep its extended attribute \"%1\": %2"), {name, failure.reason});
    return failure;
  }
  return std::nullopt;
}

// The old file's owner, group, extended attributes and permission bits, in
// that order: a change of owner clears the set-id bits and a set ACL the
// group bits, which the mode then puts back.
}  // namespace

std::optional<WriteFailure> KeepMetadata(int fd, const std::string& from,
                                         const struct stat& model) {
  struct stat now {};
  if (fstat(fd, &now) != 0) return FailureOf(Stage::kCreate, errno);
  // Keeps the owner when root saves a user's file, and the group a set-group-ID
  // folder would give instead. An ordinary user cannot give a file away: the
  // file is then simply theirs.
  if (now.st_uid != model.st_uid || now.st_gid != model.st_gid) {
    static_cast<void>(fchown(fd, model.st_uid, model.st_gid));
  }
  if (auto failure = CopyAttributes(fd, from)) return failure;
  if (fchmod(fd, model.st_mode & 07777) != 0) return FailureOf(Stage::kCreate, errno);
  return std::nullopt;
}

}  // namespace quenmarch
