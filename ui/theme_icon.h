#pragma once

#include <QFont>
#include <QIcon>
#include <QStyle>

class QString;

namespace quenmarch {

// The desktop theme's icon of that name; where the theme has none, the style's
// standard icon, which always exists.
QIcon ThemeIcon(const QString& name, const QStyle& style, QStyle::StandardPixmap fallback);

// How a list marks its default entry (the default account, identity or
// server): this icon in its first cell, and that cell's text in bold.
QIcon DefaultMarkIcon();
QFont DefaultMarkFont();

// ThemeIcon for a command's tool button and menu item: its disabled look is
// the picture at a third of its strength. The look Qt makes from a theme's
// picture keeps about three fifths of it (Adwaita, Breeze), so that a disabled
// button hardly differs from an enabled one.
QIcon CommandIcon(const QString& name, const QStyle& style, QStyle::StandardPixmap fallback);

// The program's own icon: the theme's, else the copy built into the program.
QIcon ProgramIcon();

}  // namespace quenmarch
