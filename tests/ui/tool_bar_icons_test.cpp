// A disabled tool bar button is plainly disabled in the desktop's usual icon
// themes: its picture, on the real tool bar, has far less contrast against
// the bar than the enabled one's.

#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
#include <QStandardPaths>
#include <QStringList>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <cmath>
#include <string>

#include "tests/ui/window_fixture.h"

namespace quenmarch::test {
namespace {

// Chosen before the window makes its icons; the theme of before comes back after.
class IconTheme {
 public:
  explicit IconTheme(const char* name)
      : before_(QIcon::themeName()), searchPaths_(QIcon::themeSearchPaths()) {
    // The system's icon folders, which the offscreen platform may not search.
    QIcon::setThemeSearchPaths(searchPaths_ +
                               QStandardPaths::locateAll(QStandardPaths::GenericDataLocation,
                                                         QStringLiteral("icons"),
                                                         QStandardPaths::LocateDirectory));
    QIcon::setThemeName(QString::fromLatin1(name));
  }
  ~IconTheme() {
    QIcon::setThemeName(before_);
    QIcon::setThemeSearchPaths(searchPaths_);
  }
  IconTheme(const IconTheme&) = delete;
  IconTheme& operator=(const IconTheme&) = delete;

 private:
  QString before_;
  QStringList searchPaths_;
};

class ThemeFirst : public ::testing::WithParamInterface<const char*> {
 protected:
  IconTheme theme_{GetParam()};
};

class ToolBarIcons : public ThemeFirst, public WindowTest {
 protected:
  // How far the button's picture stands out from the bar: the mean difference
  // of grey between each pixel of its image area and the bar's colour.
  static double Contrast(QToolButton& button) {
    const QImage image = button.grab().toImage();
    const QRect picture(QPoint(0, 0), button.iconSize());
    const QRect area = picture.translated((button.width() - picture.width()) / 2,
                                          (button.height() - picture.height()) / 2);
    const int bar = qGray(button.palette().color(QPalette::Button).rgb());
    double sum = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
      for (int x = area.left(); x <= area.right(); ++x) {
        sum += std::abs(qGray(image.pixel(x, y)) - bar);
      }
    }
    return sum / (area.width() * area.height());
  }
};

TEST_P(ToolBarIcons, ADisabledButtonKeepsAThirdOfTheEnabledOnesContrast) {
  // The theme's own pictures, not the style's stand-ins.
  ASSERT_FALSE(QIcon::fromTheme(QStringLiteral("go-up")).isNull()) << GetParam();
  ASSERT_FALSE(QIcon::fromTheme(QStringLiteral("go-top")).isNull()) << GetParam();
  OpenWindowOnFixture("five_accounts/prefs.js");
  auto* bar = window_->findChild<QToolBar*>(QStringLiteral("toolbarMain"));
  ASSERT_NE(bar, nullptr);
  for (const char* name : {"aMoveUp", "aMoveToTop"}) {
    QAction& action = Action(name);
    auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(&action));
    ASSERT_NE(button, nullptr) << name;
    SelectRow(2);
    ASSERT_TRUE(action.isEnabled());
    const double enabled = Contrast(*button);
    SelectRow(0);
    ASSERT_FALSE(action.isEnabled());
    const double disabled = Contrast(*button);
    EXPECT_GT(enabled, 8.0) << name;
    EXPECT_LT(disabled, enabled * 0.4) << name << ": " << disabled << " of " << enabled;
  }
}

INSTANTIATE_TEST_SUITE_P(Themes, ToolBarIcons, ::testing::Values("Adwaita", "breeze"),
                         [](const auto& testInfo) { return std::string(testInfo.param); });

}  // namespace
}  // namespace quenmarch::test
