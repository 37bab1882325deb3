#include "ui/FormUnitMain.h"

#include <QAction>
#include <QActionGroup>
#include <QFont>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <exception>

#include "editor/account_rows.h"
#include "editor/window_layout.h"
#include "editor/window_texts.h"
#include "prefs/file_error.h"
#include "save/save_preferences.h"
#include "ui/application_title.h"
#include "ui/dialogs.h"
#include "ui/theme_icon.h"

namespace quenmarch {

TformMain::TformMain(Dialogs& dialogs, const Clock& clock, QWidget* parent)
    : QMainWindow(parent), dialogs_(dialogs), clock_(clock) {
  setObjectName(QStringLiteral("formMain"));
  // "[*]" is where Qt shows the modified marker while the order is unsaved.
  setWindowTitle(QStringLiteral("Thunderbird Quenmarch[*]"));
  setWindowIcon(ProgramIcon());
  // Before it is shown the window has no frame, so this is the size of its inside;
  // the window manager adds its frame around it.
  resize(layout::kWindowWidth, layout::kWindowHeight);
  move(0, 0);  // the frame's corner
  if (QFontDatabase::families().contains(QStringLiteral("Tahoma"), Qt::CaseInsensitive)) {
    setFont(QFont(QStringLiteral("Tahoma"), 8));
  }
  CreateComponents();
  UpdateState();
}

TformMain::~TformMain() = default;

void TformMain::CreateComponents() {
  model_ = new AccountTableModel(this);
  CreateActions();
  CreateToolBar();
  CreateMenus();
  CreateList();

  // The cool bar's strip above the list, in one column with it.
  auto* central = new QWidget(this);
  auto* column = new QVBoxLayout(central);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(coolbarMain);
  column->addWidget(lvAccounts, 1);
  setCentralWidget(central);
  // The list, not the first tool button, has the keyboard focus when the window opens.
  lvAccounts->setFocus();

  statusBar()->setObjectName(QStringLiteral("sbMain"));
  connect(model_, &AccountTableModel::Edited, this, &TformMain::UpdateState);
}

QAction* TformMain::NewAction(const char* objectName, const QString& text, const char* iconName,
                              int fallbackIcon, const QList<QKeySequence>& keys,
                              const QString& tip) {
  auto* action = new QAction(text, alMain);
  action->setObjectName(QString::fromLatin1(objectName));
  if (iconName != nullptr) {
    action->setIcon(ThemeIcon(QString::fromLatin1(iconName), *style(),
                              static_cast<QStyle::StandardPixmap>(fallbackIcon)));
  }
  action->setShortcuts(keys);
  if (!tip.isEmpty()) action->setToolTip(tip);
  // The window's own, so its keys work wherever the focus is inside it.
  addAction(action);
  return action;
}

void TformMain::CreateActions() {
  // Action list → a QActionGroup that holds the window's actions; it is not
  // exclusive, as an action list is no radio group.
  alMain = new QActionGroup(this);
  alMain->setObjectName(QStringLiteral("alMain"));
  alMain->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);

  // Image list → the Save action's QIcon.
  ilMain = ThemeIcon(QStringLiteral("document-save"), *style(), QStyle::SP_DialogSaveButton);
  aSave = NewAction("aSave", QStringLiteral("&Save"), nullptr, 0, {QKeySequence::Save},
                    QStringLiteral("Save the account order (Ctrl+S, Alt+S)"));
  aSave->setIcon(ilMain);
  // A tool button shows its action's icon text, which Qt strips of the "&"; given
  // explicitly, the button keeps it, underlines the S and takes Alt+S as its
  // access key, which clicks it.
  aSave->setIconText(QStringLiteral("&Save"));
  aSave->setEnabled(false);  // offered once a file has been loaded
  connect(aSave, &QAction::triggered, this, &TformMain::aSaveExecute);

  aOpen = NewAction("aOpen", QStringLiteral("&Open…"), "document-open", QStyle::SP_DialogOpenButton,
                    {QKeySequence::Open}, QStringLiteral("Open another preferences file (Ctrl+O)"));
  connect(aOpen, &QAction::triggered, this, &TformMain::aOpenExecute);
  aRestoreBackup = new QAction(QStringLiteral("&Restore Backup…"), this);
  aRestoreBackup->setObjectName(QStringLiteral("aRestoreBackup"));
  aRestoreBackup->setEnabled(false);  // offered once a file has been loaded
  connect(aRestoreBackup, &QAction::triggered, this, &TformMain::aRestoreBackupExecute);
  aQuit = NewAction("aQuit", QStringLiteral("&Quit"), "application-exit",
                    QStyle::SP_DialogCloseButton, {QKeySequence(QStringLiteral("Ctrl+Q"))}, {});
  connect(aQuit, &QAction::triggered, this, &QWidget::close);

