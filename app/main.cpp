// The program entry: starts the units, runs the window, finishes the units.

#include <QApplication>
#include <cstdio>
#include <exception>
#include <string>

#include "app/unit_lifetime.h"
#include "save/clock.h"
#include "translation/system_language.h"
#include "ui/FormUnitMain.h"
#include "ui/dialogs.h"
#include "ui/qt_translations.h"

int main(int argc, char* argv[]) {
  try {
    // Destroyed last, so the units finish after the window and the application.
    const quenmarch::UnitLifetime units;

    // The user's language before the first text is made; Qt's own texts follow it.
    const std::string language = quenmarch::UseSystemLanguage();
    QApplication application(argc, argv);
    const quenmarch::QtTranslations qtTranslations(language);
    // Lets the desktop match the window to the installed .desktop entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.quenmarch.Quenmarch"));

    quenmarch::QtDialogs dialogs;
    const quenmarch::SystemClock clock;
    quenmarch::TformMain formMain(dialogs, clock);

    // The first-show step runs before the window is drawn; when it ends start-up
    // (dialog cancelled, name refused) the window is never shown.
    if (!formMain.FormShow()) return 0;
    formMain.show();
    return application.exec();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "quenmarch: %s\n", error.what());
    return 1;
  }
}
