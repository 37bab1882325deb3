#include "ui/dialogs.h"

#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QString>
#include <QStringList>

namespace quenmarch {
namespace {

// Without a window manager nothing places a box, so it is moved after it is
// shown, when its size is known: over a visible parent, else mid-screen (the
// start-up boxes come up before the window is on screen).
void CentreAfterShow(QMessageBox& box, QWidget* parent) {
  box.show();
  QRect area;
  if (parent != nullptr && parent->isVisible()) {
    area = parent->frameGeometry();
  } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
    area = screen->availableGeometry();
  } else {
    return;
  }
  box.move(area.center() - box.rect().center());
}

}  // namespace

std::optional<std::string> QtDialogs::AskPreferencesFile(QWidget* parent,
                                                         const std::string& proposed) {
  QFileDialog dialog(parent, QStringLiteral("Open preferences file"));
  // Qt's own dialog: the desktop's native one could not be driven by a test.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  // Any name may be accepted, missing or not; the caller's existence test decides.
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(QStringLiteral("js"));
  dialog.setNameFilters({QStringLiteral("prefs.js"), QStringLiteral("All files (*)")});
  dialog.setSizeGripEnabled(true);
  // Opens in the folder of the proposed name and puts the name in the name box.
  if (!proposed.empty()) dialog.selectFile(QFile::decodeName(QByteArray::fromStdString(proposed)));

  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty()) return std::nullopt;
  return QFile::encodeName(chosen.first()).toStdString();
}

void QtDialogs::ShowError(QWidget* parent, const QString& caption, const QString& text) {
  QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok, parent);
  // The box reports neither until told, though Enter and Esc would close it.
  box.setDefaultButton(QMessageBox::Ok);
  box.setEscapeButton(QMessageBox::Ok);
  CentreAfterShow(box, parent);
  box.exec();
}

bool QtDialogs::AskToContinue(QWidget* parent, const QString& caption, const QString& text) {
  QMessageBox box(QMessageBox::Warning, caption, text, QMessageBox::Yes | QMessageBox::No, parent);
  // Going on must be chosen: Enter and Esc both mean No.
  box.setDefaultButton(QMessageBox::No);
  box.setEscapeButton(QMessageBox::No);
  CentreAfterShow(box, parent);
  return box.exec() == QMessageBox::Yes;
}

}  // namespace quenmarch
