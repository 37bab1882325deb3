/*
 * Decides which store MakeKeyStore builds and keeps the wait deadline that StoreWaitLimit sets.
 * The factory is shared by the whole process, while each thread has its own deadline. Limits nest
 * like a stack: each saves the deadline it finds and its destructor puts that back, so they must
 * end in reverse order on the thread that made them.
 */
#include "regtools/key_store.h"

#include <utility>

namespace quenmarch::regtools {
namespace {

KeyStoreFactory& CurrentFactory() {
  static KeyStoreFactory factory;
  return factory;
}

std::optional<std::chrono::steady_clock::time_point>& CurrentDeadline() {
  thread_local std::optional<std::chrono::steady_clock::time_point> deadline;
  return deadline;
}

}  // namespace

StoreWaitLimit::StoreWaitLimit(std::chrono::milliseconds limit) : saved_(CurrentDeadline()) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  // An inner limit never lengthens an outer one.
  if (!saved_ || deadline < *saved_) CurrentDeadline() = deadline;
}

StoreWaitLimit::~StoreWaitLimit() { CurrentDeadline() = saved_; }

std::optional<std::chrono::steady_clock::time_point> StoreWaitLimit::Deadline() {
  return CurrentDeadline();
}

std::unique_ptr<KeyStore> MakeKeyStore() {
  const KeyStoreFactory& factory = CurrentFactory();
  return factory ? factory() : MakePlatformKeyStore();
}

KeyStoreFactory SetKeyStoreFactory(KeyStoreFactory factory) {
  return std::exchange(CurrentFactory(), std::move(factory));
}

}  // namespace quenmarch::regtools
