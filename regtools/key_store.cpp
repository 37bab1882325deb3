#include "regtools/key_store.h"

#include <utility>

namespace quenmarch::regtools {
namespace {

TKeyStoreFactory& CurrentFactory() {
  static TKeyStoreFactory factory;
  return factory;
}

std::optional<std::chrono::steady_clock::time_point>& CurrentDeadline() {
  thread_local std::optional<std::chrono::steady_clock::time_point> deadline;
  return deadline;
}

}  // namespace

TStoreWaitLimit::TStoreWaitLimit(std::chrono::milliseconds limit) : saved_(CurrentDeadline()) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  // An inner limit never lengthens an outer one.
  if (!saved_ || deadline < *saved_) CurrentDeadline() = deadline;
}

TStoreWaitLimit::~TStoreWaitLimit() { CurrentDeadline() = saved_; }

std::optional<std::chrono::steady_clock::time_point> TStoreWaitLimit::Deadline() {
  return CurrentDeadline();
}

std::unique_ptr<TKeyStore> MakeKeyStore() {
  const TKeyStoreFactory& factory = CurrentFactory();
  return factory ? factory() : MakePlatformKeyStore();
}

TKeyStoreFactory SetKeyStoreFactory(TKeyStoreFactory factory) {
  return std::exchange(CurrentFactory(), std::move(factory));
}

}  // namespace quenmarch::regtools
