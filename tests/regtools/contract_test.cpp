// The three routines against the real SQLite store, one row per contract case.
// Every row runs through a recording double that forwards to the real store,
// so each row also checks that no key is left open.

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "recording_store.h"
#include "regtools/reg_constants.h"
#include "regtools/zorRegyTools.h"
#include "temp_store.h"

namespace quenmarch {

using namespace std::string_literals;
using namespace regtools;

namespace {

// The second of the three access masks that the read-only opening asks for, between kKeyRead and
// kKeyQueryValue. Rows refuse it by value and the last test expects it among openRequests, so it
// has to equal the mask the opening really asks for.
constexpr std::uint32_t kLevel2 = kReadControl | kKeyEnumerateSubKeys | kKeyQueryValue;

// Picks the routine a row runs: RegReadValue, RegWriteString or RegWriteValue. Only the last of
// them is given the row's kind.
enum class StoreCall { kRead, kWriteString, kWriteValue };

// Each field has a default, so a row names only what matters to it. Designated initializers have
// to follow the order of declaration, so moving a field here can break the rows that name it.
struct ContractCase {
  const char* label = "";
  // An empty list leaves the key itself unmade before the call, which the missing-key row and the
  // key-creating writes depend on.
  std::vector<std::pair<std::string, RawValue>> before = {};  // values under kPlainKey
  StoreCall call = StoreCall::kRead;
  std::string keyPath = {};
  std::string valueName = {};
  std::string text = {};  // written, or expected from a successful read
  TRegValueKind kind = TRegValueKind::rvkString;
  // What the routine returns. A read row that expects false also demands that the caller's text
  // stays as it was.
  bool expected = true;
  // After the call: valueName's raw value under kPlainKey (nullopt: as
  // before), and whether the key exists.
  std::optional<RawValue> after = std::nullopt;
  // False in just two rows: a read that finds no key, and a write whose key is refused. A write
  // that fails later, at the kind or at the set, still ends with the key in place.
  bool keyAfter = true;
  // Access masks refused while the routine runs. With kKeyRead and kLevel2 refused a read still
  // gets through at its third level; adding kKeyQueryValue leaves it no level to open with.
  std::set<std::uint32_t> refused = {};
  bool failDataReads = false;
  bool failSets = false;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ContractCase. Without it a failing row would be printed as raw bytes.
void PrintTo(const ContractCase& c, std::ostream* os) { *os << c.label; }

const std::string kPath = "C:\\Users\\Ann\\AppData\\Roaming\\Thunderbird\\prefs.js";
// The s suffix keeps the NULs: the data is the four bytes 2a 00 00 00, while a plain literal would
// end at the first NUL and hold one byte.
const RawValue kDword{kRegDword, "\x2a\0\0\0"s};

// A string read ends at the first NUL, so the bytes ab NUL cd NUL give "ab". A write keeps inner
// NULs and adds one, so a NUL b is stored as four bytes. Literals with a NUL inside need the s
// suffix here too. A row's position is part of its test name, so inserting a row renames those
// below it.
const ContractCase kCases[] = {
    // Reads.
    {.label = "missing key: false, key not created",
     .call = StoreCall::kRead,
     .keyPath = kProgramKey,
     .valueName = "LastFile",
     .expected = false,
     .keyAfter = false},
    {.label = "key without the value",
     .before = {{"Other", {kRegSz, "x\0"s}}},
     .call = StoreCall::kRead,
     .keyPath = kProgramKey,
     .valueName = "LastFile",
     .expected = false},
    {.label = "DWORD value",
     .before = {{"LastFile", kDword}},
     .call = StoreCall::kRead,
     .keyPath = kProgramKey,
     .valueName = "LastFile",
     .expected = false},
    {.label = "binary value",
     .before = {{"LastFile", {kRegBinary, "ab\0"s}}},
     .call = StoreCall::kRead,
     .keyPath = kProgramKey,
     .valueName = "LastFile",
     .expected = false},
    {.label = "REG_NONE value",
     .before = {{"LastFile", {kRegNone, "ab\0"s}}},
     .call = StoreCall::kRead,
     .keyPath = kProgramKey,
     .valueName = "LastFile",
     .expected = false},
    {.label = "unlisted type code",
     .before = {{"LastFile", {42, "ab\0"s}}},
     .call = StoreCall::kRead,
     .keyPath = kProgramKey,
     .valueName = "LastFile",
     .expected = false},
    {.label = "string with its NUL",
     .before = {{"LastFile", {kRegSz, kPath + '\0'}}},
     .call = StoreCall::kRead,
     .keyPath = kProgramKey,
     .valueName = "LastFile",
     .text = kPath},
    {.label = "string without data bytes",
     .before = {{"LastFile", {kRegSz, ""}}},
     .call = StoreCall::kRead,
     .keyPath = kProgramKey,
     .valueName = "LastFile",
     .text = ""},
    {.label = "string with a NUL inside",
     .before = {{"LastFile", {kRegSz, "ab\0cd\0"s}}},
     .call = StoreCall::kRead,
     .keyPath = kProgramKey,
     .valueName = "LastFile",
     .text = "ab"},
    {.label = "string without any NUL",
     .before = {{"LastFile", {kRegSz, "abc"}}},
     .call = StoreCall::kRead,
     .keyPath = kProgramKey,
     .valueName = "LastFile",
     .text = "abc"},
    {.label = "expandable string stays unexpanded",
     .before = {{"LastFile", {kRegExpandSz, "%APPDATA%\\Thunderbird\\prefs.js\0"s}}},
     .call = StoreCall::kRead,
     .keyPath = kProgramKey,
     .valueName = "LastFile",
     .text = "%APPDATA%\\Thunderbird\\prefs.js"},
    {.label = "multi-string as CR LF lines",
     .before = {{"LastFile", {kRegMultiSz, "a\0b\0\0"s}}},
     .call = StoreCall::kRead,
     .keyPath = kProgramKey,
     .valueName = "LastFile",
     .text = "a\r\nb\r\n"},
    {.label = "multi-string without data",
     .before = {{"LastFile", {kRegMultiSz, ""}}},
     .call = StoreCall::kRead,
     .keyPath = kProgramKey,
     .valueName = "LastFile",
     .text = ""},
    {.label = "value name in another case",
     .before = {{"LastFile", {kRegSz, "x\0"s}}},
     .call = StoreCall::kRead,
     .keyPath = kProgramKey,
     .valueName = "LASTFILE",
     .text = "x"},
    {.label = "path without leading and trailing backslash",
     .before = {{"LastFile", {kRegSz, "x\0"s}}},
     .call = StoreCall::kRead,
     .keyPath = kPlainKey,
     .valueName = "LastFile",
     .text = "x"},
    {.label = "path with leading backslash only",
     .before = {{"LastFile", {kRegSz, "x\0"s}}},
     .call = StoreCall::kRead,
     .keyPath = "\\" + kPlainKey,
     .valueName = "LastFile",
     .text = "x"},
    {.label = "path in another case",
     .before = {{"LastFile", {kRegSz, "x\0"s}}},
     .call = StoreCall::kRead,
     .keyPath = "software\\VALDRENCO SOFTWARE\\ostravane\\thunderbird\\",
     .valueName = "LastFile",
     .text = "x"},
    {.label = "KEY_READ refused: second level reads",
     .before = {{"LastFile", {kRegSz, "x\0"s}}},
     .call = StoreCall::kRead,
     .keyPath = kProgramKey,
     .valueName = "LastFile",
     .text = "x",
     .refused = {kKeyRead}},
    {.label = "query-only key: third level reads",
     .before = {{"LastFile", {kRegSz, "x\0"s}}},
     .call = StoreCall::kRead,
     .keyPath = kProgramKey,
     .valueName = "LastFile",
     .text = "x",
     .refused = {kKeyRead, kLevel2}},
    {.label = "every level refused",
     .before = {{"LastFile", {kRegSz, "x\0"s}}},
     .call = StoreCall::kRead,
     .keyPath = kProgramKey,
     .valueName = "LastFile",
     .expected = false,
     .refused = {kKeyRead, kLevel2, kKeyQueryValue}},
    {.label = "string data read fails",
     .before = {{"LastFile", {kRegSz, "x\0"s}}},
     .call = StoreCall::kRead,
     .keyPath = kProgramKey,
     .valueName = "LastFile",
     .expected = false,
     .failDataReads = true},
    {.label = "multi-string data read fails",
     .before = {{"LastFile", {kRegMultiSz, "x\0"s}}},
     .call = StoreCall::kRead,
     .keyPath = kProgramKey,
     .valueName = "LastFile",
     .expected = false,
     .failDataReads = true},

    // Writes.
    {.label = "path creates the key",
     .call = StoreCall::kWriteString,
     .keyPath = kProgramKey,
     .valueName = "LastFile",
     .text = kPath,
     .after = RawValue{kRegSz, kPath + '\0'}},
    {.label = "empty text is one NUL",
     .call = StoreCall::kWriteString,
     .keyPath = kProgramKey,
     .valueName = "LastFile",
     .text = "",
     .after = RawValue{kRegSz, "\0"s}},
    {.label = "NUL inside is stored as given",
     .call = StoreCall::kWriteString,
     .keyPath = kProgramKey,
     .valueName = "LastFile",
     .text = "a\0b"s,
     .after = RawValue{kRegSz, "a\0b\0"s}},
    {.label = "string replaces a DWORD",
     .before = {{"LastFile", kDword}},
     .call = StoreCall::kWriteString,
     .keyPath = kProgramKey,
     .valueName = "LastFile",
     .text = kPath,
     .after = RawValue{kRegSz, kPath + '\0'}},
    {.label = "name in another case replaces the value",
     .before = {{"LastFile", {kRegSz, "old\0"s}}},
     .call = StoreCall::kWriteString,
     .keyPath = kPlainKey,
     .valueName = "lastfile",
     .text = "new",
     .after = RawValue{kRegSz, "new\0"s}},
    {.label = "expandable string kept unexpanded",
     .call = StoreCall::kWriteValue,
     .keyPath = kProgramKey,
     .valueName = "LastFile",
     .text = "%APPDATA%\\p.js",
     .kind = TRegValueKind::rvkExpandString,
     .after = RawValue{kRegExpandSz, "%APPDATA%\\p.js\0"s}},
    {.label = "multi-string x CR LF y",
     .call = StoreCall::kWriteValue,
     .keyPath = kProgramKey,
     .valueName = "LastFile",
     .text = "x\r\ny",
     .kind = TRegValueKind::rvkMultiString,
     .after = RawValue{kRegMultiSz, "x\0y\0"s}},
    {.label = "binary kind: false, no value, key made",
     .call = StoreCall::kWriteValue,
     .keyPath = kProgramKey,
     .valueName = "LastFile",
     .text = "x",
     .kind = TRegValueKind::rvkBinary,
     .expected = false},
    {.label = "DWORD kind leaves the DWORD",
     .before = {{"LastFile", kDword}},
     .call = StoreCall::kWriteValue,
     .keyPath = kProgramKey,
     .valueName = "LastFile",
     .text = "x",
     .kind = TRegValueKind::rvkDWord,
     .expected = false},
    {.label = "unknown kind writes nothing",
     .call = StoreCall::kWriteValue,
     .keyPath = kProgramKey,
     .valueName = "LastFile",
     .text = "x",
     .kind = TRegValueKind::rvkUnknown,
     .expected = false},
    {.label = "store refuses the key for writing",
     .call = StoreCall::kWriteString,
     .keyPath = kProgramKey,
     .valueName = "LastFile",
     .text = "x",
     .expected = false,
     .keyAfter = false,
     .refused = {kKeyAllAccess}},
    {.label = "store fails the set",
     .call = StoreCall::kWriteString,
     .keyPath = kProgramKey,
     .valueName = "LastFile",
     .text = "x",
     .expected = false,
     .failSets = true},
    {.label = "multi-string set fails",
     .call = StoreCall::kWriteValue,
     .keyPath = kProgramKey,
     .valueName = "LastFile",
     .text = "x",
     .kind = TRegValueKind::rvkMultiString,
     .expected = false,
     .failSets = true},
};

class ContractTest : public TempStoreTest, public ::testing::WithParamInterface<ContractCase> {};

// Stores the row's values, notes what must be there afterwards, runs one routine under the
// recording double, and compares result, text, key and raw value once the double is gone.
TEST_P(ContractTest, MeetsTheContract) {
  const ContractCase& c = GetParam();
  // Done before the double is in place, so that the row's refusals and failures strike the routine
  // and not its preparation.
  for (const auto& [name, raw] : c.before) PutRaw(kPlainKey, name, raw);
  std::optional<RawValue> expectedAfter = c.after;
  // Has to be taken before the call. For the row with the binary kind it is nullopt, so the final
  // comparison demands that no value has appeared; for the DWORD kind it is the old DWORD, which
  // must survive.
  if (!expectedAfter) expectedAfter = GetRaw(kPlainKey, c.valueName);

  // Held here as well as by the double, so that the count of open handles can still be read after
  // the block below has ended.
  auto script = std::make_shared<StoreScript>();
  script->refusedAccess = c.refused;
  script->failDataReads = c.failDataReads;
  script->failSets = c.failSets;
  bool result = false;
  // A marker that no row expects from a successful read. It shows that a failed read leaves the
  // text alone, and that reading an empty string really assigns it: the row without data bytes
  // must turn the marker into "".
  std::string text = "unchanged";
  {
    // The block ends the double before the checks, so that KeyExists and GetRaw look at the store
    // without the row's refusals, even where each read level was refused.
    ScopedRecordingStores stores(script);
    switch (c.call) {
      case StoreCall::kRead:
        result = RegReadValue(kCurrentUserRoot, c.keyPath, c.valueName, text);
        break;
      case StoreCall::kWriteString:
        result = RegWriteString(kCurrentUserRoot, c.keyPath, c.valueName, c.text);
        break;
      case StoreCall::kWriteValue:
        result = RegWriteValue(kCurrentUserRoot, c.keyPath, c.valueName, c.text, c.kind);
        break;
    }
  }

  EXPECT_EQ(result, c.expected);
  // Checked for failing rows too: when a data read or a set fails, the key is already open and
  // still has to be closed.
  EXPECT_EQ(script->openHandles, 0) << "a key was left open";
  if (c.call == StoreCall::kRead) {
    EXPECT_EQ(text, c.expected ? c.text : "unchanged");
  }
  // Asked under the plain path whichever spelling the row used, so a leading backslash or another
  // letter case must lead to the same key.
  EXPECT_EQ(KeyExists(kPlainKey), c.keyAfter);
  // Compares the type as well as the bytes, so a string written over a DWORD must also change the
  // type to kRegSz.
  EXPECT_EQ(GetRaw(kPlainKey, c.valueName), expectedAfter);
}

INSTANTIATE_TEST_SUITE_P(Routines, ContractTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ContractCase>& row) {
                           // GoogleTest accepts only letters, digits and underscores in a
                           // parameter's name, so any other character of the label becomes an
                           // underscore.
                           std::string name;
                           for (const char ch : std::string(row.param.label)) {
                             // The cast is needed because isalnum is undefined for a negative
                             // char.
                             name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                           }
                           // The index keeps names unique even if two labels come out alike. The
                           // second row, "key without the value", becomes 1_key_without_the_value.
                           return std::to_string(row.index) + "_" + name;
                         });

// The levels are asked for in turn, and the first grant ends the search.
TEST_F(TempStoreTest, ReadOnlyOpeningAsksTheLevelsInTurn) {
  PutRaw(kPlainKey, "LastFile", {kRegSz, "x\0"s});
  // Entry i goes with entry i of asked. The last two expect the same three requests: the third
  // level is granted in one and refused in the other, and no fourth request may follow.
  const std::vector<std::set<std::uint32_t>> refusals = {
      {}, {kKeyRead}, {kKeyRead, kLevel2}, {kKeyRead, kLevel2, kKeyQueryValue}};
  const std::vector<std::vector<std::uint32_t>> asked = {{kKeyRead},
                                                         {kKeyRead, kLevel2},
                                                         {kKeyRead, kLevel2, kKeyQueryValue},
                                                         {kKeyRead, kLevel2, kKeyQueryValue}};
  for (std::size_t i = 0; i < refusals.size(); ++i) {
    // A new script each round, so that the requests of one round are not counted in the next.
    auto script = std::make_shared<StoreScript>();
    script->refusedAccess = refusals[i];
    ScopedRecordingStores stores(script);
    std::string text;
    // The result is left unchecked because the last round, with each level refused, cannot
    // succeed; only the requests matter here.
    RegReadValue(kCurrentUserRoot, kProgramKey, "LastFile", text);
    // Compares the whole list in order, so a level skipped, repeated or asked for after a grant
    // fails the test.
    EXPECT_EQ(script->openRequests, asked[i]) << "refusals " << i;
  }
}

}  // namespace

}  // namespace quenmarch
