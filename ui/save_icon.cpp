#include "ui/save_icon.h"

#include <QStandardPaths>
#include <QStringList>
#include <QStyle>

namespace quenmarch {
namespace {

constexpr auto kSaveIconName = "document-save";

// Without a desktop (the offscreen platform, a bare X server) Qt knows no theme
// and may not search the system's icon folders; Adwaita is on every Debian desktop.
void UseAdwaitaWhenNoTheme() {
  if (!QIcon::themeName().isEmpty() && QIcon::themeName() != QStringLiteral("hicolor")) return;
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

}  // namespace

QIcon SaveIcon(const QStyle& style) {
  QIcon icon = QIcon::fromTheme(QString::fromLatin1(kSaveIconName));
  if (icon.isNull()) {
    UseAdwaitaWhenNoTheme();
    icon = QIcon::fromTheme(QString::fromLatin1(kSaveIconName));
  }
  if (icon.isNull()) icon = style.standardIcon(QStyle::SP_DialogSaveButton);
  return icon;
}

}  // namespace quenmarch
