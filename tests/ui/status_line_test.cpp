// The status line fitted to the status bar: the whole text where it fits, the
// files by their names where it does not, cut in the middle where even that is
// too long; the whole text always in the tool tip, and kept as menus pass.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTest>
#include <string>

#include "save/backup_file.h"
#include "tests/ui/window_fixture.h"

namespace quenmarch::test {
namespace {

using StatusLineFit = WindowTest;

TEST_F(StatusLineFit, NamesTheFilesWhereThePathsDoNotFitAndKeepsItAllInTheToolTip) {
  OpenWindowOnFixture("five_accounts/prefs.js");
  QTest::keyClick(&List(), Qt::Key_Down, Qt::AltModifier);
  QTest::keyClick(&List(), Qt::Key_S, Qt::ControlModifier);
  const std::string backup = BackupFileName(PrefsPath(), kSaveTime);
  const QString whole = QString::fromStdString(
      "Saved \"" + PrefsPath() + "\"; the previous version is in \"" + backup + "\".");
  const QString brief = QString::fromStdString("Saved \"prefs.js\"; the previous version is in \"" +
                                               backup.substr(backup.rfind('/') + 1) + "\".");
  QStatusBar& bar = *window_->statusBar();
  const QFontMetrics metrics(bar.font());

  struct Width {
    int window;
    QString shown;  // empty: cut in the middle
    QString tip;
  };
  for (const Width& c : {Width{metrics.horizontalAdvance(whole) + 60, whole, QString()},
                         Width{599, brief, whole}, Width{260, QString(), whole}}) {
    window_->resize(c.window, 422);
    QTest::qWait(0);
    ASSERT_EQ(bar.width(), c.window);
    const QString shown = bar.currentMessage();
    if (c.shown.isEmpty()) {
      EXPECT_TRUE(shown.startsWith(QStringLiteral("Saved \"prefs.js\""))) << shown.toStdString();
      EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
      EXPECT_TRUE(shown.endsWith(QStringLiteral(".backup\"."))) << shown.toStdString();
    } else {
      EXPECT_EQ(shown, c.shown) << c.window;
    }
    EXPECT_LE(metrics.horizontalAdvance(shown), bar.width()) << c.window;
    EXPECT_EQ(bar.toolTip(), c.tip) << c.window;

    // A menu item without a status tip, crossed by the pointer, leaves it.
    QStatusTipEvent tip{QString()};
    QApplication::sendEvent(window_.get(), &tip);
    EXPECT_EQ(bar.currentMessage(), shown);
  }
}

}  // namespace
}  // namespace quenmarch::test
