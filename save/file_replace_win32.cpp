#include <windows.h>

#include <string>

#include "prefs/win32_text.h"
#include "save/file_replace.h"
#include "save/replace_calls_win32.h"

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

// A temporary file beside the target, deleted unless it was moved into place.
class TempFile {
 public:
  explicit TempFile(const std::wstring& targetPath) {
    const std::wstring stem = FolderOf(targetPath) + L"\\" + BaseNameOf(targetPath) + L"." +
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

std::optional<WriteFailure> WriteTemp(TempFile& temp, std::string_view bytes) {
  if (temp.handle() == INVALID_HANDLE_VALUE) return FailureOf(Stage::kCreate, temp.error());
  if (const DWORD error = WriteAll(temp.handle(), bytes); error != 0) {
    return FailureOf(Stage::kWrite, error);
  }
  if (!FlushFileBuffers(temp.handle())) return FailureOf(Stage::kWrite, GetLastError());
  if (const DWORD error = temp.Close(); error != 0) return FailureOf(Stage::kWrite, error);
  return std::nullopt;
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

}  // namespace

ReplaceCalls& CurrentReplaceCalls() {
  static ReplaceCalls calls;
  return calls;
}

std::optional<WriteFailure> CheckMayReplace(const std::string& path) {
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

std::optional<WriteFailure> ReplaceFileInOneStep(const std::string& path, std::string_view bytes) {
  if (auto failure = CheckMayReplace(path)) return failure;
  DWORD error = 0;
  const auto target = FinalPath(WidePath(path), error);
  if (!target) return FailureOf(Stage::kCreate, error);
  TempFile temp(*target);
  if (auto failure = WriteTemp(temp, bytes)) return failure;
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

std::optional<WriteFailure> WriteNewFileInOneStep(const std::string& path, std::string_view bytes,
                                                  const std::string& /*permissionsFrom*/) {
  // A new file takes the folder's security, as the file beside it did.
  const std::wstring target = WidePath(path);
  TempFile temp(target);
  if (auto failure = WriteTemp(temp, bytes)) return failure;
  if (!MoveFileExW(temp.path().c_str(), target.c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return FailureOf(Stage::kCreate, GetLastError());
  }
  temp.MarkPlaced();
  return std::nullopt;
}

}  // namespace quenmarch
