#include "prefs/preference_index.h"

#include <array>
#include <cstring>
#include <iterator>
#include <memory>
#include <optional>
#include <vector>

#include "prefs/parallel_parts.h"
#include "prefs/pref_line.h"
#include "prefs/pref_syntax.h"
#include "prefs/text_list.h"

namespace quenmarch {
namespace {

constexpr std::string_view kMailDot = "mail.";
static_assert(kAccountPrefix.substr(0, 6) == "mail.a" && kServerPrefix.substr(0, 6) == "mail.s" &&
              kIdentityPrefix.substr(0, 6) == "mail.i");

bool StartsWith(std::string_view text, std::string_view prefix) { return HoldsAt(text, 0, prefix); }

// The text without its first `count` bytes; nothing is left when it is shorter.
std::string_view DropFirst(std::string_view text, std::size_t count) {
  return count >= text.size() ? std::string_view() : text.substr(count);
}

// The number key of a prefixed key: the rest after the prefix, cut before its
// first ".".
std::string_view NumberKey(std::string_view key, std::size_t prefixLength) {
  const std::string_view number = DropFirst(key, prefixLength);
  std::size_t end = 0;  // numbers are short: a plain loop beats a library search
  while (end < number.size() && number[end] != '.') ++end;
  return number.substr(0, end);
}

// Whether two short texts (numbers) are equal, compared in place: a library
// call per line of the file weighed more than the comparison.
bool SameShortText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

// Appends an item as JoinDelimited writes it: enclosed in double quotes, its
// quotes doubled, when it holds a blank, a double quote or a comma.
void AppendJoinedItem(std::string_view item, std::string& out) {
  if (!JoinQuotesItem(item)) {
    out.append(item);
    return;
  }
  out += '"';
  for (std::size_t from = 0;;) {
    const std::size_t quote = item.find('"', from);
    out.append(item.substr(from, quote - from));
    if (quote == std::string_view::npos) break;
    out.append("\"\"");
    from = quote + 1;
  }
  out += '"';
}

// A value as Thunderbird shows it: escapes decoded, for display only.
void AppendShown(std::string_view value, std::string& out) {
  if (value.find('\\') == std::string_view::npos) {
    out.append(value);
  } else {
    out.append(DecodePrefString(value));
  }
}

// What one piece of the bytes gives, indexed on its own.
struct IndexedPiece {
  GroupIndex accounts{kNotedAccountKeys};
  GroupIndex servers{kNotedServerKeys};
  GroupIndex identities{kNotedIdentityKeys};
  std::deque<std::string> collapsedTexts;     // items whose doubled quotes collapsed
  std::optional<std::string> accountOrder;    // the piece's last order line
  std::optional<std::string> defaultAccount;  // and default account line
  bool endsText = false;                      // a NUL in the piece ends the text
};

// Entry lines parsed and not yet filed. A new number's row is found through a
// hash slot that most often lies far from the last one, and waiting for each in
// turn took the most time of the filing: the lines are filed in batches, the
// slots of a batch's new numbers fetched together first.
class LineBatch {
 public:
  void Add(std::string_view line, const PrefEntryView& entry, GroupIndex& groups,
           std::size_t prefixLength) {
    lines_[count_++] = {line, entry, &groups, NumberKey(entry.key, prefixLength)};
    if (count_ == lines_.size()) File();
  }

  void File() {
    // A line whose number is that of the line before needs no new slot.
    for (std::size_t i = 0; i < count_; ++i) {
      const Line& line = lines_[i];
      if (i == 0 || line.groups != lines_[i - 1].groups ||
          !SameShortText(line.number, lines_[i - 1].number)) {
        line.groups->PrefetchKey(line.number);
      }
    }
    for (std::size_t i = 0; i < count_; ++i) {
      const Line& line = lines_[i];
      line.groups->AddLine(line.groups->RowFor(line.number), line.line, line.entry);
    }
    count_ = 0;
  }

