#include "document/list_order_texts.h"

namespace quenmarch {

std::string IdentitiesTitleText(const std::string& accountName) {
  // TRANSLATORS: the title of the dialog; %1 is the account's server name.
  return FormatText(Tr("Identities of \"%1\""), {accountName});
}

}  // namespace quenmarch
