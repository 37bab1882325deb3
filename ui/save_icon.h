#pragma once

#include <QIcon>

class QStyle;

namespace quenmarch {

// The Save picture: the desktop theme's "document-save", else the one from the
// Adwaita theme, else the style's own save icon, so the button is never blank.
QIcon SaveIcon(const QStyle& style);

}  // namespace quenmarch
