#include "ui/theme_icon.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace quenmarch {
namespace {

constexpr auto kProgramIconName = "org.quenmarch.Quenmarch";
constexpr auto kBuiltInProgramIcon = ":/icons/org.quenmarch.Quenmarch.svg";

bool adwaitaChosenHere = false;

// Without a desktop (the offscreen platform, a bare X server) Qt knows no theme
// and may not search the system's icon folders; Adwaita is on every Debian desktop.
void UseAdwaitaWhenNoTheme() {
  if (!QIcon::themeName().isEmpty() && QIcon::themeName() != QStringLiteral("hicolor")) return;
  adwaitaChosenHere = true;
  QStringList paths = QIcon::themeSearchPaths();
  const QStringList iconFolders =
      QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("icons"),
                                QStandardPaths::LocateDirectory);
  for (const QString& folder : iconFolders) {
    if (!paths.contains(folder)) paths.append(folder);
  }
  QIcon::setThemeSearchPaths(paths);
  QIcon::setThemeName(QStringLiteral("Adwaita"));
}

QIcon FromTheme(const QString& name) {
  QIcon icon = QIcon::fromTheme(name);
  if (icon.isNull()) UseAdwaitaWhenNoTheme();
  // Adwaita's plain icons are its pale legacy set, in which an enabled button
  // hardly differs from a disabled one; its symbolic ones are drawn dark.
  if (adwaitaChosenHere && QIcon::themeName() == QStringLiteral("Adwaita")) {
    const QIcon symbolic = QIcon::fromTheme(name + QStringLiteral("-symbolic"));
    if (!symbolic.isNull()) return symbolic;
  }
  if (icon.isNull()) icon = QIcon::fromTheme(name);
  return icon;
}

constexpr qreal kDisabledOpacity = 0.3;

QPixmap Faded(const QPixmap& picture) {
  QPixmap faded(picture.size());
  faded.setDevicePixelRatio(picture.devicePixelRatio());
  faded.fill(Qt::transparent);
  QPainter painter(&faded);
  painter.setOpacity(kDisabledOpacity);
  painter.drawPixmap(0, 0, picture);
  return faded;
}

}  // namespace

QIcon CommandIcon(const QString& name, const QStyle& style, QStyle::StandardPixmap fallback) {
  const QIcon icon = ThemeIcon(name, style, fallback);
  QIcon command;
  // The sizes of menus, tool bars and their double for a screen at twice the density.
  for (const int size : {16, 22, 24, 32, 48}) {
    const QPixmap picture = icon.pixmap(QSize(size, size), 1.0);
    if (picture.isNull()) continue;
    command.addPixmap(picture, QIcon::Normal);
    command.addPixmap(Faded(picture), QIcon::Disabled);
  }
  return command.isNull() ? icon : command;
}

QIcon ThemeIcon(const QString& name, const QStyle& style, QStyle::StandardPixmap fallback) {
  QIcon icon = FromTheme(name);
  if (icon.isNull()) icon = style.standardIcon(fallback);
  return icon;
}

QIcon ProgramIcon() {
  QIcon icon = FromTheme(QString::fromLatin1(kProgramIconName));
  if (icon.isNull()) icon = QIcon(QString::fromLatin1(kBuiltInProgramIcon));
  return icon;
}

QIcon DefaultMarkIcon() {
  return ThemeIcon(QStringLiteral("emblem-default"), *QApplication::style(),
                   QStyle::SP_DialogApplyButton);
}

QFont DefaultMarkFont() {
  QFont bold = QApplication::font();
  bold.setBold(true);
  return bold;
}

}  // namespace quenmarch
