#include <windows.h>

#include <string>

#include "prefs/win32_text.h"
#include "save/file_replace.h"
#include "save/replace_calls_win32.h"
#include "translation/translate.h"

namespace quenmarch {
namespace {

using Stage = WriteFailure::Stage;

WriteFailure FailureOf(Stage stage, DWORD errorCode) { return {stage, WindowsReason(errorCode)}; }

std::wstring FolderOf(const std::wstring& path) {
  const std::size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? std::wstring(L".") : path.substr(0, slash);
}

std::wstring BaseNameOf(const std::wstring& path) {
  const std::size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

// A final path as the user writes it: without the "\\?\" that
// GetFinalPathNameByHandleW puts before it.
std::string DisplayPath(const std::wstring& path) {
  if (path.rfind(L"\\\\?\\UNC\\", 0) == 0) return Utf8Path(L"\\" + path.substr(7));
  if (path.rfind(L"\\\\?\\", 0) == 0) return Utf8Path(path.substr(4));
  return Utf8Path(path);
}

// Temporary names are the file's name, this, then "PID-TICK-N.tmp", so that a
// later Save can tell its own leftovers from anything else in the folder.
constexpr wchar_t kTempMarker[] = L".quenmarch-";

bool IsLeftoverTempName(const std::wstring& name, const std::wstring& prefix) {
  static const std::wstring kSuffix = L".tmp";
  if (name.size() <= prefix.size() + kSuffix.size() ||
      name.compare(0, prefix.size(), prefix) != 0 ||
      name.compare(name.size() - kSuffix.size(), kSuffix.size(), kSuffix) != 0) {
    return false;
  }
  const std::wstring middle =
      name.substr(prefix.size(), name.size() - prefix.size() - kSuffix.size());
  int dashes = 0;
  for (const wchar_t c : middle) {
    if (c == L'-') {
      ++dashes;
    } else if (c < L'0' || c > L'9') {
      return false;
    }
  }
  return dashes == 2;
}

// A temporary file beside the target (opened without sharing, so another Save
// cannot remove it while it is written), deleted unless it was moved into place.
class TempFile {
 public:
  explicit TempFile(const std::wstring& targetPath) {
    const std::wstring stem = FolderOf(targetPath) + L"\\" + BaseNameOf(targetPath) + kTempMarker +
                              std::to_wstring(GetCurrentProcessId()) + L"-" +
                              std::to_wstring(GetTickCount64()) + L"-";
    for (int attempt = 0; attempt < 100; ++attempt) {
      const std::wstring name = stem + std::to_wstring(attempt) + L".tmp";
      handle_ = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
      if (handle_ != INVALID_HANDLE_VALUE) {
        path_ = name;
        return;
      }
      error_ = GetLastError();
      if (error_ != ERROR_FILE_EXISTS) return;
    }
  }
  ~TempFile() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    if (!path_.empty() && !placed_) DeleteFileW(path_.c_str());
  }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  HANDLE handle() const { return handle_; }
  DWORD error() const { return error_; }
  const std::wstring& path() const { return path_; }

  // The error code of a failed close, else 0.
  DWORD Close() {
    const BOOL closed = CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
    return closed ? 0 : GetLastError();
  }
  void MarkPlaced() { placed_ = true; }
  // Left on disk: it holds the only copy of the new content.
  void Keep() { placed_ = true; }

 private:
  HANDLE handle_ = INVALID_HANDLE_VALUE;
  DWORD error_ = 0;
  std::wstring path_;
  bool placed_ = false;
};

// Writes every byte; a short count with no error counts as a full disk.
DWORD WriteAll(HANDLE handle, std::string_view bytes) {
  while (!bytes.empty()) {
    const DWORD chunk = bytes.size() > 0x40000000 ? 0x40000000 : static_cast<DWORD>(bytes.size());
    DWORD written = 0;
    if (!WriteFile(handle, bytes.data(), chunk, &written, nullptr)) return GetLastError();
    if (written == 0) return ERROR_DISK_FULL;
    bytes.remove_prefix(written);
  }
  return 0;
}

// The pieces go to the file as the buffer fills; the first failed write stops
// them and keeps its error code.
class FileSink : public ByteSink {
 public:
  explicit FileSink(HANDLE handle) : ByteSink(kFileWriteBuffer), handle_(handle) {}
  DWORD error() const { return error_; }

