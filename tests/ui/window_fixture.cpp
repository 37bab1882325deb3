#include "tests/ui/window_fixture.h"

#include <QApplication>
#include <QTest>
#include <QToolButton>
#include <fstream>
#include <iterator>
#include <sstream>

namespace quenmarch::test {

std::string UiDataPath(const std::string& name) {
  return std::string(QUENMARCH_UI_TEST_DATA) + "/" + name;
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(out.good()) << path;
}

WindowTest::WindowTest() : window_(std::make_unique<TformMain>(dialogs_, clock_)) {
  EXPECT_TRUE(dir_.isValid());
}

WindowTest::~WindowTest() = default;

std::string WindowTest::Folder() const { return dir_.path().toStdString(); }

void WindowTest::OpenWindowOn(const std::string& prefsBytes) {
  WriteBytes(PrefsPath(), prefsBytes);
  ASSERT_TRUE(window_->OpenPreferences(PrefsPath()));
  window_->show();
  window_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  List().setFocus();
  ASSERT_TRUE(List().hasFocus());
}

void WindowTest::OpenWindowOnFixture(const std::string& fixtureName) {
  OpenWindowOn(ReadBytes(UiDataPath(fixtureName)));
}

QTreeWidget& WindowTest::List() const {
  auto* list = window_->findChild<QTreeWidget*>(QStringLiteral("lvAccounts"));
  EXPECT_NE(list, nullptr);
  return *list;
}

std::vector<std::string> WindowTest::Captions() const {
  std::vector<std::string> captions;
  for (int i = 0; i < List().topLevelItemCount(); ++i) {
    captions.push_back(List().topLevelItem(i)->text(0).toStdString());
  }
  return captions;
}

int WindowTest::SelectedRow() const {
  const auto selected = List().selectedItems();
  if (selected.isEmpty()) return -1;
  EXPECT_EQ(selected.size(), 1);
  return List().indexOfTopLevelItem(selected.front());
}

void WindowTest::SelectRow(int row) const {
  // As a click does: the row becomes current and the only selected row.
  List().setCurrentItem(List().topLevelItem(row), 0,
                        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void WindowTest::PressAltS() const {
  auto* button = window_->findChild<QToolButton*>(QStringLiteral("ToolButton1"));
  ASSERT_NE(button, nullptr);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
  EXPECT_TRUE(QTest::qWaitFor([button] { return !button->isDown(); }));
}

}  // namespace quenmarch::test
