// The settings store's multi-string conversion both ways, on the real store:
// any text written and read back, and any stored bytes read as text. The first
// byte's lowest bit picks the direction, the rest is the text or the bytes.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/scratch_folder.h"
#include "regtools/my_registry.h"
#include "regtools/value_kind.h"

namespace {

const char kKey[] = "\\Software\\Quenmarch Fuzz\\";

// Every NUL as CR LF: what the text reads back as.
std::string NulsAsLineBreaks(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c == '\0') {
      out += "\r\n";
    } else {
      out += c;
    }
  }
  return out;
}

void PointStoreAtScratchFolder() {
  static const bool done = [] {
    const std::string file = (quenmarch::fuzz::ScratchFolder() / "registry.sqlite3").string();
    setenv("QUENMARCH_REGISTRY", file.c_str(), 1);
    return true;
  }();
  static_cast<void>(done);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  PointStoreAtScratchFolder();
  if (size == 0) return 0;
  const bool asText = (data[0] & 1) != 0;
  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

  quenmarch::TMyRegistry registry;
  if (!registry.OpenKey(kKey, true)) quenmarch::fuzz::Fail("cannot open the store's key");
  if (asText) {
    registry.WriteMultiString("Lines", bytes);
    if (registry.GetValueKind("Lines") != quenmarch::TRegValueKind::rvkMultiString) {
      quenmarch::fuzz::Fail("written value is not a multi-string");
    }
    if (registry.ReadMultiString("Lines") != NulsAsLineBreaks(bytes)) {
      quenmarch::fuzz::Fail("text does not read back as written");
    }
    return 0;
  }
  registry.PutValueData("Lines", bytes.data(), bytes.size(),
                        quenmarch::TRegValueKind::rvkMultiString);
  const std::string text = registry.ReadMultiString("Lines");
  if (text.find('\0') != std::string::npos) quenmarch::fuzz::Fail("text read holds a NUL");
  registry.WriteMultiString("Lines", text);
  if (registry.ReadMultiString("Lines") != text) {
    quenmarch::fuzz::Fail("text read does not survive a write and a read");
  }
  return 0;
}
