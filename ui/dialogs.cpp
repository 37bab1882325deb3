#include "ui/dialogs.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QString>
#include <QStringList>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "document/window_texts.h"
#include "ui/qt_text.h"

namespace quenmarch {
namespace {

// Without a window manager nothing places a dialog, so it is moved after it is
// shown, when its size is known: over a visible parent, else mid-screen (the
// start-up boxes come up before the window is on screen), and then pushed
// inside the screen, as a narrow window would put a wide box partly off it.
void CentreAfterShow(QWidget& dialog, QWidget* parent) {
  dialog.show();
  QScreen* screen = parent != nullptr && parent->isVisible() ? parent->screen()
                                                             : QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QRect screenArea = screen->availableGeometry();
  const QRect area =
      parent != nullptr && parent->isVisible() ? parent->frameGeometry() : screenArea;
  QRect placed = dialog.frameGeometry();
  placed.moveCenter(area.center());
  placed.moveRight(std::min(placed.right(), screenArea.right()));
  placed.moveBottom(std::min(placed.bottom(), screenArea.bottom()));
  placed.moveLeft(std::max(placed.left(), screenArea.left()));
  placed.moveTop(std::max(placed.top(), screenArea.top()));
  dialog.move(placed.topLeft());
}

}  // namespace

std::optional<std::string> QtDialogs::AskPreferencesFile(QWidget* parent,
                                                         const std::string& proposed) {
  QFileDialog dialog(parent, FromUtf8(std::string(Tr(kOpenDialogTitle))));
  // Qt's own dialog: the desktop's native one could not be driven by a test.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  // Any name may be accepted, missing or not; the caller's existence test decides.
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(QStringLiteral("js"));
  dialog.setNameFilters({QStringLiteral("prefs.js"),
                         FromUtf8(std::string(Tr(kAllFilesFilter))) + QStringLiteral(" (*)")});
  dialog.setSizeGripEnabled(true);
  // Thunderbird keeps its profiles in a hidden folder (~/.thunderbird).
  dialog.setFilter(dialog.filter() | QDir::Hidden);
  // Opens in the folder of the proposed name and puts the name in the name box;
  // a proposed folder is opened with the name box empty.
  const QString name = QFile::decodeName(QByteArray::fromStdString(proposed));
  if (name.endsWith(QLatin1Char('/'))) {
    dialog.setDirectory(name);
  } else if (!name.isEmpty() && !QFileInfo(name).absoluteDir().exists()) {
    // selectFile() would show the name relative to the folder the dialog is in,
    // without its leading "/": the name box gets the remembered name as it is,
    // the list the nearest folder that is still there.
    QString nearest = QFileInfo(name).absolutePath();
    while (!QDir(nearest).exists()) {
      const QString up = QFileInfo(nearest).absolutePath();
      if (up == nearest) break;
      nearest = up;
    }
    dialog.setDirectory(nearest);
    if (auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
      edit->setText(name);
    }
  } else if (!name.isEmpty()) {
    dialog.selectFile(name);
  }

  // Modal before it is shown: exec() would not make a shown dialog modal.
  dialog.setModal(true);
  CentreAfterShow(dialog, parent);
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
  QMessageBox box(QMessageBox::Warning, caption, text, QMessageBox::Save | QMessageBox::Cancel,
                  parent);
  // Going on must be chosen: Enter and Esc both mean Cancel.
  box.setDefaultButton(QMessageBox::Cancel);
  box.setEscapeButton(QMessageBox::Cancel);
  CentreAfterShow(box, parent);
  return box.exec() == QMessageBox::Save;
}

bool QtDialogs::AskToConfirm(QWidget* parent, const QString& caption, const QString& text,
                             const QString& confirmLabel) {
  QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Cancel, parent);
  QPushButton* confirm = box.addButton(confirmLabel, QMessageBox::AcceptRole);
  // Confirming must be chosen: Enter and Esc both mean Cancel.
  box.setDefaultButton(QMessageBox::Cancel);
  box.setEscapeButton(QMessageBox::Cancel);
  CentreAfterShow(box, parent);
  box.exec();
  return box.clickedButton() == confirm;
}

UnsavedAnswer QtDialogs::AskToSaveChanges(QWidget* parent, const QString& caption,
                                          const QString& text) {
  QMessageBox box(QMessageBox::Question, caption, text,
                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
  box.setDefaultButton(QMessageBox::Save);
  box.setEscapeButton(QMessageBox::Cancel);
  CentreAfterShow(box, parent);
  switch (box.exec()) {
    case QMessageBox::Save:
      return UnsavedAnswer::kSave;
    case QMessageBox::Discard:
      return UnsavedAnswer::kDiscard;
    default:
      return UnsavedAnswer::kCancel;
  }
}

void QtDialogs::ShowInformation(QWidget* parent, const QString& caption, const QString& text) {
  QMessageBox box(QMessageBox::Information, caption, text, QMessageBox::Ok, parent);
  box.setDefaultButton(QMessageBox::Ok);
  box.setEscapeButton(QMessageBox::Ok);
  CentreAfterShow(box, parent);
  box.exec();
}

std::optional<std::string> QtDialogs::ChooseBackup(QWidget* parent,
                                                   const std::vector<BackupDescription>& backups) {
  QDialog dialog(parent);
  dialog.setObjectName(QStringLiteral("dlgRestoreBackup"));
  dialog.setWindowTitle(FromUtf8(RestoreBackupCaption()));
  auto* list = new QTreeWidget(&dialog);
  list->setObjectName(QStringLiteral("lvBackups"));
  list->setRootIsDecorated(false);
  QStringList titles;
  for (int column = 0; column < kBackupColumnCount; ++column) {
    titles << FromUtf8(BackupColumnTitle(column));
  }
  list->setHeaderLabels(titles);
  for (const BackupDescription& backup : backups) {
    const BackupRowTexts texts = BackupRowTextsOf(backup);
    auto* row = new QTreeWidgetItem(list, {FromUtf8(texts.when), FromUtf8(texts.size),
                                           FromUtf8(texts.order), FromUtf8(texts.mark)});
    row->setData(0, Qt::UserRole, QFile::decodeName(QByteArray::fromStdString(backup.entry.path)));
  }
  // Time, size and mark as wide as they need; the order takes the rest.
  QHeaderView* header = list->header();
  header->setStretchLastSection(false);
  for (const int column : {0, 1, 3})
    header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
  header->setSectionResizeMode(2, QHeaderView::Stretch);
  if (list->topLevelItemCount() > 0) list->setCurrentItem(list->topLevelItem(0));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, &dialog);
  QPushButton* restore =
      buttons->addButton(FromUtf8(std::string(Tr(kRestoreButton))), QDialogButtonBox::AcceptRole);
  restore->setEnabled(list->topLevelItemCount() > 0);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(list);
  layout->addWidget(buttons);
  dialog.resize(640, 320);
  dialog.setModal(true);
  CentreAfterShow(dialog, parent);
  if (dialog.exec() != QDialog::Accepted || list->currentItem() == nullptr) return std::nullopt;
  return QFile::encodeName(list->currentItem()->data(0, Qt::UserRole).toString()).toStdString();
}

}  // namespace quenmarch
