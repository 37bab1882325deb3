/*
 * Builds the whole profile in one string by appending line after line. Account n gets server n,
 * SMTP server n and the identities 2n-1 and 2n, so no two accounts share a key and the text
 * depends on the count alone. The order line comes last, after every account it names.
 */
#include "profile_generator.h"

#include <string_view>

namespace quenmarch {
namespace {

// Key and value go in as they are, without escaping, so neither may hold a quote or a backslash.
void Pref(std::string& out, std::string_view key, std::string_view value) {
  out.append("user_pref(\"").append(key).append("\", \"").append(value).append("\");\n");
}

// Writes the value without quotes, which also suits the boolean of an identity's "valid" setting.
void Number(std::string& out, std::string_view key, std::string_view number) {
  out.append("user_pref(\"").append(key).append("\", ").append(number).append(");\n");
}

// The settings Thunderbird writes for an IMAP server, beyond the ones the list shows.
constexpr std::string_view kServerTexts[] = {"authMethod",
                                             "check_new_mail",
                                             "directory",
                                             "directory-rel",
                                             "download_on_biff",
                                             "login_at_startup",
                                             "namespace.personal",
                                             "realhostname",
                                             "spamActionTargetAccount",
                                             "spamActionTargetFolder",
                                             "storeContractID",
                                             "trash_folder_name",
                                             "userName",
                                             "using_subscription"};

constexpr std::string_view kIdentityTexts[] = {
    "archive_folder", "draft_folder", "fcc_folder", "reply_to", "smtpServer", "stationery_folder"};

}  // namespace

std::string GenerateProfile(int accounts) {
  std::string out;
  // Room for the whole text at once, so that appending seldom or never has to move it: 1,000
  // accounts reserve 3,800,200 bytes. A low estimate would cost only time. The count must not be
  // negative, since the cast would make it huge.
  out.reserve(static_cast<std::size_t>(accounts) * 3800 + 200);
  out += "// Mozilla User Preferences\n\n";
  out += "// Generated for benchmarks: every name and address is made up.\n";
  for (int n = 1; n <= accounts; ++n) {
    const std::string a = std::to_string(n);
    // Two identities per account without overlap: account 3 gets id5 and id6, account 4 gets id7
    // and id8.
    const std::string ids[] = {std::to_string(2 * n - 1), std::to_string(2 * n)};
    const std::string account = "mail.account.account" + a;
    const std::string server = "mail.server.server" + a;
    const std::string host = "imap" + a + ".example.org";
    Pref(out, account + ".identities", "id" + ids[0] + ",id" + ids[1]);
    Pref(out, account + ".server", "server" + a);
    Number(out, "mail.folder.server" + a + ".lastPurge", "1700000000");
    Pref(out, server + ".name", "Account number " + a);
    Pref(out, server + ".hostname", host);
    Pref(out, server + ".type", "imap");
    Number(out, server + ".port", "993");
    Number(out, server + ".socketType", "3");
    // The values carry the account's host and the setting's name, so these texts differ from line
    // to line instead of repeating.
    for (const std::string_view setting : kServerTexts) {
      Pref(out, server + "." + std::string(setting),
           "[ProfD]ImapMail/" + host + "/" + std::string(setting));
    }
    for (const std::string& id : ids) {
      const std::string identity = "mail.identity.id" + id;
      Pref(out, identity + ".fullName", "User " + id);
      Pref(out, identity + ".useremail", "user" + id + "@example.org");
      Number(out, identity + ".valid", "true");
      for (const std::string_view setting : kIdentityTexts) {
        Pref(out, identity + "." + std::string(setting),
             "imap://user" + id + "@" + host + "/" + std::string(setting));
      }
    }
    Pref(out, "mail.smtpserver.smtp" + a + ".hostname", "smtp" + a + ".example.org");
    Pref(out, "mail.smtpserver.smtp" + a + ".username", "user" + a);
    Number(out, "mailnews.database.global.indexer.folder" + a, "1");
    out += "\n";
  }
  std::string order;
  for (int n = accounts; n >= 1; --n) {
    // Accounts with a number divisible by ten keep all their settings but are left out of the
    // order. With 12 accounts the line starts "account12,account11,account9" and ends with
    // "account1".
    if (n % 10 == 0) continue;
    if (!order.empty()) order += ',';
    order += "account" + std::to_string(n);
  }
  // Written for a count of zero too, then with an empty value.
  Pref(out, "mail.accountmanager.accounts", order);
  return out;
}

}  // namespace quenmarch
