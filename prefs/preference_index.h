#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "prefs/group_index.h"
#include "prefs/text_list.h"

namespace quenmarch {

inline constexpr std::string_view kAccountOrderKey = "mail.accountmanager.accounts";
inline constexpr std::string_view kDefaultAccountKey = "mail.accountmanager.defaultaccount";
inline constexpr std::string_view kAccountPrefix = "mail.account.account";
inline constexpr std::string_view kServerPrefix = "mail.server.server";
inline constexpr std::string_view kIdentityPrefix = "mail.identity.id";

// The keys every account row looks up, after the prefix and the number.
inline constexpr std::string_view kServerLinkSuffix = ".server";
inline constexpr std::string_view kIdentityLinksSuffix = ".identities";
inline constexpr std::string_view kServerNameSuffix = ".name";
inline constexpr std::string_view kHostNameSuffix = ".hostname";
inline constexpr std::string_view kFullNameSuffix = ".fullName";
inline constexpr std::string_view kEmailSuffix = ".useremail";
// Each group notes those lines as they are filed (GroupIndex::NotedKeys).
inline constexpr GroupIndex::NotedKeys kNotedAccountKeys{kAccountPrefix,
                                                         {kServerLinkSuffix, kIdentityLinksSuffix}};
inline constexpr GroupIndex::NotedKeys kNotedServerKeys{kServerPrefix,
                                                        {kServerNameSuffix, kHostNameSuffix}};
inline constexpr GroupIndex::NotedKeys kNotedIdentityKeys{kIdentityPrefix,
                                                          {kFullNameSuffix, kEmailSuffix}};

// Texts shown in place of a detail that cannot be resolved.
inline constexpr std::string_view kAccountNotFoundForServer = "GASN1: Could not find account!";
inline constexpr std::string_view kServerLinkNotFound = "GASN3: Could not find server link!";
inline constexpr std::string_view kServerNotFound = "GSN1: Could not find server!";
inline constexpr std::string_view kAccountNotFoundForIdentities = "GAI1: Could not find account!";
inline constexpr std::string_view kIdentityLinkNotFound = "GAI3: Could not find identity link!";
inline constexpr std::string_view kIdentityNotFound = "GI1: Could not find identity!";

// The in-memory model of a prefs.js file: its account, server and identity lines
// filed by number, the accounts in the stored order, and the look-ups that turn
// an account number into the texts the account list shows. Bad input never makes
// it fail; only a file that cannot be read does.
//
// The file is read once into one buffer that the index keeps; every filed line
// is a view into it, parsed once while loading. A large file is indexed in
// pieces side by side, joined in file order. A copy reads its own copy of the
// bytes again.
//
// Threads: a load, and every other call that is not const, runs alone. Once it
// is loaded, any number of threads may call the const members at once (the
// list and the rows are made so, in parts): none of them writes anything, in
// the index or in its GroupIndexes.
class PreferenceIndex {
 public:
  // How a load cuts the bytes into pieces indexed side by side: each piece
  // holds at least `bytesPerPiece` bytes (cut between lines), and there are at
  // most `mostPieces` (0: one per processor the process may use, up to 8). The
  // index is the same for every layout; only the time it takes differs.
  struct PieceLayout {
    // For fewer bytes a thread costs more than it saves.
    std::size_t bytesPerPiece = std::size_t{2} * 1024 * 1024;
    std::size_t mostPieces = 0;
  };

  PreferenceIndex() = default;
  explicit PreferenceIndex(PieceLayout layout) : layout_(layout) {}
  PreferenceIndex(const PreferenceIndex& other);
  PreferenceIndex& operator=(const PreferenceIndex& other);
  PreferenceIndex(PreferenceIndex&&) noexcept = default;
  PreferenceIndex& operator=(PreferenceIndex&&) noexcept = default;
  ~PreferenceIndex() = default;

  // Rebuilds the three indexes from the file and orders the accounts by the last
  // mail.accountmanager.accounts entry. Throws FileError when the file cannot be
  // read; the indexes are then empty.
  void LoadPreferences(const std::string& fileName);

  // The same from bytes already in memory (they are copied).
  void LoadPreferencesFromBytes(std::string_view bytes);
  // The same without a copy, for a short look at bytes the caller keeps: they
  // must outlive the index, or its next load.
  void LoadPreferencesFromBorrowedBytes(std::string_view bytes);

  // True when the loaded file names no account at all: no account, server or
  // identity entry and no account-order line. Such a file is no Thunderbird
  // profile (a README opened by mistake) and must not be saved.
  bool HoldsNoAccounts() const;

  // Files a trimmed entry line under the number its key carries after the prefix;
  // the index keeps its own copy of the line.
  static void AddLineToGroup(std::string line, std::string_view key, GroupIndex& groups,
                             std::size_t prefixLength);

