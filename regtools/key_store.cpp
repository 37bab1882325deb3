#include "regtools/key_store.h"

#include <utility>

namespace quenmarch::regtools {
namespace {

TKeyStoreFactory& CurrentFactory() {
  static TKeyStoreFactory factory;
  return factory;
}

}  // namespace

std::unique_ptr<TKeyStore> MakeKeyStore() {
  const TKeyStoreFactory& factory = CurrentFactory();
  return factory ? factory() : MakePlatformKeyStore();
}

TKeyStoreFactory SetKeyStoreFactory(TKeyStoreFactory factory) {
  return std::exchange(CurrentFactory(), std::move(factory));
}

}  // namespace quenmarch::regtools
