#pragma once

#include <optional>
#include <string>
#include <vector>

#include "document/prompts.h"
#include "save/backups.h"

class QString;
class QWidget;

namespace quenmarch {

// The modal dialogs the window opens, behind one seam so that tests can answer
// them in advance. The program uses QtDialogs.
class Dialogs {
 public:
  Dialogs() = default;
  Dialogs(const Dialogs&) = delete;
  Dialogs& operator=(const Dialogs&) = delete;
  virtual ~Dialogs() = default;

  // The open dialog "Open preferences file", pre-filled with `proposed` (a name
  // ending in "/" is a folder to open in, with an empty name box), showing hidden
  // folders: the accepted name as a full path, or nothing when the user cancels.
  virtual std::optional<std::string> AskPreferencesFile(QWidget* parent,
                                                        const std::string& proposed) = 0;

  // A modal box with the error icon and one OK button.
  virtual void ShowError(QWidget* parent, const QString& caption, const QString& text) = 0;

  // A modal warning with Save and Cancel (the default); true when the user
  // chose to save all the same.
  virtual bool AskToContinue(QWidget* parent, const QString& caption, const QString& text) = 0;

  // A modal question whose confirming button names what it does (`confirmLabel`,
  // e.g. "&Reload"), and Cancel (the default); true when the user confirmed.
  virtual bool AskToConfirm(QWidget* parent, const QString& caption, const QString& text,
                            const QString& confirmLabel) = 0;

  // Before unsaved work is left: Save (the default), Discard or Cancel.
  virtual UnsavedAnswer AskToSaveChanges(QWidget* parent, const QString& caption,
                                         const QString& text) = 0;

  // A modal box with the information icon and one OK button.
  virtual void ShowInformation(QWidget* parent, const QString& caption, const QString& text) = 0;

  // The list of the file's backups, newest first: the chosen one's path, or
  // nothing when the user cancels. Without a list of its own, a front-end offers none.
  virtual std::optional<std::string> ChooseBackup(
      QWidget* /*parent*/, const std::vector<BackupDescription>& /*backups*/) {
    return std::nullopt;
  }
};

// The real Qt dialogs (Qt's own file dialog, not the desktop's native one),
// each centred on the window and kept wholly on the screen.
class QtDialogs final : public Dialogs {
 public:
  std::optional<std::string> AskPreferencesFile(QWidget* parent,
                                                const std::string& proposed) override;
  void ShowError(QWidget* parent, const QString& caption, const QString& text) override;
  bool AskToContinue(QWidget* parent, const QString& caption, const QString& text) override;
  bool AskToConfirm(QWidget* parent, const QString& caption, const QString& text,
                    const QString& confirmLabel) override;
  UnsavedAnswer AskToSaveChanges(QWidget* parent, const QString& caption,
                                 const QString& text) override;
  void ShowInformation(QWidget* parent, const QString& caption, const QString& text) override;
  std::optional<std::string> ChooseBackup(QWidget* parent,
                                          const std::vector<BackupDescription>& backups) override;
};

}  // namespace quenmarch
