// The Qt window on long lists, on the offscreen platform: one move at the
// middle of 100,000 rows (key press to redrawn list) must stay well inside a
// frame (16 ms), and filling the list with 10,000 accounts.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QTreeView>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "profile_generator.h"
#include "save/clock.h"
#include "ui/FormUnitMain.h"
#include "ui/dialogs.h"

namespace quenmarch {
namespace {

// No dialog comes up while a benchmark runs; each would be answered "no".
class NoDialogs final : public Dialogs {
 public:
  std::optional<std::string> AskPreferencesFile(QWidget*, const std::string&) override {
    return std::nullopt;
  }
  void ShowError(QWidget*, const QString&, const QString&) override {}
  bool AskToContinue(QWidget*, const QString&, const QString&) override { return false; }
  bool AskToConfirm(QWidget*, const QString&, const QString&, const QString&) override {
    return false;
  }
  // Discard lets the moves made by a benchmark go unsaved.
  UnsavedAnswer AskToSaveChanges(QWidget*, const QString&, const QString&) override {
    return UnsavedAnswer::kDiscard;
  }
  void ShowInformation(QWidget*, const QString&, const QString&) override {}
};

std::string WriteProfile(int accounts) {
  const auto path = std::filesystem::temp_directory_path() /
                    ("quenmarch-window-bench-" + std::to_string(accounts) + ".js");
  std::ofstream(path, std::ios::binary) << GenerateProfile(accounts);
  return path.string();
}

// A window with a generated profile open, shown and drawn once, so that none of this set-up falls
// into the timed loops. The file exists as long as the object does.
struct ShownWindow {
  explicit ShownWindow(int accounts) : path(WriteProfile(accounts)), window(dialogs, clock) {
    window.OpenPreferences(path);
    window.show();
    // Found by its object name, as the window offers no access to its list here; the name must
    // match the one the window gives it.
    list = window.findChild<QTreeView*>(QStringLiteral("lvAccounts"));
    list->setFocus();
    // Handles the events queued by showing the window before any timing starts.
    QApplication::processEvents();
  }
  ~ShownWindow() { std::filesystem::remove(path); }
  ShownWindow(const ShownWindow&) = delete;
  ShownWindow& operator=(const ShownWindow&) = delete;

  // The order matters: the path is needed to open the file, and the window is built with the
  // dialogs and the clock, so they are made before it and destroyed after it.
  std::string path;
  NoDialogs dialogs;
  SystemClock clock;
  TformMain window;
  QTreeView* list = nullptr;
};

void BM_WindowMoveAtTheMiddle(benchmark::State& state) {
  ShownWindow shown(static_cast<int>(state.range(0)));
  const int middle = static_cast<int>(state.range(0)) / 2;
  shown.list->selectionModel()->setCurrentIndex(
      shown.list->model()->index(middle, 0),
      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  QApplication::processEvents();
  // Down and up take turns, so the moves stay around the middle however many iterations run,
  // instead of drifting to the end of the list.
  bool down = true;
  for (auto _ : state) {
    QKeyEvent press(QEvent::KeyPress, down ? Qt::Key_Down : Qt::Key_Up, Qt::AltModifier);
    QApplication::sendEvent(shown.list, &press);
    shown.list->repaint();  // the view's layout and drawing, as on screen
    // Whatever the key press left queued runs now and counts towards this move, not the next.
    QApplication::processEvents();
    down = !down;
  }
}
BENCHMARK(BM_WindowMoveAtTheMiddle)->Arg(100000)->Unit(benchmark::kMillisecond);

// The file was loaded when the window was made; only refilling the list and drawing it is timed.
void BM_WindowFill(benchmark::State& state) {
  ShownWindow shown(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    shown.window.FillAccountList();
    shown.list->repaint();
    QApplication::processEvents();
  }
}
BENCHMARK(BM_WindowFill)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quenmarch

// Has its own main because the windows need a QApplication that is made before the benchmarks run
// and outlives them.
int main(int argc, char** argv) {
  // Must come before the application is made, which chooses its platform plugin then; no display
  // is needed.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  // Qt has already taken its own options out of the arguments, so only those left over are parsed
  // here.
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
