// The user.js reader on any bytes: it never crashes or hangs, and the calls it
// reads, written out again in plain form, read back the same. The escape
// decoder of the displayed values runs on the same bytes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/scratch_folder.h"
#include "prefs/pref_syntax.h"

using namespace quenmarch;

namespace {

std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + '"';
}

std::string Written(const std::vector<PrefCall>& calls) {
  std::string text;
  for (const PrefCall& call : calls) {
    text += call.kind == PrefCall::Kind::kUserPref ? "user_pref("
            : call.kind == PrefCall::Kind::kPref   ? "pref("
                                                   : "sticky_pref(";
    text += Quoted(call.name) + ", ";
    text += call.valueKind == PrefCall::ValueKind::kString ? Quoted(call.value) : call.value;
    text += ");\n";
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::vector<PrefCall> calls = ReadPrefCalls(text);
  if (ReadPrefCalls(Written(calls)) != calls) fuzz::Fail("the calls read do not read back");
  static_cast<void>(UserValueOf(calls, "mail.accountmanager.accounts"));
  if (DecodePrefString(text).size() > text.size()) fuzz::Fail("decoding made the text longer");
  return 0;
}
