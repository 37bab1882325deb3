#include "profile_generator.h"

namespace quenmarch {
namespace {

void Pref(std::string& out, const std::string& key, const std::string& value) {
  out += "user_pref(\"" + key + "\", \"" + value + "\");\n";
}

}  // namespace

std::string GenerateProfile(int accounts) {
  std::string out = "// Mozilla User Preferences\n\n";
  std::string order;
  for (int n = accounts; n >= 1; --n) {
    if (!order.empty()) order += ',';
    order += "account" + std::to_string(n);
  }
  for (int n = 1; n <= accounts; ++n) {
    const std::string a = std::to_string(n);
    const std::string id1 = std::to_string(2 * n - 1);
    const std::string id2 = std::to_string(2 * n);
    Pref(out, "mail.account.account" + a + ".server", "server" + a);
    Pref(out, "mail.account.account" + a + ".identities", "id" + id1 + ",id" + id2);
    Pref(out, "mail.server.server" + a + ".name", "Account number " + a);
    Pref(out, "mail.server.server" + a + ".hostname", "imap" + a + ".example.org");
    Pref(out, "mail.server.server" + a + ".type", "imap");
    out += "user_pref(\"mail.server.server" + a + ".port\", 993);\n";
    for (const std::string& id : {id1, id2}) {
      Pref(out, "mail.identity.id" + id + ".fullName", "User " + id);
      Pref(out, "mail.identity.id" + id + ".useremail", "user" + id + "@example.org");
    }
    Pref(out, "mail.unrelated.setting" + a, "x");
  }
  Pref(out, "mail.accountmanager.accounts", order);
  return out;
}

}  // namespace quenmarch
