#include "ui/FormUnitMain.h"

#include <QAction>
#include <QActionGroup>
#include <QFont>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QList>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <exception>

#include "prefs/file_error.h"
#include "ui/application_title.h"
#include "ui/dialogs.h"
#include "ui/save_icon.h"

namespace quenmarch {
namespace {

constexpr int kWindowWidth = 599;
constexpr int kWindowHeight = 422;
constexpr int kToolBarHeight = 30;
constexpr int kImageSize = 24;

enum Column { kAcctColumn, kServerNameColumn, kHostNameColumn, kIdentitiesColumn, kColumnCount };
constexpr int kAcctWidth = 46;
constexpr int kHostNameWidth = 150;
constexpr int kIdentitiesWidth = 250;

QString FromBytes(const std::string& bytes) {
  return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

}  // namespace

TformMain::TformMain(Dialogs& dialogs, const Clock& clock, QWidget* parent)
    : QMainWindow(parent), dialogs_(dialogs), clock_(clock) {
  setObjectName(QStringLiteral("formMain"));
  setWindowTitle(QStringLiteral("Thunderbird Quenmarch"));
  // Before it is shown the window has no frame, so this is the size of its inside;
  // the window manager adds its frame around it.
  resize(kWindowWidth, kWindowHeight);
  move(0, 0);  // the frame's corner
  if (QFontDatabase::families().contains(QStringLiteral("Tahoma"), Qt::CaseInsensitive)) {
    setFont(QFont(QStringLiteral("Tahoma"), 8));
  }
  CreateComponents();
}

TformMain::~TformMain() = default;

void TformMain::CreateComponents() {
  // Action list → a QActionGroup that only holds the window's one action; it is
  // not exclusive, as an action list is no radio group.
  alMain = new QActionGroup(this);
  alMain->setObjectName(QStringLiteral("alMain"));
  alMain->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);

  // Image list → the one QIcon the action shows.
  ilMain = SaveIcon(*style());

  aSave = new QAction(ilMain, QStringLiteral("&Save"), alMain);
  aSave->setObjectName(QStringLiteral("aSave"));
  // A tool button shows its action's icon text, which Qt strips of the "&"; given
  // explicitly, the button keeps it, underlines the S and takes Alt+S as its
  // access key, which clicks it. So the action needs no shortcut of its own (one
  // would make Alt+S ambiguous).
  aSave->setIconText(QStringLiteral("&Save"));
  aSave->setEnabled(false);  // offered once a file has been loaded
  connect(aSave, &QAction::triggered, this, &TformMain::aSaveExecute);
  addAction(aSave);

  // Cool bar → a plain strip docked above everything as the window's menu widget
  // (full width, height from its content); it holds the tool bar as its one band.
  coolbarMain = new QWidget(this);
  coolbarMain->setObjectName(QStringLiteral("coolbarMain"));
  auto* band = new QHBoxLayout(coolbarMain);
  band->setContentsMargins(0, 2, 0, 2);
  band->setSpacing(0);

  toolbarMain = new QToolBar(coolbarMain);
  toolbarMain->setObjectName(QStringLiteral("toolbarMain"));
  toolbarMain->setMovable(false);
  toolbarMain->setFloatable(false);
  toolbarMain->setIconSize(QSize(kImageSize, kImageSize));
  toolbarMain->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  toolbarMain->setMinimumHeight(kToolBarHeight);
  toolbarMain->setStyleSheet(QStringLiteral("QToolBar { border: 0px; background: transparent; }"));
  toolbarMain->addAction(aSave);
  ToolButton1 = qobject_cast<QToolButton*>(toolbarMain->widgetForAction(aSave));
  ToolButton1->setObjectName(QStringLiteral("ToolButton1"));
  band->addWidget(toolbarMain);
  band->addStretch(1);
  setMenuWidget(coolbarMain);

  // Manifest → nothing to create: Qt draws its controls in the desktop's style.

