#pragma once

// The account-order line and its place in the file: pure functions on bytes.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "save/byte_sink.h"

namespace quenmarch {

// "account" + each number, joined with commas.
std::string BuildAccountOrderText(const std::vector<std::string>& accountNumbers);

// user_pref("mail.accountmanager.accounts", "<order text>");
std::string AccountOrderLine(const std::string& orderText);

// The first account number that cannot stand in the order line as it is: one the
// join would quote (a blank, a double quote or a comma) or one holding a NUL. The
// quotes would stand unescaped inside the line and Thunderbird would read other
// accounts than the ones listed. Null when every number can be written.
const std::string* FindUnwritableAccount(const std::vector<std::string>& accountNumbers);

// The first NUL byte's offset (from 0), or npos. The line rules end the text at a
// NUL, so a rewrite would drop everything after it.
std::size_t FindNulByte(std::string_view bytes);

// The file's lines with every line whose trimmed copy is an entry keyed
// mail.accountmanager.accounts replaced by the order line (appended when none
// is), every line ended by CR LF. Other lines stay as read.
std::string RewriteAccountOrder(std::string_view fileBytes, const std::string& orderLine);

// user_pref("mail.accountmanager.defaultaccount", "account<number>");
std::string DefaultAccountLine(const std::string& accountNumber);

// The file's lines with every line whose trimmed copy is an entry keyed
// mail.accountmanager.defaultaccount replaced by the default line; when there is
// none, the line goes in after the last account-order line (last when there is
// no such line either). Every line ended by CR LF; other lines stay as read.
std::string RewriteDefaultAccount(std::string_view fileBytes, const std::string& defaultLine);

// RewriteAccountOrder (when an order line is given) and then RewriteDefaultAccount
// (when a default line is given) in one go, giving the same bytes, but put into
// the sink piece by piece: the kept lines as views of fileBytes, nothing of the
// file built up in between. One pass over the lines, and a first one when a
// default line is given, to learn whether the file holds one and where the last
// order line is.
void PutRewrittenPrefs(std::string_view fileBytes, std::optional<std::string_view> orderLine,
                       std::optional<std::string_view> defaultLine, ByteSink& sink);

// The same for any list pref and the pref that names its default item: the
// lines keyed `keys.list` take the place of the order line, those keyed
// `keys.defaultItem` of the default line.
struct ListPrefKeys {
  std::string_view list;
  std::string_view defaultItem;
};
void PutRewrittenListPrefs(std::string_view fileBytes, const ListPrefKeys& keys,
                           std::optional<std::string_view> listLine,
                           std::optional<std::string_view> defaultLine, ByteSink& sink);

// user_pref("<key>", "<value>"); the value as it stands, nothing escaped.
std::string PrefStringLine(std::string_view key, std::string_view value);

// Whether PutRewrittenPrefs with these values would change what Thunderbird
// reads: false when the file holds at least one mail.accountmanager.accounts
// entry and every one of them is the order text already (when one is given), and
// the same for mail.accountmanager.defaultaccount and the default key. Line
// breaks and spacing that the rewrite would tidy do not count.
bool RewriteChangesPrefs(std::string_view fileBytes, std::optional<std::string_view> orderText,
                         std::optional<std::string_view> defaultKey);

// The same for PutRewrittenListPrefs: the list's value and the default's value.
bool RewriteChangesListPrefs(std::string_view fileBytes, const ListPrefKeys& keys,
                             std::optional<std::string_view> listText,
                             std::optional<std::string_view> defaultValue);

}  // namespace quenmarch
