/*
 * A store that sits between the accessor and the platform store: each call first consults the
 * shared script, then goes on to the real store unless refused. The script also collects the
 * access levels asked for and a balance of open handles. While a ScopedRecordingStores lives, the
 * store factory hands out such stores, all on one script.
 */
#include "recording_store.h"

#include <utility>

namespace quenmarch {

using namespace regtools;

// The script must not be null; the methods use it unchecked.
RecordingStore::RecordingStore(std::shared_ptr<StoreScript> script)
    : script_(std::move(script)), real_(MakePlatformKeyStore()) {}

StoreStatus RecordingStore::CreateKey(KeyHandle base, const char* subKey, std::uint32_t access,
                                      KeyHandle& key) {
  if (script_->refusedAccess.count(access) != 0) return kStoreAccessDenied;
  const StoreStatus status = real_->CreateKey(base, subKey, access, key);
  if (status == kStoreSuccess) ++script_->openHandles;
  return status;
}

StoreStatus RecordingStore::OpenKey(KeyHandle base, const char* subKey, std::uint32_t access,
                                    KeyHandle& key) {
  // Recorded before the refusal check, so refused attempts are listed too.
  script_->openRequests.push_back(access);
  if (script_->refusedAccess.count(access) != 0) return kStoreAccessDenied;
  const StoreStatus status = real_->OpenKey(base, subKey, access, key);
  if (status == kStoreSuccess) ++script_->openHandles;
  return status;
}

StoreStatus RecordingStore::QueryValue(KeyHandle key, const char* valueName, std::uint32_t& type,
                                       std::uint8_t* data, std::uint32_t& size) {
  // A null buffer asks only for type and size, and still goes through.
  if (data != nullptr && script_->failDataReads) return kStoreCantRead;
  return real_->QueryValue(key, valueName, type, data, size);
}

StoreStatus RecordingStore::SetValue(KeyHandle key, const char* valueName, std::uint32_t type,
                                     const std::uint8_t* data, std::uint32_t size) {
  if (script_->failSets) return kStoreCantWrite;
  return real_->SetValue(key, valueName, type, data, size);
}

StoreStatus RecordingStore::CloseKey(KeyHandle key) {
  const StoreStatus status = real_->CloseKey(key);
  // A failed close leaves the balance alone, matching the opens, which count only on success.
  if (status == kStoreSuccess) --script_->openHandles;
  return status;
}

ScopedRecordingStores::ScopedRecordingStores(std::shared_ptr<StoreScript> script)
    : previous_(SetKeyStoreFactory(
          [script = std::move(script)] { return std::make_unique<RecordingStore>(script); })) {}

// Nested scopes must end in reverse order, or a wrong factory stays installed.
ScopedRecordingStores::~ScopedRecordingStores() { SetKeyStoreFactory(std::move(previous_)); }

}  // namespace quenmarch