  aUndo = NewAction("aUndo", QStringLiteral("&Undo"), "edit-undo", QStyle::SP_ArrowBack,
                    {QKeySequence::Undo}, QStringLiteral("Undo the last change (Ctrl+Z)"));
  connect(aUndo, &QAction::triggered, this, [this] { UndoOrRedo(true); });
  aRedo = NewAction(
      "aRedo", QStringLiteral("&Redo"), "edit-redo", QStyle::SP_ArrowForward,
      {QKeySequence(QStringLiteral("Ctrl+Shift+Z")), QKeySequence(QStringLiteral("Ctrl+Y"))},
      QStringLiteral("Redo the change undone last (Ctrl+Shift+Z, Ctrl+Y)"));
  connect(aRedo, &QAction::triggered, this, [this] { UndoOrRedo(false); });

  // The list handles these keys itself while it has the focus (see eventFilter);
  // the shortcuts serve the rest of the window and name the keys in the menus.
  aMoveUp =
      NewAction("aMoveUp", QStringLiteral("Move &Up"), "go-up", QStyle::SP_ArrowUp,
                {QKeySequence(QStringLiteral("Alt+Up")), QKeySequence(QStringLiteral("Ctrl+Up"))},
                QStringLiteral("Move the account one row up (Alt+Up, Ctrl+Up)"));
  connect(aMoveUp, &QAction::triggered, this, [this] { MoveSelectedRow(-1); });
  aMoveDown = NewAction(
      "aMoveDown", QStringLiteral("Move &Down"), "go-down", QStyle::SP_ArrowDown,
      {QKeySequence(QStringLiteral("Alt+Down")), QKeySequence(QStringLiteral("Ctrl+Down"))},
      QStringLiteral("Move the account one row down (Alt+Down, Ctrl+Down)"));
  connect(aMoveDown, &QAction::triggered, this, [this] { MoveSelectedRow(1); });
  aMoveToTop = NewAction("aMoveToTop", QStringLiteral("Move to &Top"), "go-top", QStyle::SP_ArrowUp,
                         {QKeySequence(QStringLiteral("Alt+Home"))},
                         QStringLiteral("Move the account to the top (Alt+Home)"));
  connect(aMoveToTop, &QAction::triggered, this, [this] { MoveSelectedRowToEnd(true); });
  aMoveToBottom = NewAction("aMoveToBottom", QStringLiteral("Move to &Bottom"), "go-bottom",
                            QStyle::SP_ArrowDown, {QKeySequence(QStringLiteral("Alt+End"))},
                            QStringLiteral("Move the account to the bottom (Alt+End)"));
  connect(aMoveToBottom, &QAction::triggered, this, [this] { MoveSelectedRowToEnd(false); });
  aSortByServerName =
      NewAction("aSortByServerName", QStringLiteral("S&ort by Server Name"), "view-sort-ascending",
                QStyle::SP_FileDialogListView, {},
                QStringLiteral("Sort the accounts by server name (one step to undo)"));
  connect(aSortByServerName, &QAction::triggered, this, &TformMain::SortByServerName);

  aSetAsDefault = NewAction("aSetAsDefault", QStringLiteral("Set as De&fault"), "emblem-default",
                            QStyle::SP_DialogApplyButton, {},
                            QStringLiteral("Make the account Thunderbird's default account"));
  connect(aSetAsDefault, &QAction::triggered, this, &TformMain::SetSelectedRowAsDefault);

  aAbout = NewAction("aAbout", QStringLiteral("&About Thunderbird Quenmarch"), "help-about",
                     QStyle::SP_MessageBoxInformation, {}, {});
  connect(aAbout, &QAction::triggered, this, &TformMain::ShowAbout);

  // Beside the Save button the tool bar shows icons only (see CreateToolBar).
  for (QAction* action :
       {aUndo, aRedo, aMoveUp, aMoveDown, aMoveToTop, aMoveToBottom, aSortByServerName}) {
    action->setPriority(QAction::LowPriority);
  }
}

