#pragma once

// Saving the other orders: an account's identities and the outgoing servers.
// Each rewrites only its own lines, through the save path of SavePreferences:
// the same refusals, one backup, every other line as read.

#include <optional>
#include <string>
#include <vector>

#include "save/clock.h"
#include "save/save_preferences.h"

namespace quenmarch {

// Rewrites every mail.account.account<N>.identities line with the keys in their
// new order ("id3,id1"). Refuses (SaveRefused) a key that holds a blank, a
// control byte, a double quote or a comma (at once, when the rewrite is made),
// an account without such a line, and (FileChangedSinceOpened) a line that no
// longer names the same identities.
PrefsRewrite IdentityOrderRewrite(const std::string& fileName, const std::string& accountNumber,
                                  const std::vector<std::string>& identityKeys);

// Rewrites the mail.smtpservers lines (or appends one) with the keys in their new
// order and, when a default key is given, the mail.smtp.defaultserver lines (put
// in after the list line when the file has none). Refuses keys as above, and a
// list that no longer names the same servers (FileChangedSinceOpened).
PrefsRewrite OutgoingOrderRewrite(const std::string& fileName,
                                  const std::vector<std::string>& serverKeys,
                                  const std::optional<std::string>& defaultKey);

// Those rewrites saved (SaveRewrittenPrefs); each returns the backup's name.
std::string SaveIdentityOrder(const std::string& fileName, const std::string& accountNumber,
                              const std::vector<std::string>& identityKeys, const Clock& clock);
std::string SaveOutgoingOrder(const std::string& fileName,
                              const std::vector<std::string>& serverKeys,
                              const std::optional<std::string>& defaultKey, const Clock& clock);

}  // namespace quenmarch