 private:
  bool WriteOut(std::string_view bytes) override {
    error_ = WriteAll(handle_, bytes);
    return error_ == 0;
  }
  HANDLE handle_;
  DWORD error_ = 0;
};

std::optional<WriteFailure> WriteTemp(TempFile& temp, const ContentWriter& writeContent) {
  if (temp.handle() == INVALID_HANDLE_VALUE) return FailureOf(Stage::kCreate, temp.error());
  FileSink sink(temp.handle());
  writeContent(sink);
  if (!sink.Flush()) return FailureOf(Stage::kWrite, sink.error());
  if (!FlushFileBuffers(temp.handle())) return FailureOf(Stage::kWrite, GetLastError());
  if (const DWORD error = temp.Close(); error != 0) return FailureOf(Stage::kWrite, error);
  return std::nullopt;
}

ContentWriter WriterOf(std::string_view bytes) {
  return [bytes](ByteSink& sink) { sink.Put(bytes); };
}

// The final target of a link, so that the link stays a link.
std::optional<std::wstring> FinalPath(const std::wstring& path, DWORD& error) {
  const HANDLE handle =
      CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    error = GetLastError();
    return std::nullopt;
  }
  std::wstring final(1024, L'\0');
  DWORD length = GetFinalPathNameByHandleW(handle, final.data(), static_cast<DWORD>(final.size()),
                                           FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
  if (length >= final.size()) {
    final.resize(length + 1);
    length = GetFinalPathNameByHandleW(handle, final.data(), static_cast<DWORD>(final.size()),
                                       FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
  }
  error = GetLastError();
  CloseHandle(handle);
  if (length == 0 || length >= final.size()) return std::nullopt;
  final.resize(length);
  return final;
}

// The file a replace writes: a link's final target, so that the link stays a
// link, else the path as given. Only a link is asked for its final path: Wine
// answers that question for paths of at most 260 characters.
std::optional<std::wstring> ReplacedPath(const std::wstring& path, DWORD& error) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
    return path;
  }
  return FinalPath(path, error);
}

}  // namespace

ReplaceCalls& CurrentReplaceCalls() {
  static ReplaceCalls calls;
  return calls;
}