void TformMain::CreateToolBar() {
  // Cool bar → a plain strip at the top of the window (full width, height from
  // its content); it holds the tool bar as its one band.
  coolbarMain = new QWidget(this);
  coolbarMain->setObjectName(QStringLiteral("coolbarMain"));
  auto* band = new QHBoxLayout(coolbarMain);
  band->setContentsMargins(0, 2, 0, 2);
  band->setSpacing(0);

  toolbarMain = new QToolBar(coolbarMain);
  toolbarMain->setObjectName(QStringLiteral("toolbarMain"));
  toolbarMain->setMovable(false);
  toolbarMain->setFloatable(false);
  toolbarMain->setIconSize(QSize(layout::kImageSize, layout::kImageSize));
  // Captions beside the images; low-priority actions show their image alone.
  toolbarMain->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  toolbarMain->setMinimumHeight(layout::kToolBarHeight);
  toolbarMain->setStyleSheet(QStringLiteral("QToolBar { border: 0px; background: transparent; }"));
  toolbarMain->addAction(aSave);
  toolbarMain->addSeparator();
  toolbarMain->addActions({aMoveUp, aMoveDown, aMoveToTop, aMoveToBottom, aSortByServerName});
  toolbarMain->addSeparator();
  toolbarMain->addActions({aUndo, aRedo});
  ToolButton1 = qobject_cast<QToolButton*>(toolbarMain->widgetForAction(aSave));
  ToolButton1->setObjectName(QStringLiteral("ToolButton1"));
  // Tab reaches the buttons as well as the list.
  for (QAction* action : toolbarMain->actions()) {
    if (QWidget* button = toolbarMain->widgetForAction(action)) {
      button->setFocusPolicy(Qt::TabFocus);
    }
  }
  band->addWidget(toolbarMain);
  band->addStretch(1);
}

void TformMain::CreateMenus() {
  mnuFile = menuBar()->addMenu(QStringLiteral("&File"));
  mnuFile->setObjectName(QStringLiteral("mnuFile"));
  mnuFile->addAction(aOpen);
  mnuOpenProfile = mnuFile->addMenu(QStringLiteral("Open &Profile"));
  mnuOpenProfile->setObjectName(QStringLiteral("mnuOpenProfile"));
  mnuOpenProfile->menuAction()->setObjectName(QStringLiteral("aOpenProfileMenu"));
  mnuOpenProfile->setToolTip(QStringLiteral("Open the prefs.js of a Thunderbird profile"));
  // Read when it opens: profiles come and go while the window is open.
  connect(mnuOpenProfile, &QMenu::aboutToShow, this, &TformMain::FillOpenProfileMenu);
  mnuFile->addAction(aSave);
  mnuFile->addAction(aRestoreBackup);
  mnuFile->addSeparator();
  mnuFile->addAction(aQuit);

  mnuEdit = menuBar()->addMenu(QStringLiteral("&Edit"));
  mnuEdit->setObjectName(QStringLiteral("mnuEdit"));
  mnuEdit->addActions({aUndo, aRedo});
  mnuEdit->addSeparator();
  mnuEdit->addActions({aMoveUp, aMoveDown, aMoveToTop, aMoveToBottom});
  mnuEdit->addSeparator();
  mnuEdit->addAction(aSortByServerName);
  mnuEdit->addSeparator();
  mnuEdit->addAction(aSetAsDefault);

  mnuHelp = menuBar()->addMenu(QStringLiteral("&Help"));
  mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
  mnuHelp->addAction(aAbout);

  mnuRow = new QMenu(this);
  mnuRow->setObjectName(QStringLiteral("mnuRow"));
  mnuRow->addActions({aMoveUp, aMoveDown, aMoveToTop, aMoveToBottom});
  mnuRow->addSeparator();
  mnuRow->addAction(aSetAsDefault);
}