  lvAccounts = new QTreeWidget(this);
  lvAccounts->setObjectName(QStringLiteral("lvAccounts"));
  lvAccounts->setColumnCount(kColumnCount);
  lvAccounts->setHeaderLabels({QStringLiteral("Acct#"), QStringLiteral("Server Name"),
                               QStringLiteral("Host Name"), QStringLiteral("Identities")});
  lvAccounts->setRootIsDecorated(false);
  lvAccounts->setItemsExpandable(false);
  lvAccounts->setUniformRowHeights(true);
  lvAccounts->setSelectionMode(QAbstractItemView::SingleSelection);
  lvAccounts->setSelectionBehavior(QAbstractItemView::SelectRows);
  lvAccounts->setAllColumnsShowFocus(true);
  lvAccounts->setEditTriggers(QAbstractItemView::NoEditTriggers);
  lvAccounts->setSortingEnabled(false);
  lvAccounts->setDragDropMode(QAbstractItemView::NoDragDrop);
  lvAccounts->setToolTip(QStringLiteral("Select entry, then press Ctrl+Arrow to move it."));

  // "Server Name" takes what the fixed columns leave; the header recomputes it on
  // every resize of the list.
  QHeaderView* header = lvAccounts->header();
  header->setStretchLastSection(false);
  header->setSectionsClickable(false);
  header->setSectionsMovable(false);
  header->setSectionResizeMode(QHeaderView::Fixed);
  header->setSectionResizeMode(kServerNameColumn, QHeaderView::Stretch);
  header->resizeSection(kAcctColumn, kAcctWidth);
  header->resizeSection(kHostNameColumn, kHostNameWidth);
  header->resizeSection(kIdentitiesColumn, kIdentitiesWidth);

  lvAccounts->installEventFilter(this);
  ShowSelection(false);
  setCentralWidget(lvAccounts);
}

bool TformMain::OpenPreferences(const std::string& fileName) {
  PrefsFileName_ = fileName;
  try {
    preferences_.LoadPreferences(PrefsFileName_);
  } catch (const std::exception& error) {
    lvAccounts->clear();
    aSave->setEnabled(false);
    ShowErrorBox(error.what());
    return false;
  }
  aSave->setEnabled(true);
  FillAccountList();
  return true;
}

void TformMain::FillAccountList() {
  lvAccounts->setUpdatesEnabled(false);
  lvAccounts->clear();
  const GroupIndex& accounts = preferences_.AccountGroups();
  QList<QTreeWidgetItem*> rows;
  rows.reserve(accounts.Count());
  for (int i = 0; i < accounts.Count(); ++i) {
    const std::string& number = accounts.KeyAt(i);
    auto* row = new QTreeWidgetItem();
    row->setText(kAcctColumn, FromBytes(number));
    row->setData(kAcctColumn, kAccountNumberRole,
                 QByteArray(number.data(), static_cast<qsizetype>(number.size())));
    row->setText(kServerNameColumn, FromBytes(preferences_.GetAccountServerName(number)));
    row->setText(kHostNameColumn, FromBytes(preferences_.GetAccountServerHost(number)));
    row->setText(kIdentitiesColumn, FromBytes(preferences_.GetAccountIdentities(number)));
    rows.append(row);
  }
  lvAccounts->addTopLevelItems(rows);
  lvAccounts->setUpdatesEnabled(true);
}

std::vector<std::string> TformMain::RowAccountNumbers() const {
  std::vector<std::string> numbers;
  const int count = lvAccounts->topLevelItemCount();
  numbers.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const QByteArray bytes =
        lvAccounts->topLevelItem(i)->data(kAcctColumn, kAccountNumberRole).toByteArray();
    numbers.emplace_back(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  }
  return numbers;
}

void TformMain::ShowErrorBox(const std::string& message) {
  dialogs_.ShowError(this, ApplicationTitle(), FromBytes(ErrorBoxText(message)));
}

}  // namespace quenmarch
