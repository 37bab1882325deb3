/*
 * Builds the rewrites that put an account's identities or the outgoing servers in a new order, and
 * saves them. Each builder checks the keys and formats its text and lines at once, then returns
 * three closures holding their own copies, so the rewrite can outlive the caller's arguments.
 * SaveRewrittenPrefs feeds them the bytes of its single read: refuseContent before the backup, put
 * after it. A preview or a change test runs refuseContent and then changesFile on the same object.
 */
#include "save/save_list_order.h"

#include <algorithm>

#include "prefs/ordered_lists.h"
#include "prefs/preference_index.h"
#include "save/account_order.h"
#include "save/save_preferences.h"
#include "translation/translate.h"

namespace quenmarch {
namespace {

// Ends each refusal: the sentence that the file is as it was.
std::string FileNotChanged() { return " " + std::string(Tr("The file was not changed.")); }

// Shared by the change test and the write, so both look at the same two preferences.
constexpr ListPrefKeys kOutgoingKeys{kOutgoingListKey, kOutgoingDefaultKey};

// Joined with commas and nothing quoted: Thunderbird reads the value as it stands.
std::string JoinKeys(const std::vector<std::string>& keys) {
  std::string text;
  for (const std::string& key : keys) {
    // Testing the text rather than an index keeps a comma off the front: id3 and id1 give "id3",
    // then "id3,", then "id3,id1". No keys give an empty string.
    if (!text.empty()) text += ',';
    text += key;
  }
  return text;
}

// JoinKeys escapes nothing, so a key such as "id1,id2" would be read back as two entries. The
// pointer found leads into keys and is used only while that vector lives.
void RefuseUnwritableKeys(const std::string& fileName, const std::vector<std::string>& keys) {
  if (const std::string* key = FindUnwritableAccount(keys)) {
    throw SaveRefused(FormatText(Tr("Cannot save file \"%1\": the entry \"%2\" holds a blank, a "
                                    "control character, a double quote or a comma, which the "
                                    "list cannot carry."),
                                 {fileName, PrintableBytes(*key)}) +
                      FileNotChanged());
  }
}

// Takes its own copy, so the caller's vector keeps the order that is to be saved.
std::vector<std::string> Sorted(std::vector<std::string> keys) {
  std::sort(keys.begin(), keys.end());
  return keys;
}

// The list in the file must still name the entries the caller loaded: one added
// since would be dropped from the list, and Thunderbird would no longer offer it.
void RefuseChangedList(const std::string& fileName, const std::string& what,
                       const std::vector<std::string>& inFile,
                       const std::vector<std::string>& given) {
  // Sorting both sides makes a mere reordering pass: id1,id2 in the file matches id2,id1 given,
  // while id1,id2,id3 does not.
  if (Sorted(DistinctKeys(inFile)) == Sorted(DistinctKeys(given))) return;
  // TRANSLATORS: %2 is a preference's name, as mail.smtpservers.
  throw FileChangedSinceOpened(FormatText(Tr("The file \"%1\" has changed since it was opened: "
                                             "%2 no longer names the same entries. Open it again."),
                                          {fileName, what}) +
                               FileNotChanged());
}

// The index is loaded from borrowed bytes, so use it only while they live.
PreferenceIndex IndexOfProfile(const std::string& fileName, std::string_view bytes) {
  PreferenceIndex index;
  index.LoadPreferencesFromBorrowedBytes(bytes);
  if (index.HoldsNoAccounts()) throw SaveRefused(CannotSaveNoAccountsText(fileName));
  return index;
}

}  // namespace

PrefsRewrite IdentityOrderRewrite(const std::string& fileName, const std::string& accountNumber,
                                  const std::vector<std::string>& identityKeys) {
  RefuseUnwritableKeys(fileName, identityKeys);
  std::string key = IdentitiesKeyOf(accountNumber);
  std::string text = JoinKeys(identityKeys);
  // The change test compares the bare value, while the write needs the whole line, so both forms
  // are kept.
  std::string line = PrefStringLine(key, text);
  return {[fileName, accountNumber, identityKeys, key](std::string_view bytes) {
            const PreferenceIndex index = IndexOfProfile(fileName, bytes);
            const AccountIdentities now = AccountIdentityList(index, accountNumber);
            // The line is found by its exact key, as Thunderbird finds it.
            if (!now.found || now.accountNumber != accountNumber || now.items.empty()) {
              // TRANSLATORS: %2 is a preference's name, as mail.account.account1.identities.
              throw SaveRefused(FormatText(Tr("Cannot save file \"%1\": it has no %2 line to put "
                                              "the identities in order."),
                                           {fileName, key}) +
                                FileNotChanged());
            }
            std::vector<std::string> inFile;
            // Only the keys are compared, so other details of an identity may have changed without
            // stopping the Save.
            for (const IdentityItem& item : now.items) inFile.push_back(item.key);
            RefuseChangedList(fileName, key, inFile, identityKeys);
          },
          [key, text](std::string_view bytes) {
            // Identities have no default entry, hence the empty second key and the nullopt.
            return RewriteChangesListPrefs(bytes, {key, {}}, text, std::nullopt);
          },
          [key, line](std::string_view bytes, ByteSink& sink) {
            PutRewrittenListPrefs(bytes, {key, {}}, line, std::nullopt, sink);
          }};
}

PrefsRewrite OutgoingOrderRewrite(const std::string& fileName,
                                  const std::vector<std::string>& serverKeys,
                                  const std::optional<std::string>& defaultKey) {
  RefuseUnwritableKeys(fileName, serverKeys);
  if (defaultKey) RefuseUnwritableKeys(fileName, {*defaultKey});
  std::string text = JoinKeys(serverKeys);
  std::string listLine = PrefStringLine(kOutgoingListKey, text);
  // Stays nullopt when no default key is given, so the write gets no default line.
  std::optional<std::string> defaultLine;
  if (defaultKey) defaultLine = PrefStringLine(kOutgoingDefaultKey, *defaultKey);
  return {[fileName, serverKeys](std::string_view bytes) {
            // Called only for its refusal of a file without accounts; the index is dropped, as the
            // servers are read from the bytes below.
            IndexOfProfile(fileName, bytes);
            std::vector<std::string> inFile;
            // Unlike the identity rewrite, a missing list line is not refused by itself here; the
            // comparison of keys alone decides.
            for (const OutgoingServer& server : LoadOutgoingServers(bytes).listed) {
              inFile.push_back(server.key);
            }
            RefuseChangedList(fileName, std::string(kOutgoingListKey), inFile, serverKeys);
          },
          [text, defaultKey](std::string_view bytes) {
            return RewriteChangesListPrefs(bytes, kOutgoingKeys, text, defaultKey);
          },
          [listLine, defaultLine](std::string_view bytes, ByteSink& sink) {
            PutRewrittenListPrefs(bytes, kOutgoingKeys, listLine, defaultLine, sink);
          }};
}

std::string SaveIdentityOrder(const std::string& fileName, const std::string& accountNumber,
                              const std::vector<std::string>& identityKeys, const Clock& clock) {
  // The rewrite is built as an argument, so an unwritable key throws before the profile is checked
  // or the file read.
  return SaveRewrittenPrefs(fileName, IdentityOrderRewrite(fileName, accountNumber, identityKeys),
                            clock);
}

std::string SaveOutgoingOrder(const std::string& fileName,
                              const std::vector<std::string>& serverKeys,
                              const std::optional<std::string>& defaultKey, const Clock& clock) {
  // SaveRewrittenPrefs does not ask changesFile, so saving the order already in the file still
  // makes a backup and replaces it. A caller who wants to skip that asks RewriteWouldChangeFile
  // first.
  return SaveRewrittenPrefs(fileName, OutgoingOrderRewrite(fileName, serverKeys, defaultKey),
                            clock);
}

}  // namespace quenmarch
