#include "recording_store.h"

#include <utility>

namespace quenmarch {

using namespace regtools;

TRecordingStore::TRecordingStore(std::shared_ptr<TStoreScript> script)
    : script_(std::move(script)), real_(MakePlatformKeyStore()) {}

TStoreStatus TRecordingStore::CreateKey(TKeyHandle base, const char* subKey, std::uint32_t access,
                                        TKeyHandle& key) {
  if (script_->refusedAccess.count(access) != 0) return kStoreAccessDenied;
  const TStoreStatus status = real_->CreateKey(base, subKey, access, key);
  if (status == kStoreSuccess) ++script_->openHandles;
  return status;
}

TStoreStatus TRecordingStore::OpenKey(TKeyHandle base, const char* subKey, std::uint32_t access,
                                      TKeyHandle& key) {
  script_->openRequests.push_back(access);
  if (script_->refusedAccess.count(access) != 0) return kStoreAccessDenied;
  const TStoreStatus status = real_->OpenKey(base, subKey, access, key);
  if (status == kStoreSuccess) ++script_->openHandles;
  return status;
}

TStoreStatus TRecordingStore::QueryValue(TKeyHandle key, const char* valueName, std::uint32_t& type,
                                         std::uint8_t* data, std::uint32_t& size) {
  if (data != nullptr && script_->failDataReads) return kStoreCantRead;
  return real_->QueryValue(key, valueName, type, data, size);
}

TStoreStatus TRecordingStore::SetValue(TKeyHandle key, const char* valueName, std::uint32_t type,
                                       const std::uint8_t* data, std::uint32_t size) {
  if (script_->failSets) return kStoreCantWrite;
  return real_->SetValue(key, valueName, type, data, size);
}

TStoreStatus TRecordingStore::CloseKey(TKeyHandle key) {
  const TStoreStatus status = real_->CloseKey(key);
  if (status == kStoreSuccess) --script_->openHandles;
  return status;
}

TScopedRecordingStores::TScopedRecordingStores(std::shared_ptr<TStoreScript> script)
    : previous_(SetKeyStoreFactory(
          [script = std::move(script)] { return std::make_unique<TRecordingStore>(script); })) {}

TScopedRecordingStores::~TScopedRecordingStores() { SetKeyStoreFactory(std::move(previous_)); }

}  // namespace quenmarch