void TformMain::CreateList() {
  lvAccounts = new QTreeView(this);
  lvAccounts->setObjectName(QStringLiteral("lvAccounts"));
  lvAccounts->setModel(model_);
  lvAccounts->setRootIsDecorated(false);
  lvAccounts->setItemsExpandable(false);
  lvAccounts->setUniformRowHeights(true);
  lvAccounts->setSelectionMode(QAbstractItemView::SingleSelection);
  lvAccounts->setSelectionBehavior(QAbstractItemView::SelectRows);
  lvAccounts->setAllColumnsShowFocus(true);
  lvAccounts->setEditTriggers(QAbstractItemView::NoEditTriggers);
  lvAccounts->setSortingEnabled(false);
  // A row dragged with the mouse is dropped between two rows; the model moves it.
  lvAccounts->setDragEnabled(true);
  lvAccounts->setAcceptDrops(true);
  lvAccounts->setDropIndicatorShown(true);
  lvAccounts->setDragDropOverwriteMode(false);
  lvAccounts->setDragDropMode(QAbstractItemView::InternalMove);
  lvAccounts->setDefaultDropAction(Qt::MoveAction);
  lvAccounts->setToolTip(QStringLiteral("Select entry, then press Ctrl+Arrow to move it."));
  lvAccounts->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(lvAccounts, &QWidget::customContextMenuRequested, this, &TformMain::ShowContextMenu);
  connect(lvAccounts->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &TformMain::UpdateState);

  // "Server Name" takes what the other columns leave; the header recomputes it on
  // every resize of the list. The others start at their widths and can be widened.
  QHeaderView* header = lvAccounts->header();
  header->setStretchLastSection(false);
  header->setSectionsClickable(false);
  header->setSectionsMovable(false);
  header->setSectionResizeMode(QHeaderView::Interactive);
  header->setSectionResizeMode(AccountTableModel::kServerNameColumn, QHeaderView::Stretch);
  header->resizeSection(AccountTableModel::kAcctColumn, layout::kAcctWidth);
  header->resizeSection(AccountTableModel::kHostNameColumn, layout::kHostNameWidth);
  header->resizeSection(AccountTableModel::kIdentitiesColumn, layout::kIdentitiesWidth);

  lvAccounts->installEventFilter(this);
  ShowSelection(false);
}

bool TformMain::OpenPreferences(const std::string& fileName) {
  PrefsFileName_ = fileName;
  statusBar()->clearMessage();
  statusBar()->setToolTip({});
  try {
    preferences_.LoadPreferences(PrefsFileName_);
  } catch (const std::exception& error) {
    model_->Load({});
    aSave->setEnabled(false);
    ShowErrorBox(error.what());
    return false;
  }
  FillAccountList();
  ReportSkippedEntries();
  // A README or any other text opened by mistake: nothing to arrange or save.
  const bool isProfile = !preferences_.HoldsNoAccounts();
  aSave->setEnabled(isProfile);
  aRestoreBackup->setEnabled(true);
  if (!isProfile) ShowErrorBox(NoAccountsText(PrefsFileName_));
  return true;
}

void TformMain::FillAccountList() {
  model_->Load(AccountRowsFrom(preferences_), preferences_.StoredDefaultAccount());
}

std::vector<std::string> TformMain::RowAccountNumbers() const {
  return model_->Editor().OrderToSave();
}

void TformMain::UpdateState() {
  const AccountEditor& editor = model_->Editor();
  const int row = SelectedRow();
  const bool selected = row >= 0;
  const auto position = static_cast<std::size_t>(selected ? row : 0);
  aMoveUp->setEnabled(selected && editor.CanMoveUp(position));
  aMoveDown->setEnabled(selected && editor.CanMoveDown(position));
  aMoveToTop->setEnabled(selected && editor.CanMoveUp(position));
  aMoveToBottom->setEnabled(selected && editor.CanMoveDown(position));
  aSortByServerName->setEnabled(editor.CanSortByServerName());
  aSetAsDefault->setEnabled(selected && editor.CanSetAsDefault(position));
  aUndo->setEnabled(editor.CanUndo());
  aRedo->setEnabled(editor.CanRedo());
  setWindowModified(aSave->isEnabled() && editor.IsModified());
  // "Saved …" no longer holds once the rows differ from the file again.
  if (isWindowModified()) statusBar()->clearMessage();
}

void TformMain::ShowErrorBox(const std::string& message) {
  const std::string text = ErrorBoxText(message);
  dialogs_.ShowError(this, ApplicationTitle(),
                     QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void TformMain::ShowAbout() {
  const std::string text = AboutText(QUENMARCH_VERSION);
  dialogs_.ShowInformation(
      this, QString::fromUtf8(kAboutCaption.data(), static_cast<qsizetype>(kAboutCaption.size())),
      QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

}  // namespace quenmarch
