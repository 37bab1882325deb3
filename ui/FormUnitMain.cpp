#include "ui/FormUnitMain.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QScreen>
#include <QShowEvent>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStringList>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "document/columns.h"
#include "document/window_texts.h"
#include "editor/window_layout.h"
#include "profiles/profile_offer.h"
#include "regtools/window_placement.h"
#include "save/account_order.h"
#include "translation/translate.h"
#include "ui/account_list_view.h"
#include "ui/application_title.h"
#include "ui/dialogs.h"
#include "ui/list_order_dialog.h"
#include "ui/qt_text.h"
#include "ui/theme_icon.h"

namespace quenmarch {
namespace {

// The style's picture for a command whose icon the desktop theme lacks.
QStyle::StandardPixmap FallbackIcon(Command command) {
  switch (command) {
    case Command::kOpen:
      return QStyle::SP_DialogOpenButton;
    case Command::kSave:
      return QStyle::SP_DialogSaveButton;
    case Command::kQuit:
      return QStyle::SP_DialogCloseButton;
    case Command::kUndo:
      return QStyle::SP_ArrowBack;
    case Command::kRedo:
      return QStyle::SP_ArrowForward;
    case Command::kMoveUp:
    case Command::kMoveToTop:
      return QStyle::SP_ArrowUp;
    case Command::kMoveDown:
    case Command::kMoveToBottom:
      return QStyle::SP_ArrowDown;
    case Command::kSortByServerName:
      return QStyle::SP_FileDialogListView;
    case Command::kSetAsDefault:
      return QStyle::SP_DialogApplyButton;
    case Command::kAbout:
    case Command::kStatusDetails:
      return QStyle::SP_MessageBoxInformation;
    case Command::kRestoreBackup:
    case Command::kIdentities:
    case Command::kOutgoingServers:
      break;
  }
  return QStyle::SP_FileIcon;
}

}  // namespace

TformMain::TformMain(Dialogs& dialogs, const Clock& clock, QWidget* parent)
    : QMainWindow(parent),
      dialogs_(dialogs),
      prompts_(dialogs, this),
      document_(prompts_, clock, ApplicationTitle().toStdString()) {
  setObjectName(QStringLiteral("formMain"));
  // "[*]" is where Qt shows the modified marker while the order is unsaved.
  setWindowTitle(FromUtf8(ProgramTitleText()) + QStringLiteral("[*]"));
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

TformMain::~TformMain() {
  // The list and its model read the document's rows, and QWidget's destructor,
  // which runs after the document is gone, still lays the list out: they go now.
  document_.SetView(nullptr);
  delete lvAccounts;
  lvAccounts = nullptr;
  delete model_;
  model_ = nullptr;
}

void TformMain::CreateComponents() {
  model_ = new AccountTableModel(document_.Editor(), this);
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
  CreateWarningBar();
  column->addWidget(lblWarnings);
  column->addWidget(lvAccounts, 1);
  setCentralWidget(central);
  // The list, not the first tool button, has the keyboard focus when the window
  // opens, and shows its selection before any focus event: on an X server
  // without a window manager none arrives until the window is first clicked.
  lvAccounts->setFocus();
  ShowSelection(true);

  statusBar()->setObjectName(QStringLiteral("sbMain"));
  // The status line is fitted to the bar's width again whenever that changes.
  statusBar()->installEventFilter(this);
  connect(model_, &AccountTableModel::Edited, this, [this] { document_.Edited(); });

  // Polls the profile's lock while Save waits for Thunderbird to close.
  waitTimer_ = new QTimer(this);
  waitTimer_->setInterval(static_cast<int>(Document::kWaitInterval.count()));
  connect(waitTimer_, &QTimer::timeout, this, [this] { document_.WaitTick(); });
  document_.SetView(this);
}

void TformMain::CreateWarningBar() {
  lblWarnings = new QLabel(this);
  lblWarnings->setObjectName(QStringLiteral("lblWarnings"));
  lblWarnings->setWordWrap(true);
  lblWarnings->setTextFormat(Qt::PlainText);
  lblWarnings->setTextInteractionFlags(Qt::TextSelectableByMouse);
  lblWarnings->setFrameShape(QFrame::StyledPanel);
  lblWarnings->setMargin(6);
  // The tool tip's colours: a note the theme draws apart from the list.
  lblWarnings->setAutoFillBackground(true);
  QPalette colours = lblWarnings->palette();
  colours.setColor(QPalette::Window, colours.color(QPalette::ToolTipBase));
  colours.setColor(QPalette::WindowText, colours.color(QPalette::ToolTipText));
  lblWarnings->setPalette(colours);
  lblWarnings->hide();
}

QAction* TformMain::NewAction(const CommandSpec& command) {
  auto* action = new QAction(FromUtf8(Tr(command.caption)), alMain);
  action->setObjectName(FromUtf8(command.name));
  if (!command.iconName.empty()) {
    action->setIcon(CommandIcon(FromUtf8(command.iconName), *style(), FallbackIcon(command.id)));
  }
  QList<QKeySequence> keys;
  for (const std::string_view key : command.keys) {
    if (!key.empty()) keys << QKeySequence(FromUtf8(key), QKeySequence::PortableText);
  }
  action->setShortcuts(keys);
  if (!command.toolTip.empty()) action->setToolTip(FromUtf8(Tr(command.toolTip)));
  action->setEnabled(false);
  // The window's own, so its keys work wherever the focus is inside it.
  addAction(action);
  const Command id = command.id;
  connect(action, &QAction::triggered, this, [this, id] { Run(id); });
  return action;
}

void TformMain::CreateActions() {
  // Action list → a QActionGroup that holds the window's actions; it is not
  // exclusive, as an action list is no radio group.
  alMain = new QActionGroup(this);
  alMain->setObjectName(QStringLiteral("alMain"));
  alMain->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
  for (const CommandSpec& command : Commands()) {
    actions_[static_cast<std::size_t>(command.id)] = NewAction(command);
  }

  // Image list → the Save action's QIcon.
  aSave = ActionOf(Command::kSave);
  ilMain = aSave->icon();
  // A tool button shows its action's icon text, which Qt strips of the "&"; given
  // explicitly, the button keeps it, underlines the S and takes Alt+S as its
  // access key, which clicks it.
  aSave->setIconText(aSave->text());

  // The list handles the moves' keys itself while it has the focus (see
  // eventFilter); the shortcuts serve the rest of the window and name the keys
  // in the menus. Beside the Save button the tool bar shows icons only.
  for (const Command command :
       {Command::kUndo, Command::kRedo, Command::kMoveUp, Command::kMoveDown, Command::kMoveToTop,
        Command::kMoveToBottom, Command::kSortByServerName}) {
    ActionOf(command)->setPriority(QAction::LowPriority);
  }
}

void TformMain::Run(Command command) {
  switch (command) {
    case Command::kOpen:
      document_.OpenChosen();
      break;
    case Command::kSave:
      document_.Save();
      break;
    case Command::kRestoreBackup:
      document_.RestoreBackup();
      break;
    case Command::kQuit:
      close();
      break;
    case Command::kUndo:
    case Command::kRedo:
      UndoOrRedo(command == Command::kUndo);
      break;
    case Command::kMoveUp:
    case Command::kMoveDown:
      MoveSelectedRow(command == Command::kMoveUp ? -1 : 1);
      break;
    case Command::kMoveToTop:
    case Command::kMoveToBottom:
      MoveSelectedRowToEnd(command == Command::kMoveToTop);
      break;
    case Command::kSortByServerName:
      SortByServerName();
      break;
    case Command::kSetAsDefault:
      model_->SetAsDefault(SelectedRow());
      break;
    case Command::kIdentities:
      ArrangeList(OrderedList::kIdentities);
      break;
    case Command::kOutgoingServers:
      ArrangeList(OrderedList::kOutgoingServers);
      break;
    case Command::kStatusDetails:
      document_.ShowStatusDetails();
      break;
    case Command::kAbout:
      document_.ShowAbout(QUENMARCH_VERSION);
      break;
  }
}

void TformMain::ArrangeList(OrderedList kind) {
  // The list outlives the dialog, whose list view reads it to the end.
  std::unique_ptr<ListOrderDocument> list;
  TformListOrder dialog(dialogs_, this);
  list = document_.ArrangeList(kind, Selected(), &dialog.DialogPrompts());
  if (!list) return;
  dialog.SetList(*list);
  dialog.exec();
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
  for (const Command command : {Command::kMoveUp, Command::kMoveDown, Command::kMoveToTop,
                                Command::kMoveToBottom, Command::kSortByServerName}) {
    toolbarMain->addAction(ActionOf(command));
  }
  toolbarMain->addSeparator();
  toolbarMain->addActions({ActionOf(Command::kUndo), ActionOf(Command::kRedo)});
  // Null for an action the bar does not hold: a later change of the bar must
  // not crash the window, only leave the button unnamed.
  ToolButton1 = qobject_cast<QToolButton*>(toolbarMain->widgetForAction(aSave));
  if (ToolButton1 != nullptr) ToolButton1->setObjectName(QStringLiteral("ToolButton1"));
  // Tab reaches the buttons as well as the list.
  for (QAction* action : toolbarMain->actions()) {
    if (QWidget* button = toolbarMain->widgetForAction(action)) {
      button->setFocusPolicy(Qt::TabFocus);
    }
  }
  band->addWidget(toolbarMain);
  band->addStretch(1);
}

void TformMain::FillMenu(QMenu& menu, std::span<const MenuEntry> entries) {
  for (const MenuEntry& entry : entries) {
    switch (entry.kind) {
      case MenuEntry::Kind::kCommand:
        menu.addAction(ActionOf(entry.command));
        break;
      case MenuEntry::Kind::kSeparator:
        menu.addSeparator();
        break;
      case MenuEntry::Kind::kProfiles:
        mnuOpenProfile = menu.addMenu(FromUtf8(OpenProfileTitle()));
        mnuOpenProfile->setObjectName(FromUtf8(kOpenProfileMenuName));
        mnuOpenProfile->menuAction()->setObjectName(QStringLiteral("aOpenProfileMenu"));
        mnuOpenProfile->setToolTip(FromUtf8(OpenProfileToolTip()));
        // Read when it opens: profiles come and go while the window is open.
        connect(mnuOpenProfile, &QMenu::aboutToShow, this, &TformMain::FillOpenProfileMenu);
        break;
    }
  }
}

void TformMain::CreateMenus() {
  for (const MenuSpec& spec : MenuBar()) {
    QMenu* menu = menuBar()->addMenu(FromUtf8(Tr(spec.title)));
    menu->setObjectName(FromUtf8(spec.name));
    FillMenu(*menu, spec.entries);
  }
  mnuRow = new QMenu(this);
  mnuRow->setObjectName(QStringLiteral("mnuRow"));
  FillMenu(*mnuRow, RowMenu());
}

void TformMain::CreateList() {
  lvAccounts = new AccountListView(this);
  lvAccounts->setObjectName(QStringLiteral("lvAccounts"));
  lvAccounts->setModel(model_);
  lvAccounts->setRootIsDecorated(false);
  lvAccounts->setItemsExpandable(false);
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
  lvAccounts->setToolTip(FromUtf8(ListHintText()));
  lvAccounts->setAccessibleName(FromUtf8(AccountListAccessibleName()));
  lvAccounts->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(lvAccounts, &QWidget::customContextMenuRequested, this, &TformMain::ShowContextMenu);
  connect(lvAccounts->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &TformMain::UpdateState);

  // "Server Name" takes what the other columns leave, at every resize of the
  // list; the others start at their widths, and every column can be resized.
  QHeaderView* header = lvAccounts->header();
  header->setSectionsClickable(false);
  header->setSectionsMovable(false);
  for (std::size_t column = 0; column < Columns().size(); ++column) {
    const int section = static_cast<int>(column);
    if (column != kStretchColumn) {
      // A translated title may need more than the column's own width.
      header->resizeSection(section,
                            std::max(Columns()[column].width, header->sectionSizeHint(section)));
    }
  }
  lvAccounts->SetFillingColumn(static_cast<int>(kStretchColumn));

  lvAccounts->installEventFilter(this);
  ShowSelection(false);
}

bool TformMain::FormShow() {
  RestorePlacement();
  return document_.Start();
}

void TformMain::RestorePlacement() {
  remembersPlacement_ = true;
  const std::optional<WindowPlacement> placement = ReadWindowPlacement();
  if (!placement) return;
  // A screen since removed or made smaller would put the window out of reach:
  // then it stays where a first start puts it, at a size the screen can hold.
  const QRect frame(placement->x, placement->y, placement->width, placement->height);
  QSize size(placement->width, placement->height);
  bool onScreen = false;
  if (const QScreen* screen = QGuiApplication::screenAt(frame.topLeft() + QPoint(40, 10))) {
    size = size.boundedTo(screen->availableGeometry().size());
    onScreen = true;
  } else if (const QScreen* primary = QGuiApplication::primaryScreen()) {
    size = size.boundedTo(primary->availableGeometry().size());
  }
  if (onScreen) move(frame.topLeft());
  resize(size);
  QHeaderView* header = lvAccounts->header();
  for (std::size_t column = 0; column < placement->columnWidths.size(); ++column) {
    const int section = static_cast<int>(column);
    if (column != kStretchColumn && section < header->count()) {
      header->resizeSection(section, placement->columnWidths[column]);
    }
  }
  if (placement->maximized) setWindowState(windowState() | Qt::WindowMaximized);
}

void TformMain::RememberPlacement() const {
  if (!remembersPlacement_) return;
  WindowPlacement placement;
  // A maximized window is remembered at its normal place and size, and as maximized.
  const QRect normal = isMaximized() ? normalGeometry() : geometry();
  const QPoint frameOffset = pos() - geometry().topLeft();
  placement.x = normal.x() + frameOffset.x();
  placement.y = normal.y() + frameOffset.y();
  placement.width = normal.width();
  placement.height = normal.height();
  placement.maximized = isMaximized();
  const QHeaderView* header = lvAccounts->header();
  for (int section = 0; section < header->count(); ++section) {
    placement.columnWidths.push_back(header->sectionSize(section));
  }
  // A store that refuses it costs the user the next start's placement only:
  // closing goes on.
  WriteWindowPlacement(placement);
}

bool TformMain::OpenPreferences(const std::string& fileName) { return document_.Open(fileName); }

bool TformMain::SaveOrDiscardChanges() { return document_.MayLeave(); }

void TformMain::aSaveExecute() { document_.Save(); }

std::vector<std::string> TformMain::RowAccountNumbers() const {
  return document_.Editor().OrderToSave();
}

std::string TformMain::BuildAccountOrder() const {
  return BuildAccountOrderText(RowAccountNumbers());
}

void TformMain::RowsReplacing() { model_->BeginReplace(); }

void TformMain::RowsReplaced() {
  model_->EndReplace();
  if (const std::optional<std::size_t> row = document_.RowToSelectAfterLoad()) {
    SelectRow(static_cast<int>(*row));
  }
}

void TformMain::RowMarksChanged() { model_->MarksChanged(); }

void TformMain::StateChanged() { UpdateState(); }

void TformMain::UpdateState() {
  const std::optional<std::size_t> selected = Selected();
  for (const CommandSpec& command : Commands()) {
    ActionOf(command.id)->setEnabled(document_.Enabled(command.id, selected));
  }
  setWindowTitle(FromUtf8(document_.Title()) + QStringLiteral("[*]"));
  setWindowModified(document_.ShowsModified());
  ShowStatus();
  QStringList warnings;
  for (const std::string& warning : document_.Warnings()) warnings << FromUtf8(warning);
  lblWarnings->setText(warnings.join(QLatin1Char('\n')));
  lblWarnings->setVisible(!warnings.isEmpty());
  if (document_.IsWaiting() != waitTimer_->isActive()) {
    if (document_.IsWaiting()) {
      waitTimer_->start();
    } else {
      waitTimer_->stop();
    }
  }
}

void TformMain::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (widenedForTitles_) return;
  widenedForTitles_ = true;
  // A translated title longer than the room the start width leaves the
  // stretching column: the window grows by what the title lacks, once.
  QHeaderView* header = lvAccounts->header();
  const int stretch = static_cast<int>(kStretchColumn);
  const int lacking = header->sectionSizeHint(stretch) - header->sectionSize(stretch);
  if (lacking > 0) resize(width() + lacking, height());
}

void TformMain::ShowStatus() {
  const StatusLine& status = document_.Status();
  if (status.text.empty()) {
    statusBar()->clearMessage();
    statusBar()->setToolTip(FromUtf8(status.details));
    return;
  }
  // The whole line where it fits; else the files by their names, and what
  // still does not fit cut out of the middle. The tool tip has it all.
  const QString text = FromUtf8(status.text);
  const QFontMetrics metrics(statusBar()->font());
  const int room = statusBar()->width() - kStatusMargins;
  QString shown = text;
  if (metrics.horizontalAdvance(text) > room) {
    shown = status.brief.empty() ? text : FromUtf8(status.brief);
    shown = metrics.elidedText(shown, Qt::ElideMiddle, room);
  }
  statusBar()->showMessage(shown);
  QString tip = shown == text ? QString() : text;
  if (!status.details.empty()) {
    if (!tip.isEmpty()) tip += QLatin1Char('\n');
    tip += FromUtf8(status.details);
  }
  statusBar()->setToolTip(tip);
}

bool TformMain::event(QEvent* event) {
  if (event->type() == QEvent::StatusTip && static_cast<QStatusTipEvent*>(event)->tip().isEmpty()) {
    ShowStatus();
    return true;
  }
  return QMainWindow::event(event);
}

void TformMain::closeEvent(QCloseEvent* event) {
  if (document_.MayLeave()) {
    RememberPlacement();
    event->accept();
  } else {
    event->ignore();
  }
}

void TformMain::FillOpenProfileMenu() {
  mnuOpenProfile->clear();
  const std::vector<ProfileChoice> profiles = document_.OfferProfiles();
  if (profiles.empty()) {
    QAction* none = mnuOpenProfile->addAction(FromUtf8(kNoProfilesFoundText));
    none->setEnabled(false);
    return;
  }
  for (std::size_t index = 0; index < profiles.size(); ++index) {
    const ProfileChoice& profile = profiles[index];
    QAction* action = mnuOpenProfile->addAction(FromUtf8(profile.text));
    action->setObjectName(QStringLiteral("aOpenProfile_") + FromUtf8(profile.name));
    action->setEnabled(profile.enabled);
    action->setToolTip(FromUtf8(profile.prefsFile));
    connect(action, &QAction::triggered, this, [this, index] { document_.OpenProfile(index); });
  }
}

}  // namespace quenmarch
