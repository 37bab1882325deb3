// The editing unit on long lists: a move and its undo touch only the rows
// between the two places, so one step at the middle of 100,000 rows is cheap.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "editor/account_editor.h"

namespace quenmarch {
namespace {

std::vector<AccountRow> ManyRows(int count) {
  std::vector<AccountRow> rows(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    AccountRow& row = rows[static_cast<std::size_t>(i)];
    row.accountNumber = std::to_string(i + 1);
    row.serverName = "user" + std::to_string(i) + "@example.org";
  }
  return rows;
}

void BM_EditorMoveAtTheMiddle(benchmark::State& state) {
  AccountEditor editor;
  editor.Load(ManyRows(static_cast<int>(state.range(0))));
  const std::size_t middle = editor.RowCount() / 2;
  bool down = true;
  for (auto _ : state) {
    benchmark::DoNotOptimize(down ? editor.MoveDown(middle) : editor.MoveUp(middle + 1));
    // The modified marker is asked after every change.
    benchmark::DoNotOptimize(editor.IsModified());
    down = !down;
  }
}
BENCHMARK(BM_EditorMoveAtTheMiddle)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_EditorSortByServerName(benchmark::State& state) {
  AccountEditor editor;
  editor.Load(ManyRows(static_cast<int>(state.range(0))));
  for (auto _ : state) {
    editor.MoveToBottom(0);  // so there is something to sort
    benchmark::DoNotOptimize(editor.SortByServerName());
  }
}
BENCHMARK(BM_EditorSortByServerName)->Arg(100000)->Unit(benchmark::kMillisecond);

// A file loaded again under rows the user had turned upside down: the rows put
// back into the arranged order.
void BM_EditorKeepArrangedOrderOnReload(benchmark::State& state) {
  const auto count = static_cast<int>(state.range(0));
  std::vector<std::string> loaded;
  loaded.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) loaded.push_back(std::to_string(i + 1));
  const std::vector<std::string> arranged(loaded.rbegin(), loaded.rend());
  for (auto _ : state) {
    AccountEditor editor;
    editor.Load(ManyRows(count));
    benchmark::DoNotOptimize(editor.KeepArrangedOrder(arranged));
  }
}
BENCHMARK(BM_EditorKeepArrangedOrderOnReload)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quenmarch
