/*
 * Checks small Windows helpers against the real system: the title made from a program path, UTF-8
 * to UTF-16 conversion, the test for an existing file, and the manifest linked into the program.
 * The tests are independent of each other and work on literals, files in a temporary folder or the
 * running module's resources. SetLastWriteYear serves the file test, which moves one file's time
 * across the accepted limits.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>

#include "document/existing_file.h"
#include "tests/support/temp_folder.h"
#include "win32/application_title.h"
#include "win32/wide_text.h"

namespace quenmarch::test {
namespace {

// The title starts after the last slash of either kind and ends at the first dot of the file name:
// "C:\a.b\Tool.Test.exe" gives "Tool", and ".hidden" gives nothing. The first letter keeps its
// case and the others are lowered, beyond ASCII too.
TEST(ApplicationTitle, NameWithoutFolderAndExtensionRestInLowerCase) {
  const struct {
    const wchar_t* path;
    const char* title;
  } cases[] = {
      {L"C:\\Program Files\\Quenmarch\\QUENMARCH.EXE", "Quenmarch"},
      {L"quenmarch.exe", "quenmarch"},
      {L"C:\\a.b\\Tool.Test.exe", "Tool"},
      {L"D:/tools/Zed", "Zed"},
      {L"C:\\x\\.hidden", ""},
      {L"C:\\x\\\u00C4RGER.exe", "\u00C4rger"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(win32::ApplicationTitleOf(c.path), c.title) << win32::Narrow(c.path);
  }
}

TEST(WideText, Utf8RoundTripsAndBadBytesShowAsReplacement) {
  // Two-, three- and four-byte sequences; the last one needs a surrogate pair in UTF-16.
  const std::string utf8 = "J\xC3\xBCrgen \xE2\x82\xAC \xF0\x9F\x93\xA7";
  EXPECT_EQ(win32::Narrow(win32::Widen(utf8)), utf8);
  // The literal is split because a hex escape takes every hex digit that follows, and "b" is one.
  EXPECT_EQ(win32::Widen("a\xFF"
                         "b"),
            L"a\uFFFDb");
  EXPECT_EQ(win32::Widen(""), L"");
}

// Noon in mid-June keeps the year the same whatever the time zone adds or takes away. The function
// returns void because the ASSERT macros need that.
void SetLastWriteYear(const std::string& path, WORD year) {
  SYSTEMTIME local{};
  local.wYear = year;
  local.wMonth = 6;
  local.wDay = 15;
  local.wHour = 12;
  FILETIME localTime{};
  FILETIME utc{};
  ASSERT_TRUE(SystemTimeToFileTime(&local, &localTime));
  ASSERT_TRUE(LocalFileTimeToFileTime(&localTime, &utc));
  HANDLE file = CreateFileW(win32::Widen(path).c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  EXPECT_TRUE(SetFileTime(file, nullptr, nullptr, &utc));
  CloseHandle(file);
}

// A DOS date stores the year in seven bits counted from 1980, so 1980 to 1980 + 127 = 2107 can be
// written. The years on both sides of each limit are tried on the same file.
TEST(IsExistingFile, AcceptsFilesWritableAsDosTimesOnly) {
  TempFolder folder;
  const std::string file = folder.File("prefs.js");
  WriteBytes(file, "x");
  const std::string named = folder.File("\xC3\x84rger \xE2\x82\xAC.js");  // UTF-8 inside
  WriteBytes(folder.File("plain.js"), "x");
  ASSERT_TRUE(CopyFileW(win32::Widen(file).c_str(), win32::Widen(named).c_str(), FALSE));
  std::filesystem::create_directory(folder.path() / "folder.js");

  EXPECT_TRUE(IsExistingFile(file));
  EXPECT_TRUE(IsExistingFile(named));
  EXPECT_FALSE(IsExistingFile(folder.File("missing.js")));
  EXPECT_FALSE(IsExistingFile(folder.File("folder.js")));
  EXPECT_FALSE(IsExistingFile(""));

  SetLastWriteYear(file, 1979);
  EXPECT_FALSE(IsExistingFile(file));
  SetLastWriteYear(file, 1980);
  EXPECT_TRUE(IsExistingFile(file));
  SetLastWriteYear(file, 2107);
  EXPECT_TRUE(IsExistingFile(file));
  SetLastWriteYear(file, 2108);
  EXPECT_FALSE(IsExistingFile(file));
}

// The tests link the program's resources: its manifest is in force here too.
TEST(Manifest, CommonControlsSixPerMonitorDpiAndUtf8CodePage) {
  HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));  // RT_MANIFEST
  ASSERT_NE(found, nullptr);
  // Resource data has no terminating zero, so the length must come from SizeofResource.
  const std::string manifest(static_cast<const char*>(LockResource(LoadResource(nullptr, found))),
                             SizeofResource(nullptr, found));
  for (const char* wanted : {"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\"",
                             "<dpiAwareness", "PerMonitorV2", "<activeCodePage", "UTF-8"}) {
    EXPECT_NE(manifest.find(wanted), std::string::npos) << wanted;
  }
  EXPECT_EQ(GetACP(), 65001U);  // UTF-8: the core's narrow file calls take UTF-8 paths
}

}  // namespace
}  // namespace quenmarch::test
