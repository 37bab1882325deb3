#pragma once

// The core's texts are UTF-8 bytes; Qt's are QStrings. The one crossing.

#include <QString>
#include <string_view>

namespace quenmarch {

inline QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace quenmarch