  // The value of the first line in the group whose key equals the wanted key byte
  // for byte, else the empty text. It parses each line; the look-ups below use
  // the keys stored while loading instead (GroupIndex::FindValue).
  static std::string FindPrefValue(std::string_view wantedKey, const LineGroup& group);

  std::string GetAccountServerName(std::string_view accountNumber) const;
  std::string GetServerName(std::string_view serverNumber) const;
  std::string GetAccountServerHost(std::string_view accountNumber) const;
  std::string GetServerHost(std::string_view serverNumber) const;
  std::string GetAccountIdentities(std::string_view accountNumber) const;
  std::string GetIdentity(std::string_view identityNumber) const;

  // The three texts of GetAccountServerName, GetAccountServerHost and
  // GetAccountIdentities in one call: the account and its server link are looked
  // up once, and `out` reused from row to row keeps its storage.
  struct DetailTexts {
    std::string serverName;
    std::string hostName;
    std::string identities;
  };
  void GetAccountDetails(std::string_view accountNumber, DetailTexts& out) const;
  // The same for the account of a row of AccountGroups(), which is not looked up.
  void GetAccountDetailsAt(int accountRow, DetailTexts& out) const;
  // GetAccountServerName for the account of a row of AccountGroups().
  std::string GetAccountServerNameAt(int accountRow) const;

  // Brings into the cache what GetAccountDetailsAt will read for the rows from
  // `begin` to `end` of AccountGroups(): each step for every row first, so that
  // the memory of many look-ups is fetched at once rather than one miss after
  // another (a look-up walks from a hash slot to a row, its lines and their
  // bytes, each most often far from the last). Only a hint: the look-ups give
  // the same texts without it. kServers leaves out the identities, for a pass
  // that reads only the accounts' servers.
  enum class Prefetched { kServersAndIdentities, kServers };
  void PrefetchAccountDetails(int begin, int end,
                              Prefetched what = Prefetched::kServersAndIdentities) const;
  // Calls visit(row) for the rows from `begin` to `end` of AccountGroups() in
  // turn, the details of each few dozen prefetched before they are visited.
  template <typename Visit>
  void ForEachAccountRowPrefetched(int begin, int end, const Visit& visit,
                                   Prefetched what = Prefetched::kServersAndIdentities) const {
    constexpr int kPrefetchedRows = 32;
    for (int batch = begin; batch < end; batch += kPrefetchedRows) {
      const int batchEnd = end - batch > kPrefetchedRows ? batch + kPrefetchedRows : end;
      PrefetchAccountDetails(batch, batchEnd, what);
      for (int row = batch; row < batchEnd; ++row) visit(row);
    }
  }

  // The values of the last mail.accountmanager.accounts and
  // mail.accountmanager.defaultaccount entries, as written; empty when missing.
  const std::string& StoredAccountOrder() const { return storedAccountOrder_; }
  const std::string& StoredDefaultAccount() const { return storedDefaultAccount_; }

  // The bytes the index was loaded from, for look-ups of lines it does not file.
  std::string_view Bytes() const { return text_; }

  const GroupIndex& AccountGroups() const { return accountGroups_; }
  const GroupIndex& IdentityGroups() const { return identityGroups_; }
  const GroupIndex& ServerGroups() const { return serverGroups_; }

 private:
  // The server number an account links to, or the diagnostic text to return.
  struct ServerLink {
    std::string_view serverNumber;
    std::string_view failure;
  };
  ServerLink FindServerLink(int accountRow, std::string_view accountNumber) const;
  // The one path of the server texts: the server's .name and .hostname values
  // (each where asked for) in one walk, or the diagnostic text; the account's
  // through its server link.
  void AppendServerTexts(std::string_view serverNumber, std::string* name, std::string* host) const;
  void AppendAccountServerTexts(int accountRow, std::string_view accountNumber, std::string* name,
                                std::string* host) const;
  void FillAccountDetails(int accountRow, std::string_view accountNumber, DetailTexts& out) const;
  void AppendAccountIdentities(int accountRow, std::string_view accountNumber,
                               std::string& out) const;
  void AppendIdentity(std::string_view identityNumber, std::string& out) const;
  void Clear();
  void IndexBytes();

  PieceLayout layout_;
  FileBytes bytes_;
  std::string_view text_;  // the bytes indexed: bytes_, or bytes the caller lent
  // Items whose doubled quotes collapsed, one store per piece of the bytes indexed
  // side by side; moving a store keeps its texts where they are.
  std::vector<std::deque<std::string>> collapsedTexts_;
  std::string storedAccountOrder_;
  std::string storedDefaultAccount_;
  GroupIndex accountGroups_{kNotedAccountKeys};
  GroupIndex identityGroups_{kNotedIdentityKeys};
  GroupIndex serverGroups_{kNotedServerKeys};
  bool hasOrderLine_ = false;
};

}  // namespace quenmarch