std::string ResolveFileName(const std::string& path) {
  // Only a link is resolved: the final path of a plain file is spelt otherwise
  // (other separators, another drive name for the same folder), and the user's
  // own spelling reads better in the backup's name.
  const DWORD attributes = GetFileAttributesW(WidePath(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
    return path;
  }
  DWORD error = 0;
  const auto final = FinalPath(WidePath(path), error);
  return final ? DisplayPath(*final) : path;
}

std::optional<WriteFailure> CheckMayReplace(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(WidePath(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return FailureOf(Stage::kCreate, GetLastError());
  if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) {
    return WriteFailure{Stage::kReadOnly, std::string(Tr("it is read-only"))};
  }
  // Opening for writing fails on the read-only attribute and on the file's ACL;
  // DELETE is what the replace needs too, and a program that holds the file open
  // without delete sharing refuses it here, before any backup is made.
  const HANDLE handle = CreateFileW(WidePath(path).c_str(), GENERIC_WRITE | DELETE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return FailureOf(Stage::kCreate, GetLastError());
  CloseHandle(handle);
  return std::nullopt;
}

std::optional<WriteFailure> ReplaceFileInOneStep(const std::string& path, std::string_view bytes,
                                                 const std::optional<FileStamp>& unchangedSince) {
  return ReplaceFileInOneStep(path, WriterOf(bytes), unchangedSince);
}

// No stamp is taken here (StampFile), so there is none to compare.
std::optional<WriteFailure> ReplaceFileInOneStep(const std::string& path,
                                                 const ContentWriter& writeContent,
                                                 const std::optional<FileStamp>&) {
  if (auto failure = CheckMayReplace(path)) return failure;
  DWORD error = 0;
  const auto target = ReplacedPath(WidePath(path), error);
  if (!target) return FailureOf(Stage::kCreate, error);
  TempFile temp(*target);
  if (auto failure = WriteTemp(temp, writeContent)) return failure;
  // ReplaceFileW keeps the target's attributes and security.
  const ReplaceCalls& calls = CurrentReplaceCalls();
  if (calls.replaceFile(target->c_str(), temp.path().c_str(), nullptr,
                        REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)) {
    temp.MarkPlaced();
    return std::nullopt;
  }
  error = GetLastError();
  if (error != ERROR_UNABLE_TO_MOVE_REPLACEMENT && error != ERROR_UNABLE_TO_MOVE_REPLACEMENT_2) {
    // Any other failure leaves the target as it was.
    return FailureOf(Stage::kCreate, error);
  }
  // These two may leave the target gone or renamed while the new content is
  // still under the temporary name: move it into place, and if even that fails
  // keep it and name it, so that the file's content is never only in a backup.
  if (calls.moveFile(temp.path().c_str(), target->c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    temp.MarkPlaced();
    return std::nullopt;
  }
  WriteFailure failure = FailureOf(Stage::kCreate, GetLastError());
  temp.Keep();
  failure.reason += ". The new content is kept in \"" + DisplayPath(temp.path()) + "\"";
  return failure;
}

std::optional<WriteFailure> WriteNewFile(std::string_view bytes, const std::string& permissionsFrom,
                                         const NameChooser& chooseName, std::string& chosen) {
  // A new file takes the folder's security, as the file beside it did.
  TempFile temp(WidePath(permissionsFrom));
  if (auto failure = WriteTemp(temp, WriterOf(bytes))) return failure;
  DWORD error = 0;
  // A move without MOVEFILE_REPLACE_EXISTING fails on an existing name, in one step.
  const auto name = chooseName([&](const std::string& candidate) {
    if (MoveFileExW(temp.path().c_str(), WidePath(candidate).c_str(), MOVEFILE_WRITE_THROUGH)) {
      error = 0;
      return ClaimOutcome::kClaimed;
    }
    error = GetLastError();
    return error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS ? ClaimOutcome::kTaken
                                                                       : ClaimOutcome::kFailed;
  });
  if (!name) return FailureOf(Stage::kCreate, error != 0 ? error : ERROR_FILE_EXISTS);
  temp.MarkPlaced();
  chosen = *name;
  return std::nullopt;
}

// Backups stay copies here. CreateHardLinkW would make the link, but the
// replace that follows is ReplaceFileW, whose documentation does not say that a
// second link of the replaced file keeps the old content; Wine carries it out as
// renames, so a test under Wine could not tell what NTFS does, and a backup that
// might take the new bytes is no backup.
std::optional<FileStamp> StampFile(const std::string&) { return std::nullopt; }

std::optional<std::string> LinkNewName(const std::string&, const FileStamp&, const NameChooser&) {
  return std::nullopt;
}

void RemoveLinkedName(const std::string&, const std::string&) {}

std::vector<std::string> OtherNamesBeside(const std::string&) { return {}; }

void RemoveLeftoverTempFiles(const std::string& path) {
  const std::wstring wide = WidePath(path);
  const std::wstring folder = FolderOf(wide);
  const std::wstring prefix = BaseNameOf(wide) + kTempMarker;
  WIN32_FIND_DATAW found{};
  const HANDLE search = FindFirstFileW((folder + L"\\" + prefix + L"*.tmp").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) continue;
    if (!IsLeftoverTempName(found.cFileName, prefix)) continue;
    // A Save still writing its file holds it without sharing: the delete fails.
    DeleteFileW((folder + L"\\" + found.cFileName).c_str());
  } while (FindNextFileW(search, &found));
  FindClose(search);
}

}  // namespace quenmarch
