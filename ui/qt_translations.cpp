#include "ui/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QString>

namespace quenmarch {

QtTranslations::QtTranslations(const std::string& language) {
  if (language.empty()) return;
  // QTranslator falls back from "qtbase_pt_BR" to "qtbase_pt" itself.
  if (!qtbase_.load(QStringLiteral("qtbase_") + QString::fromUtf8(language),
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    return;
  }
  installed_ = QCoreApplication::installTranslator(&qtbase_);
}

}  // namespace quenmarch
