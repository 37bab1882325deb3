// The report rides on SQLite's own file layer: a layer registered as the
// default passes every call to the real one and only looks at what xLock says.

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>

#include "probe_lock_report.h"

namespace quenmarch {
namespace {

struct ReportingLayer {
  sqlite3_vfs* real = nullptr;
  sqlite3_vfs vfs{};
  const sqlite3_io_methods* realMethods = nullptr;
  sqlite3_io_methods methods{};
  std::optional<std::chrono::steady_clock::time_point> firstRefusal;
};

ReportingLayer& Layer() {
  static ReportingLayer layer;
  return layer;
}

void ReportRefusal() {
  ReportingLayer& layer = Layer();
  const auto now = std::chrono::steady_clock::now();
  if (!layer.firstRefusal) layer.firstRefusal = now;
  const auto waited =
      std::chrono::duration_cast<std::chrono::milliseconds>(now - *layer.firstRefusal);
  // Flushed at once: the test reads each line while this program still waits.
  std::printf("refused %lld\n", static_cast<long long>(waited.count()));
  std::fflush(stdout);
}

int LockAndReport(sqlite3_file* file, int level) {
  const int status = Layer().realMethods->xLock(file, level);
  if (status == SQLITE_BUSY) ReportRefusal();
  return status;
}

int OpenReporting(sqlite3_vfs* /*vfs*/, const char* name, sqlite3_file* file, int flags,
                  int* outFlags) {
  ReportingLayer& layer = Layer();
  const int status = layer.real->xOpen(layer.real, name, file, flags, outFlags);
  if (status != SQLITE_OK || file->pMethods == nullptr) return status;
  if (layer.realMethods == nullptr) {
    layer.realMethods = file->pMethods;
    layer.methods = *file->pMethods;
    layer.methods.xLock = &LockAndReport;
  }
  // Every file of the default layer shares one set of methods.
  if (file->pMethods == layer.realMethods) file->pMethods = &layer.methods;
  return status;
}

}  // namespace

bool ReportRefusedLocks() {
  ReportingLayer& layer = Layer();
  if (layer.real != nullptr) return true;
  layer.real = sqlite3_vfs_find(nullptr);
  if (layer.real == nullptr) return false;
  // The copy keeps the real layer's data and every other call, which take no
  // notice of which layer they are called through.
  layer.vfs = *layer.real;
  layer.vfs.pNext = nullptr;
  layer.vfs.zName = "regtools-probe-reporting";
  layer.vfs.xOpen = &OpenReporting;
  return sqlite3_vfs_register(&layer.vfs, 1) == SQLITE_OK;
}

}  // namespace quenmarch
