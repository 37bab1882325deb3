// The two programs as Windows and installers see them: a version resource
// with the project's version, no symbols in the program (they are in the
// .debug file beside it), and a program icon whose large PNG picture has 8 bits
// per channel, which every icon loader takes.

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "prefs/path_text.h"
#include "tests/support/temp_folder.h"
#include "win32/resource_ids.h"
#include "win32/wide_text.h"

namespace quenmarch::test {
namespace {

const char* const kPrograms[] = {QUENMARCH_EXE_PATH, QUENMARCH_CLI_EXE_PATH};

// One value of the version resource's U.S. English, Unicode block.
std::string VersionValue(const std::vector<char>& info, const char* name) {
  void* value = nullptr;
  UINT length = 0;
  const std::wstring query = L"\\StringFileInfo\\040904B0\\" + win32::Widen(name);
  if (!VerQueryValueW(info.data(), query.c_str(), &value, &length) || length == 0) return {};
  return win32::Narrow(static_cast<const wchar_t*>(value));
}

TEST(ProgramFiles, EachCarriesTheProjectsVersion) {
  for (const char* program : kPrograms) {
    SCOPED_TRACE(program);
    const std::wstring path = win32::Widen(program);
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), nullptr);
    ASSERT_GT(size, 0U);
    std::vector<char> info(size);
    ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, size, info.data()));
    EXPECT_EQ(VersionValue(info, "ProductName"), "Thunderbird Quenmarch");
    EXPECT_EQ(VersionValue(info, "ProductVersion"), QUENMARCH_VERSION);
    EXPECT_EQ(VersionValue(info, "FileVersion"), QUENMARCH_VERSION);
    EXPECT_EQ(VersionValue(info, "OriginalFilename"),
              Utf8FromPath(PathFromUtf8(program).filename()));
    EXPECT_NE(VersionValue(info, "LegalCopyright").find("Copyright"), std::string::npos);
    EXPECT_FALSE(VersionValue(info, "FileDescription").empty());

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    const std::string numbers = std::to_string(HIWORD(fixed->dwFileVersionMS)) + "." +
                                std::to_string(LOWORD(fixed->dwFileVersionMS)) + "." +
                                std::to_string(HIWORD(fixed->dwFileVersionLS));
    EXPECT_EQ(numbers, QUENMARCH_VERSION);
  }
}

TEST(ProgramFiles, SymbolsAreBesideTheProgramNotInIt) {
  for (const char* program : kPrograms) {
    SCOPED_TRACE(program);
    const std::string bytes = ReadBytes(program);
    ASSERT_GT(bytes.size(), 0x40U);
    // The COFF header follows "PE\0\0"; its symbol table pointer and count.
    std::uint32_t peOffset = 0;
    std::memcpy(&peOffset, bytes.data() + 0x3C, sizeof peOffset);
    ASSERT_LT(peOffset + 24U, bytes.size());
    std::uint32_t symbols = 0;
    std::memcpy(&symbols, bytes.data() + peOffset + 4 + 12, sizeof symbols);
    EXPECT_EQ(symbols, 0U);
    EXPECT_TRUE(std::filesystem::is_regular_file(PathFromUtf8(std::string(program) + ".debug")));
  }
}

TEST(ProgramFiles, TheProgramIconsPicturesHaveEightBitsPerChannel) {
  const HMODULE module = LoadLibraryExW(win32::Widen(QUENMARCH_EXE_PATH).c_str(), nullptr,
                                        LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  ASSERT_NE(module, nullptr);
  // The icon group: a header of three WORDs, then one 14-byte entry per
  // picture, whose last WORD is the picture's resource id.
  const HRSRC group = FindResourceW(module, MAKEINTRESOURCEW(IDI_QUENMARCH), RT_GROUP_ICON);
  ASSERT_NE(group, nullptr);
  const auto* header = static_cast<const unsigned char*>(LockResource(LoadResource(module, group)));
  const WORD count = static_cast<WORD>(header[4] | (header[5] << 8));
  int pngs = 0;
  for (WORD i = 0; i < count; ++i) {
    const unsigned char* entry = header + 6 + std::ptrdiff_t{14} * i;
    const WORD id = static_cast<WORD>(entry[12] | (entry[13] << 8));
    const HRSRC picture = FindResourceW(module, MAKEINTRESOURCEW(id), RT_ICON);
    ASSERT_NE(picture, nullptr);
    const auto* bytes =
        static_cast<const unsigned char*>(LockResource(LoadResource(module, picture)));
    if (SizeofResource(module, picture) < 26 || std::memcmp(bytes, "\x89PNG", 4) != 0) continue;
    ++pngs;
    EXPECT_EQ(bytes[24], 8) << "bit depth of picture " << id;  // IHDR's bit depth
  }
  FreeLibrary(module);
  EXPECT_GE(pngs, 1);
}

}  // namespace
}  // namespace quenmarch::test
