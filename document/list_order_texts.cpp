#include "document/list_order_texts.h"

namespace quenmarch {

std::string IdentitiesTitleText(const std::string& accountName) {
  return "Identities of \"" + accountName + "\"";
}

}  // namespace quenmarch
