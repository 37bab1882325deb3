#include "ui/application_title.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace quenmarch {

QString ApplicationTitleOf(const QString& programFilePath) {
  QString name = QFileInfo(programFilePath).fileName();
  const qsizetype dot = name.indexOf(u'.');
  if (dot >= 0) name.truncate(dot);
  if (name.isEmpty()) return name;
  return name.left(1) + name.mid(1).toLower();
}

QString ApplicationTitle() {
  // applicationName() would give the whole file name, extension included.
  return ApplicationTitleOf(QCoreApplication::applicationFilePath());
}

}  // namespace quenmarch
