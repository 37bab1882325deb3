// Loading a profile and resolving every account's details must stay linear in the
// number of accounts: compare the 1,000 and 10,000 account runs (about 10x).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "prefs/preference_index.h"
#include "profile_generator.h"

namespace quenmarch {
namespace {

// The account count is part of the file name, so runs of different sizes use different files.
std::string WriteProfile(int accounts) {
  const auto path = std::filesystem::temp_directory_path() /
                    ("quenmarch-bench-" + std::to_string(accounts) + ".js");
  // The unnamed stream is destroyed at the end of this statement, which closes the file: it is
  // flushed before a benchmark reads it.
  std::ofstream(path, std::ios::binary) << GenerateProfile(accounts);
  return path.string();
}

void BM_LoadPreferences(benchmark::State& state) {
  const std::string path = WriteProfile(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    // A fresh index for each pass, so every load starts from empty; freeing the index is timed as
    // well.
    PreferenceIndex index;
    index.LoadPreferences(path);
    benchmark::DoNotOptimize(index.AccountGroups().Count());
  }
  // The size against which the linear fit asked for by Complexity is made.
  state.SetComplexityN(state.range(0));
  std::filesystem::remove(path);
}
BENCHMARK(BM_LoadPreferences)
    ->Arg(1000)
    ->Arg(10000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

// Times the load together with the look-ups for each row. A look-up that walked the whole profile
// would show here and not in the load alone: ten times the accounts would then take about a
// hundred times as long.
void BM_LoadAndResolveDetails(benchmark::State& state) {
  const std::string path = WriteProfile(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    PreferenceIndex index;
    index.LoadPreferences(path);
    for (int row = 0; row < index.AccountGroups().Count(); ++row) {
      const std::string& key = index.AccountGroups().KeyAt(row);
      benchmark::DoNotOptimize(index.GetAccountServerName(key));
      benchmark::DoNotOptimize(index.GetAccountServerHost(key));
      benchmark::DoNotOptimize(index.GetAccountIdentities(key));
    }
  }
  state.SetComplexityN(state.range(0));
  std::filesystem::remove(path);
}
BENCHMARK(BM_LoadAndResolveDetails)
    ->Arg(1000)
    ->Arg(10000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quenmarch

BENCHMARK_MAIN();