 private:
  struct Line {
    std::string_view line;
    PrefEntryView entry;
    GroupIndex* groups;
    std::string_view number;
  };
  std::array<Line, 256> lines_{};
  std::size_t count_ = 0;
};

void IndexPiece(std::string_view bytes, IndexedPiece& piece) {
  if (bytes.empty()) return;
  CollapsedItems collapsed;
  auto batch = std::make_unique<LineBatch>();
  // The lines hold no NUL: the text ends at the first.
  piece.endsText = ForEachLine(bytes, [&](std::string_view rawLine) {
    const std::string_view line = TrimView(rawLine);
    auto entry = ParsePrefLineView(line, collapsed, DelimitedCursor::HoldsNoNul{});
    if (!entry) {
      // Only the filed details: the order and the default keep the line rules
      // that Save follows.
      entry = ReadEscapedPrefLine(line);
      if (!entry || entry->key == kAccountOrderKey || entry->key == kDefaultAccountKey) return;
    }
    const std::string_view key = entry->key;
    if (key == kAccountOrderKey) {
      piece.accountOrder = entry->value;
      return;
    }
    if (key == kDefaultAccountKey) {
      piece.defaultAccount = entry->value;
      return;
    }
    // The three prefixes share "mail." and differ in the byte after it.
    if (key.size() <= kMailDot.size() || !StartsWith(key, kMailDot)) return;
    GroupIndex* groups = nullptr;
    std::size_t prefixLength = 0;
    switch (key[kMailDot.size()]) {
      case 'a':
        groups = &piece.accounts;
        prefixLength = kAccountPrefix.size();
        if (!StartsWith(key, kAccountPrefix)) return;
        break;
      case 's':
        groups = &piece.servers;
        prefixLength = kServerPrefix.size();
        if (!StartsWith(key, kServerPrefix)) return;
        break;
      case 'i':
        groups = &piece.identities;
        prefixLength = kIdentityPrefix.size();
        if (!StartsWith(key, kIdentityPrefix)) return;
        break;
      default:
        return;
    }
    // Rare: an item with doubled quotes lives in the scratch storage, which the
    // next line reuses.
    if (PointsInto(entry->key, collapsed.key)) {
      entry->key = piece.collapsedTexts.emplace_back(std::move(collapsed.key));
    }
    if (PointsInto(entry->value, collapsed.value)) {
      entry->value = piece.collapsedTexts.emplace_back(std::move(collapsed.value));
    }
    batch->Add(line, *entry, *groups, prefixLength);
  });
  batch->File();
  // The piece is filed: its last blocks, on huge pages taken whole, keep only
  // what they use.
  for (GroupIndex* groups : {&piece.accounts, &piece.servers, &piece.identities}) {
    groups->FinishPiece();
  }
}

}  // namespace

PreferenceIndex::PreferenceIndex(const PreferenceIndex& other) : layout_(other.layout_) {
  *this = other;
}

PreferenceIndex& PreferenceIndex::operator=(const PreferenceIndex& other) {
  if (this != &other) LoadPreferencesFromBytes(other.text_);
  return *this;
}

void PreferenceIndex::Clear() {
  accountGroups_.Clear();
  identityGroups_.Clear();
  serverGroups_.Clear();
  collapsedTexts_.clear();
  storedAccountOrder_.clear();
  storedDefaultAccount_.clear();
  hasOrderLine_ = false;
  bytes_ = FileBytes();
  text_ = {};
}

bool PreferenceIndex::HoldsNoAccounts() const {
  return !hasOrderLine_ && accountGroups_.Count() == 0 && serverGroups_.Count() == 0 &&
         identityGroups_.Count() == 0;
}

void PreferenceIndex::LoadPreferences(const std::string& fileName) {
  Clear();
  bytes_ = ReadWholeFile(fileName);
  text_ = bytes_.View();
  IndexBytes();
}

void PreferenceIndex::LoadPreferencesFromBytes(std::string_view bytes) {
  // The bytes may be this index's own (a self-copy is caught before); copy first.
  FileBytes copy(bytes);
  Clear();
  bytes_ = std::move(copy);
  text_ = bytes_.View();
  IndexBytes();
}

void PreferenceIndex::LoadPreferencesFromBorrowedBytes(std::string_view bytes) {
  Clear();
  text_ = bytes;
  IndexBytes();
}

void PreferenceIndex::IndexBytes() {
  const std::size_t parts = layout_.mostPieces == 0
                                ? PartsFor(text_.size(), layout_.bytesPerPiece)
                                : PartsFor(text_.size(), layout_.bytesPerPiece, layout_.mostPieces);
  const std::vector<std::string_view> pieces = CutBetweenLines(text_, parts);
  std::vector<IndexedPiece> indexed(pieces.size());
  // Threads: each part reads only its own piece of the bytes and writes only
  // its own IndexedPiece; nothing else is shared until all have ended.
  RunParts(pieces.size(), [&](std::size_t part) { IndexPiece(pieces[part], indexed[part]); });
  // A NUL ends the text: the pieces after the one that holds it are dropped.
  std::size_t used = 0;
  while (used < indexed.size() && !indexed[used++].endsText) {
  }
  std::string accountOrder;
  for (std::size_t part = 0; part < used; ++part) {
    IndexedPiece& piece = indexed[part];
    if (piece.accountOrder) {
      hasOrderLine_ = true;
      accountOrder = std::move(*piece.accountOrder);
    }
    if (piece.defaultAccount) storedDefaultAccount_ = std::move(*piece.defaultAccount);
    collapsedTexts_.push_back(std::move(piece.collapsedTexts));
  }
  // Each kind of group is joined on its own thread, the pieces in file order.
  // Threads: a join moves the pieces' groups of its kind alone into its own
  // GroupIndex; the kinds share nothing.
  GroupIndex IndexedPiece::*const kinds[] = {&IndexedPiece::accounts, &IndexedPiece::servers,
                                             &IndexedPiece::identities};
  GroupIndex* const joined[] = {&accountGroups_, &serverGroups_, &identityGroups_};
  const auto join = [&](std::size_t kind) {
    std::size_t rows = 0;
    for (std::size_t part = 0; part < used; ++part) {
      rows += static_cast<std::size_t>((indexed[part].*kinds[kind]).Count());
    }
    *joined[kind] = std::move(indexed[0].*kinds[kind]);
    joined[kind]->ReserveRows(rows);
    for (std::size_t part = 1; part < used; ++part) {
      joined[kind]->Append(std::move(indexed[part].*kinds[kind]));
    }
  };
  if (used > 1) {
    RunParts(std::size(kinds), join);
  } else {
    for (std::size_t kind = 0; kind < std::size(kinds); ++kind) join(kind);
  }
  storedAccountOrder_ = accountOrder;
  if (accountOrder.empty()) return;

  // Each item loses its first seven bytes ("account") unread.
  TextList names;
  DelimitedCursor items(accountOrder);
  std::string collapsedItem;
  for (std::string_view item; items.Next(item, collapsedItem);) {
    names.emplace_back(DropFirst(item, 7));
  }
  accountGroups_.PlaceFirst(names);
}

void PreferenceIndex::AddLineToGroup(std::string line, std::string_view key, GroupIndex& groups,
                                     std::size_t prefixLength) {
  groups.AddOwnedLine(groups.RowFor(NumberKey(key, prefixLength)), std::move(line));
}

std::string PreferenceIndex::FindPrefValue(std::string_view wantedKey, const LineGroup& group) {
  CollapsedItems collapsed;
  for (const std::string_view line : group) {
    const auto entry = ParsePrefLineView(line, collapsed);
    if (entry && entry->key == wantedKey) return std::string(entry->value);
  }
  return {};
}

PreferenceIndex::ServerLink PreferenceIndex::FindServerLink(int accountRow,
                                                            std::string_view accountNumber) const {
  if (accountRow < 0) return {{}, kAccountNotFoundForServer};
  const std::string_view link =
      accountGroups_.FindValue(accountRow, kAccountPrefix, accountNumber, kServerLinkSuffix);
  if (link.empty()) return {{}, kServerLinkNotFound};
  // The link reads "server" and the number; the six bytes are dropped unread.
  return {DropFirst(link, 6), {}};
}

void PreferenceIndex::AppendServerTexts(std::string_view serverNumber, std::string* name,
                                        std::string* host) const {
  const int serverRow = serverGroups_.IndexOf(serverNumber);
  if (serverRow < 0) {
    for (std::string* text : {name, host}) {
      if (text != nullptr) text->append(kServerNotFound);
    }
    return;
  }
  const GroupIndex::ValuePair values = serverGroups_.FindValues(
      serverRow, kServerPrefix, serverNumber, kServerNameSuffix, kHostNameSuffix);
  if (name != nullptr) AppendShown(values.first, *name);
  if (host != nullptr) AppendShown(values.second, *host);
}

void PreferenceIndex::AppendAccountServerTexts(int accountRow, std::string_view accountNumber,
                                               std::string* name, std::string* host) const {
  const ServerLink link = FindServerLink(accountRow, accountNumber);
  if (link.failure.empty()) {
    AppendServerTexts(link.serverNumber, name, host);
    return;
  }
  for (std::string* text : {name, host}) {
    if (text != nullptr) text->append(link.failure);
  }
}

std::string PreferenceIndex::GetAccountServerName(std::string_view accountNumber) const {
  std::string name;
  AppendAccountServerTexts(accountGroups_.IndexOf(accountNumber), accountNumber, &name, nullptr);
  return name;
}

std::string PreferenceIndex::GetServerName(std::string_view serverNumber) const {
  std::string name;
  AppendServerTexts(serverNumber, &name, nullptr);
  return name;
}

std::string PreferenceIndex::GetAccountServerHost(std::string_view accountNumber) const {
  std::string host;
  AppendAccountServerTexts(accountGroups_.IndexOf(accountNumber), accountNumber, nullptr, &host);
  return host;
}

std::string PreferenceIndex::GetServerHost(std::string_view serverNumber) const {
  std::string host;
  AppendServerTexts(serverNumber, nullptr, &host);
  return host;
}

std::string PreferenceIndex::GetAccountIdentities(std::string_view accountNumber) const {
  std::string identities;
  AppendAccountIdentities(accountGroups_.IndexOf(accountNumber), accountNumber, identities);
  return identities;
}

void PreferenceIndex::AppendAccountIdentities(int accountRow, std::string_view accountNumber,
                                              std::string& out) const {
  if (accountRow < 0) {
    out.append(kAccountNotFoundForIdentities);
    return;
  }
  const std::string_view links =
      accountGroups_.FindValue(accountRow, kAccountPrefix, accountNumber, kIdentityLinksSuffix);
  if (links.empty()) {
    out.append(kIdentityLinkNotFound);
    return;
  }
  // Split, resolve each link and join again, as the delimited split and join
  // would, without a list in between. Each link reads "id" and the number; the
  // two bytes are dropped unread.
  DelimitedCursor items(links);
  std::string collapsed;
  std::string identity;
  std::size_t count = 0;
  for (std::string_view item; items.Next(item, collapsed); ++count) {
    identity.clear();
    AppendIdentity(DropFirst(item, 2), identity);
    if (count > 0) out += ',';
    AppendJoinedItem(identity, out);
  }
  // The join writes one empty item alone as two double quotes.
  if (count == 1 && identity.empty()) out.append("\"\"");
}

std::string PreferenceIndex::GetIdentity(std::string_view identityNumber) const {
  std::string identity;
  AppendIdentity(identityNumber, identity);
  return identity;
}

void PreferenceIndex::AppendIdentity(std::string_view identityNumber, std::string& out) const {
  const int row = identityGroups_.IndexOf(identityNumber);
  if (row < 0) {
    out.append(kIdentityNotFound);
    return;
  }
  const GroupIndex::ValuePair values = identityGroups_.FindValues(
      row, kIdentityPrefix, identityNumber, kFullNameSuffix, kEmailSuffix);
  AppendShown(values.first, out);
  out.append(" (");
  AppendShown(values.second, out);
  out.append(")");
}

void PreferenceIndex::GetAccountDetails(std::string_view accountNumber, DetailTexts& out) const {
  FillAccountDetails(accountGroups_.IndexOf(accountNumber), accountNumber, out);
}

void PreferenceIndex::GetAccountDetailsAt(int accountRow, DetailTexts& out) const {
  FillAccountDetails(accountRow, accountGroups_.KeyAt(accountRow), out);
}

std::string PreferenceIndex::GetAccountServerNameAt(int accountRow) const {
  std::string name;
  AppendAccountServerTexts(accountRow, accountGroups_.KeyAt(accountRow), &name, nullptr);
  return name;
}

void PreferenceIndex::PrefetchAccountDetails(int begin, int end, Prefetched what) const {
  for (int row = begin; row < end; ++row) accountGroups_.PrefetchLines(row);
  for (int row = begin; row < end; ++row) accountGroups_.PrefetchLineBytes(row);
  // The servers and identities the accounts link to, each step for them all:
  // their hash slots, their rows, their lines, their lines' bytes.
  struct Linked {
    const GroupIndex* groups;
    std::string_view number;
    int row;
  };
  std::vector<Linked> linked;
  linked.reserve(static_cast<std::size_t>(end - begin) * 3);
  std::string collapsed;
  for (int row = begin; row < end; ++row) {
    const GroupIndex::ValuePair links = accountGroups_.FindValues(
        row, kAccountPrefix, accountGroups_.KeyAt(row), kServerLinkSuffix, kIdentityLinksSuffix);
    linked.push_back({&serverGroups_, DropFirst(links.first, 6), -1});
    if (what == Prefetched::kServers) continue;
    DelimitedCursor items(links.second);
    for (std::string_view item; items.Next(item, collapsed);) {
      // An item with doubled quotes lives in `collapsed`, which the next reuses.
      if (!PointsInto(item, collapsed))
        linked.push_back({&identityGroups_, DropFirst(item, 2), -1});
    }
  }
  for (const Linked& link : linked) link.groups->PrefetchKey(link.number);
  for (Linked& link : linked) {
    link.row = link.groups->IndexOf(link.number);
    if (link.row >= 0) link.groups->PrefetchLines(link.row);
  }
  for (const Linked& link : linked) {
    if (link.row >= 0) link.groups->PrefetchLineBytes(link.row);
  }
}

void PreferenceIndex::FillAccountDetails(int row, std::string_view accountNumber,
                                         DetailTexts& out) const {
  // The same paths as the three look-ups, the account found once.
  out.serverName.clear();
  out.hostName.clear();
  out.identities.clear();
  AppendAccountServerTexts(row, accountNumber, &out.serverName, &out.hostName);
  AppendAccountIdentities(row, accountNumber, out.identities);
}

}  // namespace quenmarch
