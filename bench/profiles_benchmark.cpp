// Reading a profiles.ini of many profile sections and as many install sections,
// none naming a profile: the time should grow with the count, not its square.

#include <benchmark/benchmark.h>

#include <string>

#include "profiles/ini_file.h"
#include "profiles/profiles_ini.h"

namespace {

std::string ProfilesIni(int sections) {
  std::string text = "[General]\nStartWithLastProfile=1\nVersion=2\n\n";
  for (int n = 0; n < sections; ++n) {
    const std::string number = std::to_string(n);
    text += "[Profile" + number + "]\nName=p" + number + "\nIsRelative=1\nPath=Profiles/p" +
            number + "\n\n";
    text += "[Install" + number + "]\nDefault=Profiles/none" + number + "\nLocked=1\n\n";
  }
  return text;
}

void BM_ReadProfilesRecord(benchmark::State& state) {
  const std::string text = ProfilesIni(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    const quenmarch::ProfilesRecord record =
        quenmarch::ReadProfilesRecord(quenmarch::IniFile::Parse(text), quenmarch::IniFile());
    benchmark::DoNotOptimize(record.profiles.size());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReadProfilesRecord)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(30000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace
